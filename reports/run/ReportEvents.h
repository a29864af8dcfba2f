// The event table of a running report: one entry per event of the report's
// data view, each with the elements it prints in element order. Firing an
// event first clears the counters that event clears, then prints its
// elements.
#pragma once

#include <memory>
#include <string>
#include <vector>

class Report;
class ReportElement;
class ReportView;
class TotalsList;

struct ReportEventEntry {
  int id = 0;
  int type = 0;
  // Break events: the break field's index among the cursor's fields.
  int value = 0;
  std::string breakField;
  std::vector<ReportElement*> elements;
  int hasTotals = 0;
};

class ReportEventTable {
 public:
  explicit ReportEventTable(Report* report) : report_(report) {}
  ReportEventTable(const ReportEventTable&) = delete;
  ReportEventTable& operator=(const ReportEventTable&) = delete;

  void Build(const ReportView& cursor, const TotalsList& totals);
  // Fires the first entry of that type and value; nothing when none.
  void Fire(int type, int value);
  void Clear();
  int LastFired() const { return lastFired_; }
  const std::vector<std::unique_ptr<ReportEventEntry>>& Entries() const { return entries_; }

 private:
  Report* report_;
  std::vector<std::unique_ptr<ReportEventEntry>> entries_;
  int lastFired_ = -1;
};
