// The status-bar text of design mode in each of its states.
#include "formdesign/designmode/DesignStatus.h"

#include <gtest/gtest.h>

namespace {

TEST(DesignStatusTest, TheTextFollowsTheStateOfTheDesign) {
  struct Case {
    const char* what;
    DesignStatus status;
    const char* text;
  };
  // The states are built by copying: each starts from an earlier one and changes only the fields
  // that matter for it.
  DesignStatus form;
  form.clientWidth = 410;
  form.clientHeight = 215;
  DesignStatus one = form;
  one.selected = 1;
  // Taking 2 off each side gives 20, 30 to 122, 50, hence a width of 102 and a height of 20.
  one.selectionArea = {18, 28, 124, 52};
  DesignStatus several = one;
  several.selected = 3;
  DesignStatus moving = several;
  moving.moving = true;
  // The outline has no margin to take off: 132 - 30 = 102 wide and 36 - 8 = 28 high.
  moving.outline = {30, 8, 132, 36};
  DesignStatus sizing = several;
  sizing.sizing = true;
  sizing.outline = {20, 30, 171, 51};
  // Three controls remain selected here and in the placing state, so those rows show that both
  // modes take precedence over the selection text.
  DesignStatus tabs = several;
  tabs.tabOrderMode = true;
  DesignStatus placing = several;
  placing.placing = true;
  placing.cursorX = 77;
  placing.cursorY = 41;
  const Case cases[] = {
      {"nothing selected", form, "Form  w: 410  h: 215"},
      // The selection area without its 2-pixel margin.
      {"one control", one, "Control   x: 20   y: 30   w: 102   h: 20"},
      {"several", several, "Selected Area   x: 20   y: 30   w: 102   h: 20"},
      {"moving: the outline", moving, "Selected Area   x: 30   y: 8   w: 102   h: 28"},
      {"sizing one of several is a control", sizing, "Control   x: 20   y: 30   w: 151   h: 21"},
      {"tab-order mode shows nothing", tabs, ""},
      {"placing shows the cursor", placing, "x: 77  y: 41"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, DesignStatusText(c.status)) << c.what;
}

}  // namespace
