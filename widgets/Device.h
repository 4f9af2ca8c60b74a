// Texts from the language file and button pictures from the program's resources.
#pragma once

#include <QImage>
#include <QString>
#include <functional>
#include <optional>
#include <string>

struct EditorState;
class TButtonImage;

// The value of key in section "Strings" of the language file, or the empty text.
QString LangString(const EditorState& state, const std::string& key);

// Where named pictures come from: the program's compiled-in resources, or a test's table.
class ResourceModule {
 public:
  virtual ~ResourceModule() = default;
  virtual std::optional<QImage> Bitmap(const QString& name) const = 0;
};

// The program's own resources (":/" + name).
const ResourceModule& ProgramResources();

// Loads the button's hover, pressed and normal pictures ("RES_" + skin + "_" + caption +
// "_" + state, else "RES_" + caption + "_" + state) and its tooltip; sizes the button.
// True when at least one picture was found. A picture not found leaves the old one.
bool LoadButtonSkin(TButtonImage& button, const ResourceModule& module, const EditorState& state,
                    const QString& skin);
