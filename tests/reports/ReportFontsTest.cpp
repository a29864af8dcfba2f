/*
 * Tests the list of font roles a report offers and how the fonts dialog's result reaches the
 * report. A scripted runner stands in for the dialog and edits the roles in place; EditReportFonts
 * then either carries the changes into the report or, on cancel, drops them.
 */
#include "reports/windows/ReportFonts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/model/Report.h"
#include "tests/reports/ReportFixtures.h"

namespace {

using namespace report_fixtures;

std::vector<std::string> Names(ReportFontRoles& roles) {
  std::vector<std::string> names;
  for (int i = 0; i < roles.Count(); ++i) names.push_back(roles.Roles()[i].name);
  return names;
}

// Answers OK after changing the fonts as a user would; records the roles.
class ScriptedFonts : public FontsDialogRunner {
 public:
  bool Run(owl::Window*, int count, FontRole* roles, int maxPoints) override {
    // Recorded before the cancel check, so a cancelled run also leaves its arguments behind.
    this->count = count;
    this->maxPoints = maxPoints;
    if (!ok) return false;
    roles[0].spec->points = 20;
    // Role 1 gets a font of its own and role 2 goes back to the default, so both directions of the
    // flag are covered.
    if (count > 2) {
      roles[1].useDefault = 0;
      roles[1].spec->face = "Courier";
      roles[2].useDefault = 1;
    }
    return true;
  }
  bool ok = true;
  int count = 0;
  int maxPoints = 0;
};

TEST(ReportFontsTest, AStandardReportOffersItsFontAsDefaultThenEachElement) {
  auto report = CustomerList();
  // Opposite flags on the two elements show that each role takes its own element's value.
  report->ElementAt(0)->def.SetUseReportFont(1);
  report->ElementAt(1)->def.SetUseReportFont(0);
  ReportFontRoles roles(*report);
  ASSERT_EQ(1 + report->GetElementCount(), roles.Count());
  EXPECT_EQ("Default Report Font", Names(roles)[0]);
  // Role 0 is the report's font, so element i is found at role i + 1.
  EXPECT_EQ(report->ElementAt(0)->def.Name(), Names(roles)[1]);
  EXPECT_EQ(1, roles.Roles()[0].isDefault);
  EXPECT_EQ(0, roles.Roles()[1].isDefault);
  EXPECT_EQ(1, roles.Roles()[1].useDefault);
  EXPECT_EQ(0, roles.Roles()[2].useDefault);
}

TEST(ReportFontsTest, LabelAndEnvelopeReportsOfferTheirOwnRoles) {
  auto labels = AddressLabels();
  ReportFontRoles labelRoles(*labels);
  EXPECT_EQ(std::vector<std::string>{"Label Font"}, Names(labelRoles));
  EXPECT_EQ(0, labelRoles.Roles()[0].isDefault);
  auto envelopes = Envelopes();
  ReportFontRoles envelopeRoles(*envelopes);
  // Without a default role in front, role and element indexes agree here.
  ASSERT_EQ(3, envelopeRoles.Count());
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(envelopes->ElementAt(i)->def.Name(), Names(envelopeRoles)[static_cast<size_t>(i)]);
    EXPECT_EQ(0, envelopeRoles.Roles()[i].isDefault);
  }
}

TEST(ReportFontsTest, OkWritesFontsAndFlagsIntoTheReportCancelNothing) {
  ScriptedFonts dialog;
  SetFontsDialogRunner(&dialog);
  auto report = CustomerList();
  report->ElementAt(0)->def.SetUseReportFont(1);
  report->ElementAt(1)->def.SetUseReportFont(0);
  // A byte copy of the settings catches a change to any of them, not just to the font.
  const std::vector<uint8_t> before(report->settings.bytes,
                                    report->settings.bytes + sizeof report->settings.bytes);
  dialog.ok = false;
  EXPECT_FALSE(EditReportFonts(nullptr, *report));
  EXPECT_EQ(before, std::vector<uint8_t>(report->settings.bytes,
                                         report->settings.bytes + sizeof report->settings.bytes));
  EXPECT_EQ(1, report->ElementAt(0)->def.UseReportFont());

  dialog.ok = true;
  EXPECT_TRUE(EditReportFonts(nullptr, *report));
  EXPECT_EQ(72, dialog.maxPoints);
  EXPECT_EQ(20, report->settings.Font().points);
  EXPECT_EQ("Courier", report->ElementAt(0)->def.Font().face);
  // Both flags are now the reverse of what was set above: element 0 went from 1 to 0, element 1
  // from 0 to 1.
  EXPECT_EQ(0, report->ElementAt(0)->def.UseReportFont());
  EXPECT_EQ(1, report->ElementAt(1)->def.UseReportFont());
  // The registered runner is a local object, so it must be taken out before the test returns. With
  // none set, editing answers false.
  SetFontsDialogRunner(nullptr);
  EXPECT_FALSE(EditReportFonts(nullptr, *report));
}

}  // namespace
