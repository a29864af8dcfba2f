// The design undo history of the sample customer form, driven as a person
// drives it: a control moved, sized and aligned with the mouse and the
// design strip, the tab order set by clicks, the scroll region with the
// orders list deleted, the form scrolled, and then the frame's Edit Undo
// chosen once per step. What is checked is the undo item as the menu shows
// it, where every control window stands (in the form's unscrolled
// coordinates), its id and its place in the tab order, and that the orders
// list follows the customer again once the form runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "controls/toolstrip/ControlPad.h"
#include "db/Database.h"
#include "db/fields/Field.h"
#include "db/tables/BtrieveTable.h"
#include "platform/btrieve/BtrCall.h"
#include "designs/ControlDesc.h"
#include "formdesign/designmode/FormDesignMode.h"
#include "forms/controls/FormControl.h"
#include "forms/datawindow/Form.h"
#include "forms/datawindow/ScrollForm.h"
#include "resources/ResourceIds.h"
#include "samples/SampleDesigns.h"
#include "services/windows/TvMDIChild.h"
#include "shell/FMgrMain.h"
#include "shell/OpenDatabase.h"
#include "tests/services/RealInput.h"
#include "tests/services/UserInput.h"
#include "tests/shell/DatabaseFixture.h"
#include "tests/shell/OpenForms.h"
#include "tests/shell/ScreenShot.h"

#ifdef TAVRIN_SAMPLE_DIR
namespace {

// The undo item of the frame's Edit menu as the open menu shows it.
struct UndoItem {
  std::string text;
  bool grayed = true;
};

class FormUndoTest : public DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(CopySample());
    ASSERT_NO_FATAL_FAILURE(StartOnSampleShown(""));
  }

  static FormDesignMode* Designer(Form* form) { return dynamic_cast<FormDesignMode*>(form->Designer()); }

  // A window's rectangle in the form's client coordinates with the scroll
  // offset added: where it stands on the form, however far it scrolled.
  static RECT OnForm(Form* form, HWND window) {
    RECT r = {};
    GetWindowRect(window, &r);
    MapWindowPoints(nullptr, form->Handle(), reinterpret_cast<POINT*>(&r), 2);
    OffsetRect(&r, form->GetScrollX(), form->GetScrollY());
    return r;
  }
  static RECT Box(Form* form, const char* field) {
    RECT r = {};
    GetWindowRect(BoxFor(form, field), &r);
    MapWindowPoints(nullptr, form->Handle(), reinterpret_cast<POINT*>(&r), 2);
    return r;
  }
  static POINT Middle(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

  // Every control in tab order: its id, field or title, and where its
  // window stands on the form.
  static std::string Layout(Form* form) {
    std::string text;
    for (FormControl* control : form->Controls()) {
      const RECT r = OnForm(form, control->Handle());
      const ControlDesc& desc = control->GetDescriptor();
      text += std::to_string(control->ControlId()) + " " +
              (desc.fieldName.empty() ? desc.title : desc.fieldName) + " (" + std::to_string(r.left) + "," +
              std::to_string(r.top) + "," + std::to_string(r.right) + "," + std::to_string(r.bottom) + ")\n";
    }
    return text;
  }

  int EditMenuPosition() {
    HMENU bar = GetMenu(Frame()->Handle());
    char text[64];
    for (int i = 0; i < GetMenuItemCount(bar); ++i)
      if (GetMenuStringA(bar, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION) > 0 &&
          std::string(text) == "&Edit")
        return i;
    return -1;
  }
  // Opens the frame's Edit menu with a click, reads its undo item once the
  // menu shows (and keeps the screen as `screen` when given), and, when
  // `choose`, clicks the item; else the menu is closed with Escape.
  UndoItem EditUndo(bool choose, const char* screen = nullptr) {
    UndoItem item;
    const int position = EditMenuPosition();
    EXPECT_GE(position, 0);
    HWND frame = Frame()->Handle();
    RECT bar;
    if (position < 0 || !GetMenuItemRect(frame, GetMenu(frame), static_cast<UINT>(position), &bar))
      return item;
    int waits = 0;
    std::function<void()> look;
    look = [&] {
      HWND popup = FindWindowA("#32768", nullptr);
      if (!popup || !IsWindowVisible(popup)) {
        // The menu's loop has not begun yet: look again soon.
        if (++waits < 20) input_.During(look);
        return;
      }
      HMENU edit = GetSubMenu(GetMenu(frame), position);
      char text[64] = "";
      GetMenuStringA(edit, CM_DESIGN_UNDO, text, sizeof text, MF_BYCOMMAND);
      item.text = text;
      item.grayed = (GetMenuState(edit, CM_DESIGN_UNDO, MF_BYCOMMAND) & MF_GRAYED) != 0;
      if (screen) KeepScreen(screen);
      RECT undo;
      if (choose && !item.grayed && GetMenuItemRect(nullptr, edit, 0, &undo)) {
        ClickAt(POINT{(undo.left + undo.right) / 2, (undo.top + undo.bottom) / 2});
      } else {
        UserInput::Press(VK_ESCAPE);
        UserInput::Press(VK_ESCAPE);
      }
    };
    input_.During(look);
    ClickAt(POINT{(bar.left + bar.right) / 2, (bar.top + bar.bottom) / 2});
    input_.Settle();
    EXPECT_FALSE(IsWindowVisible(FindWindowA("#32768", nullptr))) << "the menu closed";
    return item;
  }
  // Edit Undo, which must name the step.
  void Undo(Form* form, const char* text, const char* screen = nullptr) {
    const UndoItem item = EditUndo(true, screen);
    EXPECT_EQ(text, item.text);
    EXPECT_FALSE(item.grayed) << text;
    EXPECT_TRUE(form->DesignMode());
  }

  void ClickStrip(Form* form, int command) {
    POINT at;
    ASSERT_TRUE(StripButtonPoint(form, command, &at)) << command;
    input_.Click(form->Toolbar()->Handle(), at);
  }
  // The design popup of the form, opened on empty form, and "Set Tab
  // Order" (the item above the last) chosen.
  void SetTabOrder(Form* form) {
    input_.During([] {
      UserInput::Press(VK_UP);
      UserInput::Press(VK_UP);
      UserInput::Press(VK_RETURN);
    });
    input_.RightClick(form->Handle(), EmptyFormPoint(form));
  }
  static FormControl* Region(Form* form) {
    for (FormControl* control : form->Controls())
      if (control->GetType() == kControlScrollRegion) return control;
    return nullptr;
  }
  // The order numbers the list shows (its first column), in its order.
  static std::vector<std::string> OrdersShown(ScrollForm& list) {
    std::vector<std::string> numbers;
    for (const std::string& row : RowTextsFromTop(list, 50)) {
      size_t start = row.find_first_not_of("\t ");
      if (start == std::string::npos) start = row.size();
      std::string number = row.substr(start, row.find('\t', start) - start);
      number.erase(number.find_last_not_of(' ') + 1);
      numbers.push_back(number);
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
  }
  // The numbers of the customer's orders, from the table itself.
  static std::vector<std::string> OrdersOf(const std::string& customer) {
    std::vector<std::string> numbers;
    BtrieveTable orders(openDatabase->GetDictionary(), "ORDERS");
    if (orders.Open(0) != 0) return numbers;
    int32_t position = -1;
    for (int status = orders.Get(btr::kOpGetFirst, &position); status == 0;
         status = orders.Get(btr::kOpGetNext, &position))
      if (orders.FindField("CUSTNO")->TextOf() == customer)
        numbers.push_back(orders.FindField("ORDERNO")->TextOf());
    orders.Close();
    std::sort(numbers.begin(), numbers.end());
    return numbers;
  }

  UserInput input_{[this] { Pump(); }};
};

TEST_F(FormUndoTest, EveryStepOnTheCustomerFormIsTakenBackInTurn) {
  Form* form = OpenStoredForm(Frame(), kSampleCustomerForm);
  ASSERT_NE(nullptr, form);
  Pump();
  ASSERT_TRUE(input_.Foreground(Frame()->Handle()));
  // Narrower than the form, so that it scrolls across; tall enough to show
  // the orders.
  ASSERT_NE(nullptr, form->Host());
  SetWindowPos(form->Host()->Handle(), nullptr, 0, 0, 520, 500, SWP_NOMOVE | SWP_NOZORDER);
  Pump();
  input_.Ctrl(VK_F12);
  ASSERT_TRUE(form->DesignMode());
  ASSERT_NE(nullptr, Designer(form));
  ASSERT_EQ(1u, form->EmbeddedLists().size());
  HWND oldRegion = Region(form)->Handle();
  const UndoItem empty = EditUndo(false);
  EXPECT_EQ("Undo ", empty.text);
  EXPECT_TRUE(empty.grayed);
  std::vector<std::string> before{Layout(form)};

  // Move: City dragged 20 across and 4 down.
  const RECT city = Box(form, "CITY");
  input_.Click(form->Handle(), Middle(city));
  input_.Drag(form->Handle(), Middle(city), POINT{Middle(city).x + 20, Middle(city).y + 4});
  ASSERT_EQ(city.left + 20, Box(form, "CITY").left);
  before.push_back(Layout(form));

  // Size: its right handle 30 on.
  const RECT outer = ControlFor(form, "CITY")->GetTitleRect();
  const int middle = (outer.top + outer.bottom) / 2;
  input_.Drag(form->Handle(), POINT{outer.right + 1, middle}, POINT{outer.right + 31, middle});
  ASSERT_EQ(city.right - city.left + 30, Box(form, "CITY").right - Box(form, "CITY").left);
  before.push_back(Layout(form));

  // Align: Customer, Company and Contact to their right sides.
  input_.Click(form->Handle(), Middle(Box(form, "CUSTNO")));
  input_.ShiftClick(form->Handle(), Middle(Box(form, "NAME")));
  input_.ShiftClick(form->Handle(), Middle(Box(form, "CONTACT")));
  ASSERT_EQ(3u, Designer(form)->Selection().Count());
  ClickStrip(form, CM_ALIGN_RIGHTS);
  ASSERT_EQ(Box(form, "NAME").right, Box(form, "CUSTNO").right);
  before.push_back(Layout(form));

  // Tab order: Since and Notes picked first, then the mode left; it keeps
  // a step for the order on entering and one for the order on leaving.
  SetTabOrder(form);
  ASSERT_TRUE(Designer(form)->TabOrderMode());
  input_.Click(form->Handle(), Middle(Box(form, "SINCE")));
  input_.Click(form->Handle(), Middle(Box(form, "NOTES")));
  SetTabOrder(form);
  ASSERT_FALSE(Designer(form)->TabOrderMode());
  ASSERT_EQ("SINCE", form->Controls()[0]->GetDescriptor().fieldName);
  before.push_back(Layout(form));

  // Delete: the scroll region with the orders list, picked by its title.
  FormControl* region = Region(form);
  ASSERT_NE(nullptr, region);
  const int regionId = region->ControlId();
  const RECT regionOuter = region->GetTitleRect();
  RECT regionBox = {};
  GetWindowRect(region->Handle(), &regionBox);
  MapWindowPoints(nullptr, form->Handle(), reinterpret_cast<POINT*>(&regionBox), 2);
  input_.Click(form->Handle(),
               POINT{(regionOuter.left + regionOuter.right) / 2, (regionOuter.top + regionBox.top) / 2});
  ASSERT_EQ(1u, Designer(form)->Selection().Count());
  input_.Key(VK_DELETE);
  ASSERT_FALSE(IsWindow(oldRegion));
  ASSERT_EQ(nullptr, Region(form));
  ASSERT_TRUE(form->EmbeddedLists().empty());

  // Scroll: three clicks on the right arrow of the form's own scroll bar.
  RECT inner;
  GetClientRect(form->Handle(), &inner);
  POINT arrow = {inner.right - GetSystemMetrics(SM_CXHSCROLL) / 2,
                 inner.bottom + GetSystemMetrics(SM_CYHSCROLL) / 2};
  ClientToScreen(form->Handle(), &arrow);
  for (int i = 0; i < 3; ++i) {
    ClickAt(arrow);
    input_.Settle();
  }
  SCROLLINFO across = {sizeof across, SIF_POS};
  ASSERT_TRUE(GetScrollInfo(form->Handle(), SB_HORZ, &across));
  ASSERT_GT(across.nPos, 0) << "the form scrolled across";
  ASSERT_GT(form->GetScrollX(), 0);
  const int scrolled = form->GetScrollX();

  // Undo, step by step, each named by the menu.
  Undo(form, "Undo Delete Control", "form-undo-menu.png");
  EXPECT_EQ(before[4], Layout(form));
  ASSERT_NE(nullptr, Region(form));
  EXPECT_EQ(regionId, Region(form)->ControlId());
  ASSERT_EQ(1u, form->EmbeddedLists().size());
  EXPECT_EQ(Region(form), form->EmbeddedLists()[0]->Parent());
  EXPECT_NE(nullptr, form->EmbeddedLists()[0]->Handle());
  EXPECT_EQ(0, form->FindEmbeddedList(Region(form)));
  EXPECT_EQ(scrolled, form->GetScrollX()) << "the form stays scrolled";
  input_.Settle();
  KeepScreen("form-undo-delete.png");

  Undo(form, "Undo Tab Order");
  EXPECT_EQ(before[4], Layout(form)) << "the order as the mode was left";
  Undo(form, "Undo Tab Order");
  EXPECT_EQ(before[3], Layout(form));
  Undo(form, "Undo Align");
  EXPECT_EQ(before[2], Layout(form));
  Undo(form, "Undo Size");
  EXPECT_EQ(before[1], Layout(form));
  Undo(form, "Undo Move");
  EXPECT_EQ(before[0], Layout(form));
  const UndoItem none = EditUndo(false, "form-undo-menu-empty.png");
  EXPECT_EQ("Undo ", none.text);
  EXPECT_TRUE(none.grayed);

  // Run mode: the orders list that came back follows the customer.
  input_.Ctrl(VK_F12);
  ASSERT_FALSE(form->DesignMode());
  ASSERT_EQ(1u, form->EmbeddedLists().size());
  ScrollForm* list = form->EmbeddedLists()[0];
  EXPECT_EQ(form, list->LinkParent());
  EXPECT_GE(list->GetLinkHandle(), 0);
  for (int step = 0; step < 3; ++step) {
    const std::string customer = WindowText(BoxFor(form, "CUSTNO"));
    const std::vector<std::string> shown = OrdersShown(*list);
    if (step == 0) {
      EXPECT_FALSE(shown.empty()) << "the first customer has orders";
    }
    EXPECT_EQ(OrdersOf(customer), shown) << "customer " << customer;
    input_.Ctrl('N');
  }
  KeepScreen("form-undo-run-mode.png");
}

}  // namespace
#endif
