/*
 * Checks where a dragged editor lands for a given pointer height. FindDrop answers an index and
 * the height of the marker bar, and Order replays that index on a list of numbers to show the
 * resulting sequence. The index counts places after the dragged editor has been taken out, and -1
 * means that nothing moves.
 */
#include "reportdesign/editor/ReorderDrop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Four editors 20 pixels high, 4 apart: 0-20, 24-44, 48-68, 72-92.
const std::vector<EditorSpan> kFour = {{0, 20}, {24, 44}, {48, 68}, {72, 92}};

// The order after the drop, as the editor applies it.
std::string Order(int count, int from, int to) {
  std::vector<int> order;
  for (int i = 0; i < count; ++i) order.push_back(i);
  // This also has to turn away an index of -1, which would make the insert below start before the
  // list.
  if (!MovesElement(count, from, to)) return "unchanged";
  const int moved = order[from];
  order.erase(order.begin() + from);
  // One element is already out, so of four editors index 3 means the end.
  if (to >= static_cast<int>(order.size()))
    order.push_back(moved);
  else
    order.insert(order.begin() + to, moved);
  std::string text;
  for (int i : order) text += std::to_string(i);
  return text;
}

struct DropCase {
  const char* what;
  int from;
  int y;
  int index;
  int barY;
  const char* order;
};

// The bar lies at the bottom edge of the editor above the gap or one pixel inside the top of the
// one below: 44 for the first editor dropped at 50, 25 for the last dropped at 25.
TEST(ReorderDrop, DropsBeforeAndAfterOtherEditors) {
  const DropCase cases[] = {
      {"last above the first", 3, 2, 0, 1, "3012"},
      {"last before the second", 2, 25, 1, 25, "0213"},
      {"first below the last, inside its bottom half", 0, 88, 3, 92, "1230"},
      {"first far below the last", 0, 300, 3, 92, "1230"},
      {"first before the third", 0, 50, 1, 44, "1023"},
      {"third after the first", 2, 18, 1, 20, "0213"},
      {"second on itself", 1, 30, -1, -1, "unchanged"},
      {"second just after the first (its own place)", 1, 18, -1, -1, "unchanged"},
      {"second just before the third (its own place)", 1, 50, -1, -1, "unchanged"},
      {"in the gap below the second, dragging the first", 0, 46, 1, 44, "1023"},
  };
  for (const DropCase& c : cases) {
    const ReorderDrop drop = FindDrop(kFour, c.from, c.y);
    EXPECT_EQ(drop.index, c.index) << c.what;
    EXPECT_EQ(drop.barY, c.barY) << c.what;
    EXPECT_EQ(Order(4, c.from, drop.index), c.order) << c.what;
  }
}

// A lone editor has nowhere to go, whether the pointer is on it or far below.
TEST(ReorderDrop, OneEditorGivesNoDrop) {
  EXPECT_EQ(FindDrop({{0, 20}}, 0, 10).index, -1);
  EXPECT_EQ(FindDrop({{0, 20}}, 0, 100).index, -1);
}

}  // namespace
