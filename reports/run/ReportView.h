// ReportView: the cursor a report runs over. Its records come from a record
// source (the database view of the report's data view, or a table a test
// makes); the view keeps its own copy of every field, so that elements and
// counters see the record being printed while the source already holds the
// next one during break detection. Each read compares the break fields of
// the copy with the source and fires Break Footers (innermost changed level
// outward, with the old values) and Break Headers (outermost inward, with
// the new values); the first record fires every header after Page Header.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/RtString.h"
#include "db/fields/Field.h"

class DataView;
class Database;
class FieldList;
class Report;
class ReportEventTable;

// Read operations of a report cursor.
constexpr int kReportReadFirst = 12;
constexpr int kReportReadNext = 6;
// The record manager's answer for a position that holds no record.
constexpr int kReportNoPosition = 43;

class ReportRecordSource {
 public:
  virtual ~ReportRecordSource() = default;
  // 0 when open.
  virtual int Open() = 0;
  // A read with kReportReadFirst or kReportReadNext: 0, 9 at the end, 64
  // when the last candidate was rejected, or another database status.
  virtual int Read(int op) = 0;
  // Reads the record at a position of the source's root table (no lock): 0,
  // or a database status. A source without positions answers 43.
  virtual int ReadAt(int32_t) { return kReportNoPosition; }
  // The source's field of that name (holding the record read), or null.
  virtual Field* FindField(const std::string& name) const = 0;
  virtual void Close() = 0;
};

// The record source of a run over the database: a filtered view of the
// report's data view, opened read-only, its filter values taken from the
// run fields. `unsorted`: the view keeps its root table's order and reads
// records at root table positions (records printed one at a time need no
// order, and sorting the table for each would be wasted).
std::unique_ptr<ReportRecordSource> MakeDatabaseSource(Database* database, DataView* dataView,
                                                       FieldList* filterValues, bool unsorted = false);

class ReportView {
 public:
  // Opening copies the fields of `names` that the source has and resolves
  // the break list (comma-separated, outermost first) to copy indexes.
  ReportView(std::unique_ptr<ReportRecordSource> source, const std::vector<std::string>& names,
             const std::string& breakList, Report* report, ReportEventTable* events);
  ReportView(const ReportView&) = delete;
  ReportView& operator=(const ReportView&) = delete;

  int OpenView();
  // Reads and joins a record, firing its break events; the status.
  int Read(int op);
  // Reads the record at a position into the copies, without break events:
  // a record printed on its own; the status.
  int ReadAt(int32_t position);
  void FireFinalBreakFooters();
  void ClearRecord();
  void Close();

  int FindFieldIndex(const std::string& name) const;
  Field* FindField(const std::string& name) const;
  int GetFieldCount() const { return static_cast<int>(copies_.size()); }

 private:
  void BuildViewFields();
  void FireBreakEvents();
  void FireBreak(int type, int level);

  std::unique_ptr<ReportRecordSource> source_;
  Report* report_;
  ReportEventTable* events_;
  std::vector<std::string> names_;
  std::string breakList_;
  std::vector<std::unique_ptr<Field>> copies_;
  std::vector<Field*> sources_;
  std::vector<int> breakFields_;
  int firstRecord_ = 1;
};
