/*
 * Sends a report to a text file from a process window. Start gets the options, Step does the whole
 * run in one call, and Cleanup frees the report and options. While the run reads records, it calls
 * the output's Pump, which goes back to the process to let messages through and turns an ended
 * process into a stopped job.
 */
#include "reports/run/ReportFileProcess.h"

#include "reports/model/Report.h"
#include "reports/windows/SendToFileDialog.h"
#include "services/AppServices.h"
#include "services/help/HelpManager.h"
#include "services/files/HostPath.h"
#include "services/settings/SettingsStore.h"

ReportFileOutput::ReportFileOutput(ReportFileProcess* process) : ReportOutput(process), process_(process) {}

// Zero means the job started; Report::BeginOutput takes any other value as a failure. A null name
// gives an empty document name.
int ReportFileOutput::StartJob(const char* name, int unitsPerInch, int flags) {
  process_->SetDocumentCaption(name);
  state_ = kJobPrinting;
  documentName_ = name ? name : "";
  unitsPerInch_ = unitsPerInch;
  jobFlags_ = flags;
  return 0;
}

int ReportFileOutput::Pump() {
  // A stopped job stays stopped: later calls return the state without pumping messages again.
  if (state_ != kJobPrinting) return state_;
  if (process_->PumpRun() != kProcProcessing) state_ = kJobStopped;
  return state_;
}

void ReportFileOutput::ShowRecordCount(int32_t count) { process_->ShowRecordCount(count); }

int ReportFileOutput::EndJob(int, int) {
  state_ = kJobNone;
  return 0;
}

ReportFileProcess::ReportFileProcess(owl::Window* parent, ProcessList* list, std::unique_ptr<Report> report,
                                     FileDialogs* dialogs)
    : WProcess(parent, list, Services() ? Services()->Messages() : nullptr,
               Services() ? Services()->Help() : nullptr),
      output_(this),
      report_(std::move(report)),
      dialogs_(dialogs) {
  flags |= kProcHidden | kProcStayOpenOnFailure;
}

ReportFileProcess::~ReportFileProcess() = default;

int ReportFileProcess::Start() {
  options_ = std::make_unique<ReportFileOptions>();
  SettingsStore* settings = Services() ? Services()->Settings() : nullptr;
  if (settings) LoadFileOptions(*settings, *options_);
  SendToFileDialog dialog(this, options_.get(), dialogs_);
  // A missing report ends the process the same way as a cancelled dialog.
  if (dialog.Execute() != IDOK || !report_) {
    // Ended before the file was chosen: the hidden window has nothing to show.
    flags &= ~kProcStayOpenOnFailure;
    endReason = kEndByUser;
    return 0;
  }
  // Stored only after OK, so a cancelled dialog leaves the saved settings as they were.
  if (settings) StoreFileOptions(*settings, *options_);
  Show(SW_SHOWNORMAL);
  SetCounters("Records read", -1, 0);
  return 1;
}

void ReportFileProcess::Step() {
  // Detached while the run pumps messages, so that a cancel only marks the
  // process ended and the report, file and options outlive the run.
  const bool attached = IsAttached();
  if (attached) Detach();
  running_ = true;
  // The run gets a copy, so the converted file name does not replace the chosen one that Options()
  // shows.
  ReportFileOptions run = *options_;
  run.fileName = HostPath(options_->fileName.c_str());
  int reason = SendReportToFile(*report_, this, output_, run, kEndCompleted);
  running_ = false;
  // A cancel during the run keeps the reason it ended the process with.
  if (state == kProcEnded) reason = kEndSameReason;
  if (attached) ProcessLink::Attach(List());
  SetState(kProcEnded, reason);
}

// Options() returns null from here on.
void ReportFileProcess::Cleanup(int) {
  report_.reset();
  options_.reset();
}

bool ReportFileProcess::CanClose() {
  if (running_) {
    MessageBeep(0);
    return false;
  }
  return WProcess::CanClose();
}

int ReportFileProcess::PumpRun() { return PumpMessages(); }

void ReportFileProcess::ShowRecordCount(int32_t count) {
  counters[0] = static_cast<uint32_t>(count);
  UpdateCounters(kCountersAll);
}

void ReportFileProcess::SetDocumentCaption(const char* name) { SetCaption(name ? name : ""); }
