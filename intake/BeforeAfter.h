// Before and after: the accepted photo as it was before any edit, and a picture that
// puts it beside the finished one, ready to share.
#pragma once

#include <QImage>

struct EditorState;

namespace BeforeAfter {

// The photo layer's colours, opaque, as RGB888; null without a document. No tool
// writes the photo's colours after acceptance (the selection changes only its alpha);
// mirroring turns the whole document, so the photo turns with the finished picture and
// both halves of a comparison face the same way.
QImage AcceptedPhoto(const EditorState& state);

// `before` on the left, `after` on the right, both at the height of `before` (`after`
// scaled, proportions kept, when its height differs). RGB888; null if either is null.
QImage SideBySide(const QImage& before, const QImage& after);

}  // namespace BeforeAfter
