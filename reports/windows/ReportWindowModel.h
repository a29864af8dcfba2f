// ReportWindowModel: what the report display window decides without
// drawing: which recorded page is shown and which is still being recorded,
// where the page commands go, the page text of the strip, the zoom steps and
// the fitted zoom, the page set-up of a fitted page height, and the page
// view's scroll range. The window holds one and turns its messages into
// calls on it; the metafiles themselves stay with the window.
//
// Page bookkeeping (AddPage, FinishPage, Clear):
//   no pages  --AddPage-->  page n recording  --FinishPage-->  n complete
//   The page being recorded is never shown, printed or counted as complete;
//   Clear forgets every page, the current and the recording one.
//
// Run states: 0 not run, 1 processing, 2 done.
#pragma once

#include <string>

#include "resources/ResourceIds.h"

constexpr int kRunStateNone = 0;
constexpr int kRunStateProcessing = 1;
constexpr int kRunStateDone = 2;

// Zoom limits in percent and zoom operations.
constexpr int kZoomMin = 10;
constexpr int kZoomMax = 200;
constexpr int kZoomSmaller = 0;
constexpr int kZoomLarger = 1;
constexpr int kZoomApply = 2;
constexpr int kZoomStore = 3;

// The five option words of the window, in their stored order.
struct ReportWindowOptions {
  int fitPageHeight = 1;   // setting 27
  int zoomToFit = 0;       // setting 28
  int magnification = 75;  // setting 29
  int zoomStep = 5;        // setting 31
  int pagesOnDisk = 0;     // setting 30
};

// A report page, its margins and the fitted zoom, in report units.
struct FittedPage {
  int pageWidth = 0;
  int pageHeight = 0;
  int margin = 0;
  int zoom = 100;
};

class ReportWindowModel {
 public:
  int PageCount() const { return pageCount_; }
  int CurrentPage() const { return current_; }
  int RecordingPage() const { return recording_; }
  // Pages whose recording is finished.
  int CompletePages() const { return recording_ >= 0 ? pageCount_ - 1 : pageCount_; }

  // A new page is being recorded; answers its index.
  int AddPage();
  // The page being recorded is complete.
  void FinishPage() { recording_ = -1; }
  // The page being recorded could not be kept: it is forgotten.
  void DropRecording();
  void Clear();

  // Whether page n can be shown or printed.
  bool CanShow(int n) const { return n >= 0 && n < pageCount_ && n != recording_; }
  // Shows page n when it can be shown; false (a beep) otherwise.
  bool ShowPage(int n);
  // The page a paging command (552 to 555) goes to; it may be one that
  // ShowPage refuses.
  int PageFor(int command) const;

  // The strip's page text.
  std::string StatusText(bool printing, int printingIndex) const;

 private:
  int pageCount_ = 0;
  int current_ = -1;
  int recording_ = -1;
};

// The zoom after one step smaller or larger, or `zoom` itself when the
// step would leave 10 to 200 percent.
int SteppedZoom(int zoom, int step, int operation);

// The zoom that fits the whole page into the interior (never above 100):
// `page` in report units at `unitsPerInch`, the interior in pixels; a page
// whose height is not fitted keeps 20 pixels across and 10 down for its
// frame and shadow.
int FitZoom(int pageWidth, int pageHeight, int unitsPerInch, int pixelsX, int pixelsY, int innerWidth,
            int innerHeight, bool heightFitted);

// The page of a fitted page height: the printed width (page less its side
// margins) plus 0.2 inch, margins of 0.1 inch, the zoom that shows that
// width across the window (never above 100) and the page height that fills
// the window's height at that zoom. Window sizes in report units at 100 %.
FittedPage FitPageHeight(int pageWidth, int leftMargin, int rightMargin, int windowWidth, int windowHeight);

// A length in report units as pixels at the zoom.
int UnitsToPixels(int units, int pixelsPerInch, int zoom, int unitsPerInch);

// The page view's scroll range on one axis, in scroll units (at least 0):
// the page in pixels with its offset on both sides, less the interior.
long ScrollRange(int pagePixels, int offset, int inner, int unit);

// The page set-up's offsets of the page within the view: (10, 5) pixels,
// none when the page height is fitted.
int PageOffsetX(bool heightFitted);
int PageOffsetY(bool heightFitted);
