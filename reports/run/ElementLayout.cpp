// An element laid out in its region and drawn on a canvas during a run.
#include <algorithm>

#include "reports/model/Report.h"
#include "reports/model/ReportElement.h"
#include "reports/run/ReportEvents.h"
#include "reports/model/ReportRegion.h"
#include "reports/run/ReportTotals.h"
#include "reports/run/TextLayout.h"

namespace {

constexpr int kPointsPerInch = 72;

// Empty text counts as blank too.
bool IsBlankText(const std::string& text) {
  return text.find_first_not_of(" \t\r\n\f\v") == std::string::npos;
}

}  // namespace

bool ReportElement::LinePrints(int line, const std::string& expanded) const {
  if (!(def.Flags() & kElementNoBlankLines)) return true;
  // The report is asked first, so a line it refuses is left out even when it has text.
  if (!report_->AllowLine(def.Name(), line)) return false;
  return !IsBlankText(expanded);
}

void ReportElement::BeginOutput(ReportCanvas* canvas, int unitsPerInch, int offsetX, int offsetY) {
  canvas_ = canvas;
  originX_ = offsetX;
  originY_ = offsetY;
  font_ = def.UseReportFont() ? report_->settings.Font() : def.Font();
  lineHeight_ = 0;
  if (def.SpacingMode() == 1) {
    // Whole units, rounded down: 12 points at 1000 units per inch give 12000 / 72 = 166. With
    // neither this spacing nor a canvas the line height stays 0.
    lineHeight_ = static_cast<int>(static_cast<int32_t>(def.SpacingPoints()) * unitsPerInch / kPointsPerInch);
  } else if (canvas_) {
    canvas_->SelectFont(font_);
    lineHeight_ = canvas_->LineHeight();
  }
  if (def.Flags() & kElementFixedSize) {
    extent_ = {def.Width(), def.Height()};
    inner_ = {def.Width() - def.LeftMargin() - def.RightMargin(),
              def.Height() - def.TopMargin() - def.BottomMargin()};
  } else {
    extent_ = inner_ = ReportExtent();
  }
  firstPrint_ = 1;
  busy_ = 0;
  printed_ = 1;
}

// Three ways to measure: a given number of lines, the fixed size, or the element's own lines. With
// a line height of 166, a top margin of 50, a bottom margin of 40 and three lines of which one
// does not print, the height is 382 without the bottom margin and 588 with it, since the latter
// counts all three lines.
ReportExtent ReportElement::GetExtent(int lines, bool withBottomMargin) {
  if (lines >= 0) return {extent_.width, lines * lineHeight_};
  if (def.Flags() & kElementFixedSize) return extent_;
  const Rect region = placement_ ? placement_->GetRect() : Rect();
  int count = 0;
  for (int line = 0; line < text_->NumLines(); ++line)
    if (withBottomMargin || LinePrints(line, ExpandLine(line))) ++count;
  int height = lineHeight_ * count + def.TopMargin();
  if (withBottomMargin) height += def.BottomMargin();
  return {region.right - region.left, height};
}

// Tries the region, breaks the page, then tries once more. With `dropOnBreak` the page is still
// broken but the caller gets false. For an element triggered by the page header or footer
// PageBreak does nothing.
bool ReportElement::FitsAfterBreak(int width, int height, bool dropOnBreak) {
  if (placement_->Allocate(width, height, &allocX_, &allocY_)) return true;
  report_->PageBreak(def.Trigger(), 0, 1);
  if (dropOnBreak) return false;
  return placement_->Allocate(width, height, &allocX_, &allocY_) != 0;
}

bool ReportElement::TakesRecord(int eventId) const {
  return eventId == kEventNextRecord && def.Trigger() == kEventNextRecord;
}

int ReportElement::Print(int eventId, int previousEvent) {
  const int flags = def.Flags();
  const bool fixed = flags & kElementFixedSize;
  const bool wrapped = (flags & kElementWordWrap) && !fixed;
  // A page break made below fires events that can lead back into this element. The nested call is
  // turned away, except for a page header when the element breaks before itself. Each way out
  // after this must lower `busy_` again, or later prints would be refused.
  if (busy_ && !(eventId == kEventPageHeader && (flags & kElementBreakBefore))) return 1;
  ++busy_;
  if (eventId != kEventPageHeader) {
    if (flags & kElementBreakBefore)
      report_->PageBreak(def.Trigger(), flags & kElementResetPage, !firstPrint_);
    if ((flags & kElementRenderOnBreak) &&
        ((flags & kElementBreakBefore) || firstPrint_ || previousEvent == kEventPageHeader)) {
      --busy_;
      firstPrint_ = 0;
      return 1;
    }
    firstPrint_ = 0;
  }
  if (!fixed) {
    // The size follows the text, so it is measured anew for each print.
    extent_ = GetExtent(-1, false);
    inner_ = {extent_.width - def.LeftMargin() - def.RightMargin(), extent_.height - def.TopMargin()};
  }
  // Wrapped text reserves only its top margin here; PrintTextLine then takes room line by line, so
  // long text can run on over several pages.
  const int allocHeight = wrapped ? def.TopMargin() : extent_.height;
  const bool dropOnBreak = (flags & kElementRenderOnBreak) && (fixed || !(flags & kElementWordWrap));
  if (!placement_ || !FitsAfterBreak(extent_.width, allocHeight, dropOnBreak)) {
    printed_ = 1;
    --busy_;
    return 1;
  }
  // Counted after the break that made room, so the footer of the page just left does not include
  // this record, and before the lines below are expanded.
  if (TakesRecord(eventId)) report_->Totals().OnRecord(kEventNextRecord, 0);
  posX_ = allocX_ + def.LeftMargin();
  posY_ = wrapped ? allocY_ : allocY_ + def.TopMargin();
  if (!wrapped) clip_ = {posX_, posY_, posX_ + inner_.width, posY_ + inner_.height};
  for (int line = 0; line < text_->NumLines(); ++line) {
    const std::string text = ExpandLine(line);
    if (!LinePrints(line, text)) continue;
    // No room was found even on a new page, so the remaining lines are dropped.
    if (!PrintTextLine(text)) break;
  }
  if ((flags & kElementBreakAfter) && eventId != kEventPageHeader) {
    report_->PageBreak(def.Trigger(), flags & kElementResetPage, 1);
  } else if (!fixed && def.BottomMargin() > 0) {
    int x, y;
    // Taken only after the text, so the bottom margin alone never pushes the element to the next
    // page; whether it fits makes no difference.
    placement_->Allocate(extent_.width, def.BottomMargin(), &x, &y);
  }
  --busy_;
  printed_ = 1;
  return 1;
}

int ReportElement::PrintTextLine(const std::string& text) {
  const int flags = def.Flags();
  const bool fixed = flags & kElementFixedSize;
  const bool wrapping = flags & kElementWordWrap;
  const int size = static_cast<int>(text.size());
  if (canvas_) canvas_->SelectFont(font_);
  int start = 0;
  // The body runs at least once, so an empty line still takes its height.
  do {
    LineBreak piece{0, 0};
    if (start < size) {
      piece = canvas_ ? FindLineBreak(*canvas_, text, start, def.LeftMargin(), inner_.width, wrapping,
                                      GetTabStops())
                      : LineBreak{size, size};
    }
    if (wrapping && !fixed) {
      if (!FitsAfterBreak(extent_.width, lineHeight_, false)) return 0;
      // The page break may have printed other elements in their own fonts, so the font is selected
      // again before measuring and drawing go on.
      if (canvas_) canvas_->SelectFont(font_);
      posX_ = allocX_ + def.LeftMargin();
      posY_ = allocY_;
      clip_ = {posX_, posY_, posX_ + inner_.width, posY_ + lineHeight_};
    }
    DrawPiece(text, start, piece.end);
    // Room for the whole element was taken at once in this case, so only the position moves down.
    if (!wrapping || fixed) posY_ += lineHeight_;
    if (!wrapping) break;
    // What lies between `end` and `next` is not drawn. The loop relies on `next` lying beyond
    // `start`.
    start = piece.next;
  } while (start < size);
  return 1;
}

void ReportElement::DrawPiece(const std::string& text, int begin, int end) {
  if (!canvas_ || end <= begin) return;
  std::vector<PlacedSegment> segments;
  PlaceTabSegments(*canvas_, text.data() + begin, end - begin, posX_, allocX_, GetTabStops(), &segments);
  // The print offsets are added only while drawing; positions and clip are kept in the region's
  // own coordinates, so text and clip must both be shifted.
  const Rect clip{clip_.left + originX_, clip_.top + originY_, clip_.right + originX_,
                  clip_.bottom + originY_};
  for (const PlacedSegment& segment : segments)
    canvas_->DrawClippedText(segment.x + originX_, posY_ + originY_, clip,
                             text.data() + begin + segment.begin, segment.length);
}

int ReportElement::SkipRecords(int count, int eventId) {
  if (eventId != def.Trigger() || !placement_) return 1;
  // Uses up the room of `count` records without drawing or breaking the page. No line is expanded:
  // all are counted, blank or not, with both margins. Answers 0 as soon as the region is full.
  const ReportExtent extent = GetExtent(-1, true);
  for (int i = 0; i < count; ++i) {
    int x, y;
    if (!placement_->Allocate(extent.width, extent.height, &x, &y)) return 0;
  }
  return 1;
}
