// Where element lines break and where their tab segments go, measured by a
// canvas on which every character is 100 units wide.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/run/TextLayout.h"
#include "tests/reports/FakeCanvas.h"

namespace {

// `end` is the index behind the last character of the line and `next` the index where the
// following line starts; they differ by the spaces or line end skipped between them.
struct BreakCase {
  const char* title;
  std::string text;
  int start;
  int width;
  bool wrap;
  int end;
  int next;
};

TEST(TextLayoutTest, LineBreaks) {
  // At 100 units a character, a width of 900 holds nine: "AAAA BBBB" ends at 9, the space is
  // dropped and the next line starts at 10. In "AAAA   BBBB" with 500 the fifth character is a
  // space that still fits, so the line ends at 5 and the two spaces left are skipped to 7. With no
  // width one character is still taken, so a caller that goes on from `next` moves forward.
  const std::vector<BreakCase> cases = {
      {"words wrap at the space", "AAAA BBBB CCCC", 0, 900, true, 9, 10},
      {"the last words", "AAAA BBBB CCCC", 10, 900, true, 14, 14},
      {"a line that fits is whole", "AAAA BBBB", 0, 2000, true, 9, 9},
      {"a word wider than the line is cut", "ABCDEFGHIJKL", 0, 500, true, 5, 5},
      {"the cut word goes on", "ABCDEFGHIJKL", 5, 500, true, 10, 10},
      {"a long word after a short one moves down", "AB CDEFGHIJKLMN", 0, 900, true, 2, 3},
      {"then it is cut where it stops fitting", "AB CDEFGHIJKLMN", 3, 900, true, 12, 12},
      {"spaces after the break are skipped", "AAAA   BBBB", 0, 500, true, 5, 7},
      {"a break right after a space keeps the line", "AAA BBBB", 0, 400, true, 4, 4},
      {"CR LF ends the paragraph", "ONE\r\nTWO", 0, 2000, true, 3, 5},
      {"an empty paragraph", "\r\nTWO", 0, 2000, true, 0, 2},
      {"unwrapped lines are cut at the width", "ABCDEFGH", 0, 300, false, 3, 3},
      {"no width still takes a character", "ABC", 0, 0, true, 1, 1},
  };
  FakeCanvas canvas;
  // The title is printed with a failure, as all cases share one test; EXPECT lets the remaining
  // cases run.
  for (const BreakCase& c : cases) {
    const LineBreak result = FindLineBreak(canvas, c.text, c.start, 0, c.width, c.wrap, {});
    EXPECT_EQ(c.end, result.end) << c.title;
    EXPECT_EQ(c.next, result.next) << c.title;
  }
}

TEST(TextLayoutTest, LeftMarginCountsInTheWidth) {
  // Measured from the left margin: the inner width is what is available.
  FakeCanvas canvas;
  // Were the margin of 250 taken off the 400, one character would fit instead of four.
  EXPECT_EQ(4, FindLineBreak(canvas, "AAAAAAAA", 0, 250, 400, true, {}).end);
  // A tab stop beyond the width ends the line at the tab.
  EXPECT_EQ(2, FindLineBreak(canvas, "A\tBBBB", 0, 0, 1000, false, {{1000, kTabLeft}}).end);
}

// `x` is where the text starts and `base` the point from which the stops are counted; `placed` is
// the expected result in the form that Placed writes.
struct TabCase {
  const char* title;
  std::string text;
  std::vector<TabStop> tabs;
  int x;
  int base;
  std::string placed;
};

// Writes the segments as "x:text" joined by spaces, so one string comparison checks their number,
// order, position and extent.
std::string Placed(const std::string& text, const std::vector<PlacedSegment>& segments) {
  std::string out;
  for (const PlacedSegment& s : segments)
    out += (out.empty() ? "" : " ") + std::to_string(s.x) + ":" + text.substr(s.begin, s.length);
  return out;
}

TEST(TextLayoutTest, TabPlacement) {
  // "12.50" is 500 wide, so a right stop at 3000 starts it at 2500; a decimal stop counts just the
  // "12" before the point and starts it at 2800. A centred "ABCD" moves back by half of 400, also
  // to 2800. "XYZ" at a right stop of 1000 would start at 700, inside the text that ends at 800,
  // so it stays at 800. With base 1000 a stop at 500 lies at 1500. An empty piece before or
  // between tabs yields no segment but still uses up its stop.
  const std::vector<TabCase> cases = {
      {"left stop", "A\tB", {{1000, kTabLeft}}, 0, 0, "0:A 1000:B"},
      {"right stop ends the amount at the stop",
       "Total\t12.50",
       {{3000, kTabRight}},
       0,
       0,
       "0:Total 2500:12.50"},
      {"right stop, a shorter amount", "\t7.25", {{3000, kTabRight}}, 0, 0, "2600:7.25"},
      {"decimal stop puts the point at the stop", "\t12.50", {{3000, kTabDecimal}}, 0, 0, "2800:12.50"},
      {"decimal stop, one digit before the point", "\t7.25", {{3000, kTabDecimal}}, 0, 0, "2900:7.25"},
      {"decimal stop without a point ends there", "\t100", {{3000, kTabDecimal}}, 0, 0, "2700:100"},
      {"centred stop", "\tABCD", {{3000, kTabCentre}}, 0, 0, "2800:ABCD"},
      {"a stop behind x is passed over",
       "ABCDEFGHIJKL\tB",
       {{1000, kTabLeft}, {2000, kTabLeft}},
       0,
       0,
       "0:ABCDEFGHIJKL 2000:B"},
      {"no stop beyond x leaves the segment at x",
       "ABCDEFGHIJKL\tB",
       {{1000, kTabLeft}},
       0,
       0,
       "0:ABCDEFGHIJKL 1200:B"},
      {"a right stop never moves left of x",
       "ABCDEFGH\tXYZ",
       {{1000, kTabRight}},
       0,
       0,
       "0:ABCDEFGH 800:XYZ"},
      {"each stop once per line", "A\tB\tC", {{500, kTabLeft}, {1000, kTabLeft}}, 0, 0, "0:A 500:B 1000:C"},
      {"stops count from the tab base", "A\tB", {{500, kTabLeft}}, 1200, 1000, "1200:A 1500:B"},
      {"two tabs skip a stop", "A\t\tB", {{500, kTabLeft}, {1000, kTabLeft}}, 0, 0, "0:A 1000:B"},
  };
  FakeCanvas canvas;
  for (const TabCase& c : cases) {
    // A fresh list for each case, so no segment of the case before can show up in the comparison.
    std::vector<PlacedSegment> segments;
    PlaceTabSegments(canvas, c.text.data(), static_cast<int>(c.text.size()), c.x, c.base, c.tabs, &segments);
    EXPECT_EQ(c.placed, Placed(c.text, segments)) << c.title;
  }
}

}  // namespace
