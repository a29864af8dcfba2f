/*
 * Drives the report designer through real key presses and keeps the application pumped until the
 * result shows. Editors are found by walking the frame's MDI children, so the fixture holds no
 * list of its own and each call sees the windows as they are then. Gestures that raise dialogs go
 * through RunInput, which pairs the starting input with scripted steps and a completion test.
 */
#include "tests/shell/ReportDesignFixture.h"

#include "reportdesign/editor/RepEditWnd.h"
#include "reportdesign/texteditor/EditWin.h"
#include "reports/model/Report.h"
#include "reports/model/ReportManager.h"
#include "resources/ResourceIds.h"
#include "services/windows/TvMDIChild.h"
#include "shell/FMgrMain.h"
#include "tests/services/RealInput.h"
#include "tests/shell/ReportDesignSteps.h"

void ReportDesignTest::SetUp() {
  DatabaseTest::SetUp();
  ASSERT_NO_FATAL_FAILURE(CopySample());
  ASSERT_NO_FATAL_FAILURE(StartOnSampleShown(std::string()));
}

std::vector<RepEditWnd*> ReportDesignTest::Editors() const {
  std::vector<RepEditWnd*> editors;
  HWND client = Frame()->MdiClientHandle();
  // The walk follows the Z order from the top, so the frontmost editor comes first in the result.
  for (HWND child = GetWindow(client, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    auto* host = dynamic_cast<TvMDIChild*>(owl::Window::FromHandle(child));
    if (host && host->Client())
      if (auto* editor = dynamic_cast<RepEditWnd*>(host->Client())) editors.push_back(editor);
  }
  return editors;
}

void ReportDesignTest::RunInput(const std::function<void()>& start, std::vector<DialogStep> steps,
                                const std::function<bool()>& done) {
  ASSERT_TRUE(MakeForeground(Frame()->Handle()));
  InputScript script(steps);
  // An open modal dialog disables the frame, so `done` is asked only once the frame is enabled
  // again.
  RunWithScript(
      start, script, [&] { return IsWindowEnabled(Frame()->Handle()) && done(); },
      [&] {
        Pump();
        while (app_->IdleAction()) Pump();
      });
}

RepEditWnd* ReportDesignTest::DesignStored(const char* id) {
  app_->Reports()->DoCommand(CM_DESIGN_REPORT, id);
  Pump();
  // Front is the topmost editor. If the command opens none while another editor is already open,
  // that one is returned.
  return Editors().empty() ? nullptr : Editors().front();
}

void ReportDesignTest::CloseEditor() {
  ASSERT_TRUE(MakeForeground(Frame()->Handle()));
  PressKey(VK_F3);
  PumpInput();
  Pump();
}

void ReportDesignTest::InsertField(RepEditWnd* editor, const std::string& name) {
  ReportElement* element = editor->Editors()[editor->Current()]->Element();
  // Counted before Ins is pressed, because completion is judged by growth: with 2 references
  // before, the run ends once there are 3.
  const size_t refs = element->FieldRefs().size();
  DialogStep choose = {IDC_REPORT_FIELDS_LIST, [name](HWND dialog) {
                         HWND list = GetDlgItem(dialog, IDC_REPORT_FIELDS_LIST);
                         ArrowToRow(list, FieldRow(list, name));
                         PressKey(VK_RETURN);
                       }};
  RunInput([] { PressKey(VK_INSERT); }, {choose}, [&] { return element->FieldRefs().size() > refs; });
}
