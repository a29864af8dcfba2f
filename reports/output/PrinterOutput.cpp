/*
 * Runs a report's print job on a Windows printer, from choosing the settings to ending the
 * document. StartJob makes the DC from the settings, opens the document and attaches the canvas;
 * StartPage and EndPage bracket a page, and EndJob finishes or aborts the document and returns the
 * object to idle. state_ guards that order, so calls out of turn are refused. Cancel reaches the
 * job through a file-wide abort flag, which Pump turns into kJobStopped.
 */
#include "reports/output/PrinterOutput.h"

#include "platform/owl/Application.h"
#include "reports/windows/PrinterOptionsDialog.h"
#include "reports/windows/PrintingDialog.h"
#include "reports/model/Report.h"
#include "resources/ResourceIds.h"
#include "services/AppServices.h"
#include "services/messages/MsgMgr.h"

namespace {

// One print job at a time: the abort flag that Cancel sets and the dialog
// whose messages the abort procedure lets through.
int printAbort = 0;
// File-wide because the abort procedure gets only a DC and an error code, with no way to reach the
// PrinterOutput.
HWND printingDialog = nullptr;

void PumpMessages() {
  MSG msg;
  // The loop ends as soon as the flag is set and leaves further messages queued. IsDialogMessageA
  // comes first so that the keyboard works in the progress dialog; what it handles must not be
  // dispatched again.
  while (!printAbort && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (printingDialog && IsDialogMessageA(printingDialog, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

BOOL CALLBACK PrintAbortProc(HDC, int) {
  PumpMessages();
  return !printAbort;
}

// Why no settings could be made for the printer, said to the user: no
// printer at all, or a printer whose driver is missing or invalid.
void SayWhyNoPrinter(int state) {
  MsgMgr* messages = Services() ? Services()->Messages() : nullptr;
  if (!messages) return;
  if (InstalledPrinters().empty())
    messages->Notify(IDS_NO_PRINTERS);
  else
    messages->Notify(state == kPrinterInvalid ? IDS_PRINT_DRIVER_INVALID : IDS_PRINT_DRIVER_MISSING);
}

// The spooler's document name holds at most this many characters.
constexpr size_t kDocumentNameLength = 30;

}  // namespace

PrinterOutput::PrinterOutput(owl::Window* owner) : ReportOutput(owner) {}

PrinterOutput::~PrinterOutput() {
  // A job still open at destruction is aborted, not printed.
  if (state_ != kJobNone) EndJob(1, 1);
  CloseDialog();
  if (dc_) DeleteDC(dc_);
}

int* PrinterOutput::GetAbortFlag() { return &printAbort; }

int PrinterOutput::StartJob(const char* name, int unitsPerInch, int flags) {
  if (state_ != kJobNone) return -4;
  documentName_ = name ? std::string(name).substr(0, kDocumentNameLength) : std::string();
  HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  unitsPerInch_ = unitsPerInch;
  if (!settings_) PrinterSetup(0, nullptr);
  dc_ = settings_ ? settings_->CreateDC(0) : nullptr;
  if (!dc_) {
    SetCursor(previous);
    return -1;
  }
  // Cleared before the document starts: the spooler asks the abort procedure
  // then, and a flag left from a cancelled job would refuse every later one.
  printAbort = 0;
  printingDialog = nullptr;
  SetAbortProc(dc_, PrintAbortProc);
  DOCINFOA doc = {};
  doc.cbSize = sizeof doc;
  doc.lpszDocName = documentName_.c_str();
  if (StartDocA(dc_, &doc) <= 0) {
    DeleteDC(dc_);
    dc_ = nullptr;
    SetCursor(previous);
    return -2;
  }
  jobFlags_ = flags;
  pagesDone_ = 0;
  if (flags & kJobShowProgress) {
    dialog_ = new PrintingDialog(owner_, IDD_PRINTING, &printAbort);
    dialog_->EnableAutoDelete();
    if (dialog_->Create()) {
      printingDialog = dialog_->Handle();
      dialog_->SetDocument(documentName_.c_str());
      dialog_->SetPage(1);
      dialog_->SetPrinter(settings_->device.c_str());
      dialog_->SetPort(settings_->port.c_str());
      ShowWindow(printingDialog, SW_SHOW);
    } else {
      // No window was made whose destruction could trigger the auto-delete, so the object is
      // deleted here.
      delete dialog_;
      dialog_ = nullptr;
    }
  }
  if ((flags & kJobDisableOwner) && owner_ && owner_->Handle()) EnableWindow(owner_->Handle(), FALSE);
  state_ = kJobPrinting;
  // Cancel may already take effect here. StartJob still returns 0, and StartPage then refuses the
  // first page because the state is kJobStopped.
  Pump();
  pixelsX_ = GetDeviceCaps(dc_, LOGPIXELSX);
  pixelsY_ = GetDeviceCaps(dc_, LOGPIXELSY);
  // The resolutions are divisors below, and MulDiv answers -1 for a zero divisor.
  if (pixelsX_ <= 0 || pixelsY_ <= 0) pixelsX_ = pixelsY_ = 1;
  // Pixels become report units: 4800 pixels at 600 per inch, with 1000 units per inch, give 8000.
  pageSize_ = {MulDiv(GetDeviceCaps(dc_, HORZRES), unitsPerInch_, pixelsX_),
               MulDiv(GetDeviceCaps(dc_, VERTRES), unitsPerInch_, pixelsY_)};
  // Stays in pixels, unlike the sizes around it, because SetupDC uses it as a viewport origin,
  // which is in device units.
  printingOffset_ = {GetDeviceCaps(dc_, PHYSICALOFFSETX), GetDeviceCaps(dc_, PHYSICALOFFSETY)};
  physicalPage_ = {MulDiv(GetDeviceCaps(dc_, PHYSICALWIDTH), unitsPerInch_, pixelsX_),
                   MulDiv(GetDeviceCaps(dc_, PHYSICALHEIGHT), unitsPerInch_, pixelsY_)};
  canvas_.Attach(dc_, unitsPerInch_);
  SetupDC(0);
  SetCursor(previous);
  return 0;
}

int PrinterOutput::Pump() {
  PumpMessages();
  // Only a printing job becomes stopped, so a device error is not overwritten by a later Cancel.
  if (printAbort && state_ == kJobPrinting) state_ = kJobStopped;
  return state_;
}

void PrinterOutput::ShowRecordCount(int32_t count) {
  if (dialog_) dialog_->SetRecords(static_cast<uint32_t>(count));
}

int PrinterOutput::StartPage() {
  if (state_ != kJobPrinting) return 0;
  if (::StartPage(dc_) <= 0) {
    state_ = kJobDeviceError;
    return 0;
  }
  // Some drivers reset the mapping at every page.
  SetupDC(0);
  if (dialog_) dialog_->SetPage(static_cast<unsigned>(pagesDone_ + 1));
  return 1;
}

int PrinterOutput::EndPage() {
  // A stopped job may still close the page it has open, though StartPage gives it no new one.
  if (state_ != kJobPrinting && state_ != kJobStopped) return 0;
  if (::EndPage(dc_) < 0) {
    state_ = kJobDeviceError;
    return 0;
  }
  ++pagesDone_;
  return 1;
}

int PrinterOutput::EndJob(int, int abort) {
  if (state_ == kJobNone) return -3;
  if (state_ != kJobDeviceError) {
    if (::EndPage(dc_) < 0)
      state_ = kJobDeviceError;
    else
      ++pagesDone_;
  }
  // A job that failed or was stopped leaves no document; a device error is
  // aborted too, so that the spooler does not keep half a job.
  if (printAbort || abort || state_ != kJobPrinting)
    AbortDoc(dc_);
  else
    EndDoc(dc_);
  // The owner is enabled before the dialog goes; with it still disabled, Windows would activate
  // some other window when the dialog closes.
  if ((jobFlags_ & kJobDisableOwner) && owner_ && owner_->Handle()) EnableWindow(owner_->Handle(), TRUE);
  CloseDialog();
  // Detached while the DC still exists, because the canvas selects stock objects into it before
  // deleting its fonts and pens.
  canvas_.Attach(nullptr, unitsPerInch_);
  DeleteDC(dc_);
  dc_ = nullptr;
  // The next StartJob then sets the printer up afresh, so a layout applied for this job does not
  // carry over.
  FreePrinterSettings();
  state_ = kJobNone;
  jobFlags_ = 0;
  documentName_.clear();
  return 0;
}

void PrinterOutput::CloseDialog() {
  if (!dialog_) return;
  PrintingDialog* dialog = dialog_;
  // Both pointers are cleared before Destroy, so nothing that runs during it can use a dialog that
  // is going away.
  dialog_ = nullptr;
  printingDialog = nullptr;
  dialog->Destroy(IDCANCEL);
}

int PrinterOutput::SetupDC(int keep) {
  if (keep || !dc_) return 0;
  SetMapMode(dc_, MM_ANISOTROPIC);
  SetWindowExtEx(dc_, unitsPerInch_, unitsPerInch_, nullptr);
  SetViewportExtEx(dc_, pixelsX_, pixelsY_, nullptr);
  // Puts the logical origin at the paper's corner instead of the printable area's. With an offset
  // of 150 pixels at 600 per inch and 1000 units per inch, x = 250 lands on device pixel 0.
  SetViewportOrgEx(dc_, -printingOffset_.width, -printingOffset_.height, nullptr);
  SetBkMode(dc_, TRANSPARENT);
  return 0;
}

int PrinterOutput::LandscapeRotation() {
  const DEVMODEA* mode = settings_ ? settings_->DevMode() : nullptr;
  // dmOrientation means something only when its bit is set in dmFields.
  if (!mode || !(mode->dmFields & DM_ORIENTATION) || mode->dmOrientation != DMORIENT_LANDSCAPE) return 0;
  return settings_->LandscapeRotation();
}

DEVMODEA* PrinterOutput::GetDevMode(int flags) {
  if (settings_) return settings_->Update(nullptr, nullptr, flags);
  settings_ = std::make_unique<PrinterSettings>(flags);
  return settings_->DevMode();
}

void PrinterOutput::ApplyLayout(const PrinterSpec& spec) {
  if (settings_) settings_->Apply(spec);
}

PrinterSettings* PrinterOutput::PrinterSetup(int flags, const PrinterSpec* page) {
  if (settings_ && flags == 0) return settings_.get();
  // Either default flag implies applying the spec, so the update at the end runs for them too.
  if (flags & (kSetupUseDefault | kSetupRereadDefault)) flags |= kSetupApplySpec;
  if (flags & kSetupRereadDefault) PrinterSettings::ForgetDefaultPrinter();
  if (!settings_) {
    settings_ = std::make_unique<PrinterSettings>(kPrinterLoadLists);
    if (settings_->State() != kPrinterReady) {
      SayWhyNoPrinter(settings_->State());
      // Settings that are not ready are dropped, so the next call tries the printer again instead
      // of returning them.
      settings_.reset();
      return nullptr;
    }
  }
  PrinterSpec spec;
  spec.device = settings_->device;
  spec.driver = settings_->driver;
  spec.port = settings_->port;
  PrinterSettings::ReadDevMode(spec, settings_->DevMode());
  // The page's layout goes on top of the printer's current values, so it has to follow
  // ReadDevMode.
  if (page) spec.CopyLayout(*page);
  int passOn = flags & (kSetupMakeDefault | kSetupStoreDefaults);
  if (flags & kSetupOptionsDialog) {
    PrinterOptionsDialog dialog(owner_, &spec, kOptionsSkipNullPort | kOptionsShowSetup | passOn);
    // The dialog was handed these flags, so after OK they are cleared and not acted on a second
    // time. After any other answer they still hold for the step below.
    if (dialog.Execute() == IDOK) passOn = 0;
  }
  if (flags & kSetupApplySpec) {
    settings_->Update(&spec, nullptr, kPrinterFromSpec | (passOn & kSetupStoreDefaults));
    settings_->MakeDefault(passOn);
  }
  return settings_.get();
}

void PrinterOutput::FreePrinterSettings() { settings_.reset(); }

int PrinterOutput::PrintReport(Report& report, owl::Window* parent, PrinterOutput& printer) {
  report.Run(parent, &printer, nullptr);
  return report.RunResult();
}
