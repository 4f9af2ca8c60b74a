// Tests of the tools on an editor state held in memory.
#pragma once

#include <gtest/gtest.h>

#include "MemoryDocument.h"
#include "ViewTransform.h"

namespace tools_test {

class EditorFixture : public ::testing::Test {
 protected:
  MemoryDocument document;
  EditorState& state = document.state;

  void OpenDocument(int32_t width, int32_t height) { document.Open(width, height); }
  // A document fitted to the panel, the rims' group active and new elements white: where
  // the element tools start.
  void OpenForRims(int32_t width, int32_t height) {
    OpenDocument(width, height);
    model::ViewTransform view;
    view.FitDocument(width, height);
    view.StoreInto(state);
    state.Tools.ActiveElementGroup = GroupRims;
    state.ElementColourDefault = ElementColourDefaultTemplate;
  }
};

}  // namespace tools_test
