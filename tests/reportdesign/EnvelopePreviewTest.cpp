// The envelope preview's layout: the envelope fitted into the window with
// its proportions, nothing laid out for a side of 0, and the parts drawn.
#include <gtest/gtest.h>

#include <vector>

#include "reportdesign/styles/EnvelopePreview.h"

namespace {

TEST(EnvelopePreviewTest, FitsTheEnvelopeAndLaysNothingOutForASideOfZero) {
  struct Case {
    int innerWidth, innerHeight, width, height;
    bool laidOut;
    Rect envelope;
    int scale;
  };
  const Case cases[] = {
      // A #10 envelope lying: the full width, centred top to bottom.
      {380, 200, 9500, 4125, true, {0, 17, 380, 182}, 9500},
      // Taller than wide: the full height, centred across.
      {300, 200, 4000, 8000, true, {100, 0, 200, 200}, 8000},
      {300, 200, 5000, 5000, true, {50, 0, 250, 200}, 5000},
      // Regression: the envelope took the whole width even where that made
      // it taller than the window, so its top and bottom were cut off.
      {354, 98, 9500, 4125, true, {64, 0, 289, 98}, 9500},
      {100, 300, 4000, 8000, true, {0, 50, 100, 250}, 8000},
      // A width or height of 0 as typed, or a window of no size.
      {380, 200, 0, 4125, false, {}, 0},
      {380, 200, 9500, 0, false, {}, 0},
      {0, 200, 9500, 4125, false, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    EnvelopeLayout layout;
    EXPECT_EQ(LayOutEnvelope(c.innerWidth, c.innerHeight, c.width, c.height, &layout), c.laidOut);
    EXPECT_EQ(layout.envelope.left, c.envelope.left);
    EXPECT_EQ(layout.envelope.top, c.envelope.top);
    EXPECT_EQ(layout.envelope.right, c.envelope.right);
    EXPECT_EQ(layout.envelope.bottom, c.envelope.bottom);
    EXPECT_EQ(layout.scale, c.scale);
  }
}

TEST(EnvelopePreviewTest, LinesForTheEnabledPartsAndTheStamp) {
  EnvelopeStyle style;
  EnvelopeItem message = style.Item(kEnvelopeMessage);
  message.enabled = 1;
  style.SetItem(kEnvelopeMessage, message);
  EnvelopeItem from = style.Item(kEnvelopeReturn);
  from.enabled = 0;
  style.SetItem(kEnvelopeReturn, from);
  const std::vector<PreviewLine> lines = PreviewLines(style, 75);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0].x, 3167);
  EXPECT_EQ(lines[0].y, 2750);
  EXPECT_EQ(lines[0].length, 2500);
  EXPECT_EQ(lines[2].y, 2900);
  EXPECT_EQ(lines[3].x, 4750);
  EXPECT_EQ(lines[3].length, 1000);
  EXPECT_EQ(lines[4].y, 2075);
  const Rect stamp = PreviewStamp(style);
  EXPECT_EQ(stamp.left, 8375);
  EXPECT_EQ(stamp.top, 250);
  EXPECT_EQ(stamp.right, 9250);
  EXPECT_EQ(stamp.bottom, 1250);
}

}  // namespace
