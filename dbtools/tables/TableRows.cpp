/*
 * Keeps a file status for each dictionary table, with the row index equal to the table's position
 * in the dictionary. Build sizes the rows, and ReadRowStatus finds each file's path and has
 * ReadFileStatus open it for its record count. Ids and descriptions are read from the dictionary
 * at each call and are not kept in the rows, so InsertRow and RemoveRow must follow each table
 * added or removed there. ApplyNotice moves a count without opening the file.
 */
#include "dbtools/tables/TableRows.h"

#include <strings.h>

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "base/Coding.h"
#include "db/notices/ChangeNotice.h"
#include "db/dictionary/DataDictionary.h"
#include "db/dictionary/DictRecords.h"
#include "platform/btrieve/BtrCall.h"
#include "platform/btrieve/PathKey.h"

namespace {

// The statistics buffer and where its 32-bit record count lies.
constexpr uint16_t kStatSize = 1024;
constexpr int kStatCountAt = 6;

bool SameId(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

// A number not below 0, or -1.
int NonNegative(const std::string& text) {
  if (text.empty()) return -1;
  char* end = nullptr;
  long value = std::strtol(text.c_str(), &end, 10);
  // The whole text must be a number: "12" gives 12, while "12a" and "-5" give -1.
  if (end == text.c_str() || *end != '\0' || value < 0 || value > 0x7FFFFFFF) return -1;
  return static_cast<int>(value);
}

}  // namespace

TableRows::TableRows(DataDictionary* dictionary) : dictionary_(dictionary) {}

void TableRows::Build() {
  // Without a dictionary or its table list there are no rows, so the loop below never reaches the
  // null pointer. The assign also clears earlier busy marks.
  const int tables = dictionary_ && dictionary_->Tables() ? dictionary_->Tables()->Count() : 0;
  rows_.assign(static_cast<size_t>(tables), TableStatusRow());
  ReadRowStatus(-1);
}

void TableRows::ReadRowStatus(int position) {
  if (position < 0) {
    for (int i = 0; i < Count(); ++i) ReadRowStatus(i);
    return;
  }
  if (position >= Count()) return;
  TableStatusRow& row = rows_[static_cast<size_t>(position)];
  // Set first, so a table the dictionary cannot supply shows as one without a file and with no
  // records.
  row.state = kRowNoFile;
  row.recordCount = 0;
  TableDef table;
  if (dictionary_->GetTable(kGetAt, position, table) < 0) return;
  ReadFileStatus(dictionary_->FilePath(table), row);
}

void TableRows::ReadFileStatus(const std::string& path, TableStatusRow& row) {
  row.state = kRowNoFile;
  row.recordCount = 0;
  std::vector<char> key = btr::PathKey(path);
  uint8_t block[btr::kPositionBlockSize] = {};
  uint8_t data[kStatSize] = {};
  uint16_t length = kStatSize;
  const int16_t status = BtrCall(btr::kOpOpen, block, data, &length, key.data(), btr::kModeReadOnly);
  row.status = status;
  if (status != 0) {
    // Only the status for a missing file counts as no file. Any other failure is kept apart,
    // because callers create a file where none exists but must not treat an unreadable one that
    // way.
    row.state = status == btr::kStatusFileNotFound ? kRowNoFile : kRowFileError;
    return;
  }
  // The length is passed by pointer and may have been changed by the open, so it is set back to
  // the full buffer size.
  length = kStatSize;
  if (BtrCall(btr::kOpStat, block, data, &length, key.data(), 0) == 0) {
    row.recordCount = static_cast<int32_t>(DecodeFixed32(data + kStatCountAt));
    row.state = row.recordCount > 0 ? kRowHasRecords : kRowEmpty;
  } else {
    row.state = kRowEmpty;
  }
  length = 0;
  // The position block is local to this call, so the file has to be closed before it goes out of
  // scope.
  BtrCall(btr::kOpClose, block, data, &length, key.data(), 0);
}

void TableRows::InsertRow(int position) {
  // A position equal to Count() is allowed and appends the row; RemoveRow needs an existing one.
  if (position < 0 || position > Count()) return;
  rows_.insert(rows_.begin() + position, TableStatusRow());
}

void TableRows::RemoveRow(int position) {
  if (position < 0 || position >= Count()) return;
  rows_.erase(rows_.begin() + position);
}

bool TableRows::IsUserTable(int position) const {
  TableDef table;
  return dictionary_->GetTable(kGetAt, position, table) >= 0 && table.UserTable() != 0;
}

std::string TableRows::TableId(int position) const {
  TableDef table;
  return dictionary_->GetTable(kGetAt, position, table) >= 0 ? table.Id() : std::string();
}

bool TableRows::Listed(int position, bool showSystem) const {
  return position >= 0 && position < Count() && (showSystem || IsUserTable(position));
}

int TableRows::First(bool showSystem) const {
  for (int i = 0; i < Count(); ++i)
    if (Listed(i, showSystem)) return i;
  return -1;
}

int TableRows::Last(bool showSystem) const {
  for (int i = Count() - 1; i >= 0; --i)
    if (Listed(i, showSystem)) return i;
  return -1;
}

int TableRows::Next(int position, bool showSystem) const {
  // A hidden system table after the key ends the walk.
  return Listed(position + 1, showSystem) ? position + 1 : -1;
}

int TableRows::Previous(int position, bool showSystem) const {
  return Listed(position - 1, showSystem) ? position - 1 : -1;
}

std::string TableRows::RowText(int position) const {
  TableDef table;
  if (position < 0 || position >= Count() || dictionary_->GetTable(kGetAt, position, table) < 0) return "";
  const TableStatusRow& row = rows_[static_cast<size_t>(position)];
  const char* status = "OK";
  // The open status is tested before the busy mark, so "Rebuilding" shows only for a file that
  // opened with status 0. The five tabs of the result match the list's five tab stops.
  if (row.status == btr::kStatusIoError)
    status = "Error in File";
  else if (row.status == btr::kStatusFileNotFound)
    status = "No File";
  else if (row.status != 0)
    status = "Status unknown";
  else if (row.busy == kRowRebuilding)
    status = "Rebuilding";
  return "\t" + table.Id() + "\t" + table.Description() + "\t" + status + "\t" +
         std::to_string(row.recordCount) + "\t";
}

uint32_t TableRows::RowColour(int position) const {
  if (position < 0 || position >= Count()) return kRowBlack;
  // A missing file wins over the table's kind: a system table without a file is red, not blue.
  if (rows_[static_cast<size_t>(position)].state == kRowNoFile) return kRowRed;
  return IsUserTable(position) ? kRowBlack : kRowBlue;
}

int TableRows::TypeAhead(const char* text, int keyNav, int current, bool showSystem) const {
  if (!text || !*text) return -1;
  if (keyNav == 2) {
    const int letter = std::toupper(static_cast<unsigned char>(text[0]));
    // Typing the same letter again moves on by one row: with CLIENTS selected and CODES next, "c"
    // leads to CODES. If the next row starts with another letter, the search begins again at the
    // first row. With nothing selected, current is -1 and the next row is row 0.
    const int after = Next(current, showSystem);
    const std::string id = after >= 0 ? TableId(after) : std::string();
    if (!id.empty() && std::toupper(static_cast<unsigned char>(id[0])) == letter) return after;
    for (int i = First(showSystem); i >= 0; i = Next(i, showSystem)) {
      const std::string candidate = TableId(i);
      if (!candidate.empty() && std::toupper(static_cast<unsigned char>(candidate[0])) >= letter) return i;
    }
    return -1;
  }
  // Takes the first id not below the text, which relies on ids in ascending order: with BANK,
  // CUSTOMER and ORDERS, "cu" gives CUSTOMER and "z" gives -1.
  for (int i = First(showSystem); i >= 0; i = Next(i, showSystem))
    if (strcasecmp(TableId(i).c_str(), text) >= 0) return i;
  return -1;
}

RowNoticeEffect TableRows::ApplyNotice(const ChangeNotice& notice) {
  RowNoticeEffect effect;
  if (!dictionary_ || !notice.IsFor(dictionary_->GetId().c_str())) return effect;
  if (notice.scope == kNoticeEveryTable) {
    effect.kind = RowNoticeEffect::kRefreshAll;
    return effect;
  }
  if (notice.tableId.empty()) return effect;
  int position = -1;
  for (int i = 0; i < Count(); ++i)
    if (SameId(TableId(i), notice.tableId)) position = i;
  if (position < 0) return effect;
  effect.position = position;
  if (notice.scope == kNoticeTable) {
    effect.kind = RowNoticeEffect::kRefreshRow;
    return effect;
  }
  TableStatusRow& row = rows_[static_cast<size_t>(position)];
  if (notice.kind == kNoticeInsert) {
    ++row.recordCount;
    effect.kind = RowNoticeEffect::kRepaintRow;
  } else if (notice.kind == kNoticeDelete) {
    // The count stops at 0, even if more deletions are announced than the row had records.
    if (row.recordCount > 0) --row.recordCount;
    effect.kind = RowNoticeEffect::kRepaintRow;
  }
  return effect;
}

void ParseWindowPosition(const std::string& text, int& x, int& y, int& width, int& height) {
  int* values[] = {&x, &y, &width, &height};
  size_t start = 0;
  // "10,,300" sets x to 10, keeps y because its part is empty, sets width to 300 and ends there,
  // with height unchanged.
  for (int i = 0; i < 4 && start <= text.size(); ++i) {
    size_t comma = text.find(',', start);
    const std::string part =
        text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    const int value = NonNegative(part);
    if (value >= 0) *values[i] = value;
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
}
