// A form's control order: frames last, and the control focused first.
#include "forms/controls/TabOrder.h"

#include <gtest/gtest.h>

#include "designs/ControlDesc.h"

namespace {

constexpr int16_t E = kControlEdit;
constexpr int16_t F = kControlFrame;
constexpr int16_t S = kControlScrollRegion;

TEST(TabOrderTest, ControlsGoBeforeTheTrailingFrames) {
  struct Case {
    std::vector<int16_t> kinds;
    size_t at;
  } cases[] = {
      {{}, 0},
      {{E, E}, 2},
      {{E, F}, 1},
      {{E, F, F}, 1},
      {{F, F}, 0},
      // Only the trailing run counts.
      {{F, E, F}, 2},
      {{E, F, S}, 3},
  };
  for (const Case& c : cases) EXPECT_EQ(TabInsertIndex(c.kinds), c.at) << c.kinds.size();
}

TEST(TabOrderTest, ReadingADesignPutsItsFramesLast) {
  // Frames stored first end up after every other control, in their order.
  std::vector<int16_t> stored = {F, E, kControlText, F, kControlCheck};
  std::vector<int> order;
  std::vector<int16_t> kinds;
  for (size_t i = 0; i < stored.size(); ++i) {
    size_t at = TabInsertIndex(kinds);
    kinds.insert(kinds.begin() + static_cast<long>(at), stored[i]);
    order.insert(order.begin() + static_cast<long>(at), static_cast<int>(i));
  }
  EXPECT_EQ(kinds, (std::vector<int16_t>{E, kControlText, kControlCheck, F, F}));
  EXPECT_EQ(order, (std::vector<int>{1, 2, 4, 3, 0}));
}

TEST(TabOrderTest, InitialFocus) {
  std::vector<FocusCandidate> controls = {
      {F, false, true}, {E, true, true}, {S, false, true}, {kControlText, false, true}, {E, false, true}};
  EXPECT_EQ(InitialFocusIndex(controls, -1), 3);
  EXPECT_EQ(InitialFocusIndex(controls, 4), 4);
  // A remembered control that is display only, or has no window, is passed over.
  EXPECT_EQ(InitialFocusIndex(controls, 1), 3);
  controls[4].hasWindow = false;
  EXPECT_EQ(InitialFocusIndex(controls, 4), 3);
  EXPECT_EQ(InitialFocusIndex(controls, 9), 3);
  EXPECT_EQ(InitialFocusIndex({{F, false, true}, {S, false, true}}, -1), -1);
}

}  // namespace
