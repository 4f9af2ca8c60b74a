// A drop-down list of the installed font families in which every name is written in its
// own font, the closed box included, so the user sees the letters before choosing.
#pragma once

#include <QComboBox>
#include <QStringList>

class FontList : public QComboBox {
  Q_OBJECT
 public:
  // The size each name is written at, in points.
  static constexpr int SamplePointSize = 15;
  // Height of the closed box's own line.
  static constexpr int EditHeight = 32;

  explicit FontList(QWidget* parent = nullptr);

  // The families the font system offers for the screen, in its order; fills the list
  // and selects the first.
  void FillWithInstalledFonts();
  // The selected family; empty while the list is empty.
  QString SelectedFamily() const { return currentText(); }

  // The font `family`'s name is written in, at the sample size.
  static QFont SampleFont(const QString& family);
  // A list item's height: the height of a line ("!!") in its sample font.
  static int ItemHeight(const QString& family);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// The installed families, each name once, without those the system keeps for itself.
QStringList InstalledFontFamilies();
