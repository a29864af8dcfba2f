/*
 * Converts between a control's descriptor in dialog units and pixels, and works out where titles
 * and frame borders go. ControlOrigin and ControlPixelSize lead from descriptor to window, and
 * StorePixelBox leads back. TitleRect and ControlTitleAnchor use the same gaps and test the
 * position bits in the same order, so a change to one needs the same change in the other. Nothing
 * is kept between calls.
 */
#include "forms/controls/ControlGeometry.h"

#include <algorithm>

#include "controls/scrollwindow/TabStops.h"

namespace {

// Title positions of the data controls.
constexpr uint32_t kTitleLeft = 0x0001;
constexpr uint32_t kTitleRight = 0x0002;
constexpr uint32_t kTitleAbove = 0x0004;
constexpr uint32_t kTitleBelow = 0x0008;
constexpr uint32_t kTitleBits = kTitleLeft | kTitleRight | kTitleAbove | kTitleBelow;
constexpr uint32_t kEditUnderline = 0x0010;
constexpr uint32_t kBorder = 0x0020;

// Frames.
constexpr uint32_t kFrameAlignLeft = 0x0001;
// Frame bits overlap those of the data controls: 0x0010 centres a frame title but underlines an
// edit box. The control's type must be known before a flag is tested.
constexpr uint32_t kFrameAlignCentre = 0x0010;
constexpr uint32_t kFrameTitleBottom = 0x0008;
constexpr uint32_t kFrameHorizontal = 0x0800;
constexpr uint32_t kFrameVertical = 0x1000;
constexpr uint32_t kFrameTitleOutside = 0x2000;

// Each axis falls back to its default separately when right or bottom is 0. With 8 x 16 base units
// the default 60 x 16 becomes 60 * 8 / 4 = 120 by 16 * 16 / 8 = 32 pixels.
void SizeFromUnits(const ControlDesc& desc, BaseUnits form, int defaultWidth, int defaultHeight, int* width,
                   int* height) {
  *width = MulDivRounded(desc.right ? desc.right - desc.left : defaultWidth, form.charWidth, 4);
  *height = MulDivRounded(desc.bottom ? desc.bottom - desc.top : defaultHeight, form.charHeight, 8);
}

// How far above the box's bottom a title beside it stands.
int TitleRaise(const ControlDesc& desc, BaseUnits form) {
  // A quarter of the line height: 4 pixels for a height of 16.
  return (desc.flags & kBorder) ? MulDivRounded(form.charHeight, 1, 4) : 0;
}

}  // namespace

// The mask after the shift drops sign bits a negative long would bring in. 0x00100008 unpacks to
// width 8 and height 16.
BaseUnits UnpackBaseUnits(long packed) {
  return {static_cast<int>(packed & 0xFFFF), static_cast<int>((packed >> 16) & 0xFFFF)};
}

// Masking the width keeps it from spilling into the height's half.
long PackBaseUnits(BaseUnits units) {
  return static_cast<long>((units.charWidth & 0xFFFF) | ((units.charHeight & 0xFFFF) << 16));
}

// Scrolling is taken off after the conversion because the descriptor holds unscrolled positions.
// With a character width of 8, left 20 is pixel 40, or 30 when scrolled by 10; StorePixelBox adds
// the 10 back and gets 40 * 4 / 8 = 20 again.
void ControlOrigin(const ControlDesc& desc, BaseUnits form, int scrollX, int scrollY, int* x, int* y) {
  *x = MulDivRounded(desc.left, form.charWidth, 4) - scrollX;
  *y = MulDivRounded(desc.top, form.charHeight, 8) - scrollY;
}

void ControlPixelSize(const ControlDesc& desc, BaseUnits form, const EditMetrics& edit, int* width,
                      int* height) {
  switch (desc.type) {
    // The height from SizeFromUnits is replaced below, so the descriptor's bottom has no effect on
    // an edit box: a line height of 16 gives 16 pixels, or 24 with a border.
    case kControlEdit: {
      SizeFromUnits(desc, form, 60, 16, width, height);
      // A bound box without a width of its own is sized by its field in its own font. At 7 pixels
      // a character, size 10 gives 70, while size 1 gives the minimum of 2 * 7 + 6 = 20.
      if (desc.right == 0 && edit.bound) {
        int size = edit.fieldSize ? edit.fieldSize : 10;
        *width = std::max(size * edit.fontCharWidth, 2 * edit.fontCharWidth + 6);
      }
      *height = (desc.flags & kBorder) ? form.charHeight * 3 / 2 : form.charHeight;
      return;
    }
    case kControlScrollRegion:
      SizeFromUnits(desc, form, 120, 60, width, height);
      return;
    // A thumb of 18 pixels makes a box of 12. The default width adds one form character and the
    // caption: 8 + 12 + 5 * 7 = 55 for five characters of 7 pixels.
    case kControlCheck: {
      // The box is as high as the font or the thumb, whatever `bottom` says.
      int box = edit.thumbWidth * 2 / 3;
      *width = desc.right ? MulDivRounded(desc.right - desc.left, form.charWidth, 4)
                          : form.charWidth + box + edit.titleLength * edit.fontCharWidth;
      *height = std::max(edit.fontCharHeight, box);
      return;
    }
    // The height follows the font alone and the descriptor's bottom is not read. The default width
    // is at least 70 pixels, so short captions still give a usable button.
    case kControlButton:
      *width = desc.right ? MulDivRounded(desc.right - desc.left, form.charWidth, 4)
                          : std::max(form.charWidth + edit.titleLength * edit.fontCharWidth, 70);
      *height = edit.fontCharHeight * 3 / 2;
      return;
    // The default width leaves room for the drop button: a bound field of size 10 at 8 pixels with
    // a 17 pixel scroll bar gives 80 + 17 + 10 = 107.
    case kControlCombo: {
      // The height reaches over the dropped-down list.
      int field = edit.bound ? edit.fieldSize * form.charWidth : 60;
      *width = desc.right ? MulDivRounded(desc.right - desc.left, form.charWidth, 4)
                          : field + edit.scrollBarWidth + 10;
      *height = desc.bottom ? MulDivRounded(desc.bottom - desc.top, form.charHeight, 8) : 5 * form.charHeight;
      return;
    }
    // Frame defaults are pixels, not dialog units. A vertical or horizontal frame is a line, so
    // its thin side defaults to 2.
    case kControlFrame:
      *width = desc.right ? MulDivRounded(desc.right - desc.left, form.charWidth, 4)
                          : ((desc.flags & kFrameVertical) ? 2 : 100);
      *height = desc.bottom ? MulDivRounded(desc.bottom - desc.top, form.charHeight, 8)
                            : ((desc.flags & kFrameHorizontal) ? 2 : 60);
      return;
    default:
      SizeFromUnits(desc, form, 60, 16, width, height);
      return;
  }
}

// Converts the four edges rather than a size, so the stored width is the difference of two rounded
// edges. The base units are divisors here and must not be 0.
void StorePixelBox(const PixelRect& box, int scrollX, int scrollY, BaseUnits form, ControlDesc* desc) {
  desc->left = static_cast<int16_t>(MulDivRounded(box.left + scrollX, 4, form.charWidth));
  desc->top = static_cast<int16_t>(MulDivRounded(box.top + scrollY, 8, form.charHeight));
  desc->right = static_cast<int16_t>(MulDivRounded(box.right + scrollX, 4, form.charWidth));
  desc->bottom = static_cast<int16_t>(MulDivRounded(box.bottom + scrollY, 8, form.charHeight));
}

PixelRect TitleRect(const ControlDesc& desc, const PixelRect& window, int titleWidth, int titleHeight,
                    BaseUnits form) {
  PixelRect r = window;
  // These kinds carry their title within their own window, so nothing is added.
  if (desc.type == kControlFrame || desc.type == kControlCheck || desc.type == kControlButton) return r;
  uint32_t position = desc.flags & kTitleBits;
  if (position && !desc.title.empty()) {
    int cw = form.charWidth;
    int ch = form.charHeight;
    // A title beside the box stands on the box's baseline (raised in a
    // border): a title font taller than the box reaches above it.
    const int baseline = window.bottom - TitleRaise(desc, form);
    // With the window from 100 to 116, a border raise of 4 and a title 20 high, the baseline is
    // 112 and the top moves up to 92.
    if (position & (kTitleLeft | kTitleRight)) r.top = std::min(r.top, baseline - titleHeight);
    if (position & kTitleLeft) {
      r.left -= titleWidth + cw / 2;
    } else if (position & kTitleRight) {
      r.right += titleWidth + cw / 2;
    } else if (position & kTitleAbove) {
      r.top -= titleHeight + ch / 4;
      // The title starts at the box's left edge, so a wider one reaches out on the right only.
      if (window.Width() < titleWidth) r.right = r.left + titleWidth;
    } else {
      r.bottom += titleHeight + ch / 4;
      if (window.Width() < titleWidth) r.right = r.left + titleWidth;
    }
  }
  if (desc.type == kControlEdit && (desc.flags & kEditUnderline)) r.bottom += 4;
  return r;
}

// The anchor puts the text into the space TitleRect adds: a title on the left ends half a
// character before the box, and one above ends a quarter line over it. Without a position bit the
// anchor stays undrawn.
TitleAnchor ControlTitleAnchor(const ControlDesc& desc, const PixelRect& window, BaseUnits form) {
  TitleAnchor a;
  uint32_t position = desc.flags & kTitleBits;
  if (!position) return a;
  a.drawn = true;
  int cw = form.charWidth;
  int ch = form.charHeight;
  int raise = TitleRaise(desc, form);
  if (position & kTitleLeft) {
    a = {true, window.left - cw / 2, window.bottom - raise, true, true, false};
  } else if (position & kTitleRight) {
    a = {true, window.right + cw / 2, window.bottom - raise, false, true, false};
  } else if (position & kTitleAbove) {
    a = {true, window.left, window.top - ch / 4, false, true, false};
  } else {
    a = {true, window.left, window.bottom + ch / 4, false, false, false};
  }
  return a;
}

PixelRect FrameBorderRect(const ControlDesc& desc, const PixelRect& client, int titleHeight, BaseUnits form) {
  PixelRect r = client;
  if (titleHeight != 0 && (desc.flags & kFrameTitleOutside)) {
    // A quarter line of gap plus the title: 4 + 14 = 18 pixels for a line height of 16.
    int strip = form.charHeight / 4 + titleHeight;
    if (desc.flags & kFrameTitleBottom) {
      r.bottom -= strip;
    } else {
      r.top += strip;
    }
  }
  return r;
}

TitleAnchor FrameTitleAnchor(const ControlDesc& desc, const PixelRect& border, BaseUnits form) {
  TitleAnchor a;
  if (desc.title.empty()) return a;
  a.drawn = true;
  int cw = form.charWidth;
  int quarter = form.charHeight / 4;
  // Left wins over centre, and a frame with neither bit gets its title at the right.
  if (desc.flags & kFrameAlignLeft) {
    a.x = border.left + cw / 2;
  } else if (desc.flags & kFrameAlignCentre) {
    a.x = (border.left + border.right) / 2;
    a.alignCentre = true;
  } else {
    a.x = border.right - cw / 2;
    a.alignRight = true;
  }
  // A title with neither position bit is drawn as at the bottom, as the
  // frame attributes dialog shows it.
  bool top = (desc.flags & 0x0004) != 0 && (desc.flags & kFrameTitleBottom) == 0;
  bool outside = (desc.flags & kFrameTitleOutside) != 0;
  if (top) {
    // An outside title hangs its bottom a quarter line above the border. With a strip of 18 at the
    // top of the client area and a title 14 high, the text fills pixels 0 to 14 and leaves the gap
    // of 4.
    a.y = outside ? border.top - quarter : border.top + quarter;
    a.alignBottom = outside;
  } else {
    a.y = outside ? border.bottom + quarter : border.bottom - quarter;
    a.alignBottom = !outside;
  }
  return a;
}
