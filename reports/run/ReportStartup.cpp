// The report's side of its start-up dialog: the request, the installed
// dialog, and in design mode the design it wrote.
#include "reports/model/Report.h"
#include "reports/output/ReportOutput.h"
#include "reports/run/StartupValues.h"

namespace {

StartupDialogRunner* installedRunner = nullptr;

}  // namespace

void SetStartupDialogRunner(StartupDialogRunner* runner) { installedRunner = runner; }

int Report::RunStartupDialog(owl::Window* parent, PrinterSpec* spec, std::vector<uint8_t>* design) {
  if (!settings.HasStartupDialog()) return 0;
  const bool designMode = design != nullptr;
  StartupRequest request;
  request.report = this;
  request.spec = designMode ? nullptr : spec;
  request.flags = StartupFlags(*this, output_ ? output_->GetKind() : kOutputWindow, designMode);
  request.design = design;
  request.caption = StartupCaption(*this, output_, designMode);
  // Without a dialog to ask, nothing can be asked: the run does not start.
  if (!installedRunner) return 0;
  request.result = installedRunner->Run(parent, request);
  if (designMode && request.result == kStartupOk && request.changed) {
    startupDesign_ = *design;
    settings.SetStartupVersion(kCurrentReportVersion);
    modified = 1;
  }
  return request.result;
}
