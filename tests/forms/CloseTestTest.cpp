// The close test of a data window: which questions are asked, what is done
// and whether the window closes.
#include "forms/datawindow/CloseTest.h"

#include <gtest/gtest.h>

#include <string>

#include "services/messages/MessageBoxes.h"

namespace {

// Records the steps taken as letters: P abort asked, A aborted, R report
// closed, S record offered, D design asked, W design stored.
class FakeSteps : public CloseSteps {
 public:
  bool printing = false;
  bool abortAnswer = false;
  bool report = false;
  int recordAnswer = 1;
  int designAnswer = kAnswerNo;
  bool saveWorks = true;
  std::string log;

  bool IsPrintingRecord() override { return printing; }
  bool AskAbortPrint() override {
    log += 'P';
    return abortAnswer;
  }
  void AbortPrint() override { log += 'A'; }
  bool HasOpenReport() override { return report; }
  void CloseReport() override { log += 'R'; }
  int QuerySaveRecord() override {
    log += 'S';
    return recordAnswer;
  }
  int AskSaveDesign() override {
    log += 'D';
    return designAnswer;
  }
  bool SaveOwnDesign() override {
    log += 'W';
    return saveWorks;
  }
};

TEST(CloseTestTest, StepsAndAnswers) {
  struct Case {
    const char* what;
    CloseState state;
    FakeSteps steps;
    bool closes;
    const char* log;
  };
  auto steps = [](auto change) {
    FakeSteps s;
    change(s);
    return s;
  };
  Case cases[] = {
      {"unchanged design in run mode", {}, FakeSteps{}, true, "S"},
      {"printing, abort refused", {}, steps([](FakeSteps& s) { s.printing = true; }), false, "P"},
      {"printing, aborted: still open",
       {},
       steps([](FakeSteps& s) {
         s.printing = true;
         s.abortAnswer = true;
       }),
       false,
       "PA"},
      {"open report is closed first", {}, steps([](FakeSteps& s) { s.report = true; }), true, "RS"},
      {"record save cancelled", {true, true}, steps([](FakeSteps& s) { s.recordAnswer = 0; }), false, "S"},
      {"changed design, No", {false, true}, FakeSteps{}, true, "SD"},
      {"design mode, Cancel",
       {true, false},
       steps([](FakeSteps& s) { s.designAnswer = kAnswerCancel; }),
       false,
       "SD"},
      {"changed design, Yes, stored",
       {false, true},
       steps([](FakeSteps& s) { s.designAnswer = kAnswerYes; }),
       true,
       "SDW"},
      // The window stays when its design could not be stored.
      {"changed design, Yes, store failed",
       {false, true},
       steps([](FakeSteps& s) {
         s.designAnswer = kAnswerYes;
         s.saveWorks = false;
       }),
       false,
       "SDW"},
      {"owned popup never asks", {true, true, true, false}, FakeSteps{}, true, "S"},
      {"owned window never asks", {true, true, false, true}, FakeSteps{}, true, "S"},
  };
  for (Case& c : cases) {
    EXPECT_EQ(CanCloseDataWindow(c.state, c.steps), c.closes) << c.what;
    EXPECT_EQ(c.steps.log, c.log) << c.what;
  }
}

}  // namespace
