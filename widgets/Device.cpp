#include "Device.h"

#include <map>

#include "ButtonImage.h"
#include "IniFile.h"
#include "zmienne.h"

QString LangString(const EditorState& state, const std::string& key) {
  if (!state.LangFile) return {};
  return QString::fromStdString(state.LangFile->ReadString("Strings", key));
}

namespace {

class QtResources : public ResourceModule {
 public:
  // Decoded once: the tool column asks for the same skins on every group change, and
  // the splash decodes the large backdrops ahead of the windows that show them.
  std::optional<QImage> Bitmap(const QString& name) const override {
    auto [entry, isNew] = decoded_.try_emplace(name);
    if (isNew) {
      QImage img(":/" + name);
      if (!img.isNull()) entry->second = std::move(img);
    }
    return entry->second;
  }

 private:
  mutable std::map<QString, std::optional<QImage>> decoded_;
};

// The skin's own picture of one state, else the caption's shared one.
std::optional<QImage> FindStatePicture(const ResourceModule& module, const QString& skin,
                                       const QString& caption, const char* state) {
  const QString suffix = caption + "_" + state;
  if (auto picture = module.Bitmap("RES_" + skin + "_" + suffix)) return picture;
  return module.Bitmap("RES_" + suffix);
}

}  // namespace

const ResourceModule& ProgramResources() {
  static QtResources resources;
  return resources;
}

bool LoadButtonSkin(TButtonImage& button, const ResourceModule& module, const EditorState& state,
                    const QString& skin) {
  const QString caption = button.Caption();

  // A state whose picture is not found keeps what the button had: re-skinning under
  // another name only replaces the states that name provides.
  const auto hover = FindStatePicture(module, skin, caption, "HOVER");
  if (hover) button.SetPictureHover(*hover);
  const auto on = FindStatePicture(module, skin, caption, "ON");
  if (on) button.SetPictureOn(*on);
  const auto off = FindStatePicture(module, skin, caption, "OFF");
  if (off) button.SetPictureOff(*off);

  QString hint = LangString(state, (skin + "_" + caption).toStdString());
  if (hint.isEmpty()) hint = LangString(state, caption.toStdString());
  button.setToolTip(hint);

  const std::optional<QImage>& sizing = off ? off : on ? on : hover;
  if (sizing) button.resize(sizing->size());

  if (off && !on) button.SetPictureOn(button.PictureOff());
  if (on && !off) button.SetPictureOff(button.PictureOn());
  return sizing.has_value();
}
