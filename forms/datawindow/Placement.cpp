/*
 * Converts rectangles between pixels and dialog units, one number at a time, through a shared
 * helper that narrows to 16 bits.
 */
#include "forms/datawindow/Placement.h"

#include "controls/scrollwindow/TabStops.h"

namespace {

int16_t Scaled(int16_t value, int multiplier, int divisor) {
  return static_cast<int16_t>(MulDivRounded(value, multiplier, divisor));
}

}  // namespace

// With base units 8 and 16, 100 by 40 pixels become 50 by 20.
DesignRect PixelsToDialogUnits(const DesignRect& pixels, int baseX, int baseY) {
  return {Scaled(pixels.x, 4, baseX), Scaled(pixels.y, 8, baseY), Scaled(pixels.width, 4, baseX),
          Scaled(pixels.height, 8, baseY)};
}

DesignRect DialogUnitsToPixels(const DesignRect& units, int baseX, int baseY) {
  return {Scaled(units.x, baseX, 4), Scaled(units.y, baseY, 8), Scaled(units.width, baseX, 4),
          Scaled(units.height, baseY, 8)};
}
