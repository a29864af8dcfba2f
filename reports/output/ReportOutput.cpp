/*
 * Tracks a job by its state and page count alone: StartJob resets both and refuses while a job is
 * in force, EndPage counts only while printing, and EndJob counts a last page, when asked, before
 * clearing the state.
 */
#include "reports/output/ReportOutput.h"

int ReportOutput::StartJob(const char* name, int unitsPerInch, int flags) {
  if (state_ != kJobNone) return -4;
  documentName_ = name ? std::string(name).substr(0, 30) : std::string();
  unitsPerInch_ = unitsPerInch;
  jobFlags_ = flags;
  pagesDone_ = 0;
  state_ = kJobPrinting;
  return 0;
}

int ReportOutput::EndPage() {
  if (state_ != kJobPrinting) return 0;
  ++pagesDone_;
  return 1;
}

int ReportOutput::EndJob(int endPage, int abort) {
  if (state_ == kJobNone) return -3;
  if (endPage && !abort && state_ == kJobPrinting) EndPage();
  state_ = kJobNone;
  return 0;
}

PrinterSettings* ReportOutput::PrinterSetup(int, const PrinterSpec*) { return nullptr; }

void ReportOutput::FreePrinterSettings() {}
