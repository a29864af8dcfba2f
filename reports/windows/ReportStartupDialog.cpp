#include "reports/windows/ReportStartupDialog.h"

#include "reports/model/Report.h"

namespace {

StartupLayoutRunner labelLayout = nullptr;
StartupLayoutRunner envelopeLayout = nullptr;

}  // namespace

void SetStartupLayoutRunner(int reportKind, StartupLayoutRunner runner) {
  if (reportKind == kReportLabels) labelLayout = runner;
  if (reportKind == kReportEnvelopes) envelopeLayout = runner;
}

StartupLayoutRunner StartupLayoutRunnerFor(const Report& report) {
  if (report.settings.Kind() == kReportLabels) return labelLayout;
  if (report.settings.Kind() == kReportEnvelopes) return envelopeLayout;
  return nullptr;
}
