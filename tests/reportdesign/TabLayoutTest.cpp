/*
 * Checks the arithmetic of the report text editor: where tabs place the runs of a line, which text
 * position a point falls on, what a field box shows, and how large the editor's frame is. The
 * layout tests measure with a fixed character width, so expected positions follow from counting
 * characters. Tables of cases go through one call each, with a trace naming the failing case. The
 * editor tests take their text, report and element from a fixture built afresh in each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reportdesign/texteditor/EditLayout.h"
#include "reportdesign/texteditor/EditorFrame.h"
#include "reportdesign/texteditor/FieldBoxText.h"
#include "reportdesign/texteditor/TabLayout.h"
#include "tests/reportdesign/EditorTextFixture.h"

namespace {

// Every character 10 units wide.
class EvenMeasure : public TextMeasure {
 public:
  int Width(const char*, int n) const override { return 10 * n; }
};

// The text before the first tab is a run of its own even when it is empty, so "\tABCD" gives two
// starts, the first at 0, and an empty line gives one.
std::vector<int> RunStarts(const std::string& line, const std::vector<TabStop>& stops, TabMarks marks = {}) {
  std::vector<int> xs;
  for (const LaidRun& run : LayoutLine(line, 0, stops, EvenMeasure(), marks)) xs.push_back(run.x);
  return xs;
}

// With a stop at 300, "12.50" is 50 wide: right alignment starts it at 300 - 50 = 250, while
// decimal alignment puts only the 20 units of "12" before the stop, at 280. Without a point the
// whole "725" stands before the stop, at 270. Centring takes half the width: 300 - 40 / 2 = 280.
TEST(TabLayoutTest, RunsStartByTheirStopsAlignment) {
  struct {
    const char* line;
    std::vector<TabStop> stops;
    std::vector<int> starts;
  } const cases[] = {
      {"A\tB", {{100, kTabLeft}}, {0, 100}},
      {"\t12.50", {{300, kTabRight}}, {0, 250}},
      {"\t12.50", {{300, kTabDecimal}}, {0, 280}},
      {"\t7.25", {{300, kTabDecimal}}, {0, 290}},
      {"\t725", {{300, kTabDecimal}}, {0, 270}},
      {"\tABCD", {{300, kTabCentre}}, {0, 280}},
      // A tab beyond the last stop does not move the text after it.
      {"AAAAAAAAAAAA\tB", {{100, kTabLeft}}, {0, 120}},
      {"A\tB\tC", {{100, kTabLeft}}, {0, 100, 110}},
      // Stops at or left of the text are passed over, in list order.
      {"AAAAAAAA\tB", {{50, kTabLeft}, {200, kTabLeft}}, {0, 200}},
      {"A\tB\tC", {{200, kTabLeft}, {100, kTabLeft}}, {0, 200, 210}},
      // An aligned run never moves left of the text before it.
      {"AAAAA\tBBBBBBBB", {{100, kTabRight}}, {0, 50}},
      {"", {}, {0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(RunStarts(c.line, c.stops), c.starts);
  }
}

// The mark is centred in the gap that results after any push, rounded down: with the run moved to
// 27, 10 + (27 - 10 - 8) / 2 = 14. The same stop at 20 gives 27 when the run ends the line but 21
// when another tab follows it.
TEST(TabLayoutTest, TabMarksSitInTheGapAndPushTightRunsRight) {
  struct {
    const char* line;
    int stop;
    int start;
    int markX;
  } const cases[] = {
      // A gap wide enough: the mark centred in it.
      {"A\tB", 40, 40, 21},
      // A gap just wider than the mark: the run moves right.
      {"A\tB", 20, 27, 14},
      {"A\tB\tC", 20, 21, 11},
      // A gap narrower than the mark: the mark at the gap's start.
      {"A\tB", 12, 12, 10},
  };
  const TabMarks marks{true, 8};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stop);
    const auto runs = LayoutLine(c.line, 0, {{c.stop, kTabLeft}}, EvenMeasure(), marks);
    // An assertion that ends the test here, because the second run is indexed next.
    ASSERT_GE(runs.size(), 2u);
    EXPECT_EQ(runs[1].x, c.start);
    EXPECT_EQ(runs[1].markX, c.markX);
  }
}

TEST(EditLayoutTest, PointsFindTheNearestPositionAndTheItemUnderThem) {
  EditorTextFixture f;
  // The bar splits the lines. The token is 80 wide but takes only the four positions 2 to 6, and
  // the line break takes one, so the second line starts at position 8.
  ElementText& text = f.Load("AB{CUSTNO}C|\tD");
  EvenMeasure measure;
  EditLayout layout(text, measure);
  const std::vector<TabStop> tabs{{100, kTabLeft}};
  layout.SetTabs(&tabs);
  // Line 0 shows "AB{CUSTNO}C": positions 0 10 20 [token 100] 110.
  struct {
    int line;
    int x;
    int pos;
    int hitPos;
    int hitItem;
  } const cases[] = {
      {0, 14, 1, 1, 0},  {0, 55, 2, 2, 32}, {0, 70, 6, 2, 32}, {0, 500, 7, 6, 0}, {0, -5, 0, -1, 0},
      {1, 40, 8, 8, -1}, {1, 80, 9, 8, -1}, {1, 104, 9, 9, 0}, {7, 104, 9, 9, 0},
  };
  // The caret position goes to the nearer edge while the hit stays on the item under the point:
  // the token spans 20 to 100, so 55 gives position 2 and 70 gives 6, yet both hit 2. Left of the
  // text the hit is -1, and a line number past the end falls back to the last line.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.line) + "," + std::to_string(c.x));
    const LineHit hit = layout.PositionAt(c.line, c.x);
    EXPECT_EQ(hit.pos, c.pos);
    EXPECT_EQ(hit.hitPos, c.hitPos);
    EXPECT_EQ(hit.hitItem, c.hitItem);
  }
  EXPECT_EQ(layout.CaretX(6), 100);
  EXPECT_EQ(layout.CaretX(9), 100);
  EXPECT_EQ(layout.CaretX(10), 110);
}

TEST(FieldBoxTextTest, ModesShowStoredNamesIdsDescriptionsAndSamples) {
  EditorTextFixture f;
  const DataView* view = &f.GetReport().GetDataView();
  // The brackets show that the text came from this callback; an unknown name in sample mode must
  // give "NOSUCH?" without them.
  const SampleText sample = [](const std::string& name) { return "<" + name + ">"; };
  struct {
    const char* name;
    int mode;
    const char* shown;
  } const cases[] = {
      {"CITY", kShowStoredName, "CITY"},
      {"TOWN", kShowStoredName, "TOWN"},
      {"TOWN", kShowFieldId, "CITY+"},
      {"CITY", kShowFieldId, "CITY"},
      {"TOWN", kShowDescription, "City of the customer+"},
      {"TOTAL", kShowFieldId, "TOTAL"},
      {"CITY", kShowSample, "<CITY>"},
      {"NOSUCH", kShowStoredName, "NOSUCH?"},
      {"NOSUCH", kShowSample, "NOSUCH?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.mode));
    EXPECT_EQ(FieldBoxText(c.name, view, c.mode, sample), c.shown);
  }
}

TEST(EditorFrameTest, AutomaticElementsGrowWithTheirLines) {
  EditorTextFixture f;
  Report& report = f.GetReport();
  ReportElement& element = f.Element();
  element.def.SetTopMargin(50);
  element.def.SetBottomMargin(30);
  element.def.SetLeftMargin(20);
  element.def.SetRightMargin(10);
  const int pageInner =
      report.settings.PageWidth() - report.settings.LeftMargin() - report.settings.RightMargin();
  // No lines still take the height of one, 200, plus the margins 50 + 30; three lines take 600 +
  // 80.
  EditorFrame frame = ComputeEditorFrame(element, report, 0, 200);
  EXPECT_EQ(frame.width, pageInner);
  EXPECT_EQ(frame.height, 200 + 80);
  EXPECT_EQ(frame.right, pageInner - 10);
  EXPECT_EQ(frame.bottom, frame.height);
  EXPECT_EQ(ComputeEditorFrame(element, report, 3, 200).height, 600 + 80);

  element.def.SetFlags(kElementFixedSize);
  element.def.SetWidth(2000);
  element.def.SetHeight(500);
  // A fixed size ignores the nine lines passed in, and only the inner edges still follow the
  // margins: 500 - 30 = 470.
  frame = ComputeEditorFrame(element, report, 9, 200);
  EXPECT_EQ(frame.width, 2000);
  EXPECT_EQ(frame.height, 500);
  EXPECT_EQ(frame.bottom, 470);
  EXPECT_EQ(frame.left, 20);
  EXPECT_EQ(frame.top, 50);

  element.def.SetSpacingMode(1);
  element.def.SetSpacingPoints(72);
  // 72 points make one inch, which is 1000 units here. Mode 0 then ignores the points still set
  // and returns the given 180.
  EXPECT_EQ(EditorLineHeight(element, 180, 1000), 1000);
  element.def.SetSpacingMode(0);
  EXPECT_EQ(EditorLineHeight(element, 180, 1000), 180);
}

TEST(EditorFrameTest, StatusNamesTheElementItsRegionAndWhatItShares) {
  EditorTextFixture f;
  ReportElement& element = f.Element();
  RegionPlacement* region = f.GetReport().RegionAt(0);
  ASSERT_NE(region, nullptr);
  element.def.SetRegionId(region->def.Id());
  element.AttachRegion();
  // The two spaces stay at the end even when nothing shared follows them.
  EXPECT_EQ(ElementStatusText(element), "Detail (" + region->def.Name() + ")  ");
  element.def.SetUseReportFont(1);
  element.def.SetCommonTabs(1);
  EXPECT_EQ(ElementStatusText(element), "Detail (" + region->def.Name() + ")  report font  report tabs");
}

}  // namespace
