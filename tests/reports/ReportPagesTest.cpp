// Runs laid out on pages of a canvas where characters are 100 units wide
// and lines 200 high: regions and their flow, page breaks with their page
// footers and headers, page numbers, print offsets and wrapped lines.
#include <gtest/gtest.h>

#include <memory>
#include <algorithm>
#include <string>
#include <vector>

#include "db/views/ViewSpec.h"
#include "reports/model/Report.h"
#include "reports/run/ReportTotals.h"
#include "tests/reports/FakeCanvas.h"
#include "tests/reports/ReportFixtures.h"

namespace {

using report_fixtures::AddCounter;
using report_fixtures::AddElement;
using report_fixtures::AddField;
using report_fixtures::MakeFieldDef;
using Strings = std::vector<std::string>;

// One list gives both TableSource its columns and PagedReport its database fields, so the two
// agree in name, type and size. Each row a test passes needs a value for both columns, although
// only NAME is printed.
const std::vector<SourceColumn> kColumns = {{"NAME", kFieldCharacter, 20}, {"GROUP", kFieldCharacter, 4}};

// A standard report on a page 4000 wide and `height` high without margins:
// "PH" in the page header, "Page {.Page}" in the page footer, and the NAME
// of each record in the body by an element with `detailFlags`.
std::unique_ptr<Report> PagedReport(int height, int detailFlags = 0) {
  auto report = std::make_unique<Report>(kReportStandard, nullptr);
  report->settings.SetName("Paged");
  report->settings.SetPageWidth(4000);
  report->settings.SetPageHeight(height);
  // With the margins at zero, the positions in the expected strings count from the page's own
  // corner.
  report->settings.SetLeftMargin(0);
  report->settings.SetRightMargin(0);
  report->settings.SetTopMargin(0);
  report->settings.SetBottomMargin(0);
  ViewSpec spec;
  spec.SetTableId("T");
  report->GetDataView().SetFromSpec(spec);
  for (const SourceColumn& column : kColumns)
    AddField(*report, kViewFieldDatabase, column.name,
             MakeFieldDef("T", column.name, column.type, column.size));
  // The tests rely on the region order of a standard report: 0 is the page header, 1 the body and
  // 2 the page footer.
  AddElement(*report, "PH", report->RegionAt(0)->def.Id(), kEventPageHeader, {"PH"});
  ReportElement* detail =
      AddElement(*report, "Detail", report->RegionAt(1)->def.Id(), kEventNextRecord, {"{NAME}"});
  detail->def.SetFlags(detailFlags);
  AddElement(*report, "PF", report->RegionAt(2)->def.Id(), kEventPageFooter, {"Page {.Page}"});
  return report;
}

// `count` may be at most 9, the number of names in the array, and is not checked here. The rows
// hold plain pointers, which stay valid because they point to string literals.
std::vector<std::vector<const char*>> Names(int count) {
  static const char* names[] = {"R1", "R2", "R3", "R4", "R5", "R6", "R7", "R8", "R9"};
  std::vector<std::vector<const char*>> rows;
  for (int i = 0; i < count; ++i) rows.push_back({names[i], "G"});
  return rows;
}

// The source is a local whose address goes to the report, so the report can be run again only
// after UseSource gives it another one. What the run left in the report and the output can still
// be read afterwards.
Strings RunPaged(Report& report, CanvasOutput& output, std::vector<std::vector<const char*>> rows) {
  TableSource source(kColumns, std::move(rows));
  UseSource(report, &source);
  report.Run(nullptr, &output, nullptr);
  return output.canvas.drawn;
}

// Texts only, without positions and border lines.
Strings Texts(const Strings& drawn) {
  Strings texts;
  for (const std::string& item : drawn) {
    // Border items read like "p1 line3 0,1300-4000,1300". A printed text that contains " line"
    // would be dropped as well, so element texts must avoid it.
    if (item.find(" line") != std::string::npos) continue;
    // The position is cut out between the first two spaces: "p1 0,300 R1" gives "p1" and " R1", so
    // "p1 R1". An item needs both spaces, since substr throws when its start is npos.
    const size_t page = item.find(' ');
    texts.push_back(item.substr(0, page) + item.substr(item.find(' ', page + 1)));
  }
  return texts;
}

// The body is 900 high, from 300 to 1200. Four lines of 200 end at 1100, and the 100 left over is
// too little for R5.
TEST(ReportPagesTest, BodyFillsBetweenHeaderAndFooterThenBreaks) {
  // Header 0-300 and footer 1200-1500 (a line and border room each); the
  // body between them holds four lines, so the fifth record breaks the page.
  auto report = PagedReport(1500);
  CanvasOutput output(4000, 1500);
  const Strings drawn = RunPaged(*report, output, Names(5));
  // The border lines of both header and footer come first on a page, before its texts. The
  // header's line lies under its text, at 199, and the footer's above its text, at 1300, where the
  // first 100 of the footer are border room.
  const Strings expected = {"p1 line3 3999,199-0,199",
                            "p1 line3 0,1300-4000,1300",
                            "p1 0,0 PH",
                            "p1 0,300 R1",
                            "p1 0,500 R2",
                            "p1 0,700 R3",
                            "p1 0,900 R4",
                            "p1 0,1300 Page 1",
                            "p2 line3 3999,199-0,199",
                            "p2 line3 0,1300-4000,1300",
                            "p2 0,0 PH",
                            "p2 0,300 R5",
                            "p2 0,1300 Page 2"};
  EXPECT_EQ(expected, drawn);
  EXPECT_EQ(kRunCompleted, report->RunResult());
  EXPECT_EQ(2, output.GetPageCount());
}

// Regression: the page footer printed by the break that the fifth record's
// line caused counted that record, giving 5 and then 1; the page header's
// counters took it too. A page's totals are those of the lines on it.
TEST(ReportPagesTest, PageTotalsCountTheRecordsPrintedOnThePage) {
  auto report = PagedReport(1500);
  // The last argument is the event that clears the counter. PAGECNT starts again with each page
  // header, while RUNCNT is cleared only by the report header and runs on.
  AddCounter(*report, "PAGECNT", "NAME", kTotalCountAll, kEventPageHeader);
  AddCounter(*report, "RUNCNT", "NAME", kTotalCountAll, kEventReportHeader);
  SetElementLines(*report->FindElement("PF"), {"{PAGECNT} of {RUNCNT}"});
  SetElementLines(*report->FindElement("PH"), {"after {RUNCNT}"});
  CanvasOutput output(4000, 1500);
  // R5 has already been read when the first footer prints, yet that footer says 4 of 4 and the
  // next header says after 4. R5 is first counted for the page that shows it, which ends with 2 of
  // 6.
  const Strings expected = {"p1 after 0", "p1 R1",      "p1 R2", "p1 R3", "p1 R4",
                            "p1 4 of 4",  "p2 after 4", "p2 R5", "p2 R6", "p2 2 of 6"};
  EXPECT_EQ(expected, Texts(RunPaged(*report, output, Names(6))));
}

struct BreakCase {
  const char* title;
  int detailFlags;
  Strings texts;
};

TEST(ReportPagesTest, PageBreakFlags) {
  // Three records never fill a page 11000 high, so each break here comes from the flags. A break
  // after R3 opens a fourth page with nothing but header and footer. The "p" prefix counts the
  // canvas pages and the text shows the report's number, so with the restart flag page p2 prints
  // "Page 1".
  const std::vector<BreakCase> cases = {
      {"break before: the first record stays on page 1",
       kElementBreakBefore,
       {"p1 PH", "p1 R1", "p1 Page 1", "p2 PH", "p2 R2", "p2 Page 2", "p3 PH", "p3 R3", "p3 Page 3"}},
      {"break before with restart numbers every new page 1",
       kElementBreakBefore | kElementResetPage,
       {"p1 PH", "p1 R1", "p1 Page 1", "p2 PH", "p2 R2", "p2 Page 1", "p3 PH", "p3 R3", "p3 Page 1"}},
      {"break after: every record ends its page",
       kElementBreakAfter,
       {"p1 PH", "p1 R1", "p1 Page 1", "p2 PH", "p2 R2", "p2 Page 2", "p3 PH", "p3 R3", "p3 Page 3", "p4 PH",
        "p4 Page 4"}},
  };
  for (const BreakCase& c : cases) {
    // Report and canvas are made anew for each case, so page numbers and drawn items start over.
    auto report = PagedReport(11000, c.detailFlags);
    CanvasOutput output(4000, 11000);
    EXPECT_EQ(c.texts, Texts(RunPaged(*report, output, Names(3)))) << c.title;
  }
}

// Page headers and footers print as part of a break. If their own break flags took effect there,
// each break would ask for the next one.
TEST(ReportPagesTest, FooterElementWithBreakAfterBreaksNoPage) {
  auto report = PagedReport(11000);
  report->FindElement("PF")->def.SetFlags(kElementBreakAfter);
  report->FindElement("PH")->def.SetFlags(kElementBreakBefore);
  CanvasOutput output(4000, 11000);
  EXPECT_EQ((Strings{"p1 PH", "p1 R1", "p1 R2", "p1 Page 1"}), Texts(RunPaged(*report, output, Names(2))));
  EXPECT_EQ(1, output.GetPageCount());
}

// 800 wide is eight characters. "BBBB CCCC" has nine and wraps at the space, so the three records
// need five lines: AA, BBBB, CCCC and DDDD fill the page and EEEE starts the next.
TEST(ReportPagesTest, WrappedLinesAllocateOneByOneAcrossPages) {
  // A body of four lines 800 wide: the third record's second line goes to
  // the next page, with the page footer and header between its lines.
  auto report = PagedReport(1500, kElementWordWrap);
  report->settings.SetPageWidth(800);
  CanvasOutput output(800, 1500);
  const Strings drawn = RunPaged(*report, output, {{"AA", "G"}, {"BBBB CCCC", "G"}, {"DDDD EEEE", "G"}});
  EXPECT_EQ((Strings{"p1 PH", "p1 AA", "p1 BBBB", "p1 CCCC", "p1 DDDD", "p1 Page 1", "p2 PH", "p2 EEEE",
                     "p2 Page 2"}),
            Texts(drawn));
  // Texts drops the positions, so the raw items are searched too: the carried-over line must start
  // at 300, directly under the new page's header.
  EXPECT_NE(drawn.end(), std::find(drawn.begin(), drawn.end(), "p2 0,300 EEEE"));
}

TEST(ReportPagesTest, AFailedPageEndStopsTheRun) {
  auto report = PagedReport(1500);
  CanvasOutput output(4000, 1500);
  // The end of page 1 is the one that fails. Eight records need two pages, so this happens in the
  // middle of the run.
  output.failEndOfPage = 1;
  const Strings texts = Texts(RunPaged(*report, output, Names(8)));
  EXPECT_EQ(kRunOutputFailed, report->RunResult());
  // The footer of page 1 is drawn before the page end fails, and nothing of page 2 follows.
  EXPECT_EQ((Strings{"p1 PH", "p1 R1", "p1 R2", "p1 R3", "p1 R4", "p1 Page 1"}), texts);
  EXPECT_EQ("abandon", output.trace.back());
}

// The alignments used are 1 for left, 2 for centre and 3 for right, and bin 4 stands for manual
// feed. The last two fields are the offsets expected after the run.
struct OffsetCase {
  const char* title;
  int kind;
  int adjust;  // flag 4 with the alignment
  int alignment;
  int bin;
  int rotation;  // the printer's, 0 portrait
  int paperWidth;
  int paperHeight;
  int offsetX;
  int offsetY;
};

TEST(ReportPagesTest, PrintOffsets) {
  // The report's page is 9500 by 4125 (an envelope) with 100 and 200 of
  // adjustment in the settings.
  const std::vector<OffsetCase> cases = {
      {"centred on a narrower paper", kOutputPrinter, 1, 2, 0, 0, 8500, 4125, 100 - 500, 200},
      {"right aligned", kOutputPrinter, 1, 3, 0, 0, 8500, 4125, 100 - 1000, 200},
      {"same size: only the adjustment", kOutputPrinter, 1, 2, 0, 0, 9500, 4125, 100, 200},
      {"no adjustment: left unless manual feed", kOutputPrinter, 0, 2, 0, 0, 8500, 4125, 0, 0},
      {"no adjustment, manual feed centres", kOutputPrinter, 0, 3, 4, 0, 8500, 4125, -500, 0},
      {"landscape 90 shifts by the width difference", kOutputPrinter, 1, 2, 0, 90, 8500, 3125, 100 - 1000,
       200 - 500},
      {"landscape 270, left alignment", kOutputPrinter, 1, 1, 0, 270, 8500, 3125, 100, 200 - 1000},
      {"the report window takes no offsets", kOutputWindow, 1, 2, 0, 0, 8500, 4125, 0, 0},
  };
  for (const OffsetCase& c : cases) {
    auto report = PagedReport(4125);
    report->settings.SetPageWidth(9500);
    report->settings.SetFlags(c.adjust ? kReportFlagPrintAdjust : 0);
    report->settings.SetOffsetX(100);
    report->settings.SetOffsetY(200);
    report->settings.SetAlignment(c.alignment);
    report->settings.SetPaperBin(c.bin);
    CanvasOutput output(c.paperWidth, c.paperHeight, c.rotation);
    output.SetKind(c.kind);
    // The offsets are worked out during the run, so they are read after it.
    const Strings drawn = RunPaged(*report, output, Names(1));
    EXPECT_EQ(c.offsetX, report->PrintOffsetX()) << c.title;
    EXPECT_EQ(c.offsetY, report->PrintOffsetY()) << c.title;
    // Elements draw shifted by the offsets.
    const std::string first = std::to_string(c.offsetX) + "," + std::to_string(c.offsetY) + " PH";
    // The header text belongs at 0,0, so its drawn position is the offset itself: the first case
    // expects "p1 -400,200 PH".
    EXPECT_NE(drawn.end(), std::find(drawn.begin(), drawn.end(), "p1 " + first)) << c.title;
  }
}

TEST(ReportPagesTest, RegionPlacement) {
  // The margins are left at their defaults here, which the expected values show to be 1000: the
  // body runs from 1000 to 8500 - 1000 = 7500.
  Report report(kReportStandard, nullptr);
  report.settings.SetPageWidth(8500);
  report.settings.SetPageHeight(11000);
  CanvasOutput output(8500, 11000);
  // The header's only element is 500 high (set spacing of 36 points).
  ReportElement* title = AddElement(report, "Title", report.RegionAt(0)->def.Id(), kEventPageHeader, {"T"});
  title->def.SetSpacingMode(1);
  // Positions count 1000 to the inch and an inch has 72 points, so 36 points make 500.
  title->def.SetSpacingPoints(36);
  report.settings.SetName("Regions");
  ViewSpec spec;
  spec.SetTableId("T");
  report.GetDataView().SetFromSpec(spec);
  // There are no rows at all; the regions get their places even so.
  TableSource source(kColumns, {});
  UseSource(report, &source);
  report.Run(nullptr, &output, nullptr);
  const Rect header = report.RegionAt(0)->GetRect();
  EXPECT_EQ(1000, header.top);
  EXPECT_EQ(1600, header.bottom) << "500 of element and 100 for the border";
  const Rect body = report.RegionAt(1)->GetRect();
  EXPECT_EQ(1600, body.top);
  // The body takes what header and footer leave. The footer ends at the bottom margin, 11000 -
  // 1000, and its 100 of border room puts its top at 9900.
  EXPECT_EQ(report.RegionAt(2)->GetRect().top, body.bottom);
  EXPECT_EQ(10000 - 100, body.bottom) << "the footer has no element: only its border room";
  EXPECT_EQ(1000, body.left);
  EXPECT_EQ(7500, body.right);
}

struct FlowCase {
  const char* title;
  int repeat;
  int itemWidth;
  int itemHeight;
  int items;
  std::string positions;  // where each item went, "-" when it did not fit
};

TEST(ReportPagesTest, RegionFlow) {
  // A fixed region 8000 by 1000 at the page's corner.
  const std::vector<FlowCase> cases = {
      {"by rows: four across, then the next row", kRepeatByRows, 2000, 500, 6,
       "0,0 2000,0 4000,0 6000,0 0,500 2000,500"},
      {"by rows: the third row does not fit", kRepeatByRows, 4000, 500, 5, "0,0 4000,0 0,500 4000,500 -"},
      {"by columns: down, then across", kRepeatByColumns, 3000, 400, 5, "0,0 0,400 3000,0 3000,400 -"},
      {"one column ignores the width", kRepeatOneColumn, 9000, 300, 4, "0,0 0,300 0,600 -"},
  };
  for (const FlowCase& c : cases) {
    Report report(kReportStandard, nullptr);
    report.settings.SetLeftMargin(0);
    report.settings.SetTopMargin(0);
    ReportRegion def;
    // In fixed mode the size comes from the definition and not from the elements, of which this
    // region has none.
    def.SetWidthMode(kRegionFixed);
    def.SetHeightMode(kRegionFixed);
    def.SetWidth(8000);
    def.SetHeight(1000);
    def.SetRepeat(c.repeat);
    RegionPlacement region(&report, def);
    // No run takes place here, so the test itself computes the offsets before it places the
    // region.
    report.ComputePrintOffsets();
    region.Place(-1, 0, 0);
    std::string positions;
    for (int i = 0; i < c.items; ++i) {
      int x = 0, y = 0;
      // The region remembers where the last item went, so the calls build on each other. x and y
      // are used only when the item fitted.
      const bool fits = region.Allocate(c.itemWidth, c.itemHeight, &x, &y);
      positions += (i ? " " : "") + (fits ? std::to_string(x) + "," + std::to_string(y) : std::string("-"));
    }
    EXPECT_EQ(c.positions, positions) << c.title;
  }
}

TEST(ReportPagesTest, FixedLineSpacing) {
  auto report = PagedReport(11000);
  ReportElement* detail = report->FindElement("Detail");
  detail->def.SetSpacingMode(1);
  detail->def.SetSpacingPoints(72);
  CanvasOutput output(4000, 11000);
  const Strings drawn = RunPaged(*report, output, Names(2));
  // 72 points are 1000 units. The header keeps its height of 300, so R1 prints at 300 and R2 one
  // line lower, at 1300.
  EXPECT_EQ(1000, detail->LineHeight());
  EXPECT_NE(drawn.end(), std::find(drawn.begin(), drawn.end(), "p1 0,1300 R2"));
}

}  // namespace
