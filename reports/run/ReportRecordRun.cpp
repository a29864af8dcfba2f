// Printing records one at a time: a form's attached report prints the
// form's current record whenever the form asks. Positions are the root
// table's: the report's view is opened without its sort order.
//
//   idle (2) --OpenView--> open (3) --OutputRecord--> open (3)
//   open (3) --CloseView--> idle (2)
// A failed OpenView ends in idle with nothing left open.
#include "db/fields/FieldList.h"
#include "reports/model/Report.h"
#include "reports/run/ReportEvents.h"
#include "reports/output/ReportOutput.h"
#include "reports/run/ReportTotals.h"
#include "reports/run/ReportView.h"

namespace {

constexpr int kStateIdle = 2;
constexpr int kStateOpen = 3;
constexpr int kDiagFatal = 4;

}  // namespace

int Report::OpenView(owl::Window* parent, ReportOutput* output, int units) {
  if (cursor_ || viewOpen_ || !output || (!database_ && !sourceMaker_)) return 0;
  runResult_ = kRunCompleted;
  runStatus_ = 0;
  fileOptions_ = nullptr;
  parentWindow_ = parent;
  if (Diagnose(parent, 1) < 0 || diagLevel_ >= kDiagFatal) {
    runResult_ = kRunDiagnostics;
    parentWindow_ = nullptr;
    return 0;
  }
  recordRun_ = 1;
  const int begun = BeginRun(output, units);
  recordRun_ = 0;
  if (!begun) {
    parentWindow_ = nullptr;
    return 0;
  }
  if (!BeginOutput(0)) {
    stopped_ = 1;
    if (runResult_ == kRunCompleted) runResult_ = kRunOutputFailed;
    EndOutput();
    EndRun();
    return 0;
  }
  BeginFirstPage();
  if (labelsToSkip_) SkipUsedLabels();
  newSheet_ = 0;
  viewOpen_ = 1;
  state_ = kStateOpen;
  return 1;
}

int Report::OutputRecord(int32_t position) {
  if (!viewOpen_ || !cursor_ || output_->Pump() != kJobPrinting) return 0;
  if (cursor_->ReadAt(position) != 0) return 0;
  ++recordCount_;
  totals_->OnRecord(kEventNextRecord, kTotalsMarkPending | kTotalsOnlyMark);
  events_->Fire(kEventNextRecord, 0);
  totals_->OnRecord(kEventNextRecord, 0);
  noRecordYet_ = 0;
  return stopped_ ? 0 : 1;
}

int Report::CloseView(int endOutput) {
  if (!viewOpen_) return 0;
  if (state_ == kStateIdle) return 1;
  if (endOutput) {
    EndOutput();
  } else {
    ReleaseRunFields();
    parentWindow_ = nullptr;
  }
  EndRun();
  viewOpen_ = 0;
  return 1;
}
