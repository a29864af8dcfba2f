// The tool strip of a form on the desktop, on the sample database: the
// buttons it holds, clicks on them driving the record cycle, the states
// that follow the record and the focused control, the form's own push
// button, and the Delete button a design that denies deleting goes
// without.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "controls/toolstrip/ControlPad.h"
#include "db/tables/BtrieveTable.h"
#include "db/Database.h"
#include "designs/ControlDesc.h"
#include "forms/datawindow/Form.h"
#include "forms/controls/FormControl.h"
#include "designs/FormDef.h"
#include "designs/FormDesign.h"
#include "designs/FormsRecord.h"
#include "resources/ResourceIds.h"
#include "samples/SampleData.h"
#include "shell/FMgrMain.h"
#include "shell/OpenDatabase.h"
#include "tests/designs/DesignFixture.h"
#include "tests/services/ScreenImage.h"
#include "tests/shell/DatabaseFixture.h"
#include "tests/shell/OpenForms.h"
#include "tests/shell/SampleForms.h"

#ifdef TAVRIN_SAMPLE_DIR
namespace {

constexpr int kFirstCustomer = 1001;

// The customers again, in a design that may add but not delete.
std::unique_ptr<FormDesign> NoDeleteForm() {
  auto form = CustomerEntryForm("CUSTKEEP", "Kept Customers");
  form->def.permissions = kDenyDeleting;
  return form;
}

// The strip as text: command ids, "_" for a gap of 5 pixels, "__" for 10.
std::string Layout(const ControlPad& pad) {
  std::ostringstream out;
  const PadModel& model = pad.Model();
  for (int i = 0; i < model.Count(); ++i) {
    const PadItem& item = model.Item(i);
    if (i > 0) out << ' ';
    if (item.IsGap())
      out << (item.value == 10 ? "__" : item.value == 5 ? "_" : "gap");
    else
      out << item.id;
  }
  return out.str();
}

class FormToolStripWindowTest : public DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(CopySample());
    ASSERT_NO_FATAL_FAILURE(StoreInSample(HostPathOf("SAMPLE"), *NoDeleteForm()));
    ASSERT_NO_FATAL_FAILURE(StartOnSampleShown(""));
  }
  Form* Open(const char* id) {
    Form* form = OpenStoredForm(Frame(), id);
    Pump();
    return form;
  }
  // A press and release over the button, as the mouse gives them.
  void Click(ControlPad& pad, int id) {
    const int index = pad.FindItem(id);
    ASSERT_GE(index, 0) << id;
    const Rect& r = pad.Model().Item(index).rect;
    const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2 + pad.OffsetY());
    SendMessageA(pad.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(pad.Handle(), WM_LBUTTONUP, 0, at);
    Pump();
  }
  static bool Enabled(const ControlPad& pad, int id) {
    const int index = pad.FindItem(id);
    EXPECT_GE(index, 0) << id;
    return index >= 0 && !pad.Model().Item(index).IsDisabled();
  }
  void Screenshot(const char* name) {
    RedrawWindow(nullptr, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Pump();
    GdiFlush();
#ifdef TAVRIN_SCREENSHOT_DIR
    ScreenImage image;
    if (image.Capture()) image.WritePng(std::string(TAVRIN_SCREENSHOT_DIR) + "/" + name);
#else
    (void)name;
#endif
  }
};

TEST_F(FormToolStripWindowTest, TheCustomerFormsStripPagesEditsAndCancels) {
  Form* form = Open("CUSTFORM");
  ASSERT_NE(nullptr, form);
  ControlPad* pad = form->Toolbar();
  ASSERT_NE(nullptr, pad);
  ASSERT_TRUE(pad->Handle());
  EXPECT_EQ("304 303 302 305 306 _ 301 318 _ 309 _ 307 310 __ 319 _ 321", Layout(*pad));
  EXPECT_FALSE(Enabled(*pad, CM_UPDATE_RECORD));
  EXPECT_FALSE(Enabled(*pad, CM_CANCEL_RECORD));
  EXPECT_TRUE(Enabled(*pad, CM_DELETE_RECORD));
  Screenshot("customer-form-strip.png");

  ASSERT_EQ(std::to_string(kFirstCustomer), WindowText(BoxFor(form, "CUSTNO")));
  Click(*pad, CM_NEXT_RECORD);
  EXPECT_EQ(std::to_string(kFirstCustomer + 1), WindowText(BoxFor(form, "CUSTNO")));
  EXPECT_EQ(StoredCustomerName(openDatabase, kFirstCustomer + 1), WindowText(BoxFor(form, "NAME")));
  Click(*pad, CM_FIRST_RECORD);
  EXPECT_EQ(std::to_string(kFirstCustomer), WindowText(BoxFor(form, "CUSTNO")));

  const std::string stored = StoredCustomerName(openDatabase, kFirstCustomer);
  TypeInto(BoxFor(form, "NAME"), "Typed Over");
  EXPECT_TRUE(Enabled(*pad, CM_UPDATE_RECORD));
  EXPECT_TRUE(Enabled(*pad, CM_CANCEL_RECORD));
  Click(*pad, CM_CANCEL_RECORD);
  EXPECT_FALSE(Enabled(*pad, CM_UPDATE_RECORD));
  EXPECT_FALSE(Enabled(*pad, CM_CANCEL_RECORD));
  EXPECT_EQ(stored, WindowText(BoxFor(form, "NAME")));
  EXPECT_EQ(stored, StoredCustomerName(openDatabase, kFirstCustomer));

  // A new record is typed in: Delete and Search cannot run on it.
  Click(*pad, CM_NEW_RECORD);
  ASSERT_TRUE(form->IsNewRecord());
  TypeInto(BoxFor(form, "CUSTNO"), "9002");
  EXPECT_TRUE(Enabled(*pad, CM_UPDATE_RECORD));
  EXPECT_FALSE(Enabled(*pad, CM_DELETE_RECORD));
  EXPECT_FALSE(Enabled(*pad, CM_SEARCH_RECORD));
  Click(*pad, CM_CANCEL_RECORD);
  EXPECT_FALSE(form->IsNewRecord());
  EXPECT_TRUE(Enabled(*pad, CM_DELETE_RECORD));
  EXPECT_TRUE(Enabled(*pad, CM_SEARCH_RECORD));
  EXPECT_EQ("(none)", StoredCustomerName(openDatabase, 9002));
}

TEST_F(FormToolStripWindowTest, DesignModeKeepsTheMovesAndRunModeBringsTheRecordButtonsBack) {
  Form* form = Open("CUSTFORM");
  ASSERT_NE(nullptr, form);
  ControlPad* pad = form->Toolbar();
  ASSERT_NE(nullptr, pad);
  const std::string run = Layout(*pad);
  SendMessageA(form->Handle(), WM_COMMAND, CM_DESIGN_MODE, 0);
  Pump();
  ASSERT_TRUE(form->DesignMode());
  // The moves, Search and Lookup, then the designer's alignment buttons.
  EXPECT_EQ("304 303 302 305 _ 301 318 _ _ 370 372 371 373 381 380 _ 383 382 _ 379 378 _ 374 375 376 377",
            Layout(*pad));
  SendMessageA(form->Handle(), WM_COMMAND, CM_DESIGN_MODE, 0);
  Pump();
  ASSERT_FALSE(form->DesignMode());
  EXPECT_EQ(run, Layout(*pad));
}

TEST_F(FormToolStripWindowTest, TheLookupButtonFollowsTheFocusedControl) {
  Form* form = Open("CUSTFORM");
  ASSERT_NE(nullptr, form);
  ControlPad* pad = form->Toolbar();
  ASSERT_NE(nullptr, pad);
  // A date in an edit box has its calendar; a plain name has nothing.
  const struct {
    const char* field;
    bool offered;
  } steps[] = {{"SINCE", true}, {"NAME", false}, {"SINCE", true}};
  for (const auto& step : steps) {
    SetFocus(BoxFor(form, step.field));
    Pump();
    EXPECT_EQ(step.offered, Enabled(*pad, CM_LOOKUP)) << step.field;
  }
  // Back from design mode the button still follows the control that kept
  // the focus.
  SendMessageA(form->Handle(), WM_COMMAND, CM_DESIGN_MODE, 0);
  Pump();
  SendMessageA(form->Handle(), WM_COMMAND, CM_DESIGN_MODE, 0);
  Pump();
  ASSERT_FALSE(form->DesignMode());
  EXPECT_TRUE(Enabled(*pad, CM_LOOKUP));
}

TEST_F(FormToolStripWindowTest, TheOrderFormsCancelButtonIsEnabledOnlyWhileARecordIsChanged) {
  Form* form = Open("ORDFORM");
  ASSERT_NE(nullptr, form);
  HWND cancel = nullptr;
  for (FormControl* control : form->Controls())
    if (control->GetType() == kControlButton) cancel = control->Handle();
  ASSERT_NE(nullptr, cancel);
  ASSERT_EQ(CM_CANCEL_RECORD, GetDlgCtrlID(cancel));
  EXPECT_FALSE(IsWindowEnabled(cancel));
  const std::string stored = WindowText(BoxFor(form, "PONUMBER"));
  TypeInto(BoxFor(form, "PONUMBER"), "PO-CHANGED");
  EXPECT_TRUE(IsWindowEnabled(cancel));
  SendMessageA(cancel, BM_CLICK, 0, 0);
  Pump();
  EXPECT_FALSE(form->RecordChanged());
  EXPECT_EQ(stored, WindowText(BoxFor(form, "PONUMBER")));
  EXPECT_FALSE(IsWindowEnabled(cancel));
}

TEST_F(FormToolStripWindowTest, AFormThatMayNotDeleteHasNoDeleteButton) {
  Form* form = Open("CUSTKEEP");
  ASSERT_NE(nullptr, form);
  ControlPad* pad = form->Toolbar();
  ASSERT_NE(nullptr, pad);
  EXPECT_EQ(-1, pad->FindItem(CM_DELETE_RECORD));
  EXPECT_EQ("304 303 302 305 306 _ 318 _ _ 307 310 __ 319 _ 321", Layout(*pad));
  // Its other buttons still work.
  Click(*pad, CM_LAST_RECORD);
  EXPECT_EQ(std::to_string(1000 + kSampleCustomers), WindowText(BoxFor(form, "CUSTNO")));
}

}  // namespace
#endif
