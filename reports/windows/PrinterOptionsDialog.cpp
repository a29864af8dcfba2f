/*
 * Lets the user pick a printer, orientation and paper source, collects the choice in spec_ and
 * copies it to the caller's spec on OK. settings_ holds the printer data that feeds the paper
 * source list, so ChangePrinter replaces it and spec_ together, and only after the new printer
 * proved usable. printerTexts_ runs parallel to the printer list, which makes a list index enough
 * to find the device. The flags decide which controls show and whether OK also changes the default
 * printer.
 */
#include "reports/windows/PrinterOptionsDialog.h"

#include <strings.h>

#include "reports/windows/OrientationPicture.h"
#include "reports/windows/PrinterOptionComboBox.h"
#include "resources/ResourceIds.h"
#include "services/AppServices.h"
#include "services/messages/MsgMgr.h"

namespace {

void Notify(int id) {
  if (MsgMgr* messages = Services() ? Services()->Messages() : nullptr) messages->Notify(id);
}

// A missing entry gives an empty string, and FillPrinters then leaves out the port comparison.
std::string NullPort() {
  char text[25] = "";
  GetProfileStringA("windows", "NullPort", "", text, sizeof text);
  return text;
}

}  // namespace

PrinterOptionsDialog::PrinterOptionsDialog(owl::Window* parent, PrinterSpec* callerSpec, int flags)
    : AppDialog(parent, IDD_PRINTER_OPTIONS), flags_(flags | kOptionsAlways), callerSpec_(callerSpec) {
  attr.style = WS_POPUP;
  if (callerSpec_) {
    spec_ = *callerSpec_;
  } else {
    GetSharedDefaultPrinter(&spec_.device, &spec_.driver, &spec_.port);
  }
  // The settings must exist before the sources list is created, because the list keeps a plain
  // pointer to them.
  settings_ = std::make_unique<PrinterSettings>(&spec_, nullptr, kPrinterLoadLists | 0x01);
  sources_ = new PrinterOptionComboBox(this, IDC_PRINTER_SOURCE, kOptionPaperSource,
                                       (flags_ & kOptionsHideUnlisted) ? kOptionsFromDriver : kOptionsBuiltIn,
                                       settings_.get());
}

PrinterOptionsDialog::~PrinterOptionsDialog() = default;

const owl::MessageMap& PrinterOptionsDialog::ClassMap() {
  static const owl::MessageMap map(
      &AppDialog::ClassMap(),
      {
          owl::OnChild(IDC_PRINTER_LIST, &PrinterOptionsDialog::PrinterListChanged),
          owl::OnChild(IDC_PRINTER_SETUP, &PrinterOptionsDialog::CmSetup),
          owl::OnChild(IDC_PRINTER_PORTRAIT, &PrinterOptionsDialog::OrientationClicked),
          owl::OnChild(IDC_PRINTER_LANDSCAPE, &PrinterOptionsDialog::OrientationClicked),
          owl::OnChild(IDC_PRINTER_ONLY_AVAILABLE, &PrinterOptionsDialog::CmOnlyAvailable),
      });
  return map;
}

void PrinterOptionsDialog::SetupWindow() {
  AppDialog::SetupWindow();
  CenterOver(nullptr);
  FillPrinters();
  HWND list = GetDlgItem(Handle(), IDC_PRINTER_LIST);
  const bool empty = SendMessageA(list, CB_GETCOUNT, 0, 0) <= 0;
  // When only the driver's own options may be offered, a dialog without printers has no use and
  // closes at once; FillPrinters has already told the user.
  if (empty && (flags_ & kOptionsHideUnlisted)) {
    Destroy(0);
    return;
  }
  if (flags_ & kOptionsHideUnlisted) ShowWindow(GetDlgItem(Handle(), IDC_PRINTER_ONLY_AVAILABLE), SW_HIDE);
  if (!(flags_ & kOptionsShowSetup)) ShowWindow(GetDlgItem(Handle(), IDC_PRINTER_SETUP), SW_HIDE);
  // The bit has decided the button's visibility and is cleared so that merely selecting a printer
  // does not ask for setup. The Setup button and a double click add it again for their own call.
  flags_ &= ~kOptionsShowSetup;
  if (empty) {
    EnableWindow(GetDlgItem(Handle(), IDC_PRINTER_ONLY_AVAILABLE), FALSE);
    EnableWindow(GetDlgItem(Handle(), IDC_PRINTER_SETUP), FALSE);
    char none[128] = "";
    LoadStringA(Module(), IDS_NO_PRINTERS, none, sizeof none);
    // This placeholder has no partner in printerTexts_, so the range check in ChangePrinter
    // ignores it when selected.
    SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(none));
    SendMessageA(list, CB_SETCURSEL, 0, 0);
  }
  ShowSettings();
}

void PrinterOptionsDialog::FillPrinters() {
  HWND list = GetDlgItem(Handle(), IDC_PRINTER_LIST);
  SendMessageA(list, CB_RESETCONTENT, 0, 0);
  printerTexts_.clear();
  const std::string nullPort = NullPort();
  for (const PrinterSpec& printer : InstalledPrinters()) {
    if (printer.port.empty()) continue;
    if ((flags_ & kOptionsSkipNullPort) && !nullPort.empty() &&
        strcasecmp(printer.port.c_str(), nullPort.c_str()) == 0)
      continue;
    const std::string entry = printer.device + " on " + printer.port;
    // The list answers the position it gave the entry, which may be in the middle if it sorts.
    // Inserting the text at the same position keeps both in step: with B and D present, C lands at
    // 1 and moves D to 2 in both.
    const LRESULT at = SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
    if (at < 0) continue;
    // The "device=driver,port" form is what ParseDevice takes apart again later.
    const std::string text = printer.device + "=" + printer.driver + "," + printer.port;
    if (static_cast<size_t>(at) < printerTexts_.size())
      printerTexts_.insert(printerTexts_.begin() + at, text);
    else
      printerTexts_.push_back(text);
  }
  if (printerTexts_.empty()) {
    Notify((flags_ & kOptionsSkipNullPort) ? IDS_NO_PRINTERS_ON_PORTS : IDS_NO_PRINTERS);
    return;
  }
  SelectCurrentPrinter();
}

void PrinterOptionsDialog::SelectCurrentPrinter() {
  // A printer is known by its name and port: printers may share a driver.
  for (size_t i = 0; i < printerTexts_.size(); ++i) {
    PrinterSpec entry;
    entry.ParseDevice(printerTexts_[i]);
    if (entry.device == settings_->device && entry.port == settings_->port) {
      SendDlgItemMessageA(Handle(), IDC_PRINTER_LIST, CB_SETCURSEL, i, 0);
      return;
    }
  }
  // No match clears the selection, and ChangePrinter then does nothing until a printer is picked.
  SendDlgItemMessageA(Handle(), IDC_PRINTER_LIST, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
}

void PrinterOptionsDialog::ShowSettings() {
  const bool landscape = spec_.orientation == kLandscape;
  CheckRadioButton(Handle(), IDC_PRINTER_PORTRAIT, IDC_PRINTER_LANDSCAPE,
                   landscape ? IDC_PRINTER_LANDSCAPE : IDC_PRINTER_PORTRAIT);
  // The picture follows the radio buttons, not spec_, so they have to be set first.
  ShowOrientation();
  sources_->SelectCode(spec_.bin);
}

void PrinterOptionsDialog::ShowOrientation() {
  ShowOrientationPicture(Handle(), IDC_PRINTER_PICTURE,
                         IsDlgButtonChecked(Handle(), IDC_PRINTER_LANDSCAPE) == BST_CHECKED);
}

void PrinterOptionsDialog::OrientationClicked(owl::Message& msg) {
  if (msg.NotifyCode() == BN_CLICKED) ShowOrientation();
}

// Takes the target as a parameter so that ChangePrinter can fill a candidate spec while Ok fills
// spec_ itself.
void PrinterOptionsDialog::GetSettings(PrinterSpec& spec) {
  spec.orientation =
      IsDlgButtonChecked(Handle(), IDC_PRINTER_LANDSCAPE) == BST_CHECKED ? kLandscape : kPortrait;
  spec.bin = sources_->GetSelectedCode();
}

bool PrinterOptionsDialog::OnlyAvailable() const {
  return (flags_ & kOptionsHideUnlisted) ||
         IsDlgButtonChecked(Handle(), IDC_PRINTER_ONLY_AVAILABLE) == BST_CHECKED;
}

void PrinterOptionsDialog::FillPaperSources() {
  // Fill empties the list, so the selected code is saved and selected again afterwards. If the new
  // list lacks that code, nothing is selected by it.
  const int bin = sources_->GetSelectedCode();
  sources_->Fill(settings_.get(), OnlyAvailable() ? kOptionsFromDriver : kOptionsBuiltIn);
  sources_->SelectCode(bin);
}

void PrinterOptionsDialog::ChangePrinter(int flags) {
  const LRESULT selected = SendDlgItemMessageA(Handle(), IDC_PRINTER_LIST, CB_GETCURSEL, 0, 0);
  if (selected < 0 || static_cast<size_t>(selected) >= printerTexts_.size()) return;
  PrinterSpec spec;
  spec.ParseDevice(printerTexts_[selected]);
  // The old layout is carried over to the new printer, then the current controls override its
  // orientation and source, because spec_ may lag behind what the user has clicked.
  spec.CopyLayout(spec_);
  GetSettings(spec);
  // The make-default bit is removed because trying out a printer must not change the system
  // default; that waits for Ok.
  PrinterSettings chosen(&spec, Handle(), (flags | 0x88) & ~kOptionsMakeDefault);
  if (chosen.State() != kPrinterReady) {
    // Until here only local objects were changed, so a failure just needs the list moved back to
    // the printer still in use.
    ReportPrinterError(chosen.State());
    SelectCurrentPrinter();
    return;
  }
  // The sources list holds the old settings: give it the new ones first.
  settings_->Assign(chosen);
  spec_ = spec;
  // Brings the device mode's values into spec_ before they are shown. ShowSettings comes last so
  // that the source from spec_ wins over the one FillPaperSources restored.
  PrinterSettings::ReadDevMode(spec_, settings_->DevMode());
  FillPaperSources();
  ShowSettings();
}

// Other failure states pass without a message.
void PrinterOptionsDialog::ReportPrinterError(int state) {
  if (state == kPrinterMissing) Notify(IDS_PRINT_DRIVER_MISSING);
  if (state == kPrinterInvalid) Notify(IDS_PRINT_DRIVER_INVALID);
}

void PrinterOptionsDialog::PrinterListChanged(owl::Message& msg) {
  const UINT code = HIWORD(msg.wParam);
  if (code == CBN_SELCHANGE) ChangePrinter(flags_);
  if (code == CBN_DBLCLK) ChangePrinter(flags_ | kOptionsShowSetup);
}

void PrinterOptionsDialog::CmSetup(owl::Message&) { ChangePrinter(flags_ | kOptionsShowSetup); }

void PrinterOptionsDialog::CmOnlyAvailable(owl::Message& msg) {
  if (HIWORD(msg.wParam) == BN_CLICKED) FillPaperSources();
}

void PrinterOptionsDialog::Ok(owl::Message&) {
  GetSettings(spec_);
  if (callerSpec_) *callerSpec_ = spec_;
  if (flags_ & kOptionsMakeDefault) {
    // The orientation and source picked last are only in spec_, so the settings have to take them
    // over before they become the default.
    settings_->Update(&spec_, nullptr, kPrinterFromSpec | (flags_ & kOptionsStoreDefaults));
    settings_->MakeDefault(kPrinterMakeDefault);
  }
  Destroy(IDOK);
}
