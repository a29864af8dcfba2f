// New controls on a form in design mode, driven as a person drives it: a
// New command from the form's design menu, the control's attribute dialog,
// a click where the control goes. What is checked is the control's window
// and its place, the stored design, and what the control does in run mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "designs/ControlDesc.h"
#include "designs/FormDesign.h"
#include "formdesign/dialogs/ControlPlacement.h"
#include "forms/controls/FormControl.h"
#include "forms/datawindow/Form.h"
#include "resources/ResourceIds.h"
#include "shell/FMgrMain.h"
#include "tests/services/InputScript.h"
#include "tests/services/UserInput.h"
#include "tests/shell/DatabaseFixture.h"
#include "tests/shell/DesignSteps.h"
#include "tests/shell/EntryFormFixture.h"
#include "tests/shell/OpenForms.h"
#include "tests/shell/SampleForms.h"
#include "tests/shell/ScreenShot.h"

#ifdef TAVRIN_SAMPLE_DIR
namespace {

constexpr int kFirstCustomer = 1001;

FormControl* ControlTitled(Form* form, int16_t kind, const std::string& title) {
  for (FormControl* control : form->Controls())
    if (control->GetType() == kind && control->GetDescriptor().title == title) return control;
  return nullptr;
}

class NewControlTest : public EntryFormTest {
 protected:
  static FormDesignTools* Tools(Form* form) { return dynamic_cast<FormDesignTools*>(form->Designer()); }
  // The command, as the design menu gives it, with `script` answering the
  // dialog it opens.
  void Run(InputScript& script, int command) {
    script.Start();
    SendMessageA(Frame()->Handle(), WM_COMMAND, command, 0);
    PumpUntil([&] { return script.Finished() || script.TimedOut(); });
    script.Stop();
  }
};

TEST_F(NewControlTest, ANewButtonGoesWhereTheClickIsAndGivesItsCommandOnceStored) {
  Form* form = Open(kEntryForm);
  ASSERT_NE(nullptr, form);
  input_.Ctrl(VK_F12);
  ASSERT_TRUE(form->DesignMode());
  ASSERT_NE(nullptr, Tools(form));
  const size_t before = form->Controls().size();

  // "Next Record" is the third command; its title follows it.
  InputScript script;
  ChooseButtonCommand(script, 2);
  script.OnWindow("Button Attributes", [](HWND dialog) { ClickControl(GetDlgItem(dialog, IDOK)); });
  Run(script, CM_NEW_BUTTON);
  ASSERT_FALSE(script.TimedOut()) << script.StepsDone();
  ASSERT_TRUE(Tools(form)->Placing());
  EXPECT_EQ(before, form->Controls().size());

  // Placed by a click below the edit boxes.
  RECT last = RectIn(BoxFor(form, "CREDIT"));
  const POINT at = {last.left, last.bottom + 30};
  input_.Click(form->Handle(), at);
  EXPECT_FALSE(Tools(form)->Placing());
  ASSERT_EQ(before + 1, form->Controls().size());
  FormControl* button = ControlTitled(form, kControlButton, "Next");
  ASSERT_NE(nullptr, button);
  EXPECT_EQ("302", button->GetDescriptor().fieldName);
  EXPECT_EQ("Next", WindowText(button->Handle()));
  const RECT placed = RectIn(button->Handle());
  EXPECT_LE(std::abs(placed.left - at.x), 4);
  EXPECT_LE(std::abs(placed.top - at.y), 8);
  EXPECT_EQ(1u, Tools(form)->Selection().Count());
  EXPECT_TRUE(form->DesignChanged());
  KeepScreen("new-button-placed-screen.png");

  // Undo takes it away; placed once more for the rest.
  SendMessageA(Frame()->Handle(), WM_COMMAND, CM_DESIGN_UNDO, 0);
  Pump();
  EXPECT_EQ(before, form->Controls().size());
  EXPECT_EQ(nullptr, ControlTitled(form, kControlButton, "Next"));
  InputScript again;
  ChooseButtonCommand(again, 2);
  again.OnWindow("Button Attributes", [](HWND dialog) { ClickControl(GetDlgItem(dialog, IDOK)); });
  Run(again, CM_NEW_BUTTON);
  ASSERT_FALSE(again.TimedOut()) << again.StepsDone();
  input_.Click(form->Handle(), at);
  button = ControlTitled(form, kControlButton, "Next");
  ASSERT_NE(nullptr, button);

  // Saved with F4, back to run mode, closed with F3, opened again.
  input_.Key(VK_F4);
  EXPECT_FALSE(form->DesignChanged());
  input_.Ctrl(VK_F12);
  ASSERT_FALSE(form->DesignMode());
  HWND window = form->Handle();
  input_.Key(VK_F3);
  ASSERT_FALSE(IsWindow(window));
  EXPECT_TRUE(boxes_.empty()) << boxes_.front().text;
  form = Open(kEntryForm);
  ASSERT_NE(nullptr, form);
  button = ControlTitled(form, kControlButton, "Next");
  ASSERT_NE(nullptr, button);
  EXPECT_EQ(CM_NEXT_RECORD, GetDlgCtrlID(button->Handle()));

  // Pressed, it shows the next customer.
  ASSERT_EQ(std::to_string(kFirstCustomer), WindowText(BoxFor(form, "CUSTNO")));
  input_.Click(button->Handle());
  EXPECT_EQ(std::to_string(kFirstCustomer + 1), WindowText(BoxFor(form, "CUSTNO")));
  KeepScreen("new-button-pressed-screen.png");
}

TEST_F(NewControlTest, ANewEditBoxOffersTheViewsFieldsAndEscPlacesNothing) {
  Form* form = Open(kEntryForm);
  ASSERT_NE(nullptr, form);
  input_.Ctrl(VK_F12);
  ASSERT_TRUE(form->DesignMode());
  const size_t before = form->Controls().size();
  std::string title;
  InputScript script;
  script.OnWindow("Edit Box Attributes", [&](HWND dialog) {
    title = WindowText(GetDlgItem(dialog, IDC_CTL_TITLE));
    ClickControl(GetDlgItem(dialog, IDOK));
  });
  Run(script, CM_NEW_EDIT_BOX);
  ASSERT_FALSE(script.TimedOut()) << script.StepsDone();
  // The first field of the view, described by the dictionary.
  EXPECT_FALSE(title.empty());
  ASSERT_TRUE(Tools(form)->Placing());
  input_.Key(VK_ESCAPE);
  EXPECT_FALSE(Tools(form)->Placing());
  input_.Click(form->Handle(), POINT{10, 10});
  EXPECT_EQ(before, form->Controls().size());
}

TEST_F(NewControlTest, FileNewFormIsLaidOutGivenAComboBoxAndAButtonStoredAndUsed) {
  auto dialog = [](const char* caption) { return FindThreadWindow(caption); };
  InputScript setup;
  setup.OnWindow("New", [](HWND shown) { ClickControl(GetDlgItem(shown, IDOK)); })
      .OnWindow("Form Attributes",
                [](HWND shown) {
                  ClickControl(GetDlgItem(shown, IDC_FORM_NAME));
                  TypeText("New Customers");
                  ClickControl(GetDlgItem(shown, IDC_FORM_ID));
                  TypeText("custnew");
                })
      .Then([&] { return WindowText(GetDlgItem(dialog("Form Attributes"), IDC_FORM_ID)) == "CUSTNEW"; })
      .OnWindow("Form Attributes", [](HWND shown) { ClickControl(GetDlgItem(shown, IDOK)); });
  ViewOverWholeTable(setup, "CUSTOMER");
  setup.OnWindow("Quick Form Layout", [](HWND shown) { ClickControl(GetDlgItem(shown, 139)); })
      .Then(
          [&] { return SendMessageA(GetDlgItem(dialog("Quick Form Layout"), 1001), LB_GETCOUNT, 0, 0) > 0; })
      .OnWindow("Quick Form Layout", [](HWND shown) {
        KeepScreen("new-form-quick-layout-screen.png");
        ClickControl(GetDlgItem(shown, IDOK));
      });
  setup.Start();
  SendMessageA(Frame()->Handle(), WM_COMMAND, CM_NEW_OBJECT, 0);
  PumpUntil([&] { return setup.Finished() || setup.TimedOut(); }, 20000);
  setup.Stop();
  ASSERT_FALSE(setup.TimedOut()) << setup.StepsDone();
  Pump();
  EXPECT_TRUE(boxes_.empty()) << boxes_.front().text;
  Form* form = LastForm(Frame());
  ASSERT_NE(nullptr, form);
  EXPECT_TRUE(form->DesignMode());
  // An edit box per field with a text form, titled by its description,
  // stacked down the left; the widest title starts at the margin.
  ASSERT_NE(nullptr, BoxFor(form, "CUSTNO"));
  ASSERT_NE(nullptr, BoxFor(form, "CREDIT"));
  EXPECT_EQ(nullptr, BoxFor(form, "NOTES"));
  FormControl* name = nullptr;
  int leftmost = 10000;
  for (FormControl* control : form->Controls()) {
    if (control->GetDescriptor().fieldName == "NAME") name = control;
    leftmost = std::min(leftmost, static_cast<int>(control->GetTitleRect().left));
  }
  ASSERT_NE(nullptr, name);
  EXPECT_EQ("Company Name", name->GetDescriptor().title);
  EXPECT_LE(std::abs(leftmost - 4), 1);
  int above = -1;
  for (FormControl* control : form->Controls()) {
    EXPECT_GT(RectIn(control->Handle()).top, above) << control->GetDescriptor().fieldName;
    above = RectIn(control->Handle()).top;
  }

  // A combo box for the state and a Next
  // button, each placed by a click on the right of the form.
  RECT client;
  GetClientRect(form->Handle(), &client);
  InputScript combo;
  // The state, which a new record may leave empty.
  auto stateEntry = [](HWND field) {
    return static_cast<int>(
        SendMessageA(field, CB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("STATE")));
  };
  combo.OnWindow("Combo Box Attributes", [](HWND shown) { ClickControl(GetDlgItem(shown, IDC_CTL_FIELD)); })
      .Then([] {
        return SendMessageA(GetDlgItem(FindThreadWindow("Combo Box Attributes"), IDC_CTL_FIELD),
                            CB_GETDROPPEDSTATE, 0, 0) != 0;
      })
      .OnWindow("Combo Box Attributes",
                [&](HWND shown) {
                  PressKey(VK_HOME);
                  for (int i = 0; i < stateEntry(GetDlgItem(shown, IDC_CTL_FIELD)); ++i) PressKey(VK_DOWN);
                  PressKey(VK_RETURN);
                })
      .Then([&] {
        HWND field = GetDlgItem(FindThreadWindow("Combo Box Attributes"), IDC_CTL_FIELD);
        return !SendMessageA(field, CB_GETDROPPEDSTATE, 0, 0) &&
               SendMessageA(field, CB_GETCURSEL, 0, 0) == stateEntry(field);
      })
      .OnWindow("Combo Box Attributes", [](HWND shown) { ClickControl(GetDlgItem(shown, IDOK)); });
  Run(combo, CM_NEW_COMBO_BOX);
  ASSERT_FALSE(combo.TimedOut());
  ASSERT_TRUE(Tools(form)->Placing());
  input_.Click(form->Handle(), POINT{client.right - 200, 20});
  InputScript next;
  ChooseButtonCommand(next, 2);
  next.OnWindow("Button Attributes", [](HWND shown) { ClickControl(GetDlgItem(shown, IDOK)); });
  Run(next, CM_NEW_BUTTON);
  ASSERT_FALSE(next.TimedOut());
  input_.Click(form->Handle(), POINT{client.right - 200, 80});
  FormControl* state = nullptr;
  for (FormControl* control : form->Controls())
    if (control->GetType() == kControlCombo) state = control;
  ASSERT_NE(nullptr, state);
  EXPECT_EQ("STATE", state->GetDescriptor().fieldName);
  ASSERT_NE(nullptr, ControlTitled(form, kControlButton, "Next"));
  KeepScreen("new-form-designed-screen.png");

  // Saved with F4, run mode, closed with F3, opened again from File Open.
  input_.Key(VK_F4);
  EXPECT_FALSE(form->DesignChanged());
  input_.Ctrl(VK_F12);
  ASSERT_FALSE(form->DesignMode());
  HWND window = form->Handle();
  input_.Key(VK_F3);
  ASSERT_FALSE(IsWindow(window));
  EXPECT_TRUE(boxes_.empty()) << boxes_.front().text;
  form = Open("CUSTNEW");
  ASSERT_NE(nullptr, form);
  EXPECT_EQ("New Customers", WindowText(GetParent(form->Handle())));
  const std::string first = WindowText(BoxFor(form, "CUSTNO"));
  EXPECT_EQ(std::to_string(kFirstCustomer), first);
  FormControl* button = ControlTitled(form, kControlButton, "Next");
  ASSERT_NE(nullptr, button);
  input_.Click(button->Handle());
  EXPECT_EQ(std::to_string(kFirstCustomer + 1), WindowText(BoxFor(form, "CUSTNO")));
  KeepScreen("new-form-reopened-screen.png");

  // Used: a name edited and stored with Enter, a customer added with Ins
  // and Enter, and deleted again with Ctrl+D.
  auto typeOver = [&](const char* field, const char* text) {
    input_.Click(BoxFor(form, field));
    input_.Key(VK_HOME);
    input_.Shift(VK_END);
    input_.Type(text);
  };
  typeOver("NAME", "Birch Supply");
  input_.Key(VK_RETURN);
  EXPECT_FALSE(form->RecordChanged());
  input_.Click(button->Handle());
  EXPECT_EQ(std::to_string(kFirstCustomer + 2), WindowText(BoxFor(form, "CUSTNO")));
  SendMessageA(form->Handle(), WM_COMMAND, CM_PREVIOUS_RECORD, 0);
  Pump();
  EXPECT_EQ("Birch Supply", WindowText(BoxFor(form, "NAME")));
  input_.Click(BoxFor(form, "NAME"));
  input_.Key(VK_INSERT);
  ASSERT_TRUE(form->IsNewRecord());
  typeOver("CUSTNO", "9001");
  typeOver("NAME", "Zeta Supply");
  typeOver("TERMS", "COD");
  input_.Key(VK_RETURN);
  EXPECT_FALSE(form->IsNewRecord()) << (boxes_.empty() ? "" : boxes_.front().text);
  EXPECT_EQ("9001", WindowText(BoxFor(form, "CUSTNO")));
  boxAnswer_ = IDYES;
  input_.Ctrl('D');
  EXPECT_NE("9001", WindowText(BoxFor(form, "CUSTNO")));
  KeepScreen("new-form-used-screen.png");
}

}  // namespace
#endif
