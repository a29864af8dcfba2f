/*
 * Tests a layout one rule at a time and returns the first failure with the value to correct, or
 * message 0 when all rules hold. The range checks come first, so the later subtractions work on
 * values from 0 to 30000 and cannot overflow.
 */
#include "reports/windows/PageLayoutChecks.h"

namespace {

constexpr int kLargest = 30000;
constexpr int kPageSizeRange = 5018;
constexpr int kValueOutOfRange = 5017;
constexpr int kLeftMarginPage = 5019;
constexpr int kRightMarginLeft = 5020;
constexpr int kTopMarginPage = 5025;
constexpr int kBottomMarginTop = 5026;

bool InRange(int value) { return value >= 0 && value <= kLargest; }

}  // namespace

LayoutRefusal CheckPageLayout(const PageLayoutValues& v) {
  if (!InRange(v.width)) return {kPageSizeRange, kLayoutWidth};
  if (!InRange(v.height)) return {kPageSizeRange, kLayoutHeight};
  if (!InRange(v.top)) return {kValueOutOfRange, kLayoutTop};
  if (!InRange(v.bottom)) return {kValueOutOfRange, kLayoutBottom};
  if (!InRange(v.left)) return {kValueOutOfRange, kLayoutLeft};
  if (!InRange(v.right)) return {kValueOutOfRange, kLayoutRight};
  if (v.width < v.left) return {kLeftMarginPage, kLayoutLeft};
  // Margins may meet exactly: width 8500 with left 5000 leaves 3500, so right 3500 passes and 3501
  // is refused.
  if (v.width - v.left < v.right) return {kRightMarginLeft, kLayoutRight};
  // Margins that overlap down the page leave no room for any region.
  if (v.height < v.top) return {kTopMarginPage, kLayoutTop};
  if (v.height - v.top < v.bottom) return {kBottomMarginTop, kLayoutBottom};
  return {0, -1};
}
