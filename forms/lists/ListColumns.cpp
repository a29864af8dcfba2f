/*
 * Plain arithmetic and text building for a list's columns, with no state between calls.
 * SplitColumnList reads the names, ColumnWidth sizes a field, ComputeTabStops adds such widths up,
 * and RowTextOf puts a tab before and after the values to go with those stops.
 */
#include "forms/lists/ListColumns.h"

#include <algorithm>

#include "db/dictionary/DictRecords.h"

namespace {

constexpr int kLookupValidation = 2;
constexpr int16_t kFirstStop = 2;
constexpr int kRowSlack = 11;

}  // namespace

std::vector<ListColumnName> SplitColumnList(const std::string& columns) {
  std::vector<ListColumnName> names;
  size_t start = 0;
  while (start <= columns.size()) {
    size_t comma = columns.find(',', start);
    if (comma == std::string::npos) comma = columns.size();
    std::string name = columns.substr(start, comma - start);
    ListColumnName column;
    if (!name.empty() && name.back() == '*') {
      name.pop_back();
      column.description = true;
    }
    // Tested after the '*' is taken off, so a lone "*" is skipped as well: "A,B*,,*" gives A, and
    // B with its description. Blanks are not trimmed.
    if (!name.empty()) {
      column.name = name;
      names.push_back(column);
    }
    start = comma + 1;
  }
  return names;
}

int ColumnWidth(const FieldDef& field) {
  int size = field.Size();
  if (field.Validation() == kLookupValidation) size = std::max(size, kLookupColumnChars);
  // A lookup field of size 4 counts as 10 and takes 4 x 13 = 52.
  return 4 * (size + 3);
}

std::vector<ListTabStop> ComputeTabStops(const std::vector<int>& columnWidths) {
  std::vector<ListTabStop> stops;
  int16_t position = kFirstStop;
  stops.push_back({position, 0});
  for (int width : columnWidths) {
    // Stops add up: widths 52 and 20 give 2, 54 and 74.
    position = static_cast<int16_t>(position + width);
    stops.push_back({position, 0});
  }
  return stops;
}

int RowWidthOf(const std::vector<int>& columnSizes) {
  int width = static_cast<int>(columnSizes.size()) + kRowSlack;
  for (int size : columnSizes) width += size;
  return width;
}

std::string RowTextOf(const std::vector<std::string>& values) {
  std::string text = "\t";
  for (const std::string& value : values) {
    text += value.empty() ? " " : value;
    text += '\t';
  }
  return text;
}
