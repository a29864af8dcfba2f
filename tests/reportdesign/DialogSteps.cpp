/*
 * Steps that drive dialogs and read their state, pumping messages where a result depends on queued
 * input.
 */
#include "tests/reportdesign/DialogSteps.h"

#include <gtest/gtest.h>

#include "tests/services/DialogTestMain.h"
#include "tests/services/InputScript.h"

HWND Item(HWND dialog, int id) { return GetDlgItem(dialog, id); }

bool Ticked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

HWND Focus() {
  // The condition never holds, so pumping lasts for the whole limit of 100.
  PumpUntil([] { return false; }, 100);
  return GetFocus();
}

std::vector<std::string> Ok(HWND dialog) {
  ClickControl(Item(dialog, IDOK));
  PumpInput();
  return TakeShownMessages();
}

int RunScripted(InputScript& script, const std::function<int()>& execute) {
  script.Start();
  const int answer = execute();
  // The dialog may return before the script's last step.
  PumpUntil([&] { return script.Finished() || script.TimedOut(); });
  script.Stop();
  EXPECT_FALSE(script.TimedOut()) << "steps done: " << script.StepsDone();
  return answer;
}
