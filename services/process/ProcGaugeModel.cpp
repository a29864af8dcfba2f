/*
 * Turns a rising percent into a bar end in pixels and the strip to repaint.
 */
#include "services/process/ProcGaugeModel.h"

GaugeStrip ProcGaugeModel::SetPercent(int percent) {
  GaugeStrip strip;
  if (percent <= percent_) return strip;
  percent_ = percent > 100 ? 100 : percent;
  barRight_ = static_cast<int>(static_cast<long long>(width_) * percent_ / 100);
  if (barRight_ > lastDrawn_) {
    strip.redraw = DrawsBar();
    // With a cap of 10, growing from 50 to 100 gives 39..100, which covers the old cap.
    strip.left = lastDrawn_ - capWidth_ - 1;
    strip.right = barRight_;
    lastDrawn_ = barRight_;
  }
  return strip;
}
