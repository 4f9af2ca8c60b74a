/*
 * Fits a picture into the page less fixed margins, by width first and by height only when that
 * comes out too tall, then centres it.
 */
#include "PrintLayout.h"

PrintPlacement PlacePrint(int pageWidth, int pageHeight, int pictureWidth, int pictureHeight) {
  PrintPlacement placement;
  placement.CreditX = 500;
  placement.CreditY = pageHeight - 250;
  const int roomWidth = pageWidth - 300, roomHeight = pageHeight - 500;
  if (pictureWidth <= 0 || pictureHeight <= 0 || roomWidth <= 0 || roomHeight <= 0)
    return placement;

  // Single precision and truncation, width first: the same factor for both sides.
  const float byWidth = static_cast<float>(roomWidth) / static_cast<float>(pictureWidth);
  const float byHeight = static_cast<float>(roomHeight) / static_cast<float>(pictureHeight);
  int w = static_cast<int>(static_cast<float>(pictureWidth) * byWidth);
  int h = static_cast<int>(static_cast<float>(pictureHeight) * byWidth);
  // With 2048 by 2048 of room, a 1024 by 2048 picture first gets factor 2 and height 4096; the
  // height factor 1 then gives 1024 by 2048.
  if (h > roomHeight) {
    w = static_cast<int>(static_cast<float>(pictureWidth) * byHeight);
    h = static_cast<int>(static_cast<float>(pictureHeight) * byHeight);
  }
  // Halves by integer division, truncated toward zero.
  placement.Left = pageWidth / 2 - w / 2;
  // An odd length loses a pixel: 101 becomes 50 either side.
  placement.Top = pageHeight / 2 - h / 2;
  placement.Right = pageWidth / 2 + w / 2;
  placement.Bottom = pageHeight / 2 + h / 2;
  return placement;
}
