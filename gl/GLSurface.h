// What the GL view needs from the window it draws into. The main window's panel
// provides one; the GL tests provide one read back from a real context.
#pragma once

class GLSurface {
 public:
  virtual ~GLSurface() = default;
  // Creates the context on first use and makes it current; false if none can be had.
  virtual bool MakeCurrent() = 0;
  virtual void DoneCurrent() = 0;
  // Shows what was drawn since the last call.
  virtual void Present() = 0;
  // The rendering context, as an opaque handle for the editor state.
  virtual void* Context() = 0;
};
