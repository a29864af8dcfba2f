// ListRecords: the list window's road to its records without the window:
// the text of a row from the columns' current values, and the view moved
// back onto the selected record once a fetch of the grid has ended.
// ScrollForm answers its grid through both; the list benchmark times them
// without a window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class DataDictionary;
class Field;
class Table;

// The row text of the columns' current values (RowTextOf). A column marked
// for descriptions whose field has lookup validation shows the code's
// description from the dictionary, empty (so a blank) when there is none.
// REQUIRES: `descriptions` has one flag for each column.
std::string ListRowText(const std::vector<Field*>& columns, const std::vector<bool>& descriptions,
                        DataDictionary* dictionary);

// A fetch leaves the view on the last row it read. `remembered` takes the
// selected record when there is one (-1 none); unless `position` (the record
// the view was last moved to) already is the remembered one, the view is
// read there and, on success, `position` becomes it.
void RepositionAfterFetch(Table* view, int32_t selected, int32_t& remembered, int32_t& position);
