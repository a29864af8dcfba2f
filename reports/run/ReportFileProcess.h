// Send Report to File as a background process: it asks for the file and the
// tab handling, then runs the whole report into the file in one step,
// showing the count of records read, and ends with the reason of the run.
// The process window stays hidden until the options are taken; a process
// that ends before that (the dialog cancelled) closes its hidden window, and
// one that ends with any reason but "Completed" keeps its window open to
// show why. The process owns the report and deletes it when it is cleaned
// up, which happens only after the run has returned.
//
// The output part is the ReportOutput of kind 2 that the run draws through.
#pragma once

#include <memory>

#include "reports/output/ReportOutput.h"
#include "reports/output/ReportTextFile.h"
#include "services/process/WProcess.h"

class FileDialogs;
class Report;
class ReportFileProcess;

class ReportFileOutput : public ReportOutput {
 public:
  explicit ReportFileOutput(ReportFileProcess* process);

  int GetKind() const override { return kOutputFile; }
  int StartJob(const char* name, int unitsPerInch, int flags) override;
  // -1 once the process was cancelled, else 1.
  int Pump() override;
  void ShowRecordCount(int32_t count) override;
  int StartPage() override { return 1; }
  int EndPage() override { return 1; }
  int EndJob(int endPage, int abort) override;

 private:
  ReportFileProcess* process_;
};

class ReportFileProcess : public WProcess {
 public:
  // The process takes the report. `dialogs` answers the dialog's Browse
  // (null: the common dialogs of Windows).
  ReportFileProcess(owl::Window* parent, ProcessList* list, std::unique_ptr<Report> report,
                    FileDialogs* dialogs = nullptr);
  ~ReportFileProcess() override;

  int Start() override;
  void Step() override;
  void Cleanup(int reason) override;
  // Not while the report runs: the run still uses the window.
  bool CanClose() override;

  // Lets waiting messages through; the state afterwards.
  int PumpRun();
  void ShowRecordCount(int32_t count);
  void SetDocumentCaption(const char* name);

  ReportOutput& Output() { return output_; }
  const ReportFileOptions* Options() const { return options_.get(); }

 private:
  ReportFileOutput output_;
  std::unique_ptr<ReportFileOptions> options_;
  std::unique_ptr<Report> report_;
  FileDialogs* dialogs_;
  bool running_ = false;
};
