// The pages of a run: page geometry and print offsets, placing the regions,
// the first page, page breaks and region borders.
#include "db/fields/Field.h"
#include "reports/model/Report.h"
#include "reports/run/ReportEvents.h"
#include "reports/output/ReportOutput.h"
#include "reports/model/ReportStyle.h"

namespace {

constexpr int kAlignLeft = 1;
constexpr int kAlignCentre = 2;
constexpr int kAlignRight = 3;
constexpr int kManualFeed = 4;
// Border lines of a region as high as its elements stand this far inside.
constexpr int kBorderInset = 100;

}  // namespace

void Report::ComputePrintOffsets() {
  geometry_ = {settings.PageWidth(),   settings.PageHeight(), settings.LeftMargin(),
               settings.RightMargin(), settings.TopMargin(),  settings.BottomMargin()};
  // Where the page lies on the paper matters to a printer only; the other kinds drop any offset
  // held so far.
  if (!output_ || output_->GetKind() != kOutputPrinter) {
    printOffsetX_ = printOffsetY_ = 0;
    return;
  }
  const bool adjust = settings.Flags() & kReportFlagPrintAdjust;
  printOffsetX_ += adjust ? settings.OffsetX() : 0;
  printOffsetY_ += adjust ? settings.OffsetY() : 0;
  const int landscapeRotation = output_->LandscapeRotation();
  int rotation = 0;
  // The report's own rotation may replace the printer's, but it cannot turn a portrait job:
  // without a landscape rotation the value stays 0.
  if (landscapeRotation) rotation = adjust && settings.Rotation() ? settings.Rotation() : landscapeRotation;
  int alignment = adjust ? settings.Alignment() : 0;
  // With no alignment set, or with adjusting off, manually fed paper is taken as centred and other
  // bins as left-aligned.
  if (!alignment) alignment = settings.PaperBin() == kManualFeed ? kAlignCentre : kAlignLeft;
  const ReportExtent paper = output_->GetPhysicalPage();
  if (paper.width == geometry_.width && paper.height == geometry_.height) return;
  // A difference is negative when the paper is the smaller one; the same sums then shift the page
  // left or up.
  const int dW = paper.width - geometry_.width;
  const int dH = paper.height - geometry_.height;
  // The page is only shifted, not scaled. With paper 8500 by 11000, a page of 8000 by 10400 and
  // centring, dW is 500 and dH 600: rotation 0 adds 250 to X, rotation 90 adds 500 to X and 300 to
  // Y, rotation 270 adds 300 to Y.
  switch (rotation) {
    case 0:
      if (alignment == kAlignCentre) printOffsetX_ += dW / 2;
      if (alignment == kAlignRight) printOffsetX_ += dW;
      break;
    case 90:
      printOffsetX_ += dW;
      if (alignment == kAlignRight) printOffsetY_ += dH;
      if (alignment == kAlignCentre) printOffsetY_ += dH / 2;
      break;
    case 270:
      if (alignment == kAlignLeft) printOffsetY_ += dH;
      if (alignment == kAlignCentre) printOffsetY_ += dH / 2;
      break;
    default:
      break;
  }
}

void Report::PlaceElements() {
  ReportCanvas* canvas = output_ ? output_->GetCanvas() : nullptr;
  for (auto& element : elements_) element->BeginOutput(canvas, unitsPerInch_, printOffsetX_, printOffsetY_);
  int extraX = 0;
  int extraY = 0;
  if (settings.Kind() == kReportLabels && labelStyle_) {
    // The gap between labels: a pitch of 2750 and a label width of 2625 give 125.
    extraX = labelStyle_->HorizontalPitch() - labelStyle_->LabelWidth();
    extraY = labelStyle_->VerticalPitch() - labelStyle_->LabelHeight();
  }
  // Every region is placed with -1 before the first is placed by its index, so the second pass
  // finds them all placed once.
  for (auto& region : regions_) region->Place(-1, extraX, extraY);
  for (int i = 0; i < GetRegionCount(); ++i) regions_[i]->Place(i, extraX, extraY);
  ResetRegionFlow();
}

void Report::ResetRegionFlow() {
  for (auto& region : regions_) region->ResetFlow();
}

void Report::SetPageNumber(int number) {
  pageNumber_ = number;
  if (pageField_) pageField_->SetLong(pageNumber_);
}

int Report::BeginFirstPage() {
  // A number above 0 means the first page has begun, so calling again draws nothing.
  if (pageNumber_ > 0) return 0;
  SetPageNumber(1);
  DrawRegionBorders();
  events_->Fire(kEventPageHeader, 0);
  return 1;
}

int Report::NewPage() {
  // A page that cannot be ended is not followed by a new one. The result is set only if the run
  // was not stopped already, so an earlier reason for stopping is kept.
  if (!output_->EndPage() || !output_->StartPage()) {
    if (!stopped_) runResult_ = kRunOutputFailed;
    stopped_ = 1;
    return 0;
  }
  SetPageNumber(pageNumber_ + 1);
  if (output_->GetCanvas()) output_->SetupDC(0);
  ResetRegionFlow();
  return 1;
}

void Report::PageBreak(int trigger, int restart, int forced) {
  // A break fires the footer and header events itself, so an element printed for one of them must
  // not start another break.
  if (trigger == kEventPageHeader || trigger == kEventPageFooter) return;
  if (pageNumber_ <= 1 && !forced) return;
  // The footer goes out before NewPage, while the old page and its number stand. Restarting from
  // page 3, the footer sees 3, NewPage counts 4, and the header sees 1.
  events_->Fire(kEventPageFooter, 0);
  if (!NewPage()) return;
  if (restart) SetPageNumber(1);
  DrawRegionBorders();
  events_->Fire(kEventPageHeader, 0);
}

void Report::DrawRegionBorders() {
  ReportCanvas* canvas = output_ ? output_->GetCanvas() : nullptr;
  if (!canvas) return;
  const int ox = printOffsetX_;
  const int oy = printOffsetY_;
  for (auto& region : regions_) {
    const int style = region->def.BorderStyle();
    const int sides = region->def.BorderSides();
    if (style <= 0 || !(sides & (kBorderLeft | kBorderRight | kBorderTop | kBorderBottom))) continue;
    const Rect& r = region->GetRect();
    const int d = region->def.HeightMode() == kRegionFitElements ? kBorderInset : 0;
    const int top = r.top + d;
    // The rectangle's bottom and right lie just outside it. With top 1000, bottom 3000 and the
    // inset of 100, the lines run at 1100 and 2899.
    const int bottom = r.bottom - d - 1;
    const int right = r.right - 1;
    if (sides & kBorderTop) canvas->DrawLine(style, r.left + ox, top + oy, r.right + ox, top + oy);
    if (sides & kBorderRight) canvas->DrawLine(style, right + ox, top + oy, right + ox, r.bottom - d + oy);
    if (sides & kBorderBottom) canvas->DrawLine(style, right + ox, bottom + oy, r.left + ox, bottom + oy);
    if (sides & kBorderLeft) canvas->DrawLine(style, r.left + ox, bottom + oy, r.left + ox, top + oy);
  }
}
