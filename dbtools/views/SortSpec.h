// What the Sort Specification dialog decides without drawing: the rows of
// its sort list read from a view's sort and break lists, the texts built
// back from them, the Break column's rule that break fields lead the sort,
// the fields that may be sorted, the rows of the index list, and which
// index of the primary table delivers the order the rows ask for.
//
// A sort list is a comma list of field names (qualified through links
// where needed), each followed by "-" when descending; a break list is a
// comma list of the leading sort fields of a report view that start a new
// group.
#pragma once

#include <string>
#include <vector>

#include "db/dictionary/DictRecords.h"

class Database;
class DataDictionary;

struct SortRow {
  std::string name;
  FieldDef def;
  bool descending = false;
  bool isBreak = false;
};

// The rows of a sort list: names that do not resolve from the table are
// dropped; a row is a break row when the break list has its name as an
// item (whole items only, so NAME is no break field beside LASTNAME).
std::vector<SortRow> SortRowsFromText(DataDictionary& dictionary, const std::string& tableId,
                                      const std::string& sortList, const std::string& breakList);
// The sort list of the rows, "-" after each descending name.
std::string SortTextOfRows(const std::vector<SortRow>& rows);
// The break list of the rows: the names of the break rows, in order.
std::string BreakTextOfRows(const std::vector<SortRow>& rows);
// Ticking Break on a row ticks it on every row above; clearing it clears
// it on every row below.
void SetBreakRow(std::vector<SortRow>& rows, int row, bool on);

// Text, Image and Binary fields cannot be sorted.
bool IsSortableField(const FieldDef& def);

// The sort list an index delivers: its segment field ids, "-" after each
// descending segment.
std::string IndexSortText(const IndexDef& index);
// The indexes of the table in dictionary order.
std::vector<IndexDef> TableIndexes(DataDictionary& dictionary, const std::string& tableId);
// "%d)\t%s": the index number and its name.
std::string IndexRowText(int number, const IndexDef& index);

struct SortMatch {
  int indexRow;          // the index row to select, -1 for none
  bool warning;          // no index delivers the order
  bool applyPrimaryKey;  // an empty sort at set-up takes the primary key's fields
};
// Which index delivers the sort text. An empty text selects row 0 and, at
// set-up, applies it.
SortMatch MatchSortToIndex(Database* database, const std::string& tableId, const std::string& sortText,
                           bool atSetup);
