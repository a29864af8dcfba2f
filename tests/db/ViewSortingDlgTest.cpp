// The sorting progress dialog under Xvfb, and a sorter that runs its own
// loop with it: closing the dialog cancels that sort (not an attached one),
// and the program's quit is left in the queue.
#include "services/process/ViewSortingDlg.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <windows.h>

#include <string>

#include "db/sorting/ViewSorter.h"
#include "platform/btrieve/BtrCall.h"
#include "resources/ResourceIds.h"
#include "tests/db/FakeSortView.h"
#include "tests/base/TempDir.h"

namespace {

HWND FindSortingDialog() { return FindWindowA(nullptr, "Sorting..."); }

std::string Text(HWND dialog, int id) {
  char text[128] = {};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

class SortingDialogTest : public testing::Test {
 protected:
  SortingDialogTest() : host_(GetModuleHandleA(nullptr), nullptr), view_({{"NAME", kFieldCharacter, 12}}) {
    setenv("TMPDIR", temp_.Path().c_str(), 1);
    SetSortHost(&host_);
    for (int i = 0; i < 40; ++i) view_.AddRecord(i + 1, {"r" + std::to_string(40 - i)});
  }
  ~SortingDialogTest() override {
    SetSortHost(nullptr);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
  }

  TempDir temp_;
  WinSortHost host_;
  FakeSortView view_;
  ProcessList list_;
};

TEST_F(SortingDialogTest, ShowsTheCountAndCancelClosesIt) {
  ViewSorter sorter(&view_, "NAME", &list_, 1);
  sorter.SetStepMillis(0);
  ASSERT_EQ(sorter.Start(), 0);
  HWND dialog = FindSortingDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(Text(dialog, IDC_SORTING_TITLE), "");
  list_.NotifyAll();
  EXPECT_EQ(Text(dialog, IDC_SORTING_COUNT), "Records Sorted: 10 / 40");
  // Closing the dialog of an attached sort does not stop it.
  SendMessageA(GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
  EXPECT_FALSE(IsWindow(dialog));
  while (list_.Count() > 0) list_.NotifyAll();
  EXPECT_TRUE(sorter.IsValid());
  EXPECT_EQ(view_.endSorts, std::vector<int>{1});
}

// The box stood on the screen with an empty body while a report sorted:
// it was shown before the sort began and never painted until the sorting
// code read its messages again.
TEST_F(SortingDialogTest, TheBoxAppearsPaintedOnceTheSortOutlastsItsFirstStep) {
  ViewSorter sorter(&view_, "NAME", &list_, 1);
  sorter.SetStepMillis(0);
  ASSERT_EQ(sorter.Start(), 0);
  HWND dialog = FindSortingDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(IsWindowVisible(dialog));
  list_.NotifyAll();
  EXPECT_FALSE(IsWindowVisible(dialog)) << "one step may be all there is";
  list_.NotifyAll();
  ASSERT_TRUE(IsWindowVisible(dialog));
  EXPECT_EQ(Text(dialog, IDC_SORTING_COUNT), "Records Sorted: 20 / 40");
  // Nothing of it waits to be painted: the frame, the icon, the texts and
  // the button are on the screen.
  EXPECT_FALSE(GetUpdateRect(dialog, nullptr, FALSE));
  for (int id : {IDC_SORTING_TITLE, IDC_SORTING_COUNT, IDCANCEL})
    EXPECT_FALSE(GetUpdateRect(GetDlgItem(dialog, id), nullptr, FALSE)) << id;
  while (list_.Count() > 0) list_.NotifyAll();
  EXPECT_EQ(FindSortingDialog(), nullptr);
}

TEST_F(SortingDialogTest, ASortDoneInItsFirstStepNeverShowsTheBox) {
  bool seen = false;
  view_.onRead = [&seen](size_t) {
    HWND dialog = FindSortingDialog();
    if (dialog && IsWindowVisible(dialog)) seen = true;
  };
  ViewSorter sorter(&view_, "NAME", nullptr, 1);
  sorter.SetStepMillis(60000);
  EXPECT_EQ(sorter.Start(), 0);
  EXPECT_TRUE(sorter.IsFinished());
  EXPECT_TRUE(sorter.IsValid());
  EXPECT_FALSE(seen);
  EXPECT_EQ(FindSortingDialog(), nullptr);
}

TEST_F(SortingDialogTest, ClosingTheDialogOfTheOwnLoopCancelsTheSort) {
  view_.onRead = [](size_t index) {
    if (index != 15) return;
    HWND dialog = FindSortingDialog();
    if (dialog) PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
  };
  ViewSorter sorter(&view_, "NAME", nullptr, 1);
  sorter.SetStepMillis(0);
  EXPECT_EQ(sorter.Start(), 0);
  EXPECT_TRUE(sorter.IsFinished());
  EXPECT_FALSE(sorter.IsValid());
  EXPECT_LT(sorter.Sorted(), 40);
  EXPECT_EQ(view_.endSorts, std::vector<int>{0});
  EXPECT_EQ(FindSortingDialog(), nullptr);
  EXPECT_TRUE(sorter.Path().empty()) << "the cancelled sort's file is gone";
}

TEST_F(SortingDialogTest, TheOwnLoopLeavesTheQuitQueued) {
  view_.onRead = [](size_t index) {
    if (index == 12) PostQuitMessage(3);
  };
  ViewSorter sorter(&view_, "NAME", nullptr, 0);
  sorter.SetStepMillis(0);
  EXPECT_EQ(sorter.Start(), 0);
  EXPECT_TRUE(sorter.IsFinished());
  EXPECT_FALSE(sorter.IsValid());
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 3u);
}

}  // namespace
