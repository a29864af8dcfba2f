// Design mode of a list on the sample database: its grid shows the ruler,
// a column is moved by dragging its tab stop with the mouse, and the list
// keeps the new columns once saved and opened again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/scrollwindow/ScrollProtocol.h"
#include "forms/datawindow/ScrollForm.h"
#include "samples/SampleDesigns.h"
#include "shell/FMgrMain.h"
#include "tests/services/RealInput.h"
#include "tests/services/UserInput.h"
#include "tests/shell/DatabaseFixture.h"
#include "tests/shell/OpenForms.h"
#include "tests/shell/ScreenShot.h"

#ifdef TAVRIN_SAMPLE_DIR
namespace {

constexpr int kRulerY = 8;

std::vector<int16_t> Tabs(HWND grid) {
  const LRESULT count = SendMessageA(grid, SWM_GETTABCOUNT, 0, 0);
  std::vector<int16_t> stops(static_cast<size_t>(count) * 2);
  if (count > 0)
    SendMessageA(grid, SWM_GETTABS, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(stops.data()));
  return stops;
}

class ListDesignTest : public DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(CopySample());
    ASSERT_NO_FATAL_FAILURE(StartOnSampleShown(""));
  }
  ScrollForm* Open() {
    ScrollForm* list = OpenStoredList(Frame(), kSampleCustomerList);
    Pump();
    if (list) {
      EXPECT_TRUE(input_.Foreground(Frame()->Handle()));
    }
    return list;
  }
  // The middles of the ruler's marks, found as a person finds them: where
  // the mouse over the ruler shows the sizing cursor.
  std::vector<int> MarkMiddles(HWND grid) {
    RECT inner;
    GetClientRect(grid, &inner);
    const HCURSOR sizing = LoadCursorA(nullptr, IDC_SIZEWE);
    std::vector<int> middles;
    int runStart = -1;
    for (int x = 1; x < inner.right - 2; x += 2) {
      POINT at = {x, kRulerY};
      ClientToScreen(grid, &at);
      MouseAt(at, 0);
      input_.Settle();
      const bool over = GetCursor() == sizing;
      if (over && runStart < 0) runStart = x;
      if (!over && runStart >= 0) {
        middles.push_back((runStart + x - 2) / 2);
        runStart = -1;
      }
    }
    return middles;
  }

  UserInput input_{[this] { Pump(); }};
};

TEST_F(ListDesignTest, AColumnDraggedOnTheRulerKeepsItsPlaceOnceSavedAndOpenedAgain) {
  ScrollForm* list = Open();
  ASSERT_NE(nullptr, list);
  HWND grid = list->Grid();
  ASSERT_TRUE(grid);
  input_.Click(grid);
  input_.Ctrl(VK_F12);
  ASSERT_TRUE(list->DesignMode());
  const std::vector<int16_t> before = Tabs(grid);
  ASSERT_GE(before.size(), 4u);
  const std::vector<int> marks = MarkMiddles(grid);
  ASSERT_GE(marks.size(), 2u);
  // The second column's stop, 40 pixels to the right.
  input_.Drag(grid, POINT{marks[1], kRulerY}, POINT{marks[1] + 40, kRulerY});
  const std::vector<int16_t> moved = Tabs(grid);
  ASSERT_EQ(before.size(), moved.size());
  EXPECT_GT(moved[2], before[2]);
  EXPECT_EQ(before[0], moved[0]);
  EXPECT_EQ(before[4], moved[4]) << "a later stop stays without Shift";
  KeepScreen("list-design-column-moved.png");

  input_.Key(VK_F4);
  input_.Ctrl(VK_F12);
  ASSERT_FALSE(list->DesignMode());
  HWND window = list->Handle();
  input_.Key(VK_F3);
  ASSERT_FALSE(IsWindow(window));
  EXPECT_TRUE(boxes_.empty()) << boxes_.front().text;
  list = Open();
  ASSERT_NE(nullptr, list);
  EXPECT_EQ(moved, Tabs(list->Grid()));
  KeepScreen("list-design-reopened.png");
}

}  // namespace
#endif
