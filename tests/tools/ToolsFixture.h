// Tests of the tools on an editor state held in memory.
#pragma once

#include <gtest/gtest.h>

#include "MemoryDocument.h"

namespace tools_test {

class EditorFixture : public ::testing::Test {
 protected:
  MemoryDocument document;
  EditorState& state = document.state;

  void OpenDocument(int32_t width, int32_t height) { document.Open(width, height); }
};

}  // namespace tools_test
