// Popups of desktop objects merged into the frame's menu bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/FMgrMain.h"
#include "services/windows/MenuMerge.h"
#include "tests/shell/ShellFixture.h"

namespace {

class MenuMergeTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    WriteIni("[Tavrin]\r\n");
    Start();
    Pump();
    ASSERT_NE(Frame(), nullptr);
    frame_ = Frame()->Handle();
    client_ = Frame()->MdiClientHandle();
    popup_ = CreatePopupMenu();
    AppendMenuA(popup_, MF_STRING, 301, "&Search...");
  }
  void TearDown() override {
    RemovePopupMenu(frame_, popup_, 0, client_, true);
    DestroyMenu(popup_);
    ShellTest::TearDown();
  }

  // The texts of the bar's popups in order; the maximised child's system
  // menu and buttons show as "*".
  std::vector<std::string> Bar() const {
    std::vector<std::string> items;
    HMENU bar = GetMenu(frame_);
    for (int i = 0; i < GetMenuItemCount(bar); ++i) {
      char text[64] = "";
      GetMenuStringA(bar, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
      items.push_back(*text ? text : "*");
    }
    return items;
  }

  void MaximiseAChild() {
    owl::Window* child = app_->MakeWindow(new owl::Window(Frame(), "Child"));
    ASSERT_NE(child, nullptr);
    SendMessageA(client_, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(child->Handle()), 0);
    Pump();
  }

  HWND frame_ = nullptr;
  HWND client_ = nullptr;
  HMENU popup_ = nullptr;
};

using Items = std::vector<std::string>;

TEST_F(MenuMergeTest, FindSubMenuMatchesTheWholeTextExactly) {
  HMENU bar = GetMenu(frame_);
  int position = -1;
  EXPECT_EQ(FindSubMenu(bar, "&Window", &position), GetSubMenu(bar, 2));
  EXPECT_EQ(position, 2);
  EXPECT_EQ(FindSubMenu(bar, "&window", nullptr), nullptr);
  EXPECT_EQ(FindSubMenu(bar, "&Win", nullptr), nullptr);
}

TEST_F(MenuMergeTest, PositionsCountFromEitherEnd) {
  EXPECT_EQ(InsertPopupMenu(frame_, popup_, -1, "&Form", client_, true), 1);
  EXPECT_EQ(Bar(), (Items{"&File", "&Options", "&Window", "&Form", "&Help"}));
  // A popup already in the bar is not added twice.
  EXPECT_EQ(InsertPopupMenu(frame_, popup_, 0, "&Form", client_, true), 0);
  EXPECT_EQ(RemovePopupMenu(frame_, popup_, 0, client_, true), 1);
  EXPECT_EQ(RemovePopupMenu(frame_, popup_, 0, client_, true), 0);
  EXPECT_EQ(InsertPopupMenu(frame_, popup_, 1, "&Form", client_, true), 1);
  EXPECT_EQ(Bar(), (Items{"&File", "&Form", "&Options", "&Window", "&Help"}));
  RemovePopupMenu(frame_, popup_, 0, client_, true);
  EXPECT_EQ(InsertPopupMenu(frame_, popup_, 9, "&Form", client_, true), 1);
  EXPECT_EQ(Bar(), (Items{"&File", "&Options", "&Window", "&Help", "&Form"}));
  RemovePopupMenu(frame_, popup_, 0, client_, true);
  EXPECT_EQ(InsertPopupMenu(frame_, popup_, -20, "&Form", client_, true), 1);
  EXPECT_EQ(Bar().front(), "&Form");
  EXPECT_EQ(InsertPopupMenu(frame_, nullptr, 0, "&None", client_, true), 0);
  // The popup is only taken out of the bar, never destroyed.
  RemovePopupMenu(frame_, popup_, 0, client_, true);
  EXPECT_TRUE(IsMenu(popup_));
}

TEST_F(MenuMergeTest, MaximisedChildKeepsPositionsAmongThePopups) {
  MaximiseAChild();
  ASSERT_EQ(Bar(), (Items{"*", "&File", "&Options", "&Window", "&Help", "*", "*", "*"}));
  // Counted from the end, the popup goes before Help as it does without a
  // maximised child, not in among the child's three buttons.
  EXPECT_EQ(InsertPopupMenu(frame_, popup_, -1, "&Form", client_, true), 1);
  EXPECT_EQ(Bar(), (Items{"*", "&File", "&Options", "&Window", "&Form", "&Help", "*", "*", "*"}));
  RemovePopupMenu(frame_, popup_, 0, client_, true);
  EXPECT_EQ(InsertPopupMenu(frame_, popup_, 1, "&Form", client_, true), 1);
  EXPECT_EQ(Bar(), (Items{"*", "&File", "&Form", "&Options", "&Window", "&Help", "*", "*", "*"}));
}

}  // namespace
