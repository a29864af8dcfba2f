// Field lists and check field lists in a dialog: texts by display mode,
// lookups by name, fields dragged between lists with their definitions,
// marks and their gadgets.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "controls/fieldlists/CheckFieldListBox.h"
#include "controls/fieldlists/FieldListBox.h"
#include "controls/fieldlists/FieldListLayout.h"
#include "controls/fieldlists/FieldText.h"
#include "controls/fieldlists/TableTreeItem.h"
#include "db/views/ViewField.h"
#include "platform/owl/Dialog.h"
#include "tests/controls/CtlWinSupport.h"
#include "tests/controls/CtlWinTests.h"

namespace {

// Every definition is a character field of the same table; only the flags vary, for the tests that
// need a required field.
FieldDef Def(const char* id, const char* description, int flags = 0) {
  FieldDef def;
  def.SetTableId("PEOPLE");
  def.SetId(id);
  def.SetDescription(description);
  def.SetType(kFieldCharacter);
  def.SetFlags(flags);
  return def;
}

// List A shows names and descriptions (mode 2), list B descriptions and
// names (mode 3); A is set up first, so B's mode is the last one set.
class FieldListsDialog : public owl::Dialog {
 public:
  // `a` is declared as the base type and may hold either kind of list; `b` is a plain field list
  // in both cases. The caller's stops are set here, before Open creates the dialog.
  FieldListsDialog(owl::Window* parent, bool checks, std::vector<int> callerStops)
      : owl::Dialog(parent, IDD_TEST_LISTS) {
    if (checks)
      a = new CheckFieldListBox(this, IDC_TEST_LIST_A, kDragOut | kDragReorder, kFieldShowNameDescription);
    else
      a = new FieldListBox(this, IDC_TEST_LIST_A, kDragOut | kDragReorder, kFieldShowNameDescription);
    b = new FieldListBox(this, IDC_TEST_LIST_B, kDragOut, kFieldShowDescriptionName);
    if (!callerStops.empty()) a->SetTabStops(static_cast<int>(callerStops.size()), callerStops.data());
  }
  // Keeps the code and extra value of each drag list notification, in order of arrival, and
  // answers 0 without passing it on. Other messages go to the base class.
  void DefWndProc(owl::Message& msg) override {
    if (msg.message == kDragListNotify) {
      auto* notice = reinterpret_cast<DragListNotify*>(msg.lParam);
      codes.push_back(notice->code);
      extras.push_back(notice->extra);
      msg.result = 0;
      return;
    }
    owl::Dialog::DefWndProc(msg);
  }
  FieldListBox* a;
  FieldListBox* b;
  std::vector<int> codes;
  std::vector<uint32_t> extras;
};

class FieldListBoxTest : public testing::Test {
 protected:
  // dialog_ is set before the assertion, so TearDown still deletes it when Create fails. The list
  // pointers are taken only after Create has succeeded.
  void Open(bool checks = false, std::vector<int> callerStops = {}) {
    dialog_ = new FieldListsDialog(&Recorder(), checks, callerStops);
    ASSERT_TRUE(dialog_->Create());
    a_ = dialog_->a;
    b_ = dialog_->b;
  }
  void TearDown() override { delete dialog_; }
  // Gives the middle of an entry of `of` in the client coordinates of `in`. A drop on another list
  // needs this, because Drag sends its mouse messages to the source list and they must carry that
  // list's coordinates.
  static POINT EntryPoint(DragListBox* of, int index, DragListBox* in) {
    RECT r;
    of->Send(LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    MapWindowPoints(of->Handle(), in->Handle(), &p, 1);
    return p;
  }
  // Plays a whole drag as three messages sent directly to the source list, the release included,
  // even when `to` lies over another list. `to` must therefore be in the coordinates of `from`.
  static void Drag(DragListBox* from, int index, POINT to) {
    POINT start = EntryPoint(from, index, from);
    from->Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(start.x, start.y));
    from->Send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
    from->Send(WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
  }

  FieldListsDialog* dialog_ = nullptr;
  FieldListBox* a_ = nullptr;
  FieldListBox* b_ = nullptr;
};

TEST_F(FieldListBoxTest, EachListComposesItsEntriesInItsOwnMode) {
  Open();
  // Regression: entries took the mode of the list set up last (B's), so A
  // showed descriptions first and answered them as names.
  a_->AddFieldDef("NAME", Def("NAME", "Name of the person"));
  // The same field goes into both lists: the texts differ in order, yet names and descriptions
  // read back alike.
  b_->AddFieldDef("NAME", Def("NAME", "Name of the person"));
  EXPECT_STREQ(a_->GetItemText(0).CStr(), "NAME\tName of the person");
  EXPECT_STREQ(b_->GetItemText(0).CStr(), "Name of the person\tNAME");
  EXPECT_STREQ(a_->GetFieldName(0).CStr(), "NAME");
  EXPECT_STREQ(b_->GetFieldName(0).CStr(), "NAME");
  EXPECT_STREQ(a_->GetFieldDescription(0).CStr(), "Name of the person");
  EXPECT_STREQ(b_->GetFieldDescription(0).CStr(), "Name of the person");
  EXPECT_STREQ(a_->GetFieldItem(0)->Def()->Id().c_str(), "NAME");
}

TEST_F(FieldListBoxTest, FieldsAreFoundAndSelectedByName) {
  Open();
  a_->AddFieldDef("NAME", Def("NAME", "Name"));
  a_->AddFieldDef("CITY", Def("CITY", "City"));
  // Added by name and description only, so its item has no definition, as checked below.
  a_->AddField("REGION", "Sales region");
  EXPECT_EQ(a_->AddFieldDef("CITY", Def("CITY", "City")), -1) << "no duplicates";
  // The refused duplicate took no place: CITY stays at 1 and REGION at 2.
  EXPECT_EQ(a_->FindField("CITY"), 1);
  EXPECT_EQ(a_->FindField("REGION"), 2);
  EXPECT_EQ(a_->GetFieldItem(2)->Def(), nullptr);
  EXPECT_EQ(a_->SelectField("CITY"), 1);
  EXPECT_EQ(a_->GetSelIndex(), 1);
  EXPECT_STREQ(a_->GetSelFieldName().CStr(), "CITY");
  EXPECT_STREQ(a_->GetSelFieldDescription().CStr(), "City");
  EXPECT_EQ(a_->SelectField(""), -1);
  EXPECT_EQ(a_->SelectField("ZIP"), -1);
  EXPECT_EQ(a_->InsertFieldDef("AGE", Def("AGE", "Age"), 0), 0);
  EXPECT_STREQ(a_->GetFieldName(0).CStr(), "AGE");
  // An index past the four entries gives an empty name.
  EXPECT_STREQ(a_->GetFieldName(9).CStr(), "");
  a_->SetDisplayMode(kFieldShowDescription, true);
  EXPECT_EQ(a_->SelectField("CITY"), -1) << "names are not shown in mode 1";
}

TEST_F(FieldListBoxTest, TabStopsFollowTheModeUnlessTheCallerSetThem) {
  Open();
  int w = a_->MaxCharWidth();
  // Mode 2 puts its stops at 10, 12, 14 and 16 character widths; mode 3 uses only the first two of
  // them.
  EXPECT_EQ(a_->TabStops(), (std::vector<int>{10 * w, 12 * w, 14 * w, 16 * w, 0}));
  EXPECT_EQ(b_->TabStops(), (std::vector<int>{10 * w, 12 * w, 0, 0, 0}));
  b_->SetDisplayMode(kFieldShowName, false);
  // A mode with one column gets a single stop at the full width of the list.
  EXPECT_EQ(b_->TabStops(), (std::vector<int>{b_->ListWidth(), 0, 0, 0, 0}));
  EXPECT_NE(b_->Options() & kDragAppendSorted, 0);
  // Open overwrites dialog_, so the first dialog is deleted here, and the pointer is cleared so
  // that TearDown can never delete it twice.
  delete dialog_;
  dialog_ = nullptr;
  Open(false, {33});
  // Goes through all four modes, since each would otherwise set stops of its own.
  for (int mode = 0; mode < 4; ++mode) {
    a_->SetDisplayMode(mode, true);
    EXPECT_EQ(a_->TabStops(), std::vector<int>{33}) << mode;
  }
}

TEST_F(FieldListBoxTest, AFieldDraggedIntoAnotherListTakesItsDefinition) {
  Open();
  a_->SetDragTarget(b_);
  a_->AddFieldDef("NAME", Def("NAME", "Name"));
  // Only CITY is required, so finding that flag in B shows that the definition came along and not
  // just the text.
  a_->AddFieldDef("CITY", Def("CITY", "City", kFieldRequired));
  a_->AddField("TOTAL", "Computed total");
  // The target is an entry position of B given in A's coordinates, because A receives the mouse
  // messages.
  Drag(a_, 1, EntryPoint(b_, 0, a_));
  ASSERT_EQ(b_->GetCount(), 1);
  EXPECT_STREQ(b_->GetItemText(0).CStr(), "City\tCITY") << "composed in B's mode";
  ASSERT_NE(b_->GetFieldItem(0)->Def(), nullptr);
  EXPECT_STREQ(b_->GetFieldItem(0)->Def()->Id().c_str(), "CITY");
  EXPECT_EQ(b_->GetFieldItem(0)->Def()->Flags(), kFieldRequired);
  // The drag copies: A keeps its three entries.
  EXPECT_EQ(a_->GetCount(), 3);
  // Plain text carries no definition: nothing is dropped.
  Drag(a_, 2, EntryPoint(b_, 0, a_));
  EXPECT_EQ(b_->GetCount(), 1);
  // A field already there is refused.
  Drag(a_, 1, EntryPoint(b_, 0, a_));
  EXPECT_EQ(b_->GetCount(), 1);
}

TEST_F(FieldListBoxTest, CheckItemsKeepMarksInStepWithTheirGadgets) {
  Open(true);
  // Only column 0 is clickable. The checks below read the checked mark from column 0, the sort
  // mark from column 1 and the required flag from column 3.
  for (int column = 0; column < 4; ++column)
    a_->SetColumnGadget(IDB_TEST_CHECKS, column == 0 ? kGadgetClickable : 0, column == 0 ? 0 : 12, column,
                        12);
  a_->AddFieldDef("NAME", Def("NAME", "Name", kFieldRequired));
  a_->AddFieldDef("CITY", Def("CITY", "City"));
  // Valid only because Open(true) made list A a CheckFieldListBox.
  auto* list = static_cast<CheckFieldListBox*>(a_);
  CheckFieldListItem* name = list->GetCheckItem(0);
  CheckFieldListItem* city = list->GetCheckItem(1);
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->GetGadgetState(3), 1) << "a required field";
  EXPECT_EQ(city->GetGadgetState(3), 0);
  // SetMarks tells whether a mark changed: the sort mark is new here, but already set in the next
  // call, which returns false.
  EXPECT_TRUE(city->SetMarks(kMarkSort | kMarkChecked, true));
  EXPECT_FALSE(city->SetMarks(kMarkSort, true));
  // Masked to the lowest bit because column 0 was also given the clickable flag.
  EXPECT_EQ(city->GetGadgetState(0) & 1, 1);
  EXPECT_EQ(city->GetGadgetState(1), 1);
  EXPECT_EQ(city->GetGadgetState(2), 0);
  EXPECT_TRUE(city->SetMarks(kMarkChecked, false));
  EXPECT_EQ(city->GetGadgetState(0) & 1, 0);

  // A click on column 0 checks the entry and reports the gadget.
  RECT r;
  a_->Send(LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r));
  // The gadgets must be laid out in the entry's rectangle before the box is read for the click
  // position.
  name->LayoutGadgets(r, nullptr);
  const RECT& box = name->Gadgets()->At(0).Rect();
  POINT on{box.left + 4, (box.top + box.bottom) / 2};
  // Cleared so that the comparisons below see only what the click reports.
  dialog_->codes.clear();
  dialog_->extras.clear();
  a_->Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(on.x, on.y));
  a_->Send(WM_LBUTTONUP, 0, MAKELPARAM(on.x, on.y));
  // HasMark returns the mark's bit, not a bool.
  EXPECT_EQ(name->HasMark(kMarkChecked), kMarkChecked);
  EXPECT_EQ(dialog_->codes, std::vector<int>{kDragListGadget});
  // Low word 0 and high word 1, so the value is 0x10000.
  EXPECT_EQ(dialog_->extras, std::vector<uint32_t>{MAKELONG(0, 1)});

  // A checked entry is drawn on light grey.
  InvalidateRect(a_->Handle(), nullptr, TRUE);
  // Paints at once, so the pixels read below are already up to date.
  UpdateWindow(a_->Handle());
  RECT text;
  name->GetTextRect(r, text);
  HDC dc = GetDC(a_->Handle());
  EXPECT_EQ(GetPixel(dc, text.left + 2, (text.top + text.bottom) / 2), RGB(192, 192, 192));
  RECT other;
  // The second entry's rectangle is the first one moved down by its own height: 0 to 16 would give
  // 16 to 32. CITY lost its checked mark above, so it has the window colour.
  city->GetTextRect(RECT{r.left, r.bottom, r.right, r.bottom + r.bottom - r.top}, other);
  EXPECT_EQ(GetPixel(dc, other.left + 2, (other.top + other.bottom) / 2), GetSysColor(COLOR_WINDOW));
  ReleaseDC(a_->Handle(), dc);
}

TEST_F(FieldListBoxTest, ViewFieldItemsAreMarkedByTheirKind) {
  Open(true);
  for (int column = 0; column < 4; ++column) a_->SetColumnGadget(IDB_TEST_CHECKS, 0, 12, column, 12);
  auto* list = static_cast<CheckFieldListBox*>(a_);
  struct Case {
    int kind;
    uint16_t mark;
  } cases[] = {{kViewFieldDatabase, kMarkDatabaseField},
               {kViewFieldCounter, kMarkCounterField},
               {kViewFieldComputed, kMarkComputedField}};
  for (const Case& c : cases) {
    // The definition is required in every case, so column 3 must show it whatever the kind.
    ViewField field("TOTAL", Def("TOTAL", "Total", kFieldRequired), c.kind);
    CheckFieldListItem* item = list->CreateViewFieldItem(field);
    // Compared whole: the kind's mark is the only one set, and the required flag is not among the
    // marks.
    EXPECT_EQ(item->Marks(), c.mark) << c.kind;
    EXPECT_EQ(item->GetGadgetState(3), 1) << "required";
    EXPECT_STREQ(item->GetName(kFieldShowNameDescription).CStr(), "TOTAL");
    ASSERT_EQ(list->AddItem(item), 0);
    // Empties the list again, so that the next item is also added at index 0.
    list->DeleteString(0);
  }
}

TEST(TableTreeItem, KeepsItsLevelLinkNameAndLink) {
  LinkDef* link = new LinkDef;
  link->SetId("CUST");
  // The level is passed on its own, beside a text that carries its own leading spaces.
  TableTreeItem item(nullptr, "  Customers", 1, "CUST", link);
  EXPECT_EQ(item.Level(), 1);
  EXPECT_STREQ(item.LinkName().CStr(), "CUST");
  EXPECT_STREQ(item.Link()->Id().c_str(), "CUST");
  TableTreeItem root(nullptr, "Orders", 0, "", nullptr);
  // An item made without a link answers null, so callers must test before using it.
  EXPECT_EQ(root.Link(), nullptr);
}

}  // namespace
