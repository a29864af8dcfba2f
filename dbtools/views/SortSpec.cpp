/*
 * Converts between the comma text a view stores and the rows a dialog edits, and ties both to the
 * table's indexes. SortRowsFromText parses the text and resolves each name through the dictionary;
 * SortTextOfRows and BreakTextOfRows write the rows back. IndexSortText puts an index into the
 * same notation, so an index can be loaded as if it were a stored sort list.
 */
#include "dbtools/views/SortSpec.h"

#include "base/RtString.h"
#include "base/Tokenizer.h"
#include "db/views/CommaList.h"
#include "db/dictionary/DataDictionary.h"
#include "db/dictionary/KArray.h"
#include "db/sorting/ViewSorter.h"

namespace {

// An empty piece adds neither text nor comma, which lets BreakTextOfRows drop a row by returning
// an empty string for it.
template <typename Part>
std::string JoinRows(const std::vector<SortRow>& rows, Part part) {
  std::string text;
  for (const SortRow& row : rows) {
    std::string piece = part(row);
    if (piece.empty()) continue;
    if (!text.empty()) text += ',';
    text += piece;
  }
  return text;
}

}  // namespace

std::vector<SortRow> SortRowsFromText(DataDictionary& dictionary, const std::string& tableId,
                                      const std::string& sortList, const std::string& breakList) {
  std::vector<SortRow> rows;
  Tokenizer items(sortList.c_str());
  for (const char* item = items.NextToken(); item; item = items.NextToken()) {
    SortRow row;
    row.name = item;
    // The "-" must come off before the lookups below, which take the bare name: "HIRED-" becomes
    // HIRED with descending set.
    if (!row.name.empty() && row.name.back() == '-') {
      row.descending = true;
      row.name.pop_back();
    }
    if (row.name.empty() || !dictionary.FindFieldPath(row.name.c_str(), tableId.c_str(), row.def)) continue;
    row.isBreak = FindInCommaList(string(row.name.c_str()), string(breakList.c_str())) != 0;
    rows.push_back(row);
  }
  return rows;
}

std::string SortTextOfRows(const std::vector<SortRow>& rows) {
  return JoinRows(rows, [](const SortRow& row) { return row.descending ? row.name + "-" : row.name; });
}

std::string BreakTextOfRows(const std::vector<SortRow>& rows) {
  return JoinRows(rows, [](const SortRow& row) { return row.isBreak ? row.name : std::string(); });
}

// With four rows, ticking row 2 sets rows 0 to 2 and clearing row 1 clears rows 1 to 3, so the
// break rows stay an unbroken run from the top.
void SetBreakRow(std::vector<SortRow>& rows, int row, bool on) {
  const int count = static_cast<int>(rows.size());
  if (row < 0 || row >= count) return;
  if (on) {
    for (int i = 0; i <= row; ++i) rows[static_cast<size_t>(i)].isBreak = true;
  } else {
    for (int i = row; i < count; ++i) rows[static_cast<size_t>(i)].isBreak = false;
  }
}

bool IsSortableField(const FieldDef& def) { return (def.Flags() & kFieldVariable) == 0; }

std::string IndexSortText(const IndexDef& index) {
  std::string text;
  const int count = index.SegmentCount() < kMaxSegments ? index.SegmentCount() : kMaxSegments;
  for (int i = 0; i < count; ++i) {
    if (i > 0) text += ',';
    text += index.Segment(i);
    if ((index.SegmentFlags(i) & kSegmentDescending) != 0) text += '-';
  }
  return text;
}

std::vector<IndexDef> TableIndexes(DataDictionary& dictionary, const std::string& tableId) {
  std::vector<IndexDef> indexes;
  if (dictionary.SelectTable(tableId.c_str()) < 0) return indexes;
  IndexDef index;
  // Each GetIndex call continues from the number the last one returned; a negative number ends the
  // walk.
  for (int i = dictionary.GetIndex(kGetFirst, 0, index); i >= 0; i = dictionary.GetIndex(kGetNext, i, index))
    indexes.push_back(index);
  return indexes;
}

std::string IndexRowText(int number, const IndexDef& index) {
  return std::to_string(number) + ")\t" + index.Name();
}

SortMatch MatchSortToIndex(Database* database, const std::string& tableId, const std::string& sortText,
                           bool atSetup) {
  // Row 0 is returned without looking whether the table has an index, so the caller checks that
  // before applying it.
  if (sortText.empty()) return SortMatch{0, false, atSetup};
  const int found = FindIndexForSort(database, string(tableId.c_str()), string(sortText.c_str()));
  return SortMatch{found, found < 0, false};
}
