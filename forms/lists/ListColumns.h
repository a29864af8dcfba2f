// ListColumns: what a list decides about its columns without a window: the
// names of its column list, the width a column takes, the tab stops worked
// out from the widths, the width of a row and the text of one row from the
// columns' values.
#pragma once

#include <string>
#include <vector>

#include "designs/ListOptions.h"

struct FieldDef;

// A field with lookup validation shows at least this many characters.
constexpr int kLookupColumnChars = 10;

struct ListColumnName {
  std::string name;
  bool description = false;  // the name ended with '*': show the code's description
};

// The names of a comma-separated column list, in order; empty names are
// skipped.
std::vector<ListColumnName> SplitColumnList(const std::string& columns);

// Quarter characters a column of the field takes: 4 x (declared size + 3),
// a lookup-validated field counting at least kLookupColumnChars.
int ColumnWidth(const FieldDef& field);

// One stop more than there are columns: 2, then each column's width after
// the one before, all left-aligned.
std::vector<ListTabStop> ComputeTabStops(const std::vector<int>& columnWidths);

// Characters of a row: the columns' sizes, one separator each, and 11 more.
int RowWidthOf(const std::vector<int>& columnSizes);

// The row text: a tab, then each value followed by a tab; an empty value
// shows as a single blank.
std::string RowTextOf(const std::vector<std::string>& values);
