/*
 * Converts points between document and panel, each way undoing the other: with zoom 2, offset 10
 * and scroll 5, document 20 is panel 45.
 */
#include "ViewState.h"

PointF DocumentToPanel(const ViewState& v, float docX, float docY) {
  return {docX * v.Zoom + v.ViewOffsetX - static_cast<float>(v.ScrollX),
          docY * v.Zoom + v.ViewOffsetY - static_cast<float>(v.ScrollY)};
}

PointF PanelToDocument(const ViewState& v, float panelX, float panelY) {
  return {(panelX + static_cast<float>(v.ScrollX) - v.ViewOffsetX) / v.Zoom,
          (panelY + static_cast<float>(v.ScrollY) - v.ViewOffsetY) / v.Zoom};
}
