// PrinterOutput: the report output that prints. A job is a spooler document
// on the printer of its settings, drawn through a canvas mapped to the
// report's units with (0, 0) at the paper's corner; while it runs, the
// modeless "Printing Report" dialog shows its progress and its Cancel stops
// it at the next Pump or through the abort procedure.
//
// Job states (StartJob, Pump, StartPage, EndPage, EndJob):
//   0 no job   --StartJob-->            1 printing
//   1          --Cancel, then Pump-->   -1 stopped (aborted at EndJob)
//   1          --page refused-->        -2 device error (aborted at EndJob)
//   any but 0  --EndJob-->              0, the DC deleted, the settings dropped
#pragma once

#include <windows.h>

#include <memory>

#include "reports/output/PrinterCanvas.h"
#include "reports/output/PrinterSettings.h"
#include "reports/output/ReportOutput.h"

class PrintingDialog;
class Report;

// PrinterSetup flags.
constexpr int kSetupLeaveOutNullPort = 0x01;
constexpr int kSetupUseDefault = 0x02;
constexpr int kSetupRereadDefault = 0x04;
constexpr int kSetupMakeDefault = 0x10;
constexpr int kSetupStoreDefaults = 0x20;
constexpr int kSetupOptionsDialog = 0x40;
constexpr int kSetupApplySpec = 0x80;

class PrinterOutput : public ReportOutput {
 public:
  explicit PrinterOutput(owl::Window* owner);
  ~PrinterOutput() override;

  int StartJob(const char* name, int unitsPerInch, int flags) override;
  int Pump() override;
  void ShowRecordCount(int32_t count) override;
  int StartPage() override;
  int EndPage() override;
  int EndJob(int endPage, int abort) override;
  int SetupDC(int keep) override;
  ReportCanvas* GetCanvas() override { return dc_ ? &canvas_ : nullptr; }
  int LandscapeRotation() override;
  void ApplyLayout(const PrinterSpec& spec) override;
  PrinterSettings* PrinterSetup(int flags, const PrinterSpec* spec) override;
  void FreePrinterSettings() override;

  // The device mode of the job's printer settings, refreshed with the flags.
  DEVMODEA* GetDevMode(int flags);
  PrinterSettings* Settings() const { return settings_.get(); }
  ReportExtent GetPrintingOffset() const { return printingOffset_; }
  int* GetAbortFlag();
  HDC DeviceContext() const { return dc_; }
  PrintingDialog* Dialog() const { return dialog_; }

  // Prints the report on the printer of the job's settings (the shared
  // default printer unless the user chose another): the run's result.
  static int PrintReport(Report& report, owl::Window* parent, PrinterOutput& printer);

 private:
  void CloseDialog();

  HDC dc_ = nullptr;
  PrinterCanvas canvas_;
  std::unique_ptr<PrinterSettings> settings_;
  PrintingDialog* dialog_ = nullptr;
  int pixelsX_ = 0;
  int pixelsY_ = 0;
  ReportExtent printingOffset_;
};
