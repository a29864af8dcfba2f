// Label runs on a canvas: the sheet laid out by the label style, and the
// used labels of the first sheet skipped as the Select First Label window
// answers, by rows or by columns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/model/Report.h"
#include "tests/reports/FakeCanvas.h"
#include "tests/reports/ReportFixtures.h"

namespace {

const std::vector<SourceColumn> kColumns = {{"NAME", kFieldCharacter, 30}, {"ZIP", kFieldCharacter, 10}};

// Answers a fixed count and may turn the sheet to print by columns.
class FixedChooser : public FirstLabelChooser {
 public:
  FixedChooser(int skip, int direction) : skip_(skip), direction_(direction) { SetFirstLabelChooser(this); }
  ~FixedChooser() { SetFirstLabelChooser(nullptr); }
  int Choose(owl::Window*, Report& report) override {
    ++asked;
    if (direction_) report.FindRegion("Label Sheet")->def.SetRepeat(direction_);
    return skip_;
  }
  int asked = 0;

 private:
  int skip_;
  int direction_;
};

// Labels of 3 x 10 on a letter sheet, left margin 188, top 500, pitch 2750
// by 1000, each printing only its name.
std::unique_ptr<Report> Labels(int type) {
  auto report = report_fixtures::AddressLabels();
  LabelStyle style = *report->GetLabelStyle();
  style.SetType(type);
  report->SetLabelStyle(&style);
  SetElementLines(*report->FindElement("Label"), {"{NAME}"});
  return report;
}

std::vector<std::string> RunLabels(Report& report, int records) {
  static const char* names[] = {"A", "B", "C", "D"};
  std::vector<std::vector<const char*>> rows;
  for (int i = 0; i < records; ++i) rows.push_back({names[i], "45402"});
  CanvasOutput output(8500, 11000);
  TableSource source(kColumns, rows);
  UseSource(report, &source);
  report.Run(nullptr, &output, nullptr);
  return output.canvas.drawn;
}

// Label (row, column) with the element's inner margins of 100.
std::string At(int row, int column, const char* text) {
  return "p1 " + std::to_string(188 + column * 2750 + 100) + "," + std::to_string(500 + row * 1000 + 100) +
         " " + text;
}

TEST(LabelRunTest, UsedLabelsAreSkippedInThePrintDirection) {
  struct Case {
    const char* title;
    int skip;
    int direction;
    std::vector<std::string> drawn;
  };
  const Case cases[] = {
      {"none used", 0, 0, {At(0, 0, "A"), At(0, 1, "B"), At(0, 2, "C"), At(1, 0, "D")}},
      // Five used: printing starts in the second row, third column.
      {"five by rows", 5, kRepeatByRows, {At(1, 2, "A"), At(2, 0, "B"), At(2, 1, "C"), At(2, 2, "D")}},
      {"five by columns", 5, kRepeatByColumns, {At(5, 0, "A"), At(6, 0, "B"), At(7, 0, "C"), At(8, 0, "D")}},
      {"last of the sheet",
       29,
       kRepeatByRows,
       {At(9, 2, "A"), "p2 288,600 B", "p2 3038,600 C", "p2 5788,600 D"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    auto report = Labels(kLabelSheet);
    FixedChooser chooser(c.skip, c.direction);
    EXPECT_EQ(RunLabels(*report, 4), c.drawn);
    EXPECT_EQ(report->RunResult(), kRunCompleted);
    EXPECT_EQ(chooser.asked, 1);
  }
}

TEST(LabelRunTest, CancelledChoiceStopsTheRunAndPinFeedIsNotAsked) {
  {
    auto report = Labels(kLabelSheet);
    FixedChooser chooser(-1, 0);
    EXPECT_TRUE(RunLabels(*report, 2).empty());
    EXPECT_EQ(report->RunResult(), kRunNotPrepared);
  }
  auto report = Labels(kLabelPinFeed);
  FixedChooser chooser(5, 0);
  EXPECT_EQ(RunLabels(*report, 1), std::vector<std::string>{At(0, 0, "A")});
  EXPECT_EQ(chooser.asked, 0);
}

}  // namespace
