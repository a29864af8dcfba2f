// The report designer's window tests on a copy of the sample, shown: the
// report editors open in the frame, the dialogs a gesture opens answered
// with steps until the frame takes input again, and the gestures that
// several tests share.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tests/shell/DatabaseFixture.h"
#include "tests/services/InputScript.h"

class RepEditWnd;

class ReportDesignTest : public DatabaseTest {
 protected:
  void SetUp() override;

  // The report editors among the frame's MDI children.
  std::vector<RepEditWnd*> Editors() const;
  // Runs `start` and answers the dialogs with the steps until no dialog
  // holds the frame any more and `done` holds.
  void RunInput(const std::function<void()>& start, std::vector<DialogStep> steps,
                const std::function<bool()>& done);
  // An editor on the stored report, as Design Report opens it.
  RepEditWnd* DesignStored(const char* id);
  // F3 on the frame.
  void CloseEditor();
  // Ins in the editor's current element, the field chosen in Report
  // Fields by the arrow keys and Enter.
  void InsertField(RepEditWnd* editor, const std::string& name);
};
