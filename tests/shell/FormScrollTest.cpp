// Windows that scroll and keep their place on a copy of the sample
// database: the sample desktop's customer form, larger than its window,
// scrolls with its own scroll bars and brings the control that Tab moves to
// into view; a list saved after the user sorted it comes back in that
// order, and a form saved after the user moved it comes back there; windows
// and dialogs open where the user sees them whole.
#include <gtest/gtest.h>

#include <string>

#include "controls/toolstrip/ControlPad.h"
#include "db/views/DatabaseView.h"
#include "forms/datawindow/Form.h"
#include "forms/controls/FormControl.h"
#include "forms/datawindow/ScrollForm.h"
#include "platform/owl/Dialog.h"
#include "platform/owl/ComboBox.h"
#include "resources/ResourceIds.h"
#include "services/windows/TvMDIChild.h"
#include "shell/FMgrMain.h"
#include "tests/services/RealInput.h"
#include "tests/shell/OpenForms.h"
#include "tests/shell/SampleDesktop.h"

#ifdef TAVRIN_SAMPLE_DIR
namespace {

class FormScrollTest : public SampleDesktopTest {
 protected:
  // The open form or list of the stored design with the id, or null.
  template <typename Window>
  Window* Opened(const char* id) const {
    for (TvMDIChild* host : Hosts())
      if (auto* window = dynamic_cast<Window*>(host->Client()))
        if (window->Def().id == id) return window;
    return nullptr;
  }

  static bool HasFocus(HWND box) {
    HWND focus = GetFocus();
    return focus && (focus == box || IsChild(box, focus));
  }

  // Whether the window's rectangle lies inside the form's inner area.
  static bool Shows(Form& form, HWND box) {
    RECT inner, r;
    GetClientRect(form.Handle(), &inner);
    GetWindowRect(box, &r);
    MapWindowPoints(nullptr, form.Handle(), reinterpret_cast<POINT*>(&r), 2);
    return r.left >= 0 && r.top >= 0 && r.right <= inner.right && r.bottom <= inner.bottom;
  }

  static RECT NormalRect(HWND window) {
    WINDOWPLACEMENT placement = {sizeof placement};
    GetWindowPlacement(window, &placement);
    return placement.rcNormalPosition;
  }

  void Activate(DataWindow& window) {
    SendMessageA(Frame()->MdiClientHandle(), WM_MDIACTIVATE,
                 reinterpret_cast<WPARAM>(window.Host()->Handle()), 0);
    Pump();
  }

  void Save() {
    SendMessageA(Frame()->Handle(), WM_COMMAND, CM_SAVE, 0);
    Pump();
  }
};

// The scroller hid the bars while the range was 0 at creation and then only
// updated bars the window still had, so they never came back; and moving
// the focus never scrolled: Tab from City put the focus into the ZIP box
// beyond the window's edge.
TEST_F(FormScrollTest, TheSampleCustomerFormScrollsAndTabBringsTheHiddenFieldsIntoView) {
  StartSample(false);
  OpenAt("CUSTFORM", {0, 0, 470, 330});
  Form* form = Opened<Form>("CUSTFORM");
  ASSERT_NE(nullptr, form);
  HWND window = form->Handle();
  HWND zip = BoxFor(form, "ZIP");
  ASSERT_NE(nullptr, zip);
  ASSERT_FALSE(Shows(*form, zip)) << "the window is smaller than its form";

  const DWORD style = static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
  EXPECT_TRUE(style & WS_HSCROLL);
  EXPECT_TRUE(style & WS_VSCROLL);
  RECT inner;
  GetClientRect(window, &inner);
  for (int bar : {SB_HORZ, SB_VERT}) {
    SCROLLINFO info = {sizeof info, SIF_ALL};
    ASSERT_TRUE(GetScrollInfo(window, bar, &info)) << bar;
    EXPECT_GT(info.nPage, 0u) << bar;
    EXPECT_GT(info.nMax - info.nMin + 1, static_cast<int>(info.nPage)) << bar << ": more form than window";
  }
  Screenshot("customer-form-scroll-bars.png");

  // A user clicks the form to bring it to the front.
  ASSERT_TRUE(MakeForeground(Frame()->Handle()));
  Activate(*form);
  SetFocus(BoxFor(form, "CITY"));
  Pump();
  for (const char* next : {"STATE", "ZIP"}) {
    PressKey(VK_TAB);
    PumpInput();
    HWND box = BoxFor(form, next);
    ASSERT_TRUE(HasFocus(box)) << next;
    EXPECT_TRUE(Shows(*form, box)) << next << " is scrolled into view";
  }
  SCROLLINFO across = {sizeof across, SIF_POS};
  GetScrollInfo(window, SB_HORZ, &across);
  EXPECT_GT(across.nPos, 0) << "the bar shows where the form stands";
  Screenshot("customer-form-zip-in-view.png");

  // Shift+Tab back to a field near the form's start scrolls back to it.
  SetFocus(BoxFor(form, "ADDRESS"));
  Pump();
  PressKey(VK_TAB, {VK_SHIFT});
  PumpInput();
  EXPECT_TRUE(HasFocus(BoxFor(form, "CONTACT")));
  GetScrollInfo(window, SB_HORZ, &across);
  EXPECT_EQ(0, across.nPos);
}

// Saving took neither a list's current sort (it kept index 0) nor the
// window's place (a moved form kept its old one).
TEST_F(FormScrollTest, ASavedListComesBackSortedAsSavedAndAFormWhereItWasPlaced) {
  StartSample(false);
  const LONG units = GetDialogBaseUnits();
  const int x = LOWORD(units);
  const int y = HIWORD(units);
  // Whole dialog units, which the form's placement is stored in.
  const RECT formPlace = {8 * x, 4 * y, 8 * x + 60 * x, 4 * y + 20 * y};
  OpenAt("CUSTFORM", formPlace);
  const RECT listPlace = {200, 150, 720, 470};
  OpenAt("PRODLIST", listPlace);
  ScrollForm* list = Opened<ScrollForm>("PRODLIST");
  ASSERT_NE(nullptr, list);
  ASSERT_NE(nullptr, list->SortBox());
  ASSERT_EQ(0, list->View()->GetIndex());
  list->SortBox()->SetSelIndex(2);
  SendMessageA(list->Handle(), CPN_NOTIFY, kListPadId, MAKELPARAM(kSortBoxId, CBN_SELCHANGE));
  Pump();
  ASSERT_EQ(2, list->View()->GetIndex()) << "by description";
  Save();
  Activate(*Opened<Form>("CUSTFORM"));
  Save();
  EXPECT_TRUE(boxes_.empty()) << boxes_.front().text;
  ASSERT_TRUE(Frame()->CloseChildren());
  Pump();

  OpenStored("PRODLIST");
  OpenStored("CUSTFORM");
  list = Opened<ScrollForm>("PRODLIST");
  Form* form = Opened<Form>("CUSTFORM");
  ASSERT_NE(nullptr, list);
  ASSERT_NE(nullptr, form);
  EXPECT_EQ(2, list->View()->GetIndex());
  EXPECT_EQ(2, list->SortBox()->GetSelIndex());
  const RECT listBack = NormalRect(list->Host()->Handle());
  EXPECT_TRUE(EqualRect(&listBack, &listPlace))
      << listBack.left << "," << listBack.top << "," << listBack.right << "," << listBack.bottom;
  const RECT placed = NormalRect(form->Host()->Handle());
  EXPECT_TRUE(EqualRect(&placed, &formPlace))
      << placed.left << "," << placed.top << "," << placed.right << "," << placed.bottom;
}

// Stored forms that keep the same corner opened exactly over each other,
// and the New dialog (File > New) opened over the frame's menu bar.
TEST_F(FormScrollTest, FormsOfOneCornerOpenCascadedAndTheNewDialogOverTheFrame) {
  StartSample(false);
  OpenStored("CUSTFORM");
  OpenStored("ORDFORM");
  Form* customers = Opened<Form>("CUSTFORM");
  Form* orders = Opened<Form>("ORDFORM");
  ASSERT_NE(nullptr, customers);
  ASSERT_NE(nullptr, orders);
  RECT first, second;
  GetWindowRect(customers->Host()->Handle(), &first);
  GetWindowRect(orders->Host()->Handle(), &second);
  EXPECT_GT(second.left, first.left);
  EXPECT_GE(second.top, first.top + GetSystemMetrics(SM_CYCAPTION)) << "the first one's caption shows";
  Screenshot("sample-forms-cascaded.png");

  RECT frame, dialogRect = {};
  GetWindowRect(Frame()->Handle(), &frame);
  POINT inner = {0, 0};
  ClientToScreen(Frame()->Handle(), &inner);
  ASSERT_TRUE(MakeForeground(Frame()->Handle()));
  owl::Dialog::SetModalSeam([&](owl::Dialog& dialog) {
    GetWindowRect(dialog.Handle(), &dialogRect);
    SendMessageA(dialog.Handle(), WM_COMMAND, IDCANCEL, 0);
  });
  PressKey(VK_F2, {VK_SHIFT});
  PumpInput();
  owl::Dialog::SetModalSeam(nullptr);
  ASSERT_GT(dialogRect.right, dialogRect.left) << "Shift+F2 opened no dialog";
  EXPECT_GT(dialogRect.top, inner.y) << "below the menu bar";
  EXPECT_NEAR((frame.left + frame.right) / 2, (dialogRect.left + dialogRect.right) / 2, 1);
  EXPECT_NEAR((frame.top + frame.bottom) / 2, (dialogRect.top + dialogRect.bottom) / 2, 1);
}

}  // namespace
#endif
