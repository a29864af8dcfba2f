// POSTNET and FIM A bars: the digits taken from a ZIP text, the check digit,
// the bar pattern and its exact geometry; and the bar-code element of an
// envelope report drawing them on a canvas during a run.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "db/views/ViewSpec.h"
#include "reports/model/BarCodeElement.h"
#include "reports/model/Report.h"
#include "reports/output/BarCodes.h"
#include "tests/reports/FakeCanvas.h"
#include "tests/reports/ReportFixtures.h"

namespace {

using report_fixtures::AddField;
using report_fixtures::MakeFieldDef;

// "F" for a full bar, "h" for a half bar, checking each bar's width, base
// line and pitch on the way.
std::string Pattern(const std::vector<Rect>& bars, int originX, int originY) {
  std::string out;
  for (size_t i = 0; i < bars.size(); ++i) {
    const Rect& bar = bars[i];
    EXPECT_EQ(bar.Width(), kPostnetBarWidth) << "bar " << i;
    EXPECT_EQ(bar.bottom, originY) << "bar " << i;
    EXPECT_EQ(bar.left + kPostnetBarWidth / 2, originX + kPostnetPitch * static_cast<int>(i)) << "bar " << i;
    if (bar.Height() == kPostnetFullBar)
      out += 'F';
    else if (bar.Height() == kPostnetHalfBar)
      out += 'h';
    else
      out += '?';
  }
  return out;
}

TEST(BarCodesTest, ZipDigitsCheckDigitAndBars) {
  struct Case {
    const char* text;
    bool valid;
    const char* digits;
    int check;
    size_t bars;
  };
  const Case cases[] = {
      {"12345", true, "12345", 5, 32},
      {"12345-6789", true, "123456789", 5, 52},
      {"19000", true, "19000", 0, 32},
      {" 45402 1234 56 ", true, "45402123456", 4, 62},
      {"00000", false, "00000", 0, 0},
      {"00000-0000", false, "000000000", 0, 0},
      {"1234", false, "1234", 0, 0},
      {"123456", false, "123456", 0, 0},
      {"1234567890", false, "1234567890", 0, 0},
      {"", false, "", 0, 0},
      {"OH", false, "", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string digits = "stale";
    EXPECT_EQ(ExtractZipDigits(c.text, &digits), c.valid);
    EXPECT_EQ(digits, c.digits);
    if (!c.valid) continue;
    EXPECT_EQ(PostnetCheckDigit(digits), c.check);
    const std::vector<Rect> bars = PostnetBars(digits, 1000, 3000);
    EXPECT_EQ(bars.size(), c.bars);
    // From the first bar's centre line to the last's: 46 x (5n + 6).
    EXPECT_EQ(bars.back().left - bars.front().left, 46 * (5 * static_cast<int>(digits.size()) + 6));
  }
}

TEST(BarCodesTest, BarsFollowThePublishedDigitPatterns) {
  // Frame bar, the digits 1 2 3 4 5, check digit 5, frame bar.
  EXPECT_EQ(Pattern(PostnetBars("12345", 500, 2000), 500, 2000),
            "F"
            "hhhFF"
            "hhFhF"
            "hhFFh"
            "hFhhF"
            "hFhFh"
            "hFhFh"
            "F");
  // Sum 10: check digit 0.
  EXPECT_EQ(Pattern(PostnetBars("19000", 0, 125), 0, 125),
            "F"
            "hhhFF"
            "FhFhh"
            "FFhhh"
            "FFhhh"
            "FFhhh"
            "FFhhh"
            "F");
  // Sum 30: check digit 0 again.
  EXPECT_EQ(Pattern(PostnetBars("67890", 0, 125), 0, 125),
            "F"
            "hFFhh"
            "FhhhF"
            "FhhFh"
            "FhFhh"
            "FFhhh"
            "FFhhh"
            "F");
}

TEST(BarCodesTest, FimAHasFiveBarsHangingFromTheTop) {
  const std::vector<Rect> bars = FimBars(7000, 0);
  ASSERT_EQ(bars.size(), 5u);
  const int centres[] = {7000, 7063, 7250, 7438, 7500};
  for (size_t i = 0; i < bars.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(bars[i].Width(), kFimBarWidth);
    EXPECT_EQ(bars[i].top, 0);
    EXPECT_EQ(bars[i].bottom, kFimBarLength);
    EXPECT_EQ(bars[i].left, centres[i] - kFimBarWidth / 2);
  }
}

const std::vector<SourceColumn> kColumns = {
    {"NAME", kFieldCharacter, 20}, {"ZIP", kFieldCharacter, 12}, {"ZIPCODE", kFieldCharacter, 12}};

// An envelope report without margins on a 9500 x 4125 envelope: the
// delivery address prints the name; POSTNET binds by `postnetLines` or by
// the field names the view has (`fields`).
std::unique_ptr<Report> EnvelopeReport(const std::vector<const char*>& fields, bool fim,
                                       std::initializer_list<const char*> postnetLines) {
  auto report = std::make_unique<Report>(kReportEnvelopes, nullptr);
  report->settings.SetName("Bars");
  ViewSpec spec;
  spec.SetTableId("T");
  report->GetDataView().SetFromSpec(spec);
  for (const char* name : fields)
    AddField(*report, kViewFieldDatabase, name, MakeFieldDef("T", name, kFieldCharacter, 12));
  EnvelopeStyle style;
  for (int kind : {kEnvelopePostnet, kEnvelopeFim}) {
    EnvelopeItem item = style.Item(kind);
    item.enabled = kind == kEnvelopePostnet || fim;
    style.SetItem(kind, item);
  }
  report->SetEnvelopeStyle(&style);
  report->settings.SetLeftMargin(0);
  report->settings.SetTopMargin(0);
  report->settings.SetRightMargin(0);
  report->settings.SetBottomMargin(0);
  SetElementLines(*report->FindElement("Delivery Address"), {"{NAME}"});
  SetElementLines(*report->FindElement("POSTNET"), postnetLines);
  return report;
}

std::vector<Rect> RunBars(Report& report, std::vector<std::vector<const char*>> rows, FakeCanvas* canvasOut) {
  CanvasOutput output(9500, 4125);
  TableSource source(kColumns, std::move(rows));
  UseSource(report, &source);
  report.Run(nullptr, &output, nullptr);
  EXPECT_EQ(report.RunResult(), kRunCompleted);
  if (canvasOut) *canvasOut = output.canvas;
  return output.canvas.bars;
}

TEST(BarCodesTest, EnvelopeRunDrawsTheBarsAboveTheDeliveryAddress) {
  auto report = EnvelopeReport({"NAME", "ZIP"}, false, {});
  ASSERT_NE(dynamic_cast<BarCodeElement*>(report->FindElement("POSTNET")), nullptr);
  FakeCanvas canvas;
  const std::vector<Rect> bars = RunBars(*report, {{"Ann", "45402-1234", nullptr}}, &canvas);
  // The POSTNET region starts at (3167, 2500); the bars stand 125 below.
  ASSERT_EQ(bars.size(), 52u);
  EXPECT_EQ(bars.front().left, 3167 - kPostnetBarWidth / 2);
  EXPECT_EQ(bars.front().bottom, 2625);
  EXPECT_EQ(bars.front().top, 2500);
  // The element's text is not printed: only the name is.
  EXPECT_EQ(canvas.drawn, std::vector<std::string>{"p1 3167,2750 Ann"});
}

TEST(BarCodesTest, BindsTheFieldItNamesElseZipElseZipcode) {
  struct Case {
    const char* name;
    std::vector<const char*> fields;
    std::initializer_list<const char*> lines;
    size_t bars;
  };
  // ZIP holds 5 digits (32 bars), ZIPCODE 9 (52 bars).
  const Case cases[] = {
      {"zip first", {"NAME", "ZIP", "ZIPCODE"}, {}, 32},
      {"zipcode without zip", {"NAME", "ZIPCODE"}, {}, 52},
      {"own field", {"NAME", "ZIP", "ZIPCODE"}, {"{ZIPCODE}"}, 52},
      {"neither", {"NAME"}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto report = EnvelopeReport(c.fields, false, c.lines);
    EXPECT_EQ(RunBars(*report, {{"Ann", "45402", "45402-1234"}}, nullptr).size(), c.bars);
  }
}

TEST(BarCodesTest, FimOnlyWithAValidZip) {
  auto report = EnvelopeReport({"NAME", "ZIP"}, true, {});
  const std::vector<Rect> bars =
      RunBars(*report, {{"Ann", "12345", nullptr}, {"Bob", "1234", nullptr}}, nullptr);
  // The first envelope: 32 POSTNET bars and the FIM's 5 at 2500 from the
  // right edge; the second: an invalid ZIP, neither.
  ASSERT_EQ(bars.size(), 37u);
  EXPECT_EQ(bars[32].left, 7000 - kFimBarWidth / 2);
  EXPECT_EQ(bars[32].top, 0);
  EXPECT_EQ(bars[36].bottom, kFimBarLength);
}

// Regression: with both addresses switched off the bar code is the first
// element and must start each envelope, but it ignored its page break and
// put every record's bars on one page.
TEST(BarCodesTest, ABarCodeAloneStartsEachEnvelope) {
  auto report = EnvelopeReport({"NAME", "ZIP"}, false, {});
  EnvelopeStyle style = *report->GetEnvelopeStyle();
  for (int kind : {kEnvelopeReturn, kEnvelopeDelivery}) {
    EnvelopeItem item = style.Item(kind);
    item.enabled = 0;
    style.SetItem(kind, item);
  }
  ASSERT_EQ(1, report->SetEnvelopeStyle(&style));
  ASSERT_TRUE(report->FindElement("POSTNET")->def.Flags() & kElementBreakBefore);
  CanvasOutput output(9500, 4125);
  TableSource source(kColumns,
                     {{"Ann", "12345", nullptr}, {"Bob", "45402", nullptr}, {"Cy", "67890", nullptr}});
  UseSource(*report, &source);
  report->Run(nullptr, &output, nullptr);
  EXPECT_EQ(report->RunResult(), kRunCompleted);
  EXPECT_EQ(output.GetPageCount(), 3);
  EXPECT_EQ(output.canvas.bars.size(), 3 * 32u);
}

}  // namespace
