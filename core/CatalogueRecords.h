// The element catalogue as held in memory: one group per element group, in the order
// the group buttons address them, each with its pictures. Loading it from the data
// folder is the catalogue's own work.
#pragma once

#include <QImage>
#include <cstdint>
#include <string>
#include <vector>

struct CataloguePicture {
  std::string Name;
  int32_t Width = 512, Height = 512;     // useful area, centred in the picture
  int32_t BigWidth = 0, BigHeight = 0;   // size of the full picture once loaded
  bool Loaded = false;                   // textures made (on first placement)
  int32_t Texture = -1;
  int32_t GreyTexture = -1;              // stickers: grey variant; others: same as Texture
  QImage Thumbnail;                      // may be empty
  // A rim's metal, where it meets the tyre, is a circle of this diameter centred in the
  // useful area; 0 when the catalogue does not say, and the rim fills the useful area.
  int32_t RimDiameter = 0;
};

struct CatalogueGroup {
  std::string Name;  // folder name
  int32_t PictureCount = 0;
  int32_t FirstVisible = 0;  // first picture the chooser shows, kept between openings
  std::vector<CataloguePicture> Pictures;
};
