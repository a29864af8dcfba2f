/*
 * Measures a sample string on the screen and averages its width, rounding down.
 */
#include "services/fonts/FontBaseUnits.h"

namespace {

const char kSample[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghkmnopqrstuvwxyz";
// Leaves out the NUL, which would otherwise be measured too.
constexpr int kSampleLength = sizeof kSample - 1;
static_assert(kSampleLength == 49, "the sample has 49 letters");

}  // namespace

LONG GetFontBaseUnits(HFONT font) {
  if (!font) return GetDialogBaseUnits();
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  SIZE extent = {0, 0};
  GetTextExtentPoint32A(dc, kSample, kSampleLength, &extent);
  // The font must be deselected before the context is released.
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return MAKELONG(extent.cx / kSampleLength, extent.cy);
}
