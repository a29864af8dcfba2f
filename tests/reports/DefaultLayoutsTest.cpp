/*
 * Pins what a new report contains before anyone edits it, for the standard, label and envelope
 * kinds, and how a label or envelope style reshapes it. Constructing a report with a kind builds
 * its regions and elements; setting a style afterwards recomputes sizes, margins and page breaks
 * in those same objects. The last test goes through a saved stream instead, where a style loader
 * supplies the label style while the report is read back.
 */
#include <gtest/gtest.h>

#include "reports/model/Report.h"
#include "reports/model/ReportStream.h"
#include "tests/reports/ReportFixtures.h"

namespace {

// Names come in index order, so comparing the list checks the count and the order together.
std::vector<std::string> RegionNames(const Report& report) {
  std::vector<std::string> names;
  for (int i = 0; i < report.GetRegionCount(); ++i) names.push_back(report.RegionAt(i)->def.Name());
  return names;
}

std::vector<std::string> ElementNames(const Report& report) {
  std::vector<std::string> names;
  for (int i = 0; i < report.GetElementCount(); ++i) names.push_back(report.ElementAt(i)->def.Name());
  return names;
}

TEST(DefaultLayoutsTest, NewStandardReport) {
  Report report(kReportStandard, nullptr);
  EXPECT_EQ(RegionNames(report), (std::vector<std::string>{"Page Header", "Report Body", "Page Footer"}));
  EXPECT_EQ(report.GetElementCount(), 0);
  const ReportRegion& header = report.RegionAt(0)->def;
  // A standard report's regions number from 25, and the next free id follows the footer's 27. A
  // label report keeps its built-in region and element at id 1, and its next id is 25.
  EXPECT_EQ(header.Id(), 25);
  EXPECT_EQ(header.HeightMode(), kRegionFitElements);
  EXPECT_EQ(header.BorderSides(), kBorderBottom);
  EXPECT_EQ(header.BorderStyle(), 3);
  EXPECT_EQ(report.RegionAt(1)->def.HeightMode(), kRegionFloat);
  const ReportRegion& footer = report.RegionAt(2)->def;
  EXPECT_EQ(footer.Id(), 27);
  EXPECT_EQ(footer.VerticalFrom(), kRegionFromBottom);
  EXPECT_EQ(footer.BorderSides(), kBorderTop);
  EXPECT_EQ(report.settings.NextId(), 28);
  EXPECT_EQ(report.settings.StartupVersion(), 202);
  EXPECT_EQ(report.settings.Orientation(), 1);
  EXPECT_EQ(report.settings.TopMargin(), 1000);
  EXPECT_EQ(report.settings.Font().face, "Arial");
  // The search ignores case but wants the whole name, so "Page" finds nothing although two regions
  // begin with it.
  EXPECT_EQ(report.FindRegion("page header"), report.RegionAt(0));
  EXPECT_EQ(report.FindRegion("Page"), nullptr);
  EXPECT_EQ(report.isNew, 1);
  EXPECT_EQ(report.modified, 1);
  // A requested column report is a standard one.
  EXPECT_EQ(Report(kReportColumns, nullptr).settings.Kind(), kReportStandard);
}

TEST(DefaultLayoutsTest, NewLabelReport) {
  Report report(kReportLabels, nullptr);
  EXPECT_EQ(RegionNames(report), (std::vector<std::string>{"Label Sheet"}));
  EXPECT_EQ(ElementNames(report), (std::vector<std::string>{"Label"}));
  const ReportRegion& sheet = report.RegionAt(0)->def;
  EXPECT_EQ(sheet.Id(), 1);
  EXPECT_EQ(sheet.Repeat(), kRepeatByRows);
  const ElementDef& label = report.ElementAt(0)->def;
  EXPECT_EQ(label.Id(), 1);
  EXPECT_EQ(label.Flags(), 0x11);
  EXPECT_EQ(label.UseReportFont(), 1);
  EXPECT_EQ(label.CommonTabs(), 1);
  EXPECT_EQ(label.Trigger(), kEventNextRecord);
  EXPECT_EQ(report.ElementAt(0)->GetPlacement(), report.RegionAt(0));
  // The default style: one 1000 by 1000 label on a letter sheet.
  ASSERT_TRUE(report.GetLabelStyle());
  // The label's width equals the page width left by the right margin: 8500 - 7500 = 1000.
  EXPECT_EQ(label.Width(), 1000);
  EXPECT_EQ(report.settings.RightMargin(), 7500);
  EXPECT_EQ(report.settings.NextId(), 25);
}

// The label element is as wide as the pitch, and its right margin holds the space between labels:
// 2750 - 2625 = 125. The page's right margin is what the row leaves: 8500 - 188 - (2 x 2750 +
// 2625) = 187. With a pitch of 2500 the labels overlap, so the element's margin stops at 0 and the
// page keeps 687.
TEST(DefaultLayoutsTest, LabelStyleSetsPageAndLabel) {
  struct Case {
    int pitch, width, right, pageRight;
  };
  // Three across on 8500 with a left margin of 188; a pitch smaller than
  // the label gives no negative margin.
  for (const Case& c : {Case{2750, 2625, 125, 187}, Case{2500, 2625, 0, 687}}) {
    Report report(kReportLabels, nullptr);
    LabelStyle style;
    style.SetSheet(8500, 11000, 188, 500);
    style.SetLabels(3, 10, c.pitch, 1000, c.width, 1100);
    ASSERT_EQ(report.SetLabelStyle(&style), 1);
    const ElementDef& label = report.FindElement("Label")->def;
    EXPECT_EQ(label.Width(), c.pitch);
    EXPECT_EQ(label.RightMargin(), c.right);
    // The vertical pitch of 1000 is less than the height of 1100, so this margin also stops at 0.
    EXPECT_EQ(label.BottomMargin(), 0);
    EXPECT_EQ(report.settings.RightMargin(), c.pageRight);
    EXPECT_EQ(report.settings.BottomMargin(), 11000 - 500 - (9 * 1000 + 1100));
    EXPECT_EQ(report.settings.LeftMargin(), 188);
  }
  Report standard(kReportStandard, nullptr);
  // The result is 0 for a standard report given a null style, against 1 for the label reports
  // above.
  EXPECT_EQ(standard.SetLabelStyle(nullptr), 0);
}

TEST(DefaultLayoutsTest, NewEnvelopeReport) {
  Report report(kReportEnvelopes, nullptr);
  // The position in this list is also the id of both the region and its element, which the loop
  // below relies on. The FIM has an item in the style but no region or element here.
  const std::vector<std::string> kinds = {"Return Address", "Delivery Address", "Message", "POSTNET"};
  EXPECT_EQ(RegionNames(report), kinds);
  EXPECT_EQ(ElementNames(report), kinds);
  for (int kind = 0; kind < 4; ++kind) {
    EXPECT_EQ(report.RegionAt(kind)->def.Id(), kind);
    EXPECT_EQ(report.ElementAt(kind)->def.Id(), kind);
    EXPECT_EQ(report.ElementAt(kind)->GetPlacement(), report.RegionAt(kind));
  }
  EXPECT_EQ(report.ElementAt(3)->def.ElementClass(), kElementBarCode);
  EXPECT_EQ(report.ElementAt(1)->def.Font().points, 12);
  EXPECT_EQ(report.ElementAt(0)->def.Font().flags, kFontBold);
  EXPECT_EQ(report.settings.PageWidth(), 9500);
  EXPECT_EQ(report.settings.PageHeight(), 4125);
  // The default placements.
  const ReportRegion& delivery = report.RegionAt(1)->def;
  // The region runs from its offset to the far edges of the envelope: 9500 - 3167 = 6333 wide and
  // 4125 - 2750 = 1375 high.
  EXPECT_EQ(delivery.HorizontalOffset(), 3167);
  EXPECT_EQ(delivery.VerticalOffset(), 2750);
  EXPECT_EQ(delivery.Width(), 6333);
  EXPECT_EQ(delivery.Height(), 1375);
  EXPECT_EQ(report.RegionAt(0)->def.Width(), 9250);
  EXPECT_EQ(report.RegionAt(2)->def.HorizontalOffset(), 4750);
  EXPECT_EQ(report.RegionAt(2)->def.VerticalOffset(), 2000);
  EXPECT_EQ(report.RegionAt(3)->def.VerticalOffset(), 2500);
  const EnvelopeItem fim = report.GetEnvelopeStyle()->Item(kEnvelopeFim);
  // The FIM's area reaches the right edge, 7000 + 2500 = 9500, over the full height.
  EXPECT_EQ(fim.x, 7000);
  EXPECT_EQ(fim.width, 2500);
  EXPECT_EQ(fim.height, 4125);
  // Only the addresses are on; the return address starts each envelope.
  EXPECT_TRUE(report.ElementAt(0)->IsEnabled());
  EXPECT_FALSE(report.ElementAt(2)->IsEnabled());
  EXPECT_TRUE(report.ElementAt(0)->def.Flags() & kElementBreakBefore);
  EXPECT_FALSE(report.ElementAt(1)->def.Flags() & kElementBreakBefore);
}

TEST(DefaultLayoutsTest, FirstEnabledEnvelopeElementStartsThePage) {
  Report report(kReportEnvelopes, nullptr);
  EnvelopeStyle style;
  // The item is a local copy, so switching it off counts only once it is put back into the style
  // and the style is set on the report.
  EnvelopeItem item = style.Item(kEnvelopeReturn);
  item.enabled = 0;
  style.SetItem(kEnvelopeReturn, item);
  // Setting the style must also move the page break: it leaves the disabled return address and
  // goes to the delivery address, the next element that is on.
  ASSERT_EQ(report.SetEnvelopeStyle(&style), 1);
  EXPECT_FALSE(report.FindElement("Return Address")->IsEnabled());
  EXPECT_FALSE(report.FindElement("Return Address")->def.Flags() & kElementBreakBefore);
  EXPECT_TRUE(report.FindElement("Delivery Address")->def.Flags() & kElementBreakBefore);
}

// Hands out a fresh copy of one label style whatever name is asked for, since the caller takes
// ownership of the result. Other categories get null.
class OneStyle : public StyleLoader {
 public:
  std::unique_ptr<ReportStyle> LoadStyle(const std::string& name, int category) override {
    asked = name;
    if (category != kStyleLabel) return nullptr;
    auto style = std::make_unique<LabelStyle>();
    style->Assign(stored);
    return style;
  }
  LabelStyle stored;
  std::string asked;
};

TEST(DefaultLayoutsTest, LoadedLabelReportTakesTheStoredStyle) {
  std::unique_ptr<Report> report = report_fixtures::AddressLabels();
  std::vector<uint8_t> bytes;
  ASSERT_EQ(WriteReportStream(*report, "SAMPLE", bytes, nullptr), 0);
  OneStyle styles;
  styles.stored.Assign(*report->GetLabelStyle());
  // The stored style is changed after the report was written, so the 2 across and the pitch of
  // 4000 come from the loader. The label's width must follow that pitch, which means the style is
  // applied to the element that was read.
  styles.stored.SetLabels(2, 5, 4000, 2000, 3900, 1900);
  std::unique_ptr<Report> loaded =
      ReadReportStream(bytes.data(), bytes.size(), nullptr, &styles, nullptr, nullptr);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->GetLabelStyle()->Across(), 2);
  EXPECT_EQ(loaded->FindElement("Label")->def.Width(), 4000);
}

}  // namespace
