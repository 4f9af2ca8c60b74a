/*
 * Serves pictures by name from the Qt resources compiled into the program, through one shared
 * object.
 */
#include "Device.h"
#include "ButtonImage.h"
#include "zmienne.h"
QString LangString(const EditorState&, const std::string&) { return {}; }
namespace {
class QtResources : public ResourceModule {
 public:
  std::optional<QImage> Bitmap(const QString& name) const override {
    QImage img(":/" + name);
    if (img.isNull()) return std::nullopt;
    return img;
  }
};
}  // namespace
// Built on the first call and kept until exit, so the reference stays valid.
const ResourceModule& ProgramResources() { static QtResources r; return r; }
bool LoadButtonSkin(TButtonImage&, const ResourceModule&, const EditorState&, const QString&) { return false; }
