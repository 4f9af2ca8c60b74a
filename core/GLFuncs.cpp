/*
 * Answers the GL interface without making a GL call: InitGL reports GLFailure, view and drawing
 * calls do nothing, and DrawElementQuad returns false.
 */
#include "GLFuncs.h"
#include "GLSurface.h"
int32_t InitGL(EditorState&, int32_t, int32_t, GLSurface*) { return GLFailure; }
void SetView(EditorState&, int32_t, int32_t) {}
void ClearView() {}
void PresentView(EditorState&) {}
void ReleaseGL(EditorState&) {}
void SetClearColour(float, float, float, float) {}
void DrawRect(uint8_t, uint8_t, uint8_t, uint8_t, float, float, float, float, float, bool) {}
void DrawTexturedRect(int32_t, uint8_t, uint8_t, uint8_t, uint8_t, float, float, float, float, float, float) {}
bool DrawElementQuad(const EditorState&, int32_t, const ElementQuad&, uint8_t, uint8_t, uint8_t, uint8_t, float, float) { return false; }
void DrawQuadOutline(const EditorState&, const ElementQuad&, uint8_t, uint8_t, uint8_t, uint8_t, float, float) {}
// Both texture makers return -1, the value a CataloguePicture's texture fields hold before
// loading.
int32_t TextureFromGraphic(const QImage&, bool) { return -1; }
int32_t TextureFromMask(const QImage&, bool) { return -1; }
