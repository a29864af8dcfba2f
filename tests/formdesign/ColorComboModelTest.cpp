/*
 * Checks the model behind a colour combo, which turns a stored colour and its "own" flag into a
 * list entry and a chosen entry back into both. EntryFor gives the entry to open with and, when no
 * named colour fits, keeps the colour in the model as the custom one. StoreChoice goes the other
 * way and writes through the pointers of a ColorRole.
 */
#include "formdesign/ColorComboModel.h"

#include <gtest/gtest.h>

namespace {

// Red is the lowest byte: Rgb(0, 0, 128) is 0x00800000.
constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return r | (g << 8) | (b << 16); }

TEST(ColorComboModelTest, TheEntriesAreTheNamedSwatchesInOrder) {
  ColorComboModel model(Rgb(1, 2, 3));
  const char* names[kColorEntries] = {"Default", "White", "Maroon", "Green",   "Olive", "Navy",
                                      "Purple",  "Teal",  "Gray",   "Lt Gray", "Red",   "Lime",
                                      "Yellow",  "Blue",  "Fuscia", "Aqua",    "Black", "Custom"};
  for (int i = 0; i < kColorEntries; ++i) EXPECT_STREQ(names[i], ColorComboModel::Name(i)) << i;
  // Entry 0 has no fixed colour; it shows the one given to the constructor.
  EXPECT_EQ(Rgb(1, 2, 3), model.Color(0));
  EXPECT_EQ(Rgb(255, 255, 255), model.Color(1));
  EXPECT_EQ(Rgb(192, 192, 192), model.Color(9));
  EXPECT_EQ(Rgb(255, 0, 255), model.Color(14));
  EXPECT_EQ(Rgb(0, 0, 0), model.Color(16));
  EXPECT_EQ(Rgb(255, 255, 255), model.Color(kColorEntryCustom));
}

TEST(ColorComboModelTest, TheOpeningEntryFollowsTheOwnFlagAndTheColour) {
  struct Case {
    bool own;
    uint32_t color;
    int entry;
  } cases[] = {
      // Not the role's own colour: "Default" even for a named colour.
      {false, Rgb(0, 0, 128), kColorEntryDefault},
      {true, Rgb(0, 0, 128), 5},
      {true, Rgb(255, 255, 255), 1},
      {true, Rgb(0, 0, 0), 16},
      // No named entry: "Custom", which takes the colour.
      {true, Rgb(10, 20, 30), kColorEntryCustom},
  };
  for (const Case& c : cases) {
    // A fresh model per case, so no custom colour is carried over. Its default is black, yet an
    // own black must open as entry 16, not as "Default".
    ColorComboModel model(Rgb(0, 0, 0));
    EXPECT_EQ(c.entry, model.EntryFor(c.own, c.color)) << c.color;
    if (c.entry == kColorEntryCustom) {
      EXPECT_EQ(c.color, model.Color(kColorEntryCustom));
    }
  }
}

TEST(ColorComboModelTest, AColourOnceCustomIsFoundThereAgain) {
  ColorComboModel model(0);
  ASSERT_EQ(kColorEntryCustom, model.EntryFor(true, Rgb(10, 20, 30)));
  EXPECT_EQ(kColorEntryCustom, model.EntryFor(true, Rgb(10, 20, 30)));
  // A named colour still wins over the custom entry.
  EXPECT_EQ(10, model.EntryFor(true, Rgb(255, 0, 0)));
  EXPECT_EQ(Rgb(10, 20, 30), model.Color(kColorEntryCustom));
}

TEST(ColorComboModelTest, StoringAChoiceWritesColourAndFlag) {
  struct Case {
    int entry;
    uint32_t color;
    int16_t set;
  } cases[] = {
      {kColorEntryDefault, Rgb(9, 9, 9), 0},
      // No selection counts as "Default".
      {-1, Rgb(9, 9, 9), 0},
      {16, Rgb(0, 0, 0), 1},
      {5, Rgb(0, 0, 128), 1},
  };
  for (const Case& c : cases) {
    // 7 is neither possible result, so an unwritten flag would show.
    int16_t set = 7;
    uint32_t color = Rgb(1, 1, 1);
    ColorRole role{&set, &color, Rgb(9, 9, 9), "Data Text", 1};
    ColorComboModel model(role.defaultColor);
    EXPECT_EQ(c.set, model.StoreChoice(c.entry, role)) << c.entry;
    EXPECT_EQ(c.set, set) << c.entry;
    EXPECT_EQ(c.color, color) << c.entry;
  }
}

}  // namespace
