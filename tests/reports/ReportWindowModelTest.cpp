// The display window's decisions without a window: page bookkeeping while
// pages are recorded, the paging commands, the page text, and the zoom and
// scroll arithmetic.
#include "reports/windows/ReportWindowModel.h"

#include <gtest/gtest.h>

namespace {

// Records `complete` pages and starts one more when `recording`.
ReportWindowModel Recorded(int complete, bool recording) {
  ReportWindowModel model;
  for (int i = 0; i < complete; ++i) {
    model.AddPage();
    model.FinishPage();
    if (i == 0) model.ShowPage(0);
  }
  if (recording) model.AddPage();
  return model;
}

TEST(ReportWindowModel, ThirdPageRecordingWhileFirstShownCountsTwo) {
  ReportWindowModel model = Recorded(2, true);
  EXPECT_EQ(model.PageCount(), 3);
  EXPECT_EQ(model.RecordingPage(), 2);
  EXPECT_EQ(model.CurrentPage(), 0);
  EXPECT_EQ(model.StatusText(false, 0), "  page 1 of 2");
  model.FinishPage();
  EXPECT_EQ(model.StatusText(false, 0), "  page 1 of 3");
  EXPECT_EQ(model.StatusText(true, 1), "  printing page 2");
}

TEST(ReportWindowModel, PageCommandsAndRefusals) {
  struct Case {
    int complete;
    bool recording;
    int start;  // page shown before the command
    int command;
    int target;
    bool shown;
  };
  const Case cases[] = {
      {3, false, 0, CM_NEXT_PAGE, 1, true},
      {3, false, 2, CM_NEXT_PAGE, 3, false},
      {3, false, 0, CM_PREVIOUS_PAGE, -1, false},
      {3, false, 2, CM_PREVIOUS_PAGE, 1, true},
      {3, false, 2, CM_FIRST_PAGE, 0, true},
      {3, false, 0, CM_LAST_PAGE, 2, true},
      // While the fourth page records, Last goes to the third, and Next from
      // the third meets the page being recorded.
      {3, true, 0, CM_LAST_PAGE, 2, true},
      {3, true, 2, CM_NEXT_PAGE, 3, false},
      {1, true, 0, CM_LAST_PAGE, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.complete << (c.recording ? "+rec" : "") << " from " << c.start
                                    << " cmd " << c.command);
    ReportWindowModel model = Recorded(c.complete, c.recording);
    ASSERT_TRUE(model.ShowPage(c.start));
    const int target = model.PageFor(c.command);
    EXPECT_EQ(target, c.target);
    EXPECT_EQ(model.ShowPage(target), c.shown);
    EXPECT_EQ(model.CurrentPage(), c.shown ? c.target : c.start);
  }
}

TEST(ReportWindowModel, DroppedRecordingLeavesTheCompletePages) {
  ReportWindowModel model = Recorded(2, true);
  model.DropRecording();
  EXPECT_EQ(model.PageCount(), 2);
  EXPECT_EQ(model.RecordingPage(), -1);
  EXPECT_EQ(model.CurrentPage(), 0);
  EXPECT_TRUE(model.CanShow(1));
  EXPECT_FALSE(model.CanShow(2));
  model.DropRecording();
  EXPECT_EQ(model.PageCount(), 2);
}

TEST(ReportWindowModel, ClearForgetsEverything) {
  ReportWindowModel model = Recorded(2, true);
  model.Clear();
  EXPECT_EQ(model.PageCount(), 0);
  EXPECT_EQ(model.CurrentPage(), -1);
  EXPECT_EQ(model.RecordingPage(), -1);
  EXPECT_EQ(model.StatusText(false, 0), "");
  EXPECT_FALSE(model.ShowPage(0));
  EXPECT_EQ(model.AddPage(), 0);
}

TEST(ReportWindowModel, ZoomStepsStayWithinTenToTwoHundred) {
  struct Case {
    int zoom, step, operation, expected;
  };
  const Case cases[] = {
      {75, 5, kZoomSmaller, 70}, {75, 5, kZoomLarger, 80},   {14, 5, kZoomSmaller, 14},
      {15, 5, kZoomSmaller, 10}, {198, 5, kZoomLarger, 198}, {195, 5, kZoomLarger, 200},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SteppedZoom(c.zoom, c.step, c.operation), c.expected) << c.zoom << " op " << c.operation;
}

TEST(ReportWindowModel, FitZoomTakesTheTighterAxis) {
  struct Case {
    int innerWidth, innerHeight;
    bool fitted;
    int expected;
  };
  // A letter page (8.5 x 11 inches) at 96 pixels per inch: 816 x 1056.
  const Case cases[] = {
      {2000, 2000, false, 100},                             // room for all: never above 100
      {418, 2000, false, 50},                               // 418 / (816 + 20)
      {2000, 533, false, 50},                               // 533 / (1056 + 10)
      {408, 2000, true, 50},                                // no frame room when the height is fitted
      {836, 533, false, 50},    {30, 30, false, kZoomMin},  // a tiny interior still shows a page
  };
  for (const Case& c : cases)
    EXPECT_EQ(FitZoom(8500, 11000, 1000, 96, 96, c.innerWidth, c.innerHeight, c.fitted), c.expected)
        << c.innerWidth << "x" << c.innerHeight;
}

TEST(ReportWindowModel, FittedPageHeightFillsTheWindow) {
  // 8.5 inches with 1-inch side margins: 6.5 inches printed, 6.7 shown.
  FittedPage wide = FitPageHeight(8500, 1000, 1000, 10000, 4000);
  EXPECT_EQ(wide.pageWidth, 6700);
  EXPECT_EQ(wide.margin, 100);
  EXPECT_EQ(wide.zoom, 100);
  EXPECT_EQ(wide.pageHeight, 4000);

  FittedPage narrow = FitPageHeight(8500, 1000, 1000, 3350, 4000);
  EXPECT_EQ(narrow.zoom, 50);
  EXPECT_EQ(narrow.pageHeight, 8000);

  // A window too narrow for a tenth of the page keeps the least zoom
  // instead of a zoom of 0 that no height can be divided by, and the
  // height stays a length a report can hold.
  FittedPage sliver = FitPageHeight(8500, 1000, 1000, 5, 2000);
  EXPECT_EQ(sliver.zoom, kZoomMin);
  EXPECT_EQ(sliver.pageHeight, 20000);
  EXPECT_EQ(FitPageHeight(8500, 1000, 1000, 5, 4000).pageHeight, 30000);
}

TEST(ReportWindowModel, ScrollRangeOfThePageAtItsZoom) {
  // 8.5 inches at 96 dpi and 50 %: 408 pixels.
  const int width = UnitsToPixels(8500, 96, 50, 1000);
  EXPECT_EQ(width, 408);
  EXPECT_EQ(ScrollRange(width, PageOffsetX(false), 300, 8), (408 + 20 - 300) / 8);
  EXPECT_EQ(ScrollRange(width, PageOffsetX(true), 300, 8), (408 - 300) / 8);
  EXPECT_EQ(ScrollRange(width, PageOffsetX(false), 600, 8), 0);
  EXPECT_EQ(ScrollRange(width, 10, 300, 0), 0);
  EXPECT_EQ(PageOffsetY(false), 5);
  EXPECT_EQ(PageOffsetY(true), 0);
}

}  // namespace
