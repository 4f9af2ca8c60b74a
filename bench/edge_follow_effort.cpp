// How many clicks an outline of a sample car takes, with straight lines and with the band
// that follows the photo's edges. A simulated user clicks at points along the car's
// hand-traced outline, every N pixels of its length, closes on point 1 and answers Yes;
// the selection that lands is compared with the traced one. For each way of working the
// fewest clicks that reach the mark are reported, with the time the tool took for them.
//
//   restyler_edge_follow_effort [--spacings 80,40,...] [--pictures DIR]
//                               [--canny LOW,HIGH] [--limit G] [--window SIDE] [photo-name ...]
//
// The photos are the three traced ones unless named; --pictures writes, for every run,
// the photo with the traced outline (green) and the selection's edge (red) drawn on it.
// --canny, --limit and --window try the edge follower with settings other than its own.
//
// Three ways of working: straight lines; the band along the edges for every click; and
// the band along the edges watched, as a user watches it: where the band strays from the
// car's edge further than the straight line would, that click is made with Shift held.
// The mark: intersection over union at least 0.95, and the selection's edge within 2
// pixels of the traced outline on average (the share within 2 pixels is shown too). A
// second run clicks up to 2 pixels off the outline, as a quick hand would, to show what
// each way makes of imprecise clicks.
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "EditTransaction.h"
#include "MaskCompare.h"
#include "MemoryDocument.h"
#include "OutlineTools.h"
#include "PanelDispatch.h"
#include "PhotoEdgePaths.h"
#include "TracedOutline.h"

namespace {

using outline::OutlinePoint;

enum class Way { Straight, Edges, EdgesWatched };
constexpr std::array<Way, 3> Ways{Way::Straight, Way::Edges, Way::EdgesWatched};
const char* NameOf(Way way) {
  switch (way) {
    case Way::Straight: return "straight";
    case Way::Edges: return "edges";
    case Way::EdgesWatched: return "watched";
  }
  return "";
}

vision::EdgeFollowOptions followerOptions;
QString picturesFolder;
std::vector<double> spacings{400, 320, 260, 210, 170, 140, 115, 95, 80, 65, 50, 40, 30, 20, 12};

// Points every `spacing` pixels along the closed outline, from its first vertex on. None
// lies so near the first that its click would be taken for the closing one.
std::vector<QPointF> AlongOutline(const QPolygonF& outline, double spacing) {
  std::vector<QPointF> points{outline[0]};
  double walked = 0, next = spacing;
  for (int k = 0; k < outline.size(); ++k) {
    const QPointF a = outline[k], b = outline[(k + 1) % outline.size()];
    const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
    for (; next <= walked + length; next += spacing) points.push_back(a + (b - a) * ((next - walked) / length));
    walked += length;
  }
  while (points.size() > 1 && std::hypot(points.back().x() - outline[0].x(), points.back().y() - outline[0].y()) < 15)
    points.pop_back();
  return points;
}

// How far a line through `points` strays from the outline at worst, looked at every pixel.
double Strays(const QPolygonF& outline, const std::vector<OutlinePoint>& points) {
  double worst = 0;
  for (size_t k = 1; k < points.size(); ++k) {
    const QPointF a(points[k - 1].x, points[k - 1].y), b(points[k].x, points[k].y);
    const int steps = std::max(1, static_cast<int>(std::ceil(std::hypot(b.x() - a.x(), b.y() - a.y()))));
    for (int s = 0; s <= steps; ++s) {
      const QPointF p = a + (b - a) * (double(s) / steps);
      worst = std::max(worst, hand_traced::DistanceToOutline(outline, p.x(), p.y()));
    }
  }
  return worst;
}

// How far the selection's edge pixels (inside, with a 4-neighbour outside) lie from the
// traced outline: on average, and the share within 2 pixels.
struct EdgeDistance {
  double mean = 0, withinTwo = 0;
};
EdgeDistance EdgeFromOutline(const std::vector<uint8_t>& selected, int width, int height, const QPolygonF& outline) {
  int edge = 0, near = 0;
  double sum = 0;
  const auto in = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < width && y < height && selected[size_t(y) * width + x] >= 128;
  };
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      if (!in(x, y) || (in(x - 1, y) && in(x + 1, y) && in(x, y - 1) && in(x, y + 1))) continue;
      const double d = hand_traced::DistanceToOutline(outline, x + 0.5, y + 0.5);
      ++edge;
      near += d <= 2.0 ? 1 : 0;
      sum += d;
    }
  if (edge == 0) return {1e9, 0};
  return {sum / edge, double(near) / edge};
}

struct Outcome {
  int clicks = 0, straightClicks = 0;
  double iou = 0, seconds = 0;
  EdgeDistance edge;
  bool Reached() const { return iou >= 0.95 && edge.mean <= 2.0; }
};

class Session {
 public:
  Session(const QImage& photo, Way way) : way_(way) {
    document_.Open(photo.width(), photo.height());
    document_.state.Doc.PhotoLayer.LoadFromBitmap(photo, false);
    document_.state.Tools.OutlineTarget = &document_.state.Doc.SelectionMask;
    document_.state.Tools.CurrentGroup = "ZAZNACZANIE";
    outline::StartOutline(document_.state, nullptr, false);
    dispatch_.Register(model::ToolMode::ModeOutline, &tool_);
    if (way != Way::Straight) dispatch_.Key(Qt::Key_E, true, {});
  }

  // Moves to each point (the band follows), clicks, and closes on point 1 with Yes.
  Outcome Outline(const std::vector<OutlinePoint>& clicks, const QPolygonF& outline) {
    Outcome outcome;
    const auto start = std::chrono::steady_clock::now();
    for (size_t k = 0; k <= clicks.size(); ++k) {
      const OutlinePoint p = clicks[k % clicks.size()];
      tools::KeyModifiers held;
      Rest(p, held);
      if (way_ == Way::EdgesWatched && BandStraysMore(outline)) {
        held.Shift = true;
        Rest(p, held);
      }
      if (way_ == Way::Straight || held.Shift) ++outcome.straightClicks;
      dispatch_.MouseDown({p.x, p.y, held}, false);
      dispatch_.MouseUp({p.x, p.y, held});
      ++outcome.clicks;
    }
    outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return outcome;
  }

  std::vector<uint8_t> Selection() const {
    const EditorState& state = document_.state;
    std::vector<uint8_t> alpha(size_t(state.Doc.DocWidth) * state.Doc.DocHeight);
    for (int y = 0; y < state.Doc.DocHeight; ++y)
      for (int x = 0; x < state.Doc.DocWidth; ++x)
        alpha[size_t(y) * state.Doc.DocWidth + x] = state.Doc.SelectionMask.Pixel(x, y)[3];
    return alpha;
  }

 private:
  // The pointer comes to rest at `p`: the band lags one event.
  void Rest(OutlinePoint p, tools::KeyModifiers held) {
    dispatch_.MouseMove({p.x, p.y, held}, false);
    dispatch_.MouseMove({p.x, p.y, held}, false);
  }

  // What the user sees on the screen: the band bent along the edges, against the straight
  // line between the same two points.
  bool BandStraysMore(const QPolygonF& outline) const {
    const EditorState& state = document_.state;
    const int32_t n = state.Tools.OutlineCount;
    if (n <= 0 || state.Tools.OutlineBand.empty()) return false;
    std::vector<OutlinePoint> band{state.Tools.OutlinePoints[n]};
    band.insert(band.end(), state.Tools.OutlineBand.begin(), state.Tools.OutlineBand.end());
    band.push_back(state.Tools.OutlinePoints[n + 1]);
    const std::vector<OutlinePoint> straight{state.Tools.OutlinePoints[n], state.Tools.OutlinePoints[n + 1]};
    return Strays(outline, band) > Strays(outline, straight);
  }

  Way way_;
  MemoryDocument document_;
  model::EditTransaction edits_{document_.state};
  const tools::ShellOffers shell_{[](std::string_view) { return true; }};
  tools::OutlineTool tool_{{edits_, shell_}, std::make_unique<tools::PhotoEdgePaths>(followerOptions)};
  tools::PanelDispatch dispatch_{document_.state};
};

std::vector<uint8_t> Bytes(const QImage& grey) {
  std::vector<uint8_t> bytes(size_t(grey.width()) * grey.height());
  for (int y = 0; y < grey.height(); ++y)
    std::copy_n(grey.constScanLine(y), grey.width(), bytes.begin() + size_t(y) * grey.width());
  return bytes;
}

// The photo dimmed, the traced outline in green and the selection's edge in red.
void DrawRun(const QString& file, const QImage& photo, const QPolygonF& outline, const std::vector<uint8_t>& selected) {
  QImage picture = photo.convertToFormat(QImage::Format_RGB32);
  {
    QPainter painter(&picture);
    painter.fillRect(picture.rect(), QColor(0, 0, 0, 90));
    painter.setPen(QPen(QColor(0, 255, 0), 0));
    painter.drawPolygon(outline);
  }
  const int width = photo.width(), height = photo.height();
  const auto in = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < width && y < height && selected[size_t(y) * width + x] >= 128;
  };
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (in(x, y) && !(in(x - 1, y) && in(x + 1, y) && in(x, y - 1) && in(x, y + 1)))
        picture.setPixel(x, y, qRgb(255, 40, 40));
  picture.save(file);
}

void Measure(const std::string& name) {
  const QImage photo(QString::fromStdString(RESTYLER_SHARED_DIR "/samples/" + name + ".jpg"));
  const QPolygonF outline =
      hand_traced::ReadOutline(QString::fromStdString(RESTYLER_VISION_FIXTURES "/" + name + ".outline"));
  if (photo.isNull() || outline.isEmpty()) {
    std::printf("%s: photo or traced outline missing\n", name.c_str());
    return;
  }
  const std::vector<uint8_t> reference = Bytes(hand_traced::FilledMask(outline, photo.size()));
  double perimeter = 0;
  for (int k = 0; k < outline.size(); ++k) {
    const QPointF d = outline[(k + 1) % outline.size()] - outline[k];
    perimeter += std::hypot(d.x(), d.y());
  }
  std::printf("\n%s (%d x %d), traced outline %.0f px long\n", name.c_str(), photo.width(), photo.height(), perimeter);
  std::printf("%-8s %7s %6s | %-26s | %-26s | %-33s\n", "", "", "", "straight lines", "along edges",
              "along edges, watched");
  std::printf("%-8s %7s %6s | %6s %4s %5s %7s | %6s %4s %5s %7s | %6s %4s %5s %7s %6s\n", "clicks", "spacing",
              "clicks", "IoU", "mean", "<=2px", "seconds", "IoU", "mean", "<=2px", "seconds", "IoU", "mean", "<=2px",
              "seconds", "Shift");
  for (const double jitter : {0.0, 2.0}) {
    const char* where = jitter > 0 ? "+-2 px" : "on line";
    std::array<Outcome, Ways.size()> best{};
    for (const double spacing : spacings) {
      std::mt19937 random(11);
      std::uniform_real_distribution<double> off(-jitter, jitter);
      std::vector<OutlinePoint> clicks;
      const auto pixel = [&](double at, int size) {
        return static_cast<int32_t>(std::lround(std::clamp(at + off(random), 0.0, size - 1.0)));
      };
      for (const QPointF& p : AlongOutline(outline, spacing))
        clicks.push_back({pixel(p.x(), photo.width()), pixel(p.y(), photo.height())});
      std::array<Outcome, Ways.size()> row{};
      for (size_t w = 0; w < Ways.size(); ++w) {
        Session session(photo, Ways[w]);
        row[w] = session.Outline(clicks, outline);
        const std::vector<uint8_t> selected = session.Selection();
        row[w].iou = vision::IntersectionOverUnion(selected, reference);
        row[w].edge = EdgeFromOutline(selected, photo.width(), photo.height(), outline);
        if (!picturesFolder.isEmpty())
          DrawRun(QStringLiteral("%1/%2-%3-%4-%5.png")
                      .arg(picturesFolder, QString::fromStdString(name), NameOf(Ways[w]), jitter > 0 ? "off" : "on")
                      .arg(int(spacing), 3, 10, QChar('0')),
                  photo, outline, selected);
        if (row[w].Reached() && (best[w].clicks == 0 || row[w].clicks < best[w].clicks)) best[w] = row[w];
      }
      std::printf("%-8s %5.0fpx %6d", where, spacing, row[0].clicks);
      for (const Outcome& outcome : row)
        std::printf(" | %6.3f %4.1f %4.0f%% %7.3f", outcome.iou, outcome.edge.mean, 100 * outcome.edge.withinTwo,
                    outcome.seconds);
      std::printf(" %6d\n", row[2].straightClicks);
    }
    for (size_t w = 0; w < Ways.size(); ++w) {
      if (best[w].clicks == 0)
        std::printf("  %s, %s: the mark is not reached\n", where, NameOf(Ways[w]));
      else
        std::printf("  %s, %s: %d clicks (%d of them straight) reach the mark: IoU %.3f, edge %.1f px off on "
                    "average, %.0f%% within 2 px, %.2f s in the tool\n",
                    where, NameOf(Ways[w]), best[w].clicks, best[w].straightClicks, best[w].iou, best[w].edge.mean,
                    100 * best[w].edge.withinTwo, best[w].seconds);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> names;
  for (int k = 1; k < argc; ++k) {
    const std::string option = argv[k];
    const bool valued = k + 1 < argc;
    if (option == "--canny" && valued) {
      const QStringList values = QString::fromLocal8Bit(argv[++k]).split(',');
      followerOptions.cannyLow = values.value(0).toDouble();
      followerOptions.cannyHigh = values.value(1).toDouble();
    } else if (option == "--limit" && valued) {
      followerOptions.gradientLimit = QString::fromLocal8Bit(argv[++k]).toFloat();
    } else if (option == "--window" && valued) {
      followerOptions.windowSide = QString::fromLocal8Bit(argv[++k]).toInt();
    } else if (option == "--spacings" && valued) {
      spacings.clear();
      for (const QString& value : QString::fromLocal8Bit(argv[++k]).split(',')) spacings.push_back(value.toDouble());
    } else if (option == "--pictures" && valued) {
      picturesFolder = QString::fromLocal8Bit(argv[++k]);
      QDir().mkpath(picturesFolder);
    } else {
      names.push_back(option);
    }
  }
  if (names.empty()) names = {"node-opencv_car1", "node-opencv_car2", "dlib_mmod_cars_test_image"};
  for (const std::string& name : names) Measure(name);
  return 0;
}
