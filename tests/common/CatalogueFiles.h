// Small element catalogues written into a temporary program folder: the group list,
// each group's picture list, thumbnails, full pictures and grey variants, each of which
// a case may leave out to show what a broken catalogue does.
#pragma once

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <optional>
#include <string>
#include <vector>

namespace catalogue_files {

struct Picture {
  std::string Name;
  std::optional<int> W, H;  // the useful-area keys; left out when empty
  bool Thumbnail = true, Big = true, Grey = true;
  int BigWidth = 64, BigHeight = 32;
  int ThumbnailSide = 96;
  std::optional<std::string> Rim = {};  // the rim diameter key's text; left out when empty
};

struct Group {
  std::string Name;
  std::vector<Picture> Pictures;
};

inline void WriteText(const QString& path, const std::string& text) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(text.data(), text.size());
}

// A PNG with an alpha channel whose colour tells pictures apart.
inline void WritePng(const QString& path, int width, int height, QColor colour) {
  QDir().mkpath(QFileInfo(path).path());
  QImage picture(width, height, QImage::Format_ARGB32);
  picture.fill(colour);
  picture.setPixelColor(0, 0, QColor(0, 0, 0, 0));  // some transparency, as catalogue art has
  picture.save(path, "PNG");
}

// Writes appDir/data/... for the groups; returns the group list's path.
inline std::string Write(const std::string& appDir, const std::vector<Group>& groups) {
  const QString data = QString::fromStdString(appDir) + "data/";
  std::string list = "[data]\nNbGroups=" + std::to_string(groups.size()) + "\n[groups]\n";
  for (size_t i = 0; i < groups.size(); ++i) {
    const Group& group = groups[i];
    list += "group" + std::to_string(i + 1) + "=" + group.Name + "\n";
    const QString folder = data + QString::fromStdString(group.Name) + "/";
    std::string pics = "[data]\nNbPics=" + std::to_string(group.Pictures.size()) + "\n[pics]\n";
    for (size_t j = 0; j < group.Pictures.size(); ++j) {
      const Picture& p = group.Pictures[j];
      const std::string key = "pic" + std::to_string(j + 1);
      pics += key + "=" + p.Name + "\n";
      if (p.W) pics += key + "w=" + std::to_string(*p.W) + "\n";
      if (p.H) pics += key + "h=" + std::to_string(*p.H) + "\n";
      if (p.Rim) pics += key + "rim=" + *p.Rim + "\n";
      const QString name = QString::fromStdString(p.Name);
      const QColor colour = QColor::fromHsv(static_cast<int>((i * 40 + j * 7) % 360), 200, 220);
      if (p.Thumbnail)
        WritePng(folder + "small/" + name + "m.png", p.ThumbnailSide, p.ThumbnailSide, colour);
      if (p.Big) WritePng(folder + "big/" + name + ".png", p.BigWidth, p.BigHeight, colour);
      if (p.Grey) WritePng(folder + "gray/" + name + ".png", p.BigWidth, p.BigHeight, Qt::gray);
    }
    WriteText(folder + "data.ini", pics);
  }
  WriteText(data + "data.ini", list);
  return (data + "data.ini").toStdString();
}

// `count` complete pictures named <prefix>1 .. <prefix>count.
inline std::vector<Picture> Pictures(const std::string& prefix, int count) {
  std::vector<Picture> pictures;
  for (int j = 1; j <= count; ++j) pictures.push_back({prefix + std::to_string(j), 256, 128});
  return pictures;
}

}  // namespace catalogue_files
