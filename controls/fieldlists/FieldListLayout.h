// What field lists decide without a window: the tab stops of a display
// mode and the mark bit of a view field's kind.
#pragma once

#include <cstdint>
#include <vector>

// Five stops, 0 for none: names and descriptions side by side take stops
// at 10, 12, 14 and 16 widest characters (mode 2) or 10 and 12 (mode 3);
// a single column stops at the list's width.
std::vector<int> FieldModeTabStops(int mode, int maxCharWidth, int listWidth);

// The x positions where a value combo's second, third and later parts
// start (four, 0 for none): 10 widest characters in the two-column modes,
// the inner width in the others.
std::vector<int> ValueComboColumns(int mode, int maxCharWidth, int innerWidth);

// Marks of check field items.
constexpr uint16_t kMarkChecked = 0x0001;
constexpr uint16_t kMarkSort = 0x0002;
constexpr uint16_t kMarkFilter = 0x0004;
constexpr uint16_t kMarkDatabaseField = 0x0010;
constexpr uint16_t kMarkComputedField = 0x0020;
constexpr uint16_t kMarkCounterField = 0x0040;

// The mark of the kind of view field an entry was made from: 1 a database
// field, 2 and 4 computed or total fields, 3 a counter; 0 for other kinds.
uint16_t ViewFieldKindMark(int kind);
