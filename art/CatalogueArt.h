// The sample element catalogue: every group's pictures, drawn at build time into the data
// folder with the group list, the groups' picture lists, thumbnails and, for stickers,
// grey variants the program tints with the element's colour.
#pragma once

#include <QDir>
#include <QPainter>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace art {

// One picture: drawn into `useful`, which is centred on a transparent canvas whose
// sides are powers of two.
struct ElementArt {
  QString name;
  QSize canvas;
  QSize useful;
  std::function<void(QPainter&, const QRectF&)> draw;
  // Rims: the diameter, in pixels, of the circle where the metal meets the tyre's bead.
  int rimDiameter = 0;
};

struct ElementGroupArt {
  QString folder;
  bool greyVariants;
  std::vector<ElementArt> pictures;
};

std::vector<ElementArt> RimArt();
std::vector<ElementArt> StickerArt();
std::vector<ElementArt> FogLampArt();
std::vector<ElementArt> LampTrimArt();
std::vector<ElementArt> FuelCapArt();
std::vector<ElementArt> DoorHandleArt();
std::vector<ElementArt> ArchTrimArt();

// The groups in the order the group buttons address them.
std::vector<ElementGroupArt> CatalogueGroups();

// Writes the whole catalogue under `data`; false (with messages) if anything failed.
bool WriteCatalogue(const QDir& data, QStringList& errors);

}  // namespace art
