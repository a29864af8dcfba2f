// The Label Style dialog's values read into a style: the order of the
// checks with their messages and controls, reading without checks for the
// preview, the page of a pin-feed form and the style's description in the
// layout dialogs.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "reportdesign/styles/LabelStyleEntry.h"
#include "resources/ResourceIds.h"

namespace {

// A letter sheet of 3 x 10 labels of 2 5/8 x 1 in on a 2.75 x 1 in pitch.
LabelStyleEntry Sheet() {
  // The values are texts in inches, as typed, while the style holds thousandths. Downwards the
  // sheet fits with half an inch to spare: 0.5 + 9 x 1 + 1 = 10.5 of 11 in.
  LabelStyleEntry entry;
  entry.pageWidth = "8.500";
  entry.pageHeight = "11.000";
  entry.leftMargin = "0.188";
  entry.topMargin = "0.500";
  entry.across = "3";
  entry.down = "10";
  entry.horizontalPitch = "2.750";
  entry.verticalPitch = "1.000";
  entry.labelWidth = "2.625";
  entry.labelHeight = "1.000";
  return entry;
}

// Each case spoils the fitting sheet and names the message and the control expected in answer; 0
// and 0 mean the entry is accepted.
TEST(LabelStyleEntryTest, ChecksInTheDialogsOrder) {
  struct Case {
    const char* title;
    std::function<void(LabelStyleEntry&)> change;
    int message;
    int control;
  };
  // Several cases break more than one rule, so they also fix which check speaks first: a label
  // height of 30.001 exceeds the vertical pitch too, yet the range message is expected. The last
  // two pass the range and pitch checks and fail on the sum alone: 0.188 + 3 x 2.75 + 2.625 =
  // 11.063 in across, 0.5 + 10 + 1 = 11.5 in down.
  const Case cases[] = {
      {"fits: 8.5 - 0.188 - 5.5 - 2.625 = 0.187", [](LabelStyleEntry&) {}, 0, 0},
      {"page width", [](LabelStyleEntry& e) { e.pageWidth = "31"; }, IDS_PAGE_SIZE_RANGE,
       kLabelPageWidthEdit},
      {"page height", [](LabelStyleEntry& e) { e.pageHeight = "40.5"; }, IDS_PAGE_SIZE_RANGE,
       kLabelPageHeightEdit},
      {"page width before margin",
       [](LabelStyleEntry& e) {
         // Both values are out of range, and only the page width may be reported.
         e.pageWidth = "31";
         e.leftMargin = "99";
       },
       IDS_PAGE_SIZE_RANGE, kLabelPageWidthEdit},
      {"left margin", [](LabelStyleEntry& e) { e.leftMargin = "30.5"; }, IDS_VALUE_OUT_OF_RANGE,
       kLabelLeftMarginEdit},
      {"left margin past the page",
       [](LabelStyleEntry& e) {
         // A margin of 4.5 in is within its own range and is refused only against this 4 in page,
         // hence the different message.
         e.pageWidth = "4";
         e.leftMargin = "4.5";
       },
       IDS_LEFT_MARGIN_PAGE, kLabelLeftMarginEdit},
      {"top margin", [](LabelStyleEntry& e) { e.topMargin = "31"; }, IDS_VALUE_OUT_OF_RANGE,
       kLabelTopMarginEdit},
      {"no labels across", [](LabelStyleEntry& e) { e.across = "0"; }, IDS_VALUE_OUT_OF_RANGE,
       kLabelAcrossEdit},
      {"labels down", [](LabelStyleEntry& e) { e.down = "101"; }, IDS_VALUE_OUT_OF_RANGE, kLabelDownEdit},
      {"label height", [](LabelStyleEntry& e) { e.labelHeight = "30.001"; }, IDS_VALUE_OUT_OF_RANGE,
       kLabelHeightEdit},
      {"horizontal pitch below the width", [](LabelStyleEntry& e) { e.horizontalPitch = "2.5"; },
       IDS_LABELS_HORIZONTAL_PITCH, kLabelHorizontalPitchEdit},
      {"vertical pitch below the height", [](LabelStyleEntry& e) { e.verticalPitch = "0.875"; },
       IDS_LABELS_VERTICAL_PITCH, kLabelVerticalPitchEdit},
      {"four across", [](LabelStyleEntry& e) { e.across = "4"; }, IDS_LABELS_ACROSS_FIT, kLabelAcrossEdit},
      {"eleven down", [](LabelStyleEntry& e) { e.down = "11"; }, IDS_LABELS_DOWN_FIT, kLabelDownEdit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    LabelStyleEntry entry = Sheet();
    c.change(entry);
    LabelStyle style;
    const EntryRefusal refusal = ReadLabelStyle(entry, true, &style);
    EXPECT_EQ(refusal.message, c.message);
    EXPECT_EQ(refusal.control, c.control);
    // The style was default-built just above, so equality with a new one shows that nothing was
    // written before the refusal.
    if (c.message != 0) {
      EXPECT_TRUE(style.IsEqual(LabelStyle())) << "a refused entry changes nothing";
    }
  }
}

TEST(LabelStyleEntryTest, ReadsTheValuesAndWithoutChecksKeepsWhatDoesNotRead) {
  LabelStyle style;
  ASSERT_EQ(ReadLabelStyle(Sheet(), true, &style).message, 0);
  EXPECT_EQ(style.SheetWidth(), 8500);
  EXPECT_EQ(style.LeftMargin(), 188);
  EXPECT_EQ(style.Across(), 3);
  EXPECT_EQ(style.Down(), 10);
  EXPECT_EQ(style.HorizontalPitch(), 2750);
  EXPECT_EQ(style.LabelWidth(), 2625);
  // The edits show what they read back.
  const LabelStyleEntry shown = LabelStyleEntry::Of(style);
  EXPECT_EQ(shown.leftMargin, "0.188");
  EXPECT_EQ(shown.across, "3");

  // The style still holds the sheet read above, which is what makes a kept value visible. The
  // width of 99 is passed over without a message and 2625 stays, while four across is taken
  // although the checked read refuses it on this sheet.
  LabelStyleEntry preview = Sheet();
  preview.type = kLabelPinFeed;
  preview.labelWidth = "99";
  preview.across = "4";
  EXPECT_EQ(ReadLabelStyle(preview, false, &style).message, 0);
  EXPECT_EQ(style.Type(), kLabelPinFeed);
  EXPECT_EQ(style.LabelWidth(), 2625) << "kept";
  EXPECT_EQ(style.Across(), 4);
}

// Each row is the vertical pitch, the labels down and the sheet height, where the height is pitch
// times labels: 500 x 21 = 10500. A pitch of 0 must still give one label, with a height of 0. The
// top margin goes to 0 and the left one stays.
TEST(LabelStyleEntryTest, PinFeedPage) {
  const int cases[][3] = {{1000, 10, 10000}, {500, 21, 10500}, {0, 1, 0}};
  for (const auto& c : cases) {
    LabelStyle style;
    style.SetType(kLabelPinFeed);
    style.SetSheet(8500, 11000, 250, 500);
    style.SetLabels(1, 1, 4000, c[0], 3500, c[0]);
    ApplyPinFeedPage(&style);
    EXPECT_EQ(style.Down(), c[1]) << c[0];
    EXPECT_EQ(style.SheetHeight(), c[2]) << c[0];
    EXPECT_EQ(style.TopMargin(), 0);
    EXPECT_EQ(style.LeftMargin(), 250);
  }
}

TEST(LabelStyleEntryTest, DescriptionGivesTheKindAndTheLabelSizeWithoutTrailingZeros) {
  struct Case {
    int type;
    int width;
    int height;
    const char* text;
  };
  // Only zeros after the decimal point are dropped: 20 thousandths read 0.02 and 4000 read 4, but
  // 10000 keeps its zero and reads 10.
  const Case cases[] = {
      {kLabelSheet, 2625, 1000, "Sheet labels (2.625 in x 1 in)"},
      {kLabelPinFeed, 3500, 1500, "Pin Feed labels (3.5 in x 1.5 in)"},
      {kLabelSheet, 4000, 20, "Sheet labels (4 in x 0.02 in)"},
      {kLabelSheet, 10000, 0, "Sheet labels (10 in x 0 in)"},
  };
  for (const Case& c : cases) {
    LabelStyle style;
    style.SetType(c.type);
    // The pitches of 30000 appear in none of the expected texts: the size described is the label's
    // own, not its pitch.
    style.SetLabels(1, 1, 30000, 30000, c.width, c.height);
    EXPECT_EQ(LabelStyleDescription(style), c.text);
  }
}

}  // namespace
