// Control objects made by code on a plain window: their messages and their
// transfer slots, including the cases a dialog template does not show
// (multiple selection, a drop-down list combo, text limits).
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "platform/owl/CheckBox.h"
#include "platform/owl/ComboBox.h"
#include "platform/owl/Edit.h"
#include "platform/owl/ListBox.h"
#include "platform/owl/Window.h"

namespace {

// Puts list box, combo box, edit and check box objects on a plain window and checks them against
// the live Windows controls. Each test builds its control object, and binds a transfer slot where
// it needs one, before parent_.Create(), because the control's own window exists only after that
// call. TransferData then moves state between slot and control in the given direction, so a slot
// is stale until kGetData runs. TearDown destroys the window after each test; the parent_ object
// goes with the fixture.
class ControlsTest : public testing::Test {
 protected:
  ControlsTest() : parent_(nullptr, "Controls") {
    parent_.attr.w = 400;
    parent_.attr.h = 300;
  }
  void TearDown() override { parent_.Destroy(); }
  owl::Window parent_;
};

TEST_F(ControlsTest, ListBoxKeepsItsStringsAndSelection) {
  auto* list = new owl::ListBox(&parent_, 10, 0, 0, 100, 100);
  ASSERT_TRUE(parent_.Create());
  list->AddString("pear");
  list->AddString("apple");
  list->AddString("plum");
  EXPECT_EQ(list->GetCount(), 3);
  // The default list box sorts.
  EXPECT_EQ(list->GetString(0), "apple");
  // FindString matches a prefix: in the sorted order apple, pear, plum, "pl" first fits at index
  // 2. FindExactString wants the whole string, so "pea" does not match "pear".
  EXPECT_EQ(list->FindString("pl"), 2);
  EXPECT_EQ(list->FindExactString("pea"), LB_ERR);
  list->SetSelIndex(1);
  EXPECT_EQ(list->GetSelIndex(), 1);
  list->SetItemData(1, 1234);
  EXPECT_EQ(list->GetItemData(1), 1234);
  // DeleteString answers the number of strings left, and the later items move down by one, so
  // "pear" goes from index 1 to 0.
  EXPECT_EQ(list->DeleteString(0), 2);
  EXPECT_EQ(list->GetString(0), "pear");
  EXPECT_EQ(list->GetString(7), "");
}

TEST_F(ControlsTest, MultipleSelectionListTransfersEverySelectedIndex) {
  auto* list = new owl::ListBox(&parent_, 10, 0, 0, 100, 100);
  // The style has to change before Create(), since Windows fixes the selection mode when the
  // control is made. Sorting goes too, because the indexes in data.selection refer to the order of
  // data.strings.
  list->attr.style = (list->attr.style & ~LBS_SORT) | LBS_MULTIPLESEL;
  owl::ListBoxData data;
  data.strings = {"one", "two", "three", "four"};
  data.selection = {0, 2, 3};
  list->SetTransfer(&data);
  ASSERT_TRUE(parent_.Create());
  EXPECT_EQ(list->GetSelCount(), 3);
  // From {0, 2, 3}, dropping 2 and adding 1 leaves {0, 1, 3}.
  list->SetSel(2, false);
  list->SetSel(1, true);
  parent_.TransferData(owl::TransferDirection::kGetData);
  EXPECT_EQ(data.strings, (std::vector<std::string>{"one", "two", "three", "four"}));
  EXPECT_EQ(data.selection, (std::vector<int>{0, 1, 3}));
}

TEST_F(ControlsTest, DropDownListComboTransfersTheSelectedString) {
  auto* combo = new owl::ComboBox(&parent_, 11, 0, 0, 100, 100, CBS_DROPDOWNLIST);
  owl::ComboBoxData data;
  data.strings = {"small", "medium", "large"};
  data.selection = "medium";
  combo->SetTransfer(&data);
  ASSERT_TRUE(parent_.Create());
  EXPECT_EQ(combo->GetString(combo->GetSelIndex()), "medium");
  combo->SetSelIndex(combo->FindExactString("small"));
  parent_.TransferData(owl::TransferDirection::kGetData);
  EXPECT_EQ(data.selection, "small");

  // A selection that is not in the list leaves a drop-down list unselected.
  data.selection = "huge";
  parent_.TransferData(owl::TransferDirection::kSetData);
  EXPECT_EQ(combo->GetSelIndex(), CB_ERR);
}

TEST_F(ControlsTest, EditLimitsWhatTheUserTypesAndKeepsItsModifyFlag) {
  auto* edit = new owl::Edit(&parent_, 12, "", 0, 0, 200, 24, 4);
  ASSERT_TRUE(parent_.Create());
  // The limit of 4 applies to typed characters, so the text goes in as WM_CHAR messages; "e" and
  // "f" are refused.
  for (char c : std::string("abcdef")) SendMessageA(edit->Handle(), WM_CHAR, static_cast<WPARAM>(c), 1);
  EXPECT_EQ(edit->GetText(), "abcd");
  EXPECT_TRUE(edit->IsModified());
  edit->SetModified(false);
  EXPECT_FALSE(edit->IsModified());
  edit->SetSelection(1, 3);
  int start = 0;
  int end = 0;
  edit->GetSelection(start, end);
  EXPECT_EQ(start, 1);
  EXPECT_EQ(end, 3);
  // The end of a selection is exclusive, so 1 to 3 covers "bc". Replacing two characters with two
  // keeps the text within the limit.
  edit->Insert("XY");
  EXPECT_EQ(edit->GetText(), "aXYd");
  EXPECT_TRUE(edit->CanUndo());
  edit->Undo();
  EXPECT_EQ(edit->GetText(), "abcd");
}

TEST_F(ControlsTest, CheckBoxTogglesAndTransfersItsState) {
  auto* box = new owl::CheckBox(&parent_, 13, "Box", 0, 0, 100, 20);
  int state = BST_CHECKED;
  box->SetTransfer(&state);
  ASSERT_TRUE(parent_.Create());
  EXPECT_EQ(box->GetCheck(), BST_CHECKED);
  box->Toggle();
  EXPECT_EQ(box->GetCheck(), BST_UNCHECKED);
  box->Click();
  box->Click();
  parent_.TransferData(owl::TransferDirection::kGetData);
  EXPECT_EQ(state, BST_UNCHECKED);
}

}  // namespace
