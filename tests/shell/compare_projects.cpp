// compare_projects A.ora B.ora [--edited]: status 0 when the two project files hold the
// same document (every layer byte for byte, the placed elements with their own pictures,
// the colours, opacities and lowering), 1 with the differences on stderr when they do
// not, 2 when one cannot be read. With --edited, A must also show the work the shell
// tests do: a body outline, paint and a tint area (so a comparison of two untouched
// photos cannot pass for one of edited documents). For the shell tests, which compare
// what the built program saved before and after something happened to it.
#include <QCoreApplication>
#include <QString>
#include <cstdio>
#include <cstring>

#include "ProjectArchive.h"

namespace {

int differences = 0;

void Differ(const char* what) {
  std::fprintf(stderr, "differs: %s\n", what);
  ++differences;
}

bool SameColour(const ColourChoice& a, const ColourChoice& b) {
  return a.Colour == b.Colour && a.HueRed == b.HueRed && a.HueGreen == b.HueGreen &&
         a.HueBlue == b.HueBlue && a.HueRow == b.HueRow && a.FieldX == b.FieldX && a.FieldY == b.FieldY;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const bool edited = argc == 4 && std::strcmp(argv[3], "--edited") == 0;
  if (argc != 3 && !edited) {
    std::fprintf(stderr, "usage: compare_projects A.ora B.ora [--edited]\n");
    return 2;
  }
  project::LoadedProject loaded[2];
  for (int i = 0; i < 2; ++i) {
    loaded[i] = project::ReadProject(QString::fromLocal8Bit(argv[1 + i]));
    if (loaded[i].Error != project::ProjectError::None) {
      std::fprintf(stderr, "%s: not a readable project (error %d)\n", argv[1 + i],
                   static_cast<int>(loaded[i].Error));
      return 2;
    }
  }
  const project::ProjectDocument &a = loaded[0].Document, &b = loaded[1].Document;
  if (a.DocWidth != b.DocWidth || a.DocHeight != b.DocHeight) {
    std::fprintf(stderr, "differs: size %dx%d against %dx%d\n", a.DocWidth, a.DocHeight, b.DocWidth, b.DocHeight);
    return 1;
  }
  const size_t rowBytes = static_cast<size_t>(a.DocWidth) * 4;
  if (edited) {
    for (LayerRole role : {LayerRole::Selection, LayerRole::Paint, LayerRole::Tint}) {
      size_t k = 0;
      while (project::LayerEntries[k].Role != role) ++k;
      bool drawn = false;
      for (int32_t y = 0; y < a.DocHeight && !drawn; ++y)
        for (size_t x = 3; x < rowBytes && !drawn; x += 4) drawn = project::LayerRow(a, k, y)[x] != 0;
      if (!drawn) {
        std::fprintf(stderr, "%s: nothing drawn in layer \"%s\"\n", argv[1], project::LayerEntries[k].Name);
        ++differences;
      }
    }
  }
  for (size_t k = 0; k < project::LayerEntries.size(); ++k) {
    int32_t rows = 0;
    for (int32_t y = 0; y < a.DocHeight; ++y)
      if (std::memcmp(project::LayerRow(a, k, y), project::LayerRow(b, k, y), rowBytes) != 0) ++rows;
    if (rows > 0) {
      std::fprintf(stderr, "differs: layer \"%s\" in %d rows\n", project::LayerEntries[k].Name, rows);
      ++differences;
    }
  }
  if (a.PlacedElements.size() != b.PlacedElements.size()) {
    Differ("the number of placed elements");
  } else {
    for (size_t i = 0; i < a.PlacedElements.size(); ++i)
      if (!project::SameSavedElement(a.PlacedElements[i], b.PlacedElements[i]) || a.OwnPictures[i] != b.OwnPictures[i])
        Differ("a placed element");
  }
  if (!SameColour(a.PaintColour, b.PaintColour)) Differ("paint colour");
  if (!SameColour(a.TintColour, b.TintColour)) Differ("tint colour");
  if (a.PaintOpacity != b.PaintOpacity) Differ("paint opacity");
  if (a.TintOpacity != b.TintOpacity) Differ("tint opacity");
  if (a.LowerAmount != b.LowerAmount) Differ("lowering");
  if (a.LowerMaskDirty != b.LowerMaskDirty) Differ("lowering mask state");
  if (a.PaintMaskActive != b.PaintMaskActive) Differ("paint area state");
  return differences == 0 ? 0 : 1;
}
