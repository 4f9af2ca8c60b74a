/*
 * Gives a null QImage for any state, without reading it.
 */
#include "Capture.h"
QImage PrintToBMP(EditorState&) { return {}; }
