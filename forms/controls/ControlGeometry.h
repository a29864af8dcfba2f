// Pixel geometry of form controls. A descriptor keeps its rectangle in
// dialog units of its form (x in quarters of the form's average character
// width, y in eighths of its character height) relative to the unscrolled
// origin; the control window asks here where it lies in pixels, how large a
// kind is by default, where its title goes, and what to store back after a
// move. Text extents are measured by the window and passed in.
#pragma once

#include <cstdint>

#include "controls/scrollwindow/ScrollHost.h"
#include "designs/ControlDesc.h"

// A font's (or a form's) base units in pixels.
struct BaseUnits {
  int charWidth = 0;
  int charHeight = 0;
};

// The packed form the control host and GetFontBaseUnits answer: low word
// the width, high word the height.
BaseUnits UnpackBaseUnits(long packed);
long PackBaseUnits(BaseUnits units);

// A rectangle of pixels; right and bottom are exclusive.
using PixelRect = Rect;

// What sizes a control whose descriptor asks for its kind's default size.
struct EditMetrics {
  bool bound = false;
  int fieldSize = 0;       // the field's declared size
  int fontCharWidth = 0;   // average width of the control's own font
  int fontCharHeight = 0;  // its height (check boxes, buttons)
  int titleLength = 0;     // characters of the caption (check boxes, buttons)
  int thumbWidth = 0;      // the system's horizontal scroll thumb (check boxes)
  int scrollBarWidth = 0;  // the system's vertical scroll bar (combo boxes)
};

// The control's top-left corner in the scrolled form.
void ControlOrigin(const ControlDesc& desc, BaseUnits form, int scrollX, int scrollY, int* x, int* y);

// The size of the kind in pixels: the descriptor's rectangle, or where it
// asks for the default (right or bottom 0) the kind's default. Kinds this
// file does not size answer the base default of 60 x 16 dialog units.
void ControlPixelSize(const ControlDesc& desc, BaseUnits form, const EditMetrics& edit, int* width,
                      int* height);

// The descriptor's rectangle of a window at `box` (pixels in the scrolled
// form) with the form scrolled to (scrollX, scrollY).
void StorePixelBox(const PixelRect& box, int scrollX, int scrollY, BaseUnits form, ControlDesc* desc);

// The rectangle of control and title: the window's widened by the title
// (extent titleWidth x titleHeight) on the side the title-position bits say.
// The edit box adds 4 pixels below for its underline.
PixelRect TitleRect(const ControlDesc& desc, const PixelRect& window, int titleWidth, int titleHeight,
                    BaseUnits form);

// Where a title is drawn for the window at `window` (form coordinates).
struct TitleAnchor {
  bool drawn = false;
  int x = 0;
  int y = 0;
  bool alignRight = false;   // else the text starts at x
  bool alignBottom = false;  // else the text's top is at y
  bool alignCentre = false;  // frames only: x is the middle of the text
};
TitleAnchor ControlTitleAnchor(const ControlDesc& desc, const PixelRect& window, BaseUnits form);

// Frames: the rectangle of the border inside the frame's client area, which
// leaves a strip for a title outside the frame, and where that title goes.
PixelRect FrameBorderRect(const ControlDesc& desc, const PixelRect& client, int titleHeight, BaseUnits form);
TitleAnchor FrameTitleAnchor(const ControlDesc& desc, const PixelRect& border, BaseUnits form);
