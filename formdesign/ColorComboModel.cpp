/*
 * Maps the combo's entries to names and colours and back, and writes a picked entry into a role.
 * The named entries read a fixed table at entry minus one. The default colour is set once at
 * construction, while EntryFor replaces the custom colour when no entry matches.
 */
#include "formdesign/ColorComboModel.h"

namespace {

// Red sits in the lowest byte: Rgb(128, 128, 0) is 0x008080.
constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return r | (g << 8) | (b << 16); }

struct NamedEntry {
  const char* name;
  uint32_t color;
};

// Entries 1-16; "Fuscia" is the name as users have always seen it.
constexpr NamedEntry kNamed[16] = {
    {"White", Rgb(255, 255, 255)}, {"Maroon", Rgb(128, 0, 0)},   {"Green", Rgb(0, 128, 0)},
    {"Olive", Rgb(128, 128, 0)},   {"Navy", Rgb(0, 0, 128)},     {"Purple", Rgb(128, 0, 128)},
    {"Teal", Rgb(0, 128, 128)},    {"Gray", Rgb(128, 128, 128)}, {"Lt Gray", Rgb(192, 192, 192)},
    {"Red", Rgb(255, 0, 0)},       {"Lime", Rgb(0, 255, 0)},     {"Yellow", Rgb(255, 255, 0)},
    {"Blue", Rgb(0, 0, 255)},      {"Fuscia", Rgb(255, 0, 255)}, {"Aqua", Rgb(0, 255, 255)},
    {"Black", Rgb(0, 0, 0)},
};

}  // namespace

ColorComboModel::ColorComboModel(uint32_t defaultColor)
    : defaultColor_(defaultColor), custom_(Rgb(255, 255, 255)) {}

const char* ColorComboModel::Name(int entry) {
  if (entry == kColorEntryDefault) return "Default";
  if (entry == kColorEntryCustom) return "Custom";
  if (entry > 0 && entry < kColorEntryCustom) return kNamed[entry - 1].name;
  return "";
}

uint32_t ColorComboModel::NamedColor(int index) { return index >= 0 && index < 16 ? kNamed[index].color : 0; }

uint32_t ColorComboModel::Color(int entry) const {
  if (entry == kColorEntryDefault) return defaultColor_;
  if (entry == kColorEntryCustom) return custom_;
  // An entry outside 0-17 also gets here and yields 0, black.
  return NamedColor(entry - 1);
}

int ColorComboModel::EntryFor(bool own, uint32_t color) {
  if (!own) return kColorEntryDefault;
  // Named entries are tried first, so white opens on entry 1 although "Custom" starts out white
  // too. A colour found nowhere, such as 0x0080FF, overwrites the earlier custom colour.
  for (int entry = 1; entry <= kColorEntryCustom; ++entry)
    if (Color(entry) == color) return entry;
  custom_ = color;
  return kColorEntryCustom;
}

int ColorComboModel::StoreChoice(int entry, ColorRole& role) const {
  const bool own = entry > kColorEntryDefault && entry < kColorEntries;
  // Either pointer may be null and is then skipped; the answer stays the same.
  if (role.color) *role.color = own ? Color(entry) : defaultColor_;
  if (role.set) *role.set = own ? 1 : 0;
  return own ? 1 : 0;
}
