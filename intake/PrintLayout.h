// Where a printed picture and its credit line go on the page, in printer pixels of the
// printable area. Pure arithmetic, so it can be checked without a printer.
#pragma once

struct PrintPlacement {
  // The picture's rectangle, edges as computed: the picture spans Left..Right, Top..Bottom.
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  // Top left corner of the credit line.
  int CreditX = 0, CreditY = 0;

  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
};

// The picture is fitted into (pageWidth - 300) x (pageHeight - 500) keeping its
// proportions (small pictures are enlarged) and centred on the page; the credit line
// starts at (500, pageHeight - 250). An empty picture, or a page too small for the
// margins, gives an empty rectangle.
PrintPlacement PlacePrint(int pageWidth, int pageHeight, int pictureWidth, int pictureHeight);
