/*
 * Checks that a window position is read from comma-separated text, field by field against
 * defaults, and that formatted text reads back to the same numbers.
 */
#include "services/settings/WindowPos.h"

#include <gtest/gtest.h>

namespace {

// The default size differs from the sizes in the table, so a field that fell back shows in the
// result.
const WindowPos kDefaults{0, 0, 1024, 672};

void ExpectPos(const WindowPos& pos, int x, int y, int w, int h, const char* text) {
  EXPECT_EQ(pos.x, x) << text;
  EXPECT_EQ(pos.y, y) << text;
  EXPECT_EQ(pos.w, w) << text;
  EXPECT_EQ(pos.h, h) << text;
}

TEST(WindowPosTest, FieldsThatAreNoPositiveNumberKeepTheirDefaults) {
  // A bad field falls back alone and the ones after it are still read: "10,20,0,300" keeps the
  // width 1024 but takes the height 300. Spaces around a number are accepted and a fifth field is
  // ignored.
  struct Case {
    const char* text;
    int x, y, w, h;
  } cases[] = {
      {"10,20,640,480", 10, 20, 640, 480},
      {"10,20,0,300", 10, 20, 1024, 300},
      {"10,20", 10, 20, 1024, 672},
      {"", 0, 0, 1024, 672},
      {"-5,20,640,480", 0, 20, 640, 480},
      {"abc,20,64x,480", 0, 20, 1024, 480},
      {" 30 ,40,500,400,99", 30, 40, 500, 400},
      {"99999999999,20,640,480", 0, 20, 640, 480},
      // Runs of commas count as one separator.
      {"10,,20,640,480", 10, 20, 640, 480},
  };
  for (const auto& c : cases) ExpectPos(ParseWindowPos(c.text, kDefaults), c.x, c.y, c.w, c.h, c.text);
  // Null text gives all the defaults, as empty text does.
  ExpectPos(ParseWindowPos(nullptr, kDefaults), 0, 0, 1024, 672, "null");
}

TEST(WindowPosTest, FormattedPositionReadsBack) {
  WindowPos pos{12, 34, 567, 890};
  std::string text = FormatWindowPos(pos);
  EXPECT_EQ(text, "12,34,567,890");
  ExpectPos(ParseWindowPos(text.c_str(), kDefaults), 12, 34, 567, 890, text.c_str());
}

}  // namespace
