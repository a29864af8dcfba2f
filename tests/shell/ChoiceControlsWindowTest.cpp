// The sample order form's check box, push button and combo boxes: they show
// the record's values, a user's choice in a combo or a click in the check
// box is what the field receives, and the button runs its command.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "db/views/DatabaseView.h"
#include "db/fields/Field.h"
#include "designs/ControlDesc.h"
#include "forms/controls/ControlHost.h"
#include "forms/datawindow/Form.h"
#include "forms/controls/FormButton.h"
#include "forms/controls/FormCheckBox.h"
#include "forms/controls/FormComboBox.h"
#include "platform/btrieve/BtrCall.h"
#include "platform/ctl3d/BorBtn.h"
#include "resources/ResourceIds.h"
#include "samples/SampleDesigns.h"
#include "services/windows/TvMDIChild.h"
#include "shell/FMgrMain.h"
#include "shell/OpenDatabase.h"
#include "tests/services/ScreenImage.h"
#include "tests/shell/DatabaseFixture.h"
#include "tests/shell/OpenForms.h"

#ifdef TAVRIN_SAMPLE_DIR

namespace {

class ChoiceControlsWindowTest : public DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(CopySample());
    StartWith("[Confirmation]\r\nCloseDatabase=0\r\nUpdateRecord=1\r\n",
              WindowsPathOf("SAMPLE\\SAMPLE.DDF").c_str());
    ASSERT_NE(nullptr, openDatabase);
    Frame()->OpenFormById(1, 0, kSampleOrderForm);
    Pump();
    form_ = LastForm(Frame());
    ASSERT_NE(nullptr, form_);
    ASSERT_NE(nullptr, form_->View());
    for (FormControl* control : form_->Controls()) {
      const std::string& name = control->GetDescriptor().fieldName;
      if (name == "RUSH") check_ = dynamic_cast<FormCheckBox*>(control);
      if (name == "STATUS") status_ = dynamic_cast<FormComboBox*>(control);
      if (name == "SHIPVIA") shipVia_ = dynamic_cast<FormComboBox*>(control);
      if (control->GetType() == kControlButton) button_ = dynamic_cast<FormButton*>(control);
    }
    ASSERT_NE(nullptr, check_);
    ASSERT_NE(nullptr, status_);
    ASSERT_NE(nullptr, shipVia_);
    ASSERT_NE(nullptr, button_);
  }

  void TearDown() override {
    // Changes are dropped before closing, so that closing asks nothing.
    if (form_ && form_->Handle()) form_->DoRecordCommand(CM_CANCEL_RECORD, 0);
    DatabaseTest::TearDown();
  }

  std::string FieldText(const char* name) const { return form_->View()->FindField(name)->TextOf(); }
  // A user's pick in the list: the selection moves and the form hears it.
  static void Choose(FormComboBox* combo, const char* item) {
    Choose(combo, static_cast<int>(SendMessageA(combo->Handle(), CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                reinterpret_cast<LPARAM>(item))));
  }
  static void Choose(FormComboBox* combo, int item) {
    SendMessageA(combo->Handle(), CB_SETCURSEL, static_cast<WPARAM>(item), 0);
    SendMessageA(GetParent(combo->Handle()), WM_COMMAND, MAKEWPARAM(combo->ControlId(), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(combo->Handle()));
  }

  Form* form_ = nullptr;
  FormCheckBox* check_ = nullptr;
  FormComboBox* status_ = nullptr;
  FormComboBox* shipVia_ = nullptr;
  FormButton* button_ = nullptr;
};

TEST_F(ChoiceControlsWindowTest, TheControlsShowTheRecordsValues) {
  // The first order has shipped: the status list shows the codes.
  EXPECT_EQ("S", FieldText("STATUS"));
  EXPECT_EQ("S", WindowText(status_->Handle()));
  EXPECT_EQ(4, SendMessageA(status_->Handle(), CB_GETCOUNT, 0, 0));
  // Ship Via shows each code with its description and has "  n/a" first,
  // as the field is not required.
  std::string shipVia = FieldText("SHIPVIA");
  ASSERT_FALSE(shipVia.empty());
  std::string shown = WindowText(shipVia_->Handle());
  EXPECT_EQ(shipVia + " (", shown.substr(0, shipVia.size() + 2));
  EXPECT_EQ(5, SendMessageA(shipVia_->Handle(), CB_GETCOUNT, 0, 0));
  char first[32] = "";
  SendMessageA(shipVia_->Handle(), CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(first));
  EXPECT_STREQ("  n/a", first);

  // The check box shows Y as checked, with its caption and no title.
  EXPECT_EQ("Rush order", WindowText(check_->Handle()));
  EXPECT_EQ("Y", check_->Values().checked);
  EXPECT_EQ("N", check_->Values().unchecked);
  EXPECT_EQ(FieldText("RUSH") == "Y", check_->IsChecked());
  EXPECT_FALSE(check_->IsModified());
  // The record of every seventh order is a rush order.
  int32_t position = -1;
  for (int i = 0; i < 10 && FieldText("ORDERNO") != "5005"; ++i)
    ASSERT_EQ(0, form_->View()->Get(btr::kOpGetNext, &position));
  form_->ShowRecordAt(position);
  EXPECT_EQ("Y", FieldText("RUSH"));
  EXPECT_TRUE(check_->IsChecked());

  // The button is a push button whose id is the command it carries.
  EXPECT_EQ("Cancel Changes", WindowText(button_->Handle()));
  EXPECT_EQ(CM_CANCEL_RECORD, GetDlgCtrlID(button_->Handle()));
  EXPECT_TRUE(GetWindowLongA(button_->Handle(), GWL_STYLE) & WS_TABSTOP);
  RECT r;
  GetWindowRect(button_->Handle(), &r);
  EXPECT_GE(r.right - r.left, 70);
  char name[16] = "";
  GetClassNameA(button_->Handle(), name, sizeof name);
  EXPECT_STREQ("Button", name);

  // Flag 0x0001 asks for the "BorBtn" class, which the 3-D layer registers.
  ASSERT_TRUE(RegisterBorBtnClass(GetModuleHandleA(nullptr)));
  struct Case {
    uint32_t flags;
    const char* fieldName;
    const char* className;
    int id;
  } cases[] = {{kButtonBorClass, "302", "BorBtn", 302}, {0, "Next", "Button", 0}};
  for (const Case& c : cases) {
    ControlDesc desc = button_->GetDescriptor();
    desc.flags = c.flags;
    desc.fieldName = c.fieldName;
    auto* button = new FormButton(form_, 7001, desc, button_->GetStyle(), form_);
    ASSERT_TRUE(button->Create());
    GetClassNameA(button->Handle(), name, sizeof name);
    EXPECT_STREQ(c.className, name);
    EXPECT_EQ(c.id, GetDlgCtrlID(button->Handle()));
    delete button;
  }
}

TEST_F(ChoiceControlsWindowTest, ChoicesAndClicksAreWhatTheFieldsReceive) {
  ASSERT_FALSE(form_->RecordChanged());
  ASSERT_EQ("S", FieldText("STATUS"));
  Choose(status_, "O");
  EXPECT_TRUE(form_->RecordChanged());
  EXPECT_TRUE(status_->IsModified());
  EXPECT_TRUE(status_->IsDirty());
  EXPECT_EQ(0, status_->StoreValue());
  EXPECT_EQ("O", FieldText("STATUS"));

  // "  n/a" clears a field that is not required.
  Choose(shipVia_, 0);
  EXPECT_EQ(0, shipVia_->StoreValue());
  EXPECT_EQ("", FieldText("SHIPVIA"));
  EXPECT_TRUE(form_->View()->FindField("SHIPVIA")->IsNull());
  // The code of the chosen description, not its text.
  Choose(shipVia_, "AIR (Second-day air)");
  EXPECT_EQ(0, shipVia_->StoreValue());
  EXPECT_EQ("AIR", FieldText("SHIPVIA"));

  // A click in the box turns N into Y and back.
  bool wasChecked = check_->IsChecked();
  SendMessageA(check_->Handle(), BM_CLICK, 0, 0);
  EXPECT_NE(wasChecked, check_->IsChecked());
  EXPECT_TRUE(check_->IsModified());
  EXPECT_EQ(0, check_->StoreValue());
  EXPECT_EQ(wasChecked ? "N" : "Y", FieldText("RUSH"));
  SendMessageA(check_->Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(0, check_->StoreValue());
  EXPECT_EQ(wasChecked ? "Y" : "N", FieldText("RUSH"));
}

TEST_F(ChoiceControlsWindowTest, UpdateStoresTheChosenCodeAndTheCheckedValue) {
  std::string order = FieldText("ORDERNO");
  bool checked = check_->IsChecked();
  Choose(status_, "B");
  Choose(shipVia_, "TRUCK (Truck freight)");
  SendMessageA(check_->Handle(), BM_CLICK, 0, 0);
  ASSERT_TRUE(form_->RecordChanged());
  SendMessageA(form_->Handle(), WM_COMMAND, CM_UPDATE_RECORD, 0);
  Pump();
  EXPECT_FALSE(form_->RecordChanged());

  // The record read back from the table holds what was chosen.
  int32_t position = -1;
  ASSERT_EQ(0, form_->View()->Get(btr::kOpGetNext, &position));
  ASSERT_EQ(0, form_->View()->Get(btr::kOpGetPrevious, &position));
  ASSERT_EQ(order, FieldText("ORDERNO"));
  EXPECT_EQ("B", FieldText("STATUS"));
  EXPECT_EQ("TRUCK", FieldText("SHIPVIA"));
  EXPECT_EQ(checked ? "N" : "Y", FieldText("RUSH"));
  form_->ShowRecordAt(position);
  EXPECT_EQ("B", WindowText(status_->Handle()));
  EXPECT_EQ(!checked, check_->IsChecked());
}

TEST_F(ChoiceControlsWindowTest, TheButtonRunsItsCommand) {
  // The record is reloaded from the view: the edits are undone.
  std::string status = FieldText("STATUS");
  bool checked = check_->IsChecked();
  Choose(status_, "C");
  SendMessageA(check_->Handle(), BM_CLICK, 0, 0);
  ASSERT_TRUE(form_->RecordChanged());
  ASSERT_NE(status, WindowText(status_->Handle()));

  SendMessageA(button_->Handle(), BM_CLICK, 0, 0);
  Pump();
  EXPECT_FALSE(form_->RecordChanged());
  EXPECT_EQ(status, WindowText(status_->Handle()));
  EXPECT_EQ(checked, check_->IsChecked());
  EXPECT_FALSE(status_->IsModified());
  EXPECT_FALSE(check_->IsModified());
}

TEST_F(ChoiceControlsWindowTest, MarkingTheCheckBoxModifiedTellsTheFormAsAClickWould) {
  bool checked = check_->IsChecked();
  ASSERT_FALSE(form_->RecordChanged());
  check_->SetModified(false);
  EXPECT_FALSE(form_->RecordChanged());
  EXPECT_FALSE(check_->IsModified());
  check_->SetModified(true);
  EXPECT_TRUE(form_->RecordChanged());
  EXPECT_TRUE(check_->IsModified());
  EXPECT_TRUE(check_->IsDirty());
  // The state itself is left as it was.
  EXPECT_EQ(checked, check_->IsChecked());
  // Loading the record again clears the mark.
  form_->DoRecordCommand(CM_CANCEL_RECORD, 0);
  EXPECT_FALSE(check_->IsModified());
}

// A form that answers for the check box as the order form does, but may
// refuse to let the current record be edited.
class LockingHost : public ControlHost {
 public:
  LockingHost(Form* form, int lock) : form_(form), lock_(lock) {}
  int LockCurrentRecord() override { return lock_; }
  int GetValidValues(const std::string& name, std::vector<ValidValue>& values) override {
    return form_->GetValidValues(name, values);
  }

 private:
  Form* form_;
  int lock_;
};

TEST_F(ChoiceControlsWindowTest, TheSpaceKeyTogglesOnlyARecordThatMayBeEdited) {
  ControlDesc desc = check_->GetDescriptor();
  desc.top = 100;
  struct Case {
    int lock;
    bool toggles;
  } cases[] = {{1, true}, {0, false}};
  for (const Case& c : cases) {
    LockingHost host(form_, c.lock);
    auto* box = new FormCheckBox(form_, 7000, desc, check_->GetStyle(), &host, form_->View());
    ASSERT_TRUE(box->Create());
    EXPECT_EQ("Y", box->Values().checked);
    bool before = box->IsChecked();
    SetFocus(box->Handle());
    SendMessageA(box->Handle(), WM_KEYDOWN, VK_SPACE, 0);
    SendMessageA(box->Handle(), WM_CHAR, ' ', 0);
    SendMessageA(box->Handle(), WM_KEYUP, VK_SPACE, 0xC0000001);
    Pump();
    EXPECT_EQ(c.toggles, before != box->IsChecked()) << c.lock;
    EXPECT_EQ(c.toggles, box->IsModified()) << c.lock;
    // Other characters never reach the box.
    SendMessageA(box->Handle(), WM_CHAR, 'x', 0);
    EXPECT_EQ(c.toggles, before != box->IsChecked()) << c.lock;
    delete box;
  }
}

TEST_F(ChoiceControlsWindowTest, TheDroppedDownListReachesAsFarAsTheStoredRectangle) {
  // The stored height covers the list, so a move never makes it shorter.
  const ControlDesc& desc = status_->GetDescriptor();
  PixelRect rect = status_->GetRect();
  RECT window;
  GetWindowRect(status_->Handle(), &window);
  EXPECT_GT(rect.Height(), window.bottom - window.top);
  EXPECT_NEAR(110, desc.bottom, 1);

  ShowWindow(Frame()->Handle(), SW_SHOW);
  RedrawWindow(Frame()->Handle(), nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Pump();
  SendMessageA(shipVia_->Handle(), CB_SHOWDROPDOWN, TRUE, 0);
  Pump();
  EXPECT_TRUE(SendMessageA(shipVia_->Handle(), CB_GETDROPPEDSTATE, 0, 0));
  GdiFlush();
  ScreenImage image;
  ASSERT_TRUE(image.Capture());
  image.WritePng(std::string(TAVRIN_SCREENSHOT_DIR) + "/order-form-combo.png");
  // A move closes the list.
  RECT place;
  GetWindowRect(shipVia_->Handle(), &place);
  MapWindowPoints(nullptr, form_->Handle(), reinterpret_cast<POINT*>(&place), 2);
  SetWindowPos(shipVia_->Handle(), nullptr, place.left + 1, place.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  EXPECT_FALSE(SendMessageA(shipVia_->Handle(), CB_GETDROPPEDSTATE, 0, 0));
}

}  // namespace

#endif
