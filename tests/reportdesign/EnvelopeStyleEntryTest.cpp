// The envelope dialogs' decisions without a window: the style description,
// the values of the Envelope Style dialog read with and without checking,
// an envelope size chosen from the list, and the bar codes as the layout
// dialog places them.
#include <gtest/gtest.h>

#include <string>

#include "reportdesign/styles/EnvelopeStyleEntry.h"
#include "reports/output/PrinterSpec.h"
#include "resources/ResourceIds.h"

namespace {

// Checks the envelope dialogs' functions on plain styles and entries. A style holds lengths in
// thousandths of an inch, so 9500 is 9.5 in, while an entry holds the texts of the edits. An entry
// is filled from a style, changed as a user would type, and read back by ReadEnvelopeStyle, which
// stores the values or returns a message and the control at fault. The later tests change a style
// in place and compare whole items, written as enabled flag, x, y, width and height.
constexpr int kEnvelope10 = 20;

TEST(EnvelopeStyleEntryTest, DescriptionNamesTheStyleInDesignModeAndACustomSizeHeightFirst) {
  EnvelopeStyle custom;
  custom.SetPaper(0, 10000, 4500);
  EXPECT_EQ(EnvelopeDescription(custom, true), "(untitled)\r\nCustom Size (4.5 x 10)");
  EXPECT_EQ(EnvelopeDescription(custom, false), "Custom Size (4.5 x 10)");
  // Paper code 0 above and kUserPaper here both give the custom text, built from the stored size
  // without trailing zeros.
  custom.SetPaper(kUserPaper, 9125, 3875);
  custom.SetName("Odd");
  EXPECT_EQ(EnvelopeDescription(custom, true), "Odd\r\nCustom Size (3.875 x 9.125)");
  EnvelopeStyle listed;
  listed.SetPaper(kEnvelope10, 9500, 4125);
  EXPECT_EQ(EnvelopeDescription(listed, false), "Envelope #10  (4 1/8 x 9 1/2 in)");
}

TEST(EnvelopeStyleEntryTest, CheckedReadingStopsAtTheFirstBadValueAndKeepsTheStyle) {
  struct Case {
    const char* title;
    void (*edit)(EnvelopeStyleEntry&);
    int message;
    int control;
  };
  const Case cases[] = {
      {"a width past 30 in", [](EnvelopeStyleEntry& e) { e.width = "31"; }, IDS_PAGE_SIZE_RANGE, 140},
      {"a height past 30 in", [](EnvelopeStyleEntry& e) { e.height = "30.001"; }, IDS_PAGE_SIZE_RANGE, 141},
      {"a return address beyond the width", [](EnvelopeStyleEntry& e) { e.left[0] = "9.6"; },
       IDS_VALUE_OUT_OF_RANGE, 160},
      {"a delivery address below the height", [](EnvelopeStyleEntry& e) { e.top[1] = "4.126"; },
       IDS_VALUE_OUT_OF_RANGE, 171},
      {"a narrower envelope leaves the delivery address outside",
       [](EnvelopeStyleEntry& e) { e.width = "3"; }, IDS_VALUE_OUT_OF_RANGE, 161},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    EnvelopeStyle style;
    const EnvelopeStyle before = style;
    // The entry starts from a default style of 9.5 x 4.125 in, so the one edit of the case is the
    // only bad value.
    EnvelopeStyleEntry entry = EnvelopeStyleEntry::Of(style);
    c.edit(entry);
    const EntryRefusal refusal = ReadEnvelopeStyle(entry, true, &style);
    EXPECT_EQ(refusal.message, c.message);
    EXPECT_EQ(refusal.control, c.control);
    // A refusal stores nothing, not even values that passed: a width of 3 is in range by itself,
    // but the delivery address at 3.167 then lies outside it.
    EXPECT_TRUE(style.IsEqual(before));
  }
}

TEST(EnvelopeStyleEntryTest, ReadingFitsTheEnabledAddressesAndSkipsTheOthers) {
  EnvelopeStyle style;
  EnvelopeStyleEntry entry = EnvelopeStyleEntry::Of(style);
  entry.width = "10";
  entry.height = "4.5";
  entry.left[0] = "0.5";
  entry.top[0] = "0.375";
  // The message is off: its edits are not read, whatever they hold.
  entry.left[2] = "99";
  ASSERT_EQ(ReadEnvelopeStyle(entry, true, &style).message, 0);
  EXPECT_EQ(style.Width(), 10000);
  EXPECT_EQ(style.Height(), 4500);
  // An address reaches from its corner to the envelope's far edges: 10000 - 500 = 9500 wide and
  // 4500 - 375 = 4125 high.
  EXPECT_EQ(style.Item(kEnvelopeReturn), (EnvelopeItem{1, 500, 375, 9500, 4125}));
  EXPECT_EQ(style.Item(kEnvelopeMessage).x, 4750);

  // Unchecked (for the preview) a text that does not read keeps its field.
  entry.left[1] = "31";
  entry.top[1] = "3";
  ASSERT_EQ(ReadEnvelopeStyle(entry, false, &style).message, 0);
  // The left text 31 is dropped and x stays 3167, while the top text 3 is taken; the size follows
  // as 10000 - 3167 = 6833 and 4500 - 3000 = 1500.
  EXPECT_EQ(style.Item(kEnvelopeDelivery), (EnvelopeItem{1, 3167, 3000, 6833, 1500}));
}

TEST(EnvelopeStyleEntryTest, AListedEnvelopeLiesDownAndPlacesEveryElementAgain) {
  EnvelopeStyle style;
  style.SetPaper(0, 6000, 3000);
  SetEnvelopeElement(&style, kEnvelopeMessage, true);
  // The size is passed upright, 4125 by 9500, and stored with the longer side as the width.
  ChooseEnvelopeSize(&style, kEnvelope10, 4125, 9500);
  EXPECT_EQ(style.PaperCode(), kEnvelope10);
  EXPECT_EQ(style.Width(), 9500);
  EXPECT_EQ(style.Height(), 4125);
  EXPECT_EQ(style.Item(kEnvelopeReturn), (EnvelopeItem{1, 250, 250, 9250, 3875}));
  // The delivery address starts a third across and two thirds down: 9500 / 3 rounds to 3167, and
  // 4125 * 2 / 3 is 2750.
  EXPECT_EQ(style.Item(kEnvelopeDelivery), (EnvelopeItem{1, 3167, 2750, 6333, 1375}));
  EXPECT_EQ(style.Item(kEnvelopeMessage), (EnvelopeItem{1, 4750, 2000, 4750, 2125}));
  // Switched off, an element keeps no placement.
  SetEnvelopeElement(&style, kEnvelopeMessage, false);
  EXPECT_EQ(style.Item(kEnvelopeMessage), EnvelopeItem());
}

TEST(EnvelopeStyleEntryTest, BarCodesFollowTheDeliveryAddressOrLoseTheirPlacement) {
  struct Case {
    const char* title;
    bool delivery, postnet, fim;
    EnvelopeItem postnetItem, fimItem;
  };
  const Case cases[] = {
      {"POSTNET and FIM", true, true, true, {1, 3167, 2500, 6333, 1625}, {1, 7000, 0, 2500, 4125}},
      {"POSTNET alone", true, true, false, {1, 3167, 2500, 6333, 1625}, {}},
      {"neither", true, false, true, {}, {}},
      // No address to code: no bar code stands anywhere on the envelope.
      {"no delivery address", false, true, false, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    EnvelopeStyle style;
    if (!c.delivery) SetEnvelopeElement(&style, kEnvelopeDelivery, false);
    // FIM is switched on first, so an empty item afterwards shows that PlaceBarCodes took the
    // placement away. FIM asked for without POSTNET ends up empty too.
    SetEnvelopeElement(&style, kEnvelopeFim, true);
    PlaceBarCodes(&style, c.postnet, c.fim);
    EXPECT_EQ(style.Item(kEnvelopePostnet), c.postnetItem);
    EXPECT_EQ(style.Item(kEnvelopeFim), c.fimItem);
  }
}

}  // namespace
