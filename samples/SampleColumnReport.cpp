#include "samples/SampleColumnReport.h"

#include <memory>
#include <vector>

#include "reportdesign/dialogs/QuickReport.h"
#include "reports/model/Report.h"
#include "samples/RecordWriter.h"
#include "samples/SampleReports.h"

namespace {

// The average character width of the report's 10-point Arial on a 96 dpi
// screen, in thousandths of an inch: what Report Columns measures there.
constexpr int kArialTenWidth = 62;

}  // namespace

int AddSampleColumnReport(DataDictionary& dictionary) {
  RecordWriter reports(dictionary, "_REPORTS");
  if (reports.Status() != 0) return reports.Status();
  auto report = std::make_unique<Report>(kReportColumns, nullptr);
  SetCustomerView(*report, dictionary, "NAME", {"CUSTNO", "PHONE", "STATE", "NAME"});
  QuickReportChoices choices;
  choices.title = "Customer Phone List";
  choices.date = true;
  choices.pageNumber = true;
  BuildQuickReport(*report, choices);
  // The company name, the widest column, goes last: each column is as wide
  // as its heading.
  BuildReportColumns(
      *report,
      {{"Customer Number", "CUSTNO"}, {"Telephone", "PHONE"}, {"State", "STATE"}, {"Company Name", "NAME"}},
      kArialTenWidth);
  report->settings.SetId("PHONELST");
  report->settings.SetName("Customer Phone List");
  return StoreSampleReport(reports, *report);
}
