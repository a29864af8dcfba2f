// The settings file's overrides of a run: [Fonts] values read as fonts, the
// [Envelopes] offsets and the envelope and label fonts taken at the start
// of a run, and the offsets kept to the printer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "reports/run/IniOverrides.h"
#include "reports/model/Report.h"
#include "tests/base/TempDir.h"
#include "tests/reports/FakeCanvas.h"
#include "tests/reports/ReportFixtures.h"
#include "tests/services/TextIniFile.h"

namespace {

// When the value is not to be read, the last three fields are unused: the test then checks that
// the font kept its earlier face and size.
struct FontCase {
  const char* value;
  bool read;
  const char* face;
  int points;
  int flags;
};

// Spaces around the parts are dropped. Missing, non-numeric or zero points become 8, and missing
// flags become 0. Flag 1 is bold, 2 italic and 3 both, while 12 holds neither bit and gives 0. An
// empty or blank face refuses the whole value, as does a face of 32 characters.
TEST(IniOverridesTest, FontValuesReadAsFacePointsAndFlags) {
  const std::vector<FontCase> cases = {
      {"Courier New,14,1", true, "Courier New", 14, kFontBold},
      {"Arial", true, "Arial", 8, 0},
      {"Arial,10", true, "Arial", 10, 0},
      {" Times New Roman , 12 , 3 ", true, "Times New Roman", 12, kFontBold | kFontItalic},
      {"Times,abc,2", true, "Times", 8, kFontItalic},
      {"Times,0,2", true, "Times", 8, kFontItalic},
      {"Times,12,12", true, "Times", 12, 0},
      {",12,1", false, "", 0, 0},
      {"", false, "", 0, 0},
      {"  ,12", false, "", 0, 0},
      {"A face name of thirty-two chars!", false, "", 0, 0},
  };
  for (const FontCase& c : cases) {
    SCOPED_TRACE(c.value);
    FontSpec font;
    // Values unlike any expected result, so that a part left over from before shows up.
    font.face = "Before";
    font.points = 20;
    font.color = 0xFF;
    EXPECT_EQ(c.read, ParseIniFont(c.value, font));
    if (!c.read) {
      EXPECT_EQ("Before", font.face);
      EXPECT_EQ(20, font.points);
      continue;
    }
    EXPECT_EQ(c.face, font.face);
    EXPECT_EQ(c.points, font.points);
    EXPECT_EQ(c.flags, font.flags);
    EXPECT_EQ(0u, font.color) << "the whole font is replaced";
  }
  // Only the first 59 characters count.
  FontSpec font;
  // "Arial," and 51 spaces make 57 characters, so "12" just fits as the last two of the 59.
  ASSERT_TRUE(ParseIniFont("Arial," + std::string(51, ' ') + "12", font));
  EXPECT_EQ(12, font.points);
  // Two more spaces push "12" past the limit; the points part is then blank and falls back to 8.
  ASSERT_TRUE(ParseIniFont("Arial," + std::string(53, ' ') + "12", font));
  EXPECT_EQ(8, font.points);
}

// Regression: [Envelopes] and [Fonts] were never read.
TEST(IniOverridesTest, EnvelopeOffsetsAndFontsComeFromTheSettingsFile) {
  // Declared before the settings file and the report, so the directory is destroyed after both.
  TempDir dir;
  TextIniFile ini(dir.File("TAVRIN.INI"));
  ini.Write("Envelopes", "Left Offset", "250");
  ini.Write("Envelopes", "Top Offset", "-100");
  ini.Write("Fonts", "Delivery Address", "Courier New,14,1");
  ini.Write("Fonts", "Message", ",12");
  auto report = report_fixtures::Envelopes();
  report->SetProfileFile(&ini);
  // Taken before the overrides are read, as the reference for the two fonts that must not change.
  const FontSpec returnFont = report->FindElement("Return Address")->def.Font();
  const FontSpec messageFont = report->FindElement("Message")->def.Font();
  // Called directly first, so the values are checked apart from a run; the runs below use the same
  // report and file.
  report->ReadIniOverrides(kReportEnvelopes);
  EXPECT_EQ(250, report->PrintOffsetX());
  EXPECT_EQ(-100, report->PrintOffsetY());
  const FontSpec delivery = report->FindElement("Delivery Address")->def.Font();
  EXPECT_EQ("Courier New", delivery.face);
  EXPECT_EQ(14, delivery.points);
  EXPECT_EQ(kFontBold, delivery.flags);
  EXPECT_TRUE(report->FindElement("Message")->def.Font().IsEqual(messageFont)) << "an empty face is ignored";
  EXPECT_TRUE(report->FindElement("Return Address")->def.Font().IsEqual(returnFont)) << "no key, no change";

  // A run on the printer keeps the offsets; one to the display window drops
  // them.
  const std::vector<SourceColumn> columns = {{"NAME", kFieldCharacter, 20}};
  TableSource source(columns, {{"One"}});
  UseSource(*report, &source);
  CanvasOutput printer(report->settings.PageWidth(), report->settings.PageHeight());
  report->Run(nullptr, &printer, nullptr);
  ASSERT_EQ(kRunCompleted, report->RunResult());
  EXPECT_EQ(250, report->PrintOffsetX());
  EXPECT_EQ(-100, report->PrintOffsetY());
  // This run comes second because it sets the offsets to 0 even though the file still holds 250
  // and -100.
  RecordingOutput window(kOutputWindow);
  report->Run(nullptr, &window, nullptr);
  ASSERT_EQ(kRunCompleted, report->RunResult());
  EXPECT_EQ(0, report->PrintOffsetX());
  EXPECT_EQ(0, report->PrintOffsetY());

  // A standard report keeps no offsets of envelopes.
  auto list = report_fixtures::CustomerList();
  list->SetProfileFile(&ini);
  // The file still has its envelope offsets, so the 0 comes from the kind of report and not from a
  // missing key.
  list->ReadIniOverrides(kReportStandard);
  EXPECT_EQ(0, list->PrintOffsetX());
}

TEST(IniOverridesTest, TheLabelFontComesFromTheSettingsFile) {
  TempDir dir;
  TextIniFile ini(dir.File("TAVRIN.INI"));
  auto labels = report_fixtures::AddressLabels();
  labels->SetProfileFile(&ini);
  // The label font is read into the report's own font, not into the label element's.
  const FontSpec before = labels->settings.Font();
  labels->ReadIniOverrides(kReportLabels);
  EXPECT_TRUE(labels->settings.Font().IsEqual(before)) << "without the key";
  // Written after the first read and with the file already attached to the report: the second read
  // must find the new key, so values may not be kept from the first.
  ini.Write("Fonts", "Label", "Arial,10,2");
  labels->ReadIniOverrides(kReportLabels);
  EXPECT_EQ("Arial", labels->settings.Font().face);
  EXPECT_EQ(10, labels->settings.Font().points);
  EXPECT_EQ(kFontItalic, labels->settings.Font().flags);
}

}  // namespace
