#include <gtest/gtest.h>

#include <cmath>

#include "ViewTransform.h"

using model::ViewTransform;

namespace {

// The main window's picture panel.
ViewTransform Fitted(int32_t width, int32_t height) {
  ViewTransform view;
  view.FitDocument(width, height);
  return view;
}

ViewTransform OneToOne(int32_t width, int32_t height, int32_t scrollX, int32_t scrollY) {
  ViewTransform view = Fitted(width, height);
  view.ZoomOneToOne();
  view.ScrollX.Set(scrollX);
  view.ScrollY.Set(scrollY);
  return view;
}

}  // namespace

TEST(ViewTransform, FitShowsTheWholeDocumentCentredAndNeverEnlarges) {
  const ViewTransform small = Fitted(640, 480);
  EXPECT_EQ(small.Zoom, 1.0f);  // 581 / 480 is capped
  EXPECT_EQ(small.FitZoom, 1.0f);
  EXPECT_EQ(small.ViewOffsetX(), 128.0f);  // 127.5 and 50.5 on whole pixels, halves to even
  EXPECT_EQ(small.ViewOffsetY(), 50.0f);

  const ViewTransform large = Fitted(2000, 1500);
  EXPECT_EQ(large.Zoom, static_cast<float>(581.0 / 1500.0));
  EXPECT_EQ(large.ScrollRangeX(), 0);
  EXPECT_EQ(large.ScrollRangeY(), 0);
  EXPECT_EQ(large.ScrollX.Value, 0);
  EXPECT_EQ(large.ViewOffsetY(), 0.0f);
}

TEST(ViewTransform, OneToOneOnTheLargestDocumentShowsTheTopLeftCorner) {
  ViewTransform view = Fitted(2048, 2048);
  view.ZoomOneToOne();
  EXPECT_EQ(view.Zoom, 1.0f);
  EXPECT_EQ(view.ScrollRangeX(), 1153);  // 2048 - 895
  EXPECT_EQ(view.ScrollRangeY(), 1467);  // 2048 - 581
  EXPECT_EQ(view.ScrollX.Value, 0);
  EXPECT_EQ(view.ScrollY.Value, 0);
  EXPECT_EQ(view.ViewOffsetX(), 0.0f);
  EXPECT_EQ(view.ViewOffsetY(), 0.0f);
}

TEST(ViewTransform, MappingBetweenPanelAndDocument) {
  const struct {
    ViewTransform View;
    float DocX, DocY, PanelX, PanelY;
  } cases[] = {
      {Fitted(640, 480), 0, 0, 128.0f, 50.0f},          // centred both ways
      {OneToOne(2048, 2048, 100, 200), 150, 250, 50, 50},  // scrolled
      {OneToOne(2048, 2048, 0, 0), 2047, 2047, 2047, 2047},
  };
  for (const auto& c : cases) {
    const PointF panel = c.View.DocumentToPanel(c.DocX, c.DocY);
    EXPECT_EQ(panel.x, c.PanelX);
    EXPECT_EQ(panel.y, c.PanelY);
    const PointF doc = c.View.PanelToDocument(c.PanelX, c.PanelY);
    EXPECT_EQ(doc.x, c.DocX);
    EXPECT_EQ(doc.y, c.DocY);
  }
  // Zoomed: one document pixel is two panel pixels, and the pointer in zoomed pixels
  // from the document origin is the panel point plus the scroll.
  ViewTransform zoomed = OneToOne(2048, 2048, 5, 7);
  zoomed.Zoom = 2.0f;
  zoomed.UpdateScrollRanges();
  zoomed.ScrollX.Set(5);
  zoomed.ScrollY.Set(7);
  EXPECT_EQ(zoomed.DocumentToPanel(10, 10).x, 15.0f);
  EXPECT_EQ(zoomed.DocumentToPanel(10, 10).y, 13.0f);
  EXPECT_EQ(zoomed.PanelToZoomed(15, 13).x, 20.0f);
  EXPECT_EQ(zoomed.PanelToZoomed(15, 13).y, 20.0f);
}

TEST(ViewTransform, ZoomingInKeepsTheRelativeScrollPlace) {
  for (float fraction : {0.0f, 0.25f, 0.5f, 1.0f}) {
    ViewTransform view = Fitted(2048, 2048);
    view.ZoomOneToOne();
    view.ScrollX.Set(static_cast<int64_t>(fraction * view.ScrollRangeX()));
    view.ScrollY.Set(static_cast<int64_t>(fraction * view.ScrollRangeY()));
    // Each step truncates once: the place is kept to within a pixel per step.
    for (int drag = 0; drag < 4; ++drag) {
      const double placeX = static_cast<double>(view.ScrollX.Value) / view.ScrollRangeX();
      const double placeY = static_cast<double>(view.ScrollY.Value) / view.ScrollRangeY();
      view.ZoomDrag(25);
      EXPECT_NEAR(view.ScrollX.Value, placeX * view.ScrollRangeX(), 1.0) << fraction << " " << view.Zoom;
      EXPECT_NEAR(view.ScrollY.Value, placeY * view.ScrollRangeY(), 1.0) << fraction << " " << view.Zoom;
    }
    EXPECT_NEAR(view.Zoom, 1.4f, 1e-5);
  }
}

TEST(ViewTransform, ZoomingOutRescalesFromThePositionTheShorterRangeLeft) {
  // At the right end of the 1:1 view, half the zoom leaves a range of 129: the position
  // is first pulled to 129, then rescaled as 129 / 1153 x 129.
  ViewTransform view = OneToOne(2048, 2048, 1153, 0);
  view.ZoomStep = 25;
  view.ZoomOut();
  EXPECT_EQ(view.Zoom, 0.5f);
  EXPECT_EQ(view.ScrollRangeX(), 129);
  EXPECT_EQ(view.ScrollX.Value, 14);
}

TEST(ViewTransform, ZoomLimits) {
  // "+" and "-" before any ZOOM drag: the step is 0, only the ranges are recomputed.
  ViewTransform still = OneToOne(2048, 2048, 300, 300);
  still.ZoomIn();
  still.ZoomOut();
  EXPECT_EQ(still.Zoom, 1.0f);
  EXPECT_EQ(still.ScrollX.Value, 300);

  // At the fit an upward drag changes nothing and the picture stays centred.
  ViewTransform fitted = Fitted(640, 480);
  fitted.ZoomDrag(-40);
  EXPECT_EQ(fitted.Zoom, 1.0f);
  EXPECT_EQ(fitted.ViewOffsetX(), 128.0f);

  // Zooming out never goes below the fit.
  ViewTransform out = OneToOne(2048, 2048, 600, 600);
  out.ZoomDrag(-200);
  EXPECT_EQ(out.Zoom, out.FitZoom);
  EXPECT_EQ(out.ScrollRangeX(), 0);
  EXPECT_EQ(out.ScrollY.Value, 0);

  // 3 may be passed by one step, after which zooming in refuses.
  ViewTransform in = OneToOne(2048, 2048, 0, 0);
  in.Zoom = 2.99f;
  in.ZoomDrag(25);
  EXPECT_NEAR(in.Zoom, 3.09f, 1e-5);
  in.ZoomDrag(25);
  EXPECT_NEAR(in.Zoom, 3.09f, 1e-5);

  // Zooming out refuses at 0.21 and below, whatever the fit.
  ViewTransform floor = OneToOne(2048, 2048, 0, 0);
  floor.FitZoom = 0.1f;
  floor.Zoom = 0.21f;
  floor.ZoomDrag(-25);
  EXPECT_EQ(floor.Zoom, 0.21f);
}

TEST(ViewTransform, ZoomDragStepIsFourThousandthsPerPixelHoweverSplit) {
  ViewTransform once = OneToOne(2048, 2048, 0, 0);
  once.ZoomDrag(50);
  ViewTransform split = OneToOne(2048, 2048, 0, 0);
  for (int i = 0; i < 10; ++i) split.ZoomDrag(5);
  EXPECT_NEAR(once.Zoom, 1.2f, 1e-6);
  EXPECT_NEAR(split.Zoom, 1.2f, 1e-5);
  EXPECT_EQ(split.ZoomStep, 1.0f);  // the last event's step stays
}

TEST(ViewTransform, PanFollowsThePointerUntilARangeEnds) {
  const struct {
    int32_t StartX, StartY;
    float Dx, Dy;
    int32_t EndX, EndY;
  } cases[] = {
      {20, 20, -50, -50, 70, 70},         // left and up: the picture follows
      {0, 0, 50, 50, 0, 0},               // right at the start does nothing
      {1140, 1460, -50, -50, 1153, 1467},  // stops at the range end
      {10, 10, 2.5f, 3.5f, 8, 6},          // halves go to the even neighbour
  };
  for (const auto& c : cases) {
    ViewTransform view = OneToOne(2048, 2048, c.StartX, c.StartY);
    view.PanDrag(c.Dx, c.Dy);
    EXPECT_EQ(view.ScrollX.Value, c.EndX) << c.StartX << " " << c.Dx;
    EXPECT_EQ(view.ScrollY.Value, c.EndY) << c.StartY << " " << c.Dy;
  }
  // A picture that fits has nothing to pan.
  ViewTransform fitted = Fitted(640, 480);
  fitted.PanDrag(-30, -30);
  EXPECT_EQ(fitted.ScrollX.Value, 0);
  EXPECT_EQ(fitted.ScrollY.Value, 0);
}

TEST(ViewTransform, ScrollingIsClampedAndReportsTheChangeMade) {
  ViewTransform view = OneToOne(2048, 2048, 1150, 3);
  const model::ScrollChange change = view.ScrollBy(10, -10);
  EXPECT_EQ(change.X, 3);
  EXPECT_EQ(change.Y, -3);
  EXPECT_EQ(view.ScrollX.Value, 1153);
  EXPECT_EQ(view.ScrollY.Value, 0);
  view.ScrollBy(INT64_MIN / 2, INT64_MAX / 2);
  EXPECT_EQ(view.ScrollX.Value, 0);
  EXPECT_EQ(view.ScrollY.Value, 1467);
}

TEST(ViewTransform, WheelKeepsTheDocumentPointUnderThePointer) {
  const struct {
    float Zoom;
    int32_t Notches;
    int32_t X, Y;
  } cases[] = {
      {1.0f, 1, 300, 200},  {1.0f, -1, 300, 200}, {1.0f, 3, 0, 0},       {1.0f, -2, 894, 580},
      {0.7f, 1, 447, 290},  {0.7f, 2, 100, 500},  {1.6f, -3, 600, 50},   {2.5f, 1, 200, 400},
      {2.95f, 2, 447, 290}, {1.23f, -1, 17, 563}, {1.9f, 5, 800, 100},  {0.9f, -1, 447, 290},
  };
  for (const auto& c : cases) {
    ViewTransform view = OneToOne(2048, 2048, 0, 0);
    view.Zoom = c.Zoom;
    view.UpdateScrollRanges();
    view.ScrollX.Set(view.ScrollRangeX() / 2);
    view.ScrollY.Set(view.ScrollRangeY() / 2);
    const PointF anchor = view.PanelToDocument(static_cast<float>(c.X), static_cast<float>(c.Y));
    const float before = view.Zoom;
    view.WheelZoom(c.Notches, c.X, c.Y);
    ASSERT_NE(view.Zoom, before) << c.Zoom << " " << c.Notches;
    const PointF shown = view.DocumentToPanel(anchor.x, anchor.y);
    EXPECT_NEAR(shown.x, c.X, 1.0f) << c.Zoom << " " << c.Notches << " " << c.X << "," << c.Y;
    EXPECT_NEAR(shown.y, c.Y, 1.0f) << c.Zoom << " " << c.Notches << " " << c.X << "," << c.Y;
  }
}

TEST(ViewTransform, WheelKeepsTheZoomDragLimitsAndItsStep) {
  ViewTransform view = OneToOne(2048, 2048, 0, 0);
  view.ZoomStep = 2.0f;  // what the last ZOOM drag left
  view.WheelZoom(1, 400, 300);
  EXPECT_NEAR(view.Zoom, 1.1f, 1e-6);  // a notch is a 25-pixel drag
  EXPECT_EQ(view.ZoomStep, 2.0f);

  view.WheelZoom(-1000, 400, 300);  // never below the fit
  EXPECT_EQ(view.Zoom, view.FitZoom);
  view.WheelZoom(1000, 400, 300);  // 3 passed by at most one notch
  EXPECT_LE(view.Zoom, 3.1f);
  EXPECT_GE(view.Zoom, 3.0f);

  // Without a document the wheel does nothing.
  ViewTransform empty;
  empty.WheelZoom(3, 10, 10);
  EXPECT_EQ(empty.Zoom, 1.0f);
}

TEST(ViewTransform, OutlineEdgeScrollNearEachEdge) {
  const struct {
    int32_t MouseX, MouseY, ChangeX, ChangeY;
  } cases[] = {
      {0, 300, -10, 0},  {25, 300, -10, 0}, {26, 300, 0, 0},    {-1, -1, 0, 0},  // -1: off the panel
      {869, 300, 0, 0},  {870, 300, 10, 0}, {895, 300, 10, 0},  {896, 300, 0, 0},
      {400, 555, 0, 0},  {400, 556, 0, 10}, {400, 581, 0, 10},  {10, 10, -10, -10},
      {890, 575, 10, 10},
  };
  for (const auto& c : cases) {
    ViewTransform view = OneToOne(2048, 2048, 100, 100);
    const model::ScrollChange change = view.EdgeScrollWhileOutlining(c.MouseX, c.MouseY);
    EXPECT_EQ(change.X, c.ChangeX) << c.MouseX << "," << c.MouseY;
    EXPECT_EQ(change.Y, c.ChangeY) << c.MouseX << "," << c.MouseY;
    EXPECT_EQ(view.ScrollX.Value, 100 + c.ChangeX);
    EXPECT_EQ(view.ScrollY.Value, 100 + c.ChangeY);
  }
  ViewTransform nearStart = OneToOne(2048, 2048, 4, 0);
  EXPECT_EQ(nearStart.EdgeScrollWhileOutlining(3, 3).X, -4);
}

TEST(ViewTransform, ElementMoveEdgeScrollReportsWhatTheRangeAllowed) {
  const struct {
    int32_t StartX, MouseX, MouseY, ChangeX, ChangeY;
  } cases[] = {
      {100, 886, 300, 5, 0}, {100, 885, 300, 0, 0}, {100, 9, 300, -5, 0}, {100, 10, 300, 0, 0},
      {1151, 890, 300, 2, 0}, {1153, 890, 300, 0, 0}, {100, 400, 572, 0, 5}, {100, 400, 3, 0, -5},
  };
  for (const auto& c : cases) {
    ViewTransform view = OneToOne(2048, 2048, c.StartX, 100);
    const model::ScrollChange change = view.EdgeScrollWhileMoving(c.MouseX, c.MouseY);
    EXPECT_EQ(change.X, c.ChangeX) << c.StartX << " " << c.MouseX << "," << c.MouseY;
    EXPECT_EQ(change.Y, c.ChangeY) << c.StartX << " " << c.MouseX << "," << c.MouseY;
  }
}

TEST(ViewTransform, StateRoundTripAndClosing) {
  EditorState state;
  state.Doc.DocWidth = 2048;
  state.Doc.DocHeight = 1000;
  state.View.Zoom = 1.5f;
  state.View.FitZoom = 0.4f;
  state.View.ZoomStep = 3.0f;
  state.View.ScrollRangeX = 2177;
  state.View.ScrollRangeY = 919;
  state.View.ScrollX = 2500;  // beyond the range: held at its end
  state.View.ScrollY = 40;
  ViewTransform view = ViewTransform::FromState(state);
  EXPECT_EQ(view.ScrollX.Value, 2177);
  view.ScrollBy(-177, 10);
  view.StoreInto(state);
  EXPECT_EQ(state.View.ScrollX, 2000);
  EXPECT_EQ(state.View.ScrollY, 50);
  EXPECT_EQ(state.View.ScrollRangeX, 2177);
  EXPECT_EQ(state.View.Zoom, 1.5f);
  EXPECT_EQ(state.View.FitZoom, 0.4f);
  EXPECT_EQ(state.View.ZoomStep, 3.0f);
  EXPECT_EQ(state.View.ViewOffsetX, 0.0f);

  view.CloseDocument();
  view.StoreInto(state);
  EXPECT_EQ(state.View.ScrollRangeX, 0);
  EXPECT_EQ(state.View.ScrollRangeY, 0);
  EXPECT_EQ(state.View.ScrollX, 0);
  EXPECT_EQ(state.View.ScrollY, 0);
}
