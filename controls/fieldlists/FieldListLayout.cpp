/*
 * Turns widths into column positions for field lists and value combos, and view field kinds into
 * mark bits.
 */
#include "controls/fieldlists/FieldListLayout.h"

#include "controls/fieldlists/FieldText.h"

std::vector<int> FieldModeTabStops(int mode, int maxCharWidth, int listWidth) {
  std::vector<int> stops(5, 0);
  const int w = maxCharWidth;
  if (mode == kFieldShowNameDescription) {
    // With a widest character of 8 the stops are 80, 96, 112 and 128; the fifth stays 0.
    stops[0] = 10 * w;
    stops[1] = 12 * w;
    stops[2] = 14 * w;
    stops[3] = 16 * w;
  } else if (mode == kFieldShowDescriptionName) {
    stops[0] = 10 * w;
    stops[1] = 12 * w;
  } else {
    // Modes 0 and 1 end up here, and so does an unknown mode.
    stops[0] = listWidth;
  }
  return stops;
}

std::vector<int> ValueComboColumns(int mode, int maxCharWidth, int innerWidth) {
  std::vector<int> columns(4, 0);
  if (mode == kFieldShowNameDescription || mode == kFieldShowDescriptionName)
    columns[0] = 10 * maxCharWidth;
  else
    columns[0] = innerWidth;
  return columns;
}

uint16_t ViewFieldKindMark(int kind) {
  switch (kind) {
    case 1:
      return kMarkDatabaseField;
    case 2:
    case 4:
      return kMarkComputedField;
    case 3:
      return kMarkCounterField;
    default:
      return 0;
  }
}
