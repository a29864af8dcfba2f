// What a colour combo shows and decides without its window: the 18 entries
// ("Default", 16 named colours, "Custom"), which entry a role's colour
// opens on, and what a choice writes into the role. Colours are Windows
// colour values (0x00BBGGRR).
#pragma once

#include <cstdint>

#include "services/fonts/FontColorRoles.h"

constexpr int kColorEntries = 18;
constexpr int kColorEntryDefault = 0;
constexpr int kColorEntryCustom = 17;

class ColorComboModel {
 public:
  // "Custom" starts white.
  explicit ColorComboModel(uint32_t defaultColor);

  static const char* Name(int entry);
  // Entry 0 is the default colour, 17 the custom colour.
  uint32_t Color(int entry) const;
  uint32_t DefaultColor() const { return defaultColor_; }
  // The colour of named entry 1 + index (White ... Black), index 0-15: the
  // defaults of the chooser's custom colours.
  static uint32_t NamedColor(int index);

  // The entry a colour opens on: "Default" when it is not the role's own;
  // otherwise the first of entries 1-17 with that colour, or "Custom" after
  // it takes the colour.
  int EntryFor(bool own, uint32_t color);
  // Writes the choice into the role: entry 0 or none (-1) writes the default
  // colour and flag 0 and answers 0; another entry its colour, flag 1, 1.
  int StoreChoice(int entry, ColorRole& role) const;

 private:
  uint32_t defaultColor_;
  uint32_t custom_;
};
