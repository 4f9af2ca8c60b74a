// The paint as a finish shows it: state.Doc.Finished.Picture, kept up to date with the layers
// it is made from between frames. Only what changed is made again: the tiles a stamp,
// an undo or a mirror touched; everything when the paint area or the photo's colours
// change (the area's lightness then moves every pixel), or the finish does.
#pragma once

#include "zmienne.h"

namespace finish {

// Whether a frame draws the finished picture in place of the paint layer.
bool ShowsFinishedPaint(const EditorState& state);

// Before a frame's upload: makes the finished picture again where its sources changed
// (their dirty tiles, or every tile of one whose textures changed behind its back) and
// marks what it made dirty. Nothing while the finish is CLASSIC.
void RefreshFinishedPaint(EditorState& state);
// After the frame's upload: the sources' revisions now on the card, which the next
// refresh compares against.
void NoteUploaded(EditorState& state);

// A frame's upload, all of it: the refresh, every layer's dirty tiles and the finished
// picture's sent through their tile textures, the revisions noted.
void UploadFrame(EditorState& state);

}  // namespace finish
