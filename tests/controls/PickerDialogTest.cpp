// The picker dialog run modally over the shop database: a script driven
// through the modal seam presses its buttons, double-clicks, drags entries
// and the divider as a user would, and the comma lists read back after OK
// or Cancel are compared with what the actions should have made.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/fieldlists/PickerDialog.h"
#include "db/Database.h"
#include "platform/owl/Dialog.h"
#include "tests/controls/CtlWinSupport.h"
#include "tests/controls/CtlWinTests.h"
#include "tests/db/ShopDatabase.h"
#include "tests/base/TempDir.h"

namespace {

// The names are copied out in list order, so they can still be compared after the dialog and its
// lists have closed.
std::vector<std::string> Names(FieldListBox* list) {
  std::vector<std::string> names;
  for (int i = 0; i < list->GetCount(); ++i) names.push_back(list->GetFieldName(i).CStr());
  return names;
}

// SendMessageA returns only after the dialog has handled the command, so the lists can be read on
// the next line. Unlike a real click it does not move the focus to the button; a test that depends
// on the focus has to set it itself.
void Click(PickerDialog& dialog, int id) {
  SendMessageA(dialog.Handle(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog.Handle(), id)));
}

bool Enabled(PickerDialog& dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog.Handle(), id)) != 0; }

void DoubleClick(FieldListBox* list, int index) {
  // Only the double-click message is sent, without the button press that would normally select the
  // row, so the row is selected here first.
  list->SetSelIndex(index);
  RECT r;
  // The rectangle is in the list's client coordinates, as the mouse message expects, and the point
  // is taken at half the row's height.
  list->Send(LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
  list->Send(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(r.left + 20, (r.top + r.bottom) / 2));
}

RECT RectIn(HWND window, HWND parent) {
  RECT r;
  GetWindowRect(window, &r);
  // The null window stands for the screen, where GetWindowRect measures. Passing 2 points converts
  // both corners of the RECT in one call.
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// A dialog that lists only fields whose id is not NAME in its selected list.
class NoNamePicker : public PickerDialog {
 public:
  using PickerDialog::PickerDialog;
  // Only the hook for the selected list is replaced, so NAME is still offered in the available
  // list.
  bool AcceptsSelectedField(const FieldDef& def) override { return def.Id() != "NAME"; }
};

class PickerDialogTest : public testing::Test {
 protected:
  void SetUp() override {
    // The files have to exist before the Database opens them. If opening fails, the assertion ends
    // the set-up and the test body is not run.
    MakeShopDatabase(dir_.Path());
    database_ = std::make_unique<Database>(dir_.File("SHOP").c_str(), dir_.Path(), nullptr);
    ASSERT_TRUE(database_->IsOpen());
  }
  // The seam is static and outlives a test, while the scripts hold references to the test's local
  // variables. Clearing it keeps a later dialog from running an old script.
  void TearDown() override { owl::Dialog::SetModalSeam(nullptr); }

  // Runs the dialog with the script inside its modal loop; the answer is
  // how the dialog ended.
  int Run(PickerDialog& dialog, std::function<void(PickerDialog&)> script) {
    // The script is captured by value, so the seam holds its own copy. The cast to a reference
    // throws if the dialog shown is not a PickerDialog, and the pending messages are handled
    // before the script starts.
    owl::Dialog::SetModalSeam([script](owl::Dialog& shown) {
      auto& picker = dynamic_cast<PickerDialog&>(shown);
      PumpMessages();
      script(picker);
    });
    // Execute returns when the dialog ends, so a script has to finish by clicking OK or Cancel.
    return dialog.Execute();
  }

  // Members are destroyed in reverse order, so the database goes before the directory that holds
  // its files.
  TempDir dir_;
  std::unique_ptr<Database> database_;
};

TEST_F(PickerDialogTest, FieldsAddedWithTheButtonReachTheSelectedText) {
  // The empty entry and the unknown BOGUS get no row, so list indexes do not match positions in
  // this text: AGE is at index 2.
  string available = "NAME,CITY,,AGE,BOGUS";
  string selected = "CITY,GONE";
  // The dialog gets the addresses of both texts and writes through them on OK, so the strings must
  // live as long as it does.
  PickerDialog dialog(&Recorder(), IDD_TEST_PICKER, &available, &selected, 0x0123, database_.get(), "PEOPLE");
  std::vector<std::string> shownAvailable, shownSelected, afterAdd;
  bool addAtStart = false, insertAtStart = false, deleteAtStart = true, addAllAtStart = false;
  bool addAfterPress = false;
  int result = Run(dialog, [&](PickerDialog& d) {
    shownAvailable = Names(d.AvailableList());
    shownSelected = Names(d.SelectedList());
    addAtStart = Enabled(d, kPickerAdd);
    insertAtStart = Enabled(d, kPickerInsert);
    // Delete is grey at the start although the selected list already holds CITY.
    deleteAtStart = Enabled(d, kPickerDelete);
    addAllAtStart = Enabled(d, kPickerAddAll);
    d.AvailableList()->SetSelIndex(2);
    // A real click would leave the focus on the button, but the sent command does not, so it is
    // set by hand to recreate the case described below.
    SetFocus(GetDlgItem(d.Handle(), kPickerAdd));
    Click(d, kPickerAdd);
    // Regression: the buttons were set while the pressed button still had
    // the focus, so Add went grey after every press.
    addAfterPress = Enabled(d, kPickerAdd);
    d.AvailableList()->SetSelIndex(1);
    Click(d, kPickerAdd);  // CITY is there already
    afterAdd = Names(d.SelectedList());
    Click(d, IDOK);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(shownAvailable, (std::vector<std::string>{"NAME", "CITY", "AGE"}));
  EXPECT_EQ(shownSelected, std::vector<std::string>{"CITY"});
  EXPECT_TRUE(addAtStart);
  EXPECT_TRUE(insertAtStart);
  EXPECT_FALSE(deleteAtStart);
  EXPECT_TRUE(addAllAtStart);
  EXPECT_TRUE(addAfterPress);
  EXPECT_EQ(afterAdd, (std::vector<std::string>{"CITY", "AGE"}));
  EXPECT_STREQ(selected.CStr(), "CITY,AGE") << "the unresolved GONE is dropped";
  EXPECT_STREQ(available.CStr(), "NAME,CITY,,AGE,BOGUS") << "not written without flag 0x10";
}

TEST_F(PickerDialogTest, DeletingAndDoubleClickingMoveFieldsAndCancelKeepsTheTexts) {
  string available = "NAME,CITY,AGE,SALARY";
  string selected = "NAME,CITY,AGE";
  PickerDialog dialog(&Recorder(), IDD_TEST_PICKER, &available, &selected, 0x0123, database_.get(), "PEOPLE");
  std::vector<std::string> afterDelete, afterDoubleClicks, afterInsert;
  int selectionAfterDelete = -1;
  bool focusOnSelected = false, deleteEnabled = false;
  int result = Run(dialog, [&](PickerDialog& d) {
    // Index 2 is AGE. After it is deleted the selection moves to the entry that is now last, so
    // Delete can be pressed again at once.
    d.SelectedList()->SetSelIndex(2);
    Click(d, kPickerDelete);
    afterDelete = Names(d.SelectedList());
    selectionAfterDelete = d.SelectedList()->GetSelIndex();
    focusOnSelected = GetFocus() == d.SelectedList()->Handle();
    deleteEnabled = Enabled(d, kPickerDelete);
    // A double-click removes an entry from the selected list, here NAME, and one in the available
    // list appends its field, here SALARY. That leaves CITY, SALARY.
    DoubleClick(d.SelectedList(), 0);
    DoubleClick(d.AvailableList(), 3);
    afterDoubleClicks = Names(d.SelectedList());
    d.SelectedList()->SetSelIndex(0);
    d.AvailableList()->SetSelIndex(2);
    // Insert puts the field in front of the selected entry, whereas Add appends it: AGE goes
    // before CITY.
    Click(d, kPickerInsert);
    afterInsert = Names(d.SelectedList());
    Click(d, IDCANCEL);
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(afterDelete, (std::vector<std::string>{"NAME", "CITY"}));
  EXPECT_EQ(selectionAfterDelete, 1) << "the new last entry";
  EXPECT_TRUE(focusOnSelected);
  EXPECT_TRUE(deleteEnabled);
  EXPECT_EQ(afterDoubleClicks, (std::vector<std::string>{"CITY", "SALARY"}));
  EXPECT_EQ(afterInsert, (std::vector<std::string>{"AGE", "CITY", "SALARY"}));
  // Cancel leaves the text as it was, although the list on screen had changed four times.
  EXPECT_STREQ(selected.CStr(), "NAME,CITY,AGE");
  EXPECT_STREQ(available.CStr(), "NAME,CITY,AGE,SALARY");
}

TEST_F(PickerDialogTest, AddAllAndDeleteAll) {
  string available = "NAME,CITY,AGE";
  string selected = "AGE";
  PickerDialog dialog(&Recorder(), IDD_TEST_PICKER, &available, &selected, 0x0123, database_.get(), "PEOPLE");
  std::vector<std::string> afterAddAll;
  int countAfterDeleteAll = -1;
  Run(dialog, [&](PickerDialog& d) {
    // AGE is in the selected list already and keeps its place; only NAME and CITY are appended, in
    // the order of the available list.
    Click(d, kPickerAddAll);
    afterAddAll = Names(d.SelectedList());
    Click(d, kPickerDeleteAll);
    countAfterDeleteAll = d.SelectedList()->GetCount();
    // The available list is still complete, because adding a field copies it and takes nothing
    // away. Index 1 is therefore still CITY.
    d.AvailableList()->SetSelIndex(1);
    Click(d, kPickerAdd);
    Click(d, IDOK);
  });
  EXPECT_EQ(afterAddAll, (std::vector<std::string>{"AGE", "NAME", "CITY"}));
  EXPECT_EQ(countAfterDeleteAll, 0);
  EXPECT_STREQ(selected.CStr(), "CITY");
}

TEST_F(PickerDialogTest, StarredNamesAreListedAndWrittenWithTheirStar) {
  string available = "GRADE,STATUS";
  // A starred name is looked up without its star and listed with it. NONE* matches no field and is
  // dropped, so it is missing from the text after OK.
  string selected = "STATUS*,GRADE*,NONE*";
  PickerDialog dialog(&Recorder(), IDD_TEST_PICKER, &available, &selected, 0x0163, database_.get(), "CHECKS");
  std::vector<std::string> shownAvailable, shownSelected;
  Run(dialog, [&](PickerDialog& d) {
    shownAvailable = Names(d.AvailableList());
    shownSelected = Names(d.SelectedList());
    Click(d, IDOK);
  });
  // STATUS has lookup validation: offered a second time with the star.
  EXPECT_EQ(shownAvailable, (std::vector<std::string>{"GRADE", "STATUS", "STATUS*"}));
  EXPECT_EQ(shownSelected, (std::vector<std::string>{"STATUS*", "GRADE*"}));
  // The order and the stars of the list survive the way back into the text.
  EXPECT_STREQ(selected.CStr(), "STATUS*,GRADE*");
}

TEST_F(PickerDialogTest, EntriesDraggedBetweenTheListsAreWrittenBackByTheFlags) {
  string available = "NAME,CITY,AGE";
  string selected = "CITY";
  PickerDialog dialog(&Recorder(), IDD_TEST_PICKER, &available, &selected, 0x0133, database_.get(), "PEOPLE");
  std::vector<std::string> selectedAfter, availableAfter;
  Run(dialog, [&](PickerDialog& d) {
    FieldListBox* from = d.AvailableList();
    FieldListBox* to = d.SelectedList();
    RECT source, target;
    from->Send(LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&source));
    to->Send(LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&target));
    POINT down{source.left + 20, (source.top + source.bottom) / 2};
    // The drop point is the middle of the CITY row, and the dragged NAME is put in front of it.
    POINT drop{target.left + 20, (target.top + target.bottom) / 2};
    // The mouse messages all go to the list where the drag began, so the drop point has to be
    // expressed in that list's coordinates, even though it lies outside its window.
    MapWindowPoints(to->Handle(), from->Handle(), &drop, 1);
    from->Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(down.x, down.y));
    from->Send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(drop.x, drop.y));
    from->Send(WM_LBUTTONUP, 0, MAKELPARAM(drop.x, drop.y));
    selectedAfter = Names(to);
    // And back: with flag 0x10 the selected list drags into the available one.
    to->Send(LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&source));
    from->Send(LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&target));
    down = POINT{source.left + 20, (source.top + source.bottom) / 2};
    // Four rows below the last entry, the point is on no row of the available list.
    drop = POINT{target.left + 20, target.bottom + 4 * from->ItemHeight()};
    MapWindowPoints(from->Handle(), to->Handle(), &drop, 1);
    to->Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(down.x, down.y));
    to->Send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(drop.x, drop.y));
    to->Send(WM_LBUTTONUP, 0, MAKELPARAM(drop.x, drop.y));
    availableAfter = Names(from);
    Click(d, IDOK);
  });
  EXPECT_EQ(selectedAfter, (std::vector<std::string>{"NAME", "CITY"}));
  EXPECT_EQ(availableAfter, (std::vector<std::string>{"NAME", "CITY", "AGE"})) << "CITY is there";
  // The refused drag back takes nothing from its source: CITY is still in the selected text.
  EXPECT_STREQ(selected.CStr(), "NAME,CITY");
  EXPECT_STREQ(available.CStr(), "NAME,CITY,AGE");
}

TEST_F(PickerDialogTest, TheDividerSharesTheWidthBetweenTheLists) {
  string available = "NAME";
  string selected = "CITY";
  PickerDialog dialog(&Recorder(), IDD_TEST_PICKER, &available, &selected, 0x0123, database_.get(), "PEOPLE");
  RECT firstBefore{}, secondBefore{}, firstAfter{}, secondAfter{}, firstStill{};
  Run(dialog, [&](PickerDialog& d) {
    HWND left = d.SelectedList()->Handle();  // the selected list stands left
    HWND right = d.AvailableList()->Handle();
    firstBefore = RectIn(left, d.Handle());
    secondBefore = RectIn(right, d.Handle());
    const RECT& divider = d.Divider();
    // The divider fills exactly the space between the two lists, so its middle can be grabbed
    // without touching either.
    EXPECT_EQ(divider.left, firstBefore.right);
    EXPECT_EQ(divider.right, secondBefore.left);
    // The grab point is worked out once, before anything moves, and both presses use it. That
    // works because the first one leaves the divider in place.
    POINT grab{(divider.left + divider.right) / 2, (divider.top + divider.bottom) / 2};
    // Pressed and released in place: nothing moves.
    d.Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(grab.x, grab.y));
    d.Send(WM_LBUTTONUP, 0, MAKELPARAM(grab.x, grab.y));
    firstStill = RectIn(left, d.Handle());
    d.Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(grab.x, grab.y));
    // With the capture the dialog keeps getting the mouse after the pointer has left the narrow
    // divider.
    EXPECT_EQ(GetCapture(), d.Handle());
    // The move stops at 10 pixels and the release comes at 20. The lists must follow the release
    // point, not the last move.
    d.Send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(grab.x + 10, grab.y));
    d.Send(WM_LBUTTONUP, 0, MAKELPARAM(grab.x + 20, grab.y));
    firstAfter = RectIn(left, d.Handle());
    secondAfter = RectIn(right, d.Handle());
    Click(d, IDCANCEL);
  });
  EXPECT_EQ(firstStill.right, firstBefore.right);
  EXPECT_EQ(firstAfter.left, firstBefore.left);
  EXPECT_EQ(firstAfter.right, firstBefore.right + 20);
  // The right list gives up what the left one gains: both edges at the divider shift by 20 and the
  // outer edges stay.
  EXPECT_EQ(secondAfter.left, secondBefore.left + 20);
  EXPECT_EQ(secondAfter.right, secondBefore.right);
}

TEST_F(PickerDialogTest, StackedListsShareTheHeight) {
  string available = "NAME";
  string selected = "CITY";
  PickerDialog dialog(&Recorder(), IDD_TEST_PICKER_STACKED, &available, &selected, 0x0223, database_.get(),
                      "PEOPLE");
  RECT upperBefore{}, lowerBefore{}, upperAfter{}, lowerAfter{};
  Run(dialog, [&](PickerDialog& d) {
    // Here the available list comes first, above the selected one, and the divider moves
    // vertically.
    HWND upper = d.AvailableList()->Handle();
    HWND lower = d.SelectedList()->Handle();
    upperBefore = RectIn(upper, d.Handle());
    lowerBefore = RectIn(lower, d.Handle());
    const RECT& divider = d.Divider();
    POINT grab{(divider.left + divider.right) / 2, (divider.top + divider.bottom) / 2};
    d.Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(grab.x, grab.y));
    // No move is sent before this release, so the release alone has to set the new position. Going
    // up 15 pixels makes the upper list shorter and the lower one taller.
    d.Send(WM_LBUTTONUP, 0, MAKELPARAM(grab.x, grab.y - 15));
    upperAfter = RectIn(upper, d.Handle());
    lowerAfter = RectIn(lower, d.Handle());
    Click(d, IDCANCEL);
  });
  EXPECT_EQ(upperAfter.bottom, upperBefore.bottom - 15);
  EXPECT_EQ(lowerAfter.top, lowerBefore.top - 15);
  EXPECT_EQ(lowerAfter.bottom, lowerBefore.bottom);
}

TEST_F(PickerDialogTest, TheAcceptHooksDecideWhatIsListed) {
  string available = "NAME,CITY";
  string selected = "NAME,CITY";
  NoNamePicker dialog(&Recorder(), IDD_TEST_PICKER, &available, &selected, 0x0123, database_.get(), "PEOPLE");
  std::vector<std::string> shownAvailable, shownSelected;
  Run(dialog, [&](PickerDialog& d) {
    shownAvailable = Names(d.AvailableList());
    shownSelected = Names(d.SelectedList());
    Click(d, IDOK);
  });
  EXPECT_EQ(shownAvailable, (std::vector<std::string>{"NAME", "CITY"}));
  EXPECT_EQ(shownSelected, std::vector<std::string>{"CITY"});
  // OK writes the text from the listed rows, so a field the hook keeps out of the selected list
  // also disappears from the text.
  EXPECT_STREQ(selected.CStr(), "CITY");
}

TEST_F(PickerDialogTest, WithoutADatabaseTheListsStayEmpty) {
  string available = "NAME";
  string selected = "CITY";
  PickerDialog dialog(&Recorder(), IDD_TEST_PICKER, &available, &selected, 0x0123, nullptr, "PEOPLE");
  // The start of -1 shows that the script ran, since two empty lists add up to 0.
  int counts = -1;
  Run(dialog, [&](PickerDialog& d) {
    counts = d.AvailableList()->GetCount() + d.SelectedList()->GetCount();
    Click(d, IDOK);
  });
  EXPECT_EQ(counts, 0);
  // Without a database no name can be resolved, so nothing is listed, and OK still writes the
  // empty list back: the earlier CITY is gone from the text.
  EXPECT_STREQ(selected.CStr(), "");
}

}  // namespace
