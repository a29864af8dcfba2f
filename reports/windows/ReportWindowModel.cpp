/*
 * Keeps the page bookkeeping and does the integer arithmetic of zoom, fitted page and scroll range
 * without touching a window. A new page is counted at once but can be shown only after recording_
 * is back at -1. The page commands merely propose an index, which ShowPage then accepts or
 * refuses. The free functions hold no state and pass zoom as whole percent.
 */
#include "reports/windows/ReportWindowModel.h"

#include <algorithm>

namespace {

// Fitted pages keep 0.1 inch on every side and 0.2 inch across in all.
constexpr int kFittedMargin = 100;
constexpr int kFittedExtraWidth = 200;
// Room of an unfitted page's frame and shadow, in pixels.
constexpr int kFrameRoomX = 20;
constexpr int kFrameRoomY = 10;
constexpr int kOffsetX = 10;
constexpr int kOffsetY = 5;
// The largest design length; a page height is stored in 16 bits.
constexpr int kMaxDesignLength = 30000;

// Multiplying first keeps the precision that dividing first would lose. A long has 32 bits on
// Windows, so the product a * b must stay below about 2.1 billion.
long MulDivFloor(long a, long b, long c) { return c == 0 ? 0 : a * b / c; }

}  // namespace

int ReportWindowModel::AddPage() {
  recording_ = pageCount_++;
  return recording_;
}

void ReportWindowModel::DropRecording() {
  if (recording_ < 0) return;
  // The page being recorded is the last one, so its index is also the count without it: with three
  // pages and recording_ 2, two remain.
  pageCount_ = recording_;
  recording_ = -1;
}

void ReportWindowModel::Clear() {
  pageCount_ = 0;
  current_ = -1;
  recording_ = -1;
}

bool ReportWindowModel::ShowPage(int n) {
  if (!CanShow(n)) return false;
  current_ = n;
  return true;
}

int ReportWindowModel::PageFor(int command) const {
  switch (command) {
    case CM_NEXT_PAGE:
      return current_ + 1;
    case CM_PREVIOUS_PAGE:
      return current_ - 1;
    case CM_FIRST_PAGE:
      return 0;
    case CM_LAST_PAGE:
      return CompletePages() - 1;
    default:
      return current_;
  }
}

std::string ReportWindowModel::StatusText(bool printing, int printingIndex) const {
  if (printing) return "  printing page " + std::to_string(printingIndex + 1);
  if (current_ < 0) return std::string();
  return "  page " + std::to_string(current_ + 1) + " of " + std::to_string(CompletePages());
}

int SteppedZoom(int zoom, int step, int operation) {
  const int next = operation == kZoomLarger ? zoom + step : zoom - step;
  // A step beyond the limits is refused, not clipped: 198 with a step of 5 stays 198.
  return next >= kZoomMin && next <= kZoomMax ? next : zoom;
}

int FitZoom(int pageWidth, int pageHeight, int unitsPerInch, int pixelsX, int pixelsY, int innerWidth,
            int innerHeight, bool heightFitted) {
  long width = MulDivFloor(pageWidth, pixelsX, unitsPerInch);
  long height = MulDivFloor(pageHeight, pixelsY, unitsPerInch);
  if (!heightFitted) {
    width += kFrameRoomX;
    height += kFrameRoomY;
  }
  // The tighter axis decides. A page of 816 by 1056 pixels grows to 836 by 1066 with its frame; an
  // interior of 800 by 600 gives 95 across and 56 down, so the zoom is 56.
  const long across = innerWidth < width ? MulDivFloor(innerWidth, 100, width) : 100;
  const long down = innerHeight < height ? MulDivFloor(innerHeight, 100, height) : 100;
  // An interior too small for any page still shows one at the least zoom.
  return static_cast<int>(std::max<long>(kZoomMin, std::min(across, down)));
}

FittedPage FitPageHeight(int pageWidth, int leftMargin, int rightMargin, int windowWidth, int windowHeight) {
  FittedPage page;
  page.pageWidth = pageWidth - leftMargin - rightMargin + kFittedExtraWidth;
  page.margin = kFittedMargin;
  page.zoom =
      windowWidth < page.pageWidth ? static_cast<int>(MulDivFloor(windowWidth, 100, page.pageWidth)) : 100;
  page.zoom = std::max(kZoomMin, page.zoom);
  // The height follows from the zoom already rounded down: a window 5000 units high at 77 percent
  // gives a page of 6493.
  page.pageHeight =
      static_cast<int>(std::min<long>(kMaxDesignLength, MulDivFloor(windowHeight, 100, page.zoom)));
  return page;
}

int UnitsToPixels(int units, int pixelsPerInch, int zoom, int unitsPerInch) {
  // The resolution is scaled and cut to a whole number first: 96 pixels at 77 percent count as 73
  // per inch for each length.
  return static_cast<int>(MulDivFloor(units, MulDivFloor(pixelsPerInch, zoom, 100), unitsPerInch));
}

long ScrollRange(int pagePixels, int offset, int inner, int unit) {
  if (unit <= 0) return 0;
  return std::max<long>(0, (static_cast<long>(pagePixels) + 2L * offset - inner) / unit);
}

int PageOffsetX(bool heightFitted) { return heightFitted ? 0 : kOffsetX; }
int PageOffsetY(bool heightFitted) { return heightFitted ? 0 : kOffsetY; }
