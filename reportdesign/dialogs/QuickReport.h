// The quick column report without windows: the four ready-made elements of
// Quick Report Setup (title, column heading, detail line and, with a date
// or a page number, the page footer) and the columns that Report Columns
// fills in: heading texts, detail-line field tokens and the report's common
// tab stops.
//
// REQUIRES: the report has the three default regions of a standard report
// (page header, body, page footer) and no elements before BuildQuickReport.
#pragma once

#include <string>
#include <vector>

class Report;

struct QuickReportChoices {
  std::string title;
  bool date = false;
  bool pageNumber = false;
};

// The centred title stop and the right-aligned page number stop.
constexpr int kQuickTitleTab = 3250;
constexpr int kQuickPageTab = 6500;
// The gap after each column's text, thousandths of an inch.
constexpr int kColumnGap = 500;

void BuildQuickReport(Report& report, const QuickReportChoices& choices);

struct ReportColumn {
  std::string text;  // as the list shows the field
  std::string name;  // the field's name in the data view
};

// Appends the columns to the heading (the second element) and the detail
// line (the third), and the tab stops between them to the report's common
// tabs. `averageCharWidth` is in report units.
void BuildReportColumns(Report& report, const std::vector<ReportColumn>& columns, int averageCharWidth);
