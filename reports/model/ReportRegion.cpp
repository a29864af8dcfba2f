/*
 * Turns a region's stored definition into a rectangle on the page and hands out the space inside
 * it. Place works out the rectangle from the report's page geometry, its elements or the
 * neighbouring regions, and ends in ResetFlow, which puts the flow position at the top left.
 * Allocate then asks Fits for room and advances the flow, so Place must come first.
 */
#include "reports/model/ReportRegion.h"

#include <cstring>

#include "reports/model/Report.h"

void ReportRegion::Decode(const uint8_t* in) {
  std::memcpy(bytes, in, sizeof bytes);
  // Byte 34 ends the name field, so a name filling all 33 bytes loses its last character.
  bytes[2 + kNameWidth - 1] = 0;
}

namespace {

// Room kept for a top or bottom border of a region as high as its elements.
constexpr int kBorderRoom = 100;

}  // namespace

void RegionPlacement::Place(int index, int extraX, int extraY) {
  const int heightMode = def.HeightMode();
  // Without an index the neighbours are unknown, so the old rectangle, extra reach and flow all
  // stay as they were.
  if (heightMode == kRegionFloat && index < 0) return;
  const PageGeometry& page = report_->Geometry();
  extraX_ = extraX;
  extraY_ = extraY;
  if (def.WidthMode() == kRegionMargins) {
    rect_.left = page.left;
    rect_.right = page.width - page.right;
  } else {
    int width = def.Width();
    if (def.WidthMode() == kRegionFitElements) {
      width = 0;
      for (int i = 0; i < report_->GetElementCount(); ++i) {
        ReportElement* element = report_->ElementAt(i);
        if (element->GetPlacement() == this) width += element->GetExtent(-1, true).width;
      }
    }
    // The offset counts inward from the margin: page width 2100, right margin 100, offset 50 and
    // width 400 give right 1950 and left 1550.
    if (def.HorizontalFrom() == kRegionFromRight) {
      rect_.right = page.width - page.right - def.HorizontalOffset();
      rect_.left = rect_.right - width;
    } else {
      rect_.left = page.left + def.HorizontalOffset();
      rect_.right = rect_.left + width;
    }
  }
  if (heightMode == kRegionMargins) {
    rect_.top = page.top;
    rect_.bottom = page.height - page.bottom;
  } else if (heightMode == kRegionFloat) {
    const RegionPlacement* above = report_->RegionAt(index - 1);
    const RegionPlacement* below = report_->RegionAt(index + 1);
    rect_.top = above ? above->rect_.bottom : page.top;
    rect_.bottom = below ? below->rect_.top : page.height - page.bottom;
  } else {
    int height = def.Height();
    if (heightMode == kRegionFitElements) {
      height = 0;
      for (int i = 0; i < report_->GetElementCount(); ++i) {
        ReportElement* element = report_->ElementAt(i);
        if (element->GetPlacement() == this) height += element->GetExtent(-1, true).height;
      }
      // Two elements 50 high with both borders make 300; ResetFlow starts the flow below the top
      // share.
      if (def.BorderSides() & kBorderBottom) height += kBorderRoom;
      if (def.BorderSides() & kBorderTop) height += kBorderRoom;
    }
    if (def.VerticalFrom() == kRegionFromBottom) {
      rect_.bottom = page.height - page.bottom - def.VerticalOffset();
      rect_.top = rect_.bottom - height;
    } else {
      rect_.top = page.top + def.VerticalOffset();
      rect_.bottom = rect_.top + height;
    }
  }
  ResetFlow();
}

void RegionPlacement::ResetFlow() {
  flowX_ = rect_.left;
  flowY_ = rect_.top;
  if (def.HeightMode() == kRegionFitElements && (def.BorderSides() & kBorderTop)) flowY_ += kBorderRoom;
  flowState_ = 1;
}

bool RegionPlacement::Fits(int width, int height) {
  // The extra reach widens only this test, not the rectangle.
  const int right = rect_.right + extraX_;
  const int bottom = rect_.bottom + extraY_;
  switch (def.Repeat()) {
    case kRepeatOneColumn:
      return flowY_ + height <= bottom;
    case kRepeatByColumns:
      if (flowY_ + height <= bottom && flowX_ + width <= right) return true;
      flowY_ = rect_.top;
      flowX_ += width;
      return rect_.top + height <= bottom && flowX_ + width <= right;
    case kRepeatByRows:
      // With left 0, right 100 and items 40 wide, the third would end at 120, so it starts a new
      // row.
      if (flowX_ + width <= right && flowY_ + height <= bottom) return true;
      flowX_ = rect_.left;
      flowY_ += height;
      return rect_.left + width <= right && flowY_ + height <= bottom;
    default:
      return false;
  }
}

int RegionPlacement::Allocate(int width, int height, int* x, int* y, bool commit) {
  if (!Fits(width, height)) return 0;
  // A trial call leaves *x and *y unset, yet Fits may already have moved the flow.
  if (!commit) return 1;
  flowState_ = 2;
  *x = flowX_;
  *y = flowY_;
  if (def.Repeat() == kRepeatByRows)
    flowX_ += width;
  else
    flowY_ += height;
  return 1;
}
