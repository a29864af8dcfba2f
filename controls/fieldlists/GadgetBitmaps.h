// The program-wide cache of the bitmaps that list gadgets draw from: a
// bitmap is loaded once per resource id and shared by every gadget that
// shows it; the last gadget to let it go deletes it, and whatever is left
// is deleted when the program ends.
#pragma once

#include <windows.h>

#include <memory>

struct GadgetBitmap {
  HBITMAP bitmap = nullptr;  // null when the resource could not be loaded
  unsigned id = 0;
  int width = 0;
  int height = 0;
  int cellWidth = 0;  // the given one, or the bitmap's height
  ~GadgetBitmap();
};

class GadgetBitmaps {
 public:
  // The bitmap of the resource in the program's module, with the cell
  // width (0: the bitmap's height). A missing resource gives a bitmap of
  // size 0 that draws nothing.
  static std::shared_ptr<GadgetBitmap> Acquire(unsigned id, int cellWidth);
  // How many bitmaps are loaded now.
  static int LoadedCount();
};
