// What the X server and the window manager say about our windows, read with the standard
// X tools (xprop, xwininfo, xdotool, wmctrl) rather than through the toolkit that made
// them, and the user's hand on the mouse through xdotool.
#pragma once

#include <QColor>
#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QScreen>
#include <QWidget>
#include <vector>

namespace xwin {

inline QString Run(const QString& program, const QStringList& arguments) {
  QProcess tool;
  tool.start(program, arguments);
  if (!tool.waitForFinished(10000)) return {};
  return QString::fromLocal8Bit(tool.readAllStandardOutput());
}

inline QString Hex(WId id) { return "0x" + QString::number(id, 16); }

inline WId Id(const QWidget& window) { return window.winId(); }

// Window ids listed after "window id #" in xprop's answer.
inline std::vector<WId> WindowIds(const QString& xpropOutput) {
  std::vector<WId> ids;
  const int start = xpropOutput.indexOf('#');
  if (start < 0) return ids;
  static const QRegularExpression hex("0x[0-9a-fA-F]+");
  for (auto m = hex.globalMatch(xpropOutput.mid(start)); m.hasNext();)
    ids.push_back(m.next().captured().toULongLong(nullptr, 16));
  return ids;
}

inline bool WindowManagerRunning() {
  return !WindowIds(Run("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"})).empty();
}

// The ICCCM state the window manager gives a window: "Normal", "Iconic", or "" when it
// manages none.
inline QString State(WId id) {
  static const QRegularExpression state("window state: (\\w+)");
  return state.match(Run("xprop", {"-id", Hex(id), "WM_STATE"})).captured(1);
}

inline WId TransientFor(WId id) {
  const auto ids = WindowIds(Run("xprop", {"-id", Hex(id), "WM_TRANSIENT_FOR"}));
  return ids.empty() ? 0 : ids.front();
}

inline WId ActiveWindow() {
  const auto ids = WindowIds(Run("xprop", {"-root", "_NET_ACTIVE_WINDOW"}));
  return ids.empty() ? 0 : ids.front();
}

// The managed windows from the bottom of the stack to its top.
inline std::vector<WId> Stacking() {
  return WindowIds(Run("xprop", {"-root", "_NET_CLIENT_LIST_STACKING"}));
}

// -1 when either window is not in the stack.
inline int StackDistance(WId upper, WId lower) {
  const auto stack = Stacking();
  int u = -1, l = -1;
  for (int i = 0; i < int(stack.size()); ++i) {
    if (stack[i] == upper) u = i;
    if (stack[i] == lower) l = i;
  }
  return u < 0 || l < 0 ? -1 : u - l;
}

inline bool IsAbove(WId upper, WId lower) { return StackDistance(upper, lower) > 0; }

inline QRect GeometryFrom(const QString& info) {
  const auto field = [&info](const char* name) {
    const QRegularExpression re(QString(name) + ":\\s+(-?\\d+)");
    return re.match(info).captured(1).toInt();
  };
  return {field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"),
          field("Height")};
}

// Where the window's inside is on the screen, as the X server has it.
inline QRect Geometry(WId id) { return GeometryFrom(Run("xwininfo", {"-id", Hex(id)})); }

inline QRect ScreenGeometry() { return GeometryFrom(Run("xwininfo", {"-root"})); }

// The colour the screen shows at a point: the root window's pixels, whatever window
// lies on top there.
inline QColor ScreenPixel(QPoint at) {
  return QGuiApplication::primaryScreen()->grabWindow(0, at.x(), at.y(), 1, 1).toImage().pixelColor(0, 0);
}

// The X server takes the move and the press in the order sent. (xdotool's --sync would
// wait for ever when the pointer is already there.)
inline void Click(QPoint at) {
  Run("xdotool", {"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
}

// As a task bar entry or the window list does: asks the window manager to bring the
// window to the user, restoring it when minimised.
inline void Activate(WId id) { Run("wmctrl", {"-i", "-a", Hex(id)}); }

// The window manager's close, as its close button or Alt+F4 asks it.
inline void Close(WId id) { Run("wmctrl", {"-i", "-c", Hex(id)}); }

}  // namespace xwin
