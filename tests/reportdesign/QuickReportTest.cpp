// The quick column report: the ready-made elements by the choices made,
// and the columns' heading, detail tokens and common tab stops.
#include "reportdesign/dialogs/QuickReport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/TokenBuffer.h"
#include "db/views/ReportViewEvent.h"
#include "db/views/ViewField.h"
#include "reports/model/Report.h"
#include "tests/reports/ReportFixtures.h"

namespace {

// A field token is four characters, the third being the field's id counted up from kFirstFieldId.
// The index is the place among the element's own field references, so the same token can stand for
// different fields in different elements.
std::string Token(int index) {
  return {kTokenStart, static_cast<char>(kTokenField), static_cast<char>(kFirstFieldId + index), kTokenEnd};
}

// Keeps the report's element order, which the tests below rely on when they address elements by
// index.
std::vector<std::string> Names(const Report& report) {
  std::vector<std::string> names;
  for (int i = 0; i < report.GetElementCount(); ++i) names.push_back(report.ElementAt(i)->def.Name());
  return names;
}

TEST(QuickReportTest, TheElementsFollowTheChoices) {
  struct Case {
    const char* name;
    QuickReportChoices choices;
    std::vector<std::string> elements;
    std::string footerText;
    std::vector<std::string> footerRefs;
  };
  // With the page number alone the footer still begins with a tab, so the number keeps the place
  // it has beside a date. Its token is then Token(0), since .Page is the only reference; with both
  // choices it becomes Token(1).
  const Case cases[] = {
      {"neither date nor page", {"Sales", false, false}, {"Title", "Column Heading", "Detail Line"}, "", {}},
      {"date only",
       {"Sales", true, false},
       {"Title", "Column Heading", "Detail Line", "Page Footer"},
       Token(0),
       {".Date"}},
      {"page only",
       {"Sales", false, true},
       {"Title", "Column Heading", "Detail Line", "Page Footer"},
       "\t" + Token(0),
       {".Page"}},
      {"both",
       {"Sales", true, true},
       {"Title", "Column Heading", "Detail Line", "Page Footer"},
       Token(0) + "\t" + Token(1),
       {".Date", ".Page"}},
  };
  for (const Case& c : cases) {
    Report report(kReportColumns, nullptr);
    // The report font is given a size and flags that differ from what the elements should end up
    // with. From 10 points the title is expected at 12 and the column heading at 11, and bold
    // italic must turn into bold alone for the title and italic alone for the footer.
    FontSpec font = report.settings.Font();
    font.face = "Arial";
    font.points = 10;
    font.flags = 3;  // bold italic
    report.settings.SetFont(font);
    // Read before the build, which takes its ids from this counter; afterwards it would no longer
    // be the title's id.
    const int firstId = report.settings.NextId();
    BuildQuickReport(report, c.choices);
    EXPECT_EQ(Names(report), c.elements) << c.name;
    const ReportElement& title = *report.ElementAt(0);
    EXPECT_EQ(title.GetText(), "\tSales") << c.name;
    // The tab at the head of the title's text takes it to this one centred stop.
    EXPECT_EQ(title.GetTabStops(), (std::vector<TabStop>{{3250, kTabCentre}})) << c.name;
    EXPECT_EQ(title.def.Font().points, 12);
    EXPECT_EQ(title.def.Font().flags, 1) << "bold alone";
    EXPECT_EQ(title.def.Trigger(), kEventPageHeader);
    EXPECT_EQ(title.def.Id(), firstId) << "ids from the report's counter";
    const ReportElement& detail = *report.ElementAt(2);
    EXPECT_EQ(detail.def.RegionId(), report.RegionAt(1)->def.Id()) << c.name;
    EXPECT_EQ(detail.def.Trigger(), kEventNextRecord);
    EXPECT_EQ(detail.def.UseReportFont(), 1);
    EXPECT_EQ(detail.def.CommonTabs(), 1);
    EXPECT_EQ(detail.def.Flags(), 0);
    EXPECT_EQ(detail.def.DateFormat(), 0);
    EXPECT_EQ(report.ElementAt(1)->def.Font().points, 11);
    // Without a date or a page number there is no fourth element to look at.
    if (report.GetElementCount() < 4) continue;
    const ReportElement& footer = *report.ElementAt(3);
    EXPECT_EQ(footer.GetText(), c.footerText) << c.name;
    // The references must be in the order of the tokens, because a token names its field only by
    // that order.
    std::vector<std::string> refs;
    for (const FieldRef& ref : footer.FieldRefs()) refs.push_back(ref.name);
    EXPECT_EQ(refs, c.footerRefs) << c.name;
    EXPECT_EQ(footer.def.Font().flags, 2) << "italic and not bold, whatever the report font";
    EXPECT_EQ(footer.def.RegionId(), report.RegionAt(2)->def.Id());
    EXPECT_EQ(footer.def.Trigger(), kEventPageFooter);
  }
}

// The title's text is a tab followed by the title, so an empty title leaves the tab alone, and its
// stop must still be there.
TEST(QuickReportTest, AnEmptyTitleStillGetsItsTabAndStop) {
  Report report(kReportColumns, nullptr);
  BuildQuickReport(report, {"", false, false});
  EXPECT_EQ(report.ElementAt(0)->GetText(), "\t");
  EXPECT_EQ(report.ElementAt(0)->GetTabStops().size(), 1u);
}

TEST(QuickReportTest, ColumnsFillTheHeadingTheDetailLineAndTheCommonTabs) {
  struct Case {
    const char* name;
    std::vector<ReportColumn> columns;
    std::string heading, detail;
    std::vector<int> tabs;
  };
  // A column whose field is not in the view keeps its heading and its tab stop, but the detail
  // line skips it without leaving a number free: ZIP becomes Token(1), not Token(2). Stops stand
  // between columns, so three columns have two and one column has none.
  const Case cases[] = {
      {"three columns of four letters",
       {{"Name", "NAME"}, {"City", "CITY"}, {"Zip", "ZIP"}},
       "Name\tCity\tZip",
       Token(0) + "\t" + Token(1) + "\t" + Token(2),
       {780, 1560}},
      {"one column", {{"Name", "NAME"}}, "Name", Token(0), {}},
      {"a field the view lacks adds no token",
       {{"Name", "NAME"}, {"Gone", "GONE"}, {"Zip", "ZIP"}},
       "Name\tGone\tZip",
       Token(0) + "\t" + Token(1),
       {780, 1560}},
  };
  for (const Case& c : cases) {
    Report report(kReportColumns, nullptr);
    // GONE is left out of the view on purpose; the last case asks for it.
    for (const char* field : {"NAME", "CITY", "ZIP"})
      report_fixtures::AddField(report, kViewFieldDatabase, field,
                                report_fixtures::MakeFieldDef("CUST", field, kFieldCharacter, 20));
    // This call must come first: it creates the heading and the detail line, elements 1 and 2,
    // whose texts are checked after the columns are built.
    BuildQuickReport(report, {"T", false, false});
    BuildReportColumns(report, c.columns, 70);
    EXPECT_EQ(report.ElementAt(1)->GetText(), c.heading) << c.name;
    EXPECT_EQ(report.ElementAt(2)->GetText(), c.detail) << c.name;
    std::vector<int> tabs;
    for (const TabStop& tab : report.CommonTabs()) tabs.push_back(tab.position);
    EXPECT_EQ(tabs, c.tabs) << c.name;
    EXPECT_EQ(report.ElementAt(2)->GetTabStops().size(), c.tabs.size()) << "the detail line shares them";
  }
}

}  // namespace
