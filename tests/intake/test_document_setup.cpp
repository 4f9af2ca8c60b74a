// Accepting a photo: the reduction to the layers' limit, the fitted zoom and scroll
// ranges, and the seven layers' starting contents.
#include <gtest/gtest.h>

#include <map>

#include "DocumentSetup.h"
#include "RetouchView.h"
#include "zmienne.h"

namespace {

using DocumentSetup::PictureSize;

TEST(DocumentSetup, HalvesBothSidesWhileEitherExceedsTheLimit) {
  // The limit is 2048 a side, and both sides halve together with the remainder dropped. 8193 goes
  // to 4096 and then 2048 while 100 goes to 50 and 25. In 9000 x 1 the short side stays at 1
  // through three halvings instead of reaching 0.
  const struct {
    PictureSize photo, document;
  } cases[] = {
      {{4000, 3000}, {2000, 1500}}, {{5000, 100}, {1250, 25}}, {{4097, 300}, {2048, 150}},
      {{2048, 2048}, {2048, 2048}}, {{2049, 2049}, {1024, 1024}}, {{100, 8193}, {25, 2048}},
      {{640, 480}, {640, 480}},     {{9000, 1}, {1125, 1}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DocumentSetup::ReducedSize(c.photo), c.document)
        << c.photo.Width << "x" << c.photo.Height;
}

TEST(DocumentSetup, NearestNeighbourHalvingTakesTheEvenPixelsWithoutAveraging) {
  // One halving gives 2048 x 2, so the odd last column and row are dropped. Red carries the low
  // byte of x and green the high byte, which makes every column distinct, so a blend of neighbours
  // or a shift by one would show.
  QImage photo(4097, 5, QImage::Format_RGB888);
  for (int y = 0; y < photo.height(); ++y)
    for (int x = 0; x < photo.width(); ++x) photo.setPixel(x, y, qRgb(x % 256, x / 256, y * 40));
  const QImage reduced = DocumentSetup::ReducedToLimit(photo);
  ASSERT_EQ(reduced.size(), QSize(2048, 2));
  EXPECT_EQ(reduced.format(), QImage::Format_RGB888);
  // Columns 127 and 128 read source columns 254 and 256, on either side of the place where red
  // wraps to 0 and green steps to 1.
  for (int x : {0, 1, 127, 128, 2047})
    for (int y : {0, 1}) EXPECT_EQ(reduced.pixel(x, y), photo.pixel(2 * x, 2 * y)) << x << "," << y;
}

TEST(DocumentSetup, FitZoomNeverEnlargesAndTakesTheTighterSide) {
  const PictureSize panel{895, 581};
  EXPECT_EQ(DocumentSetup::FitZoom({640, 480}, panel), 1.0f);
  // The height is tighter here: 581/1500 is about 0.387, against 895/2000, about 0.448.
  EXPECT_FLOAT_EQ(DocumentSetup::FitZoom({2000, 1500}, panel), 581.0f / 1500.0f);
  EXPECT_FLOAT_EQ(DocumentSetup::FitZoom({2048, 100}, panel), 895.0f / 2048.0f);
  EXPECT_EQ(DocumentSetup::FitZoom({895, 581}, panel), 1.0f);
}

TEST(DocumentSetup, ScrollRangeIsTheTruncatedOverhangOrZero) {
  // The range is the zoomed side cut to a whole number, less the panel: 2000 - 895 = 1105.
  EXPECT_EQ(DocumentSetup::ScrollRange(2000, 1.0f, 895), 1105);
  EXPECT_EQ(DocumentSetup::ScrollRange(2000, 0.5f, 895), 105);
  EXPECT_EQ(DocumentSetup::ScrollRange(1001, 0.9f, 895), 5);  // 900.9 truncates to 900
  EXPECT_EQ(DocumentSetup::ScrollRange(640, 1.0f, 895), 0);
  // A fitted document never overhangs.
  for (PictureSize doc : {PictureSize{2000, 1500}, {2048, 100}, {777, 2048}, {1, 1}}) {
    // The tighter side zooms to the panel's own size, give or take float rounding. Truncation has
    // to absorb a tiny excess, or a fitted picture would get a scroll range.
    const float zoom = DocumentSetup::FitZoom(doc, {895, 581});
    EXPECT_EQ(DocumentSetup::ScrollRange(doc.Width, zoom, 895), 0);
    EXPECT_EQ(DocumentSetup::ScrollRange(doc.Height, zoom, 581), 0);
  }
}

// Layers without a GL context: textures are numbers, uploads are counted.
class CountingTiles : public TileTextures {
 public:
  // Numbers start at 1, so none can equal the -1 that the layer check below skips.
  int32_t Create() override { return next_++; }
  void Upload(int32_t texture, const uint8_t*) override { ++uploads[texture]; }
  void Delete(int32_t) override {}
  std::map<int32_t, int> uploads;

 private:
  int32_t next_ = 1;
};

TEST(DocumentSetup, AcceptedPhotoSizesAndFillsTheSevenLayers) {
  // Declared before the state so that it outlives it: the layers' shared record keeps a plain
  // pointer to this object.
  CountingTiles tiles;
  auto state = std::make_unique<EditorState>();
  state->Doc.LayerShared.Tiles = &tiles;
  state->StartColour = {0x00332211, 9, 8, 7, 6, 248, 248};
  // Tint and paint start with values unlike StartColour, so a field that is not overwritten shows
  // up below.
  state->Doc.TintColour.Colour = 0xFFFFFFFF;
  state->Doc.PaintColour.FieldX = 1;

  // Both sides are within the limit and the panel, so no reduction happens and the zoom stays 1.
  // The periods 251, 241 and 256 differ, so swapped axes or channels change the checked pixels.
  QImage photo(300, 260, QImage::Format_RGB888);
  for (int y = 0; y < 260; ++y)
    for (int x = 0; x < 300; ++x) photo.setPixel(x, y, qRgb(x % 251, y % 241, (x + y) % 256));
  DocumentSetup::AcceptPhoto(*state, photo, {895, 581});

  EXPECT_EQ(state->Doc.DocWidth, 300);
  EXPECT_EQ(state->Doc.DocHeight, 260);
  for (LayerRole role : LayerCreationOrder) {
    const TBuffor_Rysowania& layer = state->Doc.Layer(role);
    EXPECT_EQ(layer.Width, 300);
    EXPECT_EQ(layer.Height, 260);
    for (int32_t texture : layer.Textures)
      if (texture != -1) {
        // A texture that was never uploaded has no entry, and the lookup then yields 0, which
        // fails here.
        EXPECT_GE(tiles.uploads[texture], 1) << "every tile uploaded";
      }
  }
  for (auto [x, y] : {std::pair{0, 0}, {299, 259}, {150, 3}}) {
    const uint8_t* p = state->Doc.PhotoLayer.Pixel(x, y);
    EXPECT_EQ(p[0], x % 251);
    EXPECT_EQ(p[1], y % 241);
    EXPECT_EQ(p[2], (x + y) % 256);
    EXPECT_EQ(p[3], 255);
    // The lowest byte of Colour is red, so 0x00332211 is stored as 11 22 33. The tint layer holds
    // the colour from the start, but with alpha 0.
    const uint8_t* tint = state->Doc.TintLayer.Pixel(x, y);
    EXPECT_EQ(tint[0], 0x11);
    EXPECT_EQ(tint[1], 0x22);
    EXPECT_EQ(tint[2], 0x33);
    EXPECT_EQ(tint[3], 0x00);
    for (TBuffor_Rysowania* empty : {&state->Doc.SelectionMask, &state->Doc.PaintMask, &state->Doc.SnapshotLayer,
                                     &state->Doc.SurroundLayer, &state->Doc.PaintLayer})
      EXPECT_EQ(empty->Pixel(x, y)[3], 0);
  }
  // Whole records are copied, not only the colour.
  EXPECT_EQ(state->Doc.TintColour.HueRed, 9);
  EXPECT_EQ(state->Doc.PaintColour.FieldX, 248);
  EXPECT_EQ(state->Doc.PaintColour.Colour, 0x00332211u);
  EXPECT_EQ(state->View.Zoom, 1.0f);
  EXPECT_EQ(state->View.FitZoom, 1.0f);
  EXPECT_EQ(state->View.ScrollRangeX, 0);
  EXPECT_EQ(state->View.ScrollRangeY, 0);
}

TEST(RetouchView, ZoomStepsStayWithinHalfAndThreeInSinglePrecision) {
  float zoom = 1.0f;
  // Without the cap, 25 steps of 0.1 would reach 3.5.
  for (int i = 0; i < 25; ++i) zoom = RetouchView::ZoomedIn(zoom);
  EXPECT_EQ(zoom, 3.0f);
  float stepped = 1.0f;
  for (int i = 0; i < 3; ++i) stepped = RetouchView::ZoomedIn(stepped);
  // The sum is made in double and narrowed to float after every step. Narrowing only once at the
  // end could differ in the last bit, and this comparison is exact.
  EXPECT_EQ(stepped, static_cast<float>(static_cast<float>(static_cast<float>(1.0 + 0.1) + 0.1) + 0.1));
  // Refused while the picture fits and the zoom is at most 1.
  EXPECT_EQ(RetouchView::ZoomedOut(1.0f, false), 1.0f);
  EXPECT_EQ(RetouchView::ZoomedOut(1.0f, true), 0.9f);
  float out = 1.2f;
  for (int i = 0; i < 20; ++i) out = RetouchView::ZoomedOut(out, true);
  EXPECT_EQ(out, 0.5f);
}

TEST(RetouchView, ReleaseAtDoubleZoomHealsRoundingHalvesToEven) {
  // 201 / 2 = 100.5 goes to 100 and 203 / 2 = 101.5 goes to 102. Rounding halves up would fail the
  // first case, and truncation the third.
  EXPECT_EQ(RetouchView::PhotoPosition(201, 2.0f), 100);
  EXPECT_EQ(RetouchView::PhotoPosition(101, 2.0f), 50);
  EXPECT_EQ(RetouchView::PhotoPosition(203, 2.0f), 102);
  EXPECT_EQ(RetouchView::MarkerSide(50, 1.0f), 100);
}

TEST(RetouchView, ThumbPlacesThePictureBetweenItsEdges) {
  // The horizontal bar of the window: track 20..1000, thumb 77 wide, panel 980.
  const auto across = [](int32_t thumbLeft) {
    return RetouchView::ScrollAxis{20, 980, thumbLeft, 77};
  };
  const int32_t picture = 1980, panel = 980;
  // Thumb position to picture position in two steps: the thumb's share of its 903-pixel travel is
  // scaled to the 1000-pixel overhang. Centred, 452 / 903 * 1000 is about 500.6, hence -501 below.
  const auto place = [&](int32_t thumbLeft) {
    return RetouchView::MiddlePlace(RetouchView::OffsetFromThumb(across(thumbLeft), panel, picture),
                                    panel, picture);
  };
  EXPECT_EQ(place(20), 0);              // left edges meet
  EXPECT_EQ(place(20 + 980 - 77), -1000);  // right edges meet
  // The centred thumb stands half a pixel past the middle of its 903-pixel travel.
  EXPECT_EQ(place(RetouchView::ThumbCentredOn(20, 980, 77)), -501);
  // A picture that fits is centred whatever the thumb.
  EXPECT_EQ(RetouchView::MiddlePlace(RetouchView::OffsetFromThumb(across(20), panel, 640), panel, 640), 170);
  // The thumb's centre follows the mouse, held inside the track.
  EXPECT_EQ(RetouchView::ThumbFollowing(across(0), 500), 500 + 20 - 38);
  // Unclamped this would be 3 + 20 - 38 = -15, left of the track.
  EXPECT_EQ(RetouchView::ThumbFollowing(across(0), 3), 20);
  EXPECT_EQ(RetouchView::ThumbFollowing(across(0), 5000), 20 + 980 - 38 - 38);
}

TEST(RetouchView, SliderMapsItsTravelToRadiusTenToEighty) {
  const struct {
    // The thumb's left edge is 308 plus the mouse less 7, held to 0..91. Mouse 52 gives 45, so the
    // thumb stands at 353 and the radius is 10 + 45 * 70 / 91, about 44.6, rounded to 45.
    int32_t mouse, thumbLeft, radius;
  } cases[] = {{-50, 308, 10}, {7, 308, 10}, {52, 353, 45}, {98, 399, 80}, {400, 399, 80}};
  for (const auto& c : cases) {
    const RetouchView::SliderStop stop = RetouchView::SliderAt(c.mouse, 308, 105);
    EXPECT_EQ(stop.ThumbLeft, c.thumbLeft) << c.mouse;
    EXPECT_EQ(stop.Radius, c.radius) << c.mouse;
  }
}

}  // namespace
