// The rows of the Tables Window, one per table of the data dictionary in
// position order, without windows: each row's file status read through the
// record manager, the row text and colour the list shows, the walk over
// the rows that skips hidden system tables, type-ahead on table ids, the
// saved window position, and what a change notice does to a row.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class DataDictionary;
struct ChangeNotice;

// State of a row's file.
constexpr int kRowFileError = -1;  // opening failed for another reason than a missing file
constexpr int kRowNoFile = 0;
constexpr int kRowEmpty = 1;
constexpr int kRowHasRecords = 2;

constexpr int kRowRebuilding = 2;  // Busy while a rebuild or conversion runs

struct TableStatusRow {
  int16_t state = kRowNoFile;
  int16_t status = 0;
  int16_t busy = 0;
  int32_t recordCount = 0;
};

// The colours of the rows, as COLORREF values.
constexpr uint32_t kRowRed = 0x0000FF;
constexpr uint32_t kRowBlue = 0xFF0000;
constexpr uint32_t kRowBlack = 0x000000;

// What a change notice asks of the window.
struct RowNoticeEffect {
  enum Kind { kNone, kRefreshAll, kRefreshRow, kRepaintRow } kind = kNone;
  int position = -1;
};

class TableRows {
 public:
  explicit TableRows(DataDictionary* dictionary);

  // One row per table, each with its file status.
  void Build();
  // Re-reads the file status of the row (of every row when negative).
  void ReadRowStatus(int position);
  // The file status of the table file at `path`, as a row shows it: the
  // open status, the state and the record count.
  static void ReadFileStatus(const std::string& path, TableStatusRow& row);
  int Count() const { return static_cast<int>(rows_.size()); }
  TableStatusRow& Row(int position) { return rows_[static_cast<size_t>(position)]; }
  void InsertRow(int position);
  void RemoveRow(int position);

  // The walk over the listed tables: positions, -1 for none.
  int First(bool showSystem) const;
  int Last(bool showSystem) const;
  int Next(int position, bool showSystem) const;
  int Previous(int position, bool showSystem) const;

  // "\tID\tDescription\tStatus\tRecords\t" and the row's colour.
  std::string RowText(int position) const;
  uint32_t RowColour(int position) const;

  // The listed table that typed text leads to, -1 for none. `current` is
  // the selected position; `keyNav` the setting (2 single key, else
  // progressive).
  int TypeAhead(const char* text, int keyNav, int current, bool showSystem) const;

  // Applies a change notice: record counts move on inserts and deletes.
  RowNoticeEffect ApplyNotice(const ChangeNotice& notice);

  bool IsUserTable(int position) const;
  std::string TableId(int position) const;

 private:
  bool Listed(int position, bool showSystem) const;

  DataDictionary* dictionary_;
  std::vector<TableStatusRow> rows_;
};

// "x,y,width,height" of the saved window position: each of the first four
// numbers replaces its value only when it is a number not below 0.
void ParseWindowPosition(const std::string& text, int& x, int& y, int& width, int& height);
