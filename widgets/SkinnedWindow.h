// A borderless window of fixed client size, centred on the screen: the frame every
// window of the program is built on.
#pragma once

#include <QLabel>
#include <QWidget>

struct EditorState;
class ResourceModule;
class TButtonImage;

class SkinnedWindow : public QWidget {
  Q_OBJECT
 public:
  SkinnedWindow(const QString& caption, int clientWidth, int clientHeight,
                QWidget* parent = nullptr);

  void CentreOnScreen();

  // Controls of the window's layout, created in the order the window lists them.
  TButtonImage* AddButton(int x, int y, const QString& caption, bool bounceUp);
  QLabel* AddPicture(const QRect& place);

 protected:
  // Gives every image button with a caption its pictures and tooltip under skin.
  void SkinButtons(const ResourceModule& module, const EditorState& state, const QString& skin);
};

// A compiled-in picture by resource name; a null image when there is none.
QImage ResourcePicture(const QString& name);
