// Diagnostics of one report definition before it runs: that it has regions
// and elements, its data view, its break fields, its page layout, its total
// fields, its break events, its regions and its elements' regions, triggers
// and sizes. The view's filter rules are not examined: the check runs
// before the report's cursor is open. The report
// engine reaches it through ReportChecker (ReportDiagChecker below).
#pragma once

#include <string>

#include "dbtools/diagnostics/Diagnostics.h"
#include "reports/model/Report.h"

class ReportDiagnostics : public Diagnostics {
 public:
  ReportDiagnostics(DiagHost* host, Database* database, Report* report, Diagnostics* parent);

  int Run(int threshold, bool modal) override;
  void WriteHeader() override;
  void WriteSummary() override;
  void DescribeResult(DiagResult& result) override;

  virtual void CheckNotEmpty();
  virtual void CheckBreakFields();
  virtual void CheckPageLayout();
  virtual void CheckReportFields();
  virtual void CheckEvents();
  virtual void CheckRegions();
  virtual void CheckElements();
  // A message number for the break field, or 0 when it is sound.
  virtual int CheckBreakField(const std::string& name) const;
  // A message number for the event id, or 0.
  virtual int CheckEvent(int eventId) const;

 private:
  // The report's variant of the shared view check: its root table, its
  // database fields through the view's links, and its sort list.
  void CheckReportView();
  bool IsViewField(const std::string& name) const;
  bool IsSorted(const std::string& name) const;

  Report* report_;
  bool modal_ = false;
};

// Runs the report diagnostics before every run, with its result window
// through the host.
class ReportDiagChecker : public ReportChecker {
 public:
  explicit ReportDiagChecker(DiagHost* host) : host_(host) {}
  int Diagnose(Report& report, owl::Window* parent, int threshold) override;

 private:
  DiagHost* host_;
};
