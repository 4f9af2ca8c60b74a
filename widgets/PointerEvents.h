// Which pointer events a window's pictures react to as presses. Qt hands over the second
// press of a quick double click (within the double-click time and distance) as a
// double-click event and no press, so a window that reacts to presses takes that event
// as the press: the second of two quick clicks heals, picks, selects or starts a drag as
// the first did. Only the picture panel gives a double click a meaning of its own, and
// it takes the press as well.
#pragma once

#include <QEvent>

namespace pointer {

inline bool IsPress(const QEvent* event) {
  const QEvent::Type type = event->type();
  return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
}

// A press (a double click's included), a move or a release.
inline bool IsPointerEvent(const QEvent* event) {
  const QEvent::Type type = event->type();
  return IsPress(event) || type == QEvent::MouseMove || type == QEvent::MouseButtonRelease;
}

}  // namespace pointer
