// ReportOutput: what a running report draws through. The printer, the
// report display window and the send-to-file process answer it; the engine
// asks an output for its kind only where the kinds differ. This base is the
// device-free part: a job that starts, pumps and ends, with no printer
// settings and no dialog; the printer output (PrinterOutput) draws.
#pragma once

#include <cstdint>
#include <string>

#include "reports/output/ReportCanvas.h"

namespace owl {
class Window;
}

class ReportElement;
struct PrinterSettings;
struct PrinterSpec;

// Output kinds.
constexpr int kOutputPrinter = 0;
constexpr int kOutputWindow = 1;
constexpr int kOutputFile = 2;

// Job states.
constexpr int kJobNone = 0;
constexpr int kJobPrinting = 1;
constexpr int kJobStopped = -1;
constexpr int kJobDeviceError = -2;

// StartJob flags.
constexpr int kJobShowProgress = 1;
constexpr int kJobDisableOwner = 2;

class ReportOutput {
 public:
  explicit ReportOutput(owl::Window* owner = nullptr) : owner_(owner) {}
  virtual ~ReportOutput() = default;
  ReportOutput(const ReportOutput&) = delete;
  ReportOutput& operator=(const ReportOutput&) = delete;

  virtual int GetKind() const { return kOutputPrinter; }
  virtual int GetPageCount() const { return pagesDone_; }
  // 0 started; -4 while a job runs.
  virtual int StartJob(const char* name, int unitsPerInch, int flags);
  // Lets waiting messages through; answers the job state.
  virtual int Pump() { return state_; }
  bool IsPrinting() { return Pump() == kJobPrinting; }
  virtual void ShowRecordCount(int32_t) {}
  // 1 when the page was started or ended.
  virtual int StartPage() { return state_ == kJobPrinting ? 1 : 0; }
  virtual int EndPage();
  // 0; -3 without a job. With `abort` set the document is dropped.
  virtual int EndJob(int endPage, int abort);
  // One line of an element printed for the event, as text: what an output
  // without a device context is given in place of drawing.
  virtual void PrintLine(int, const ReportElement&, const std::string&) {}

  // Where the report draws and measures; null for an output given lines.
  virtual ReportCanvas* GetCanvas() { return nullptr; }
  // Sets the page's mapping (keep: leaves it); 0.
  virtual int SetupDC(int) { return 0; }
  // The paper and its printable part, in the job's units.
  ReportExtent GetPhysicalPage() const { return physicalPage_; }
  ReportExtent GetPageSize() const { return pageSize_; }
  // 0 unless the job's printer prints landscape; then its landscape
  // rotation (90 or 270).
  virtual int LandscapeRotation() { return 0; }

  // With flags 83 and no page setup given: the printer setup dialog, its
  // settings kept; answers them, or null.
  virtual PrinterSettings* PrinterSetup(int flags, const PrinterSpec* spec);
  // Puts the report's page (orientation, bin, paper) into the settings.
  virtual void ApplyLayout(const PrinterSpec&) {}
  // Drops the settings kept by PrinterSetup.
  virtual void FreePrinterSettings();

  owl::Window* Owner() const { return owner_; }
  int State() const { return state_; }
  const std::string& DocumentName() const { return documentName_; }

 protected:
  owl::Window* owner_;
  int state_ = kJobNone;
  int jobFlags_ = 0;
  int unitsPerInch_ = 1000;
  int pagesDone_ = 0;
  std::string documentName_;
  ReportExtent physicalPage_;
  ReportExtent pageSize_;
};
