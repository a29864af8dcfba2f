/*
 * Edits a working copy of the report's settings, work_, together with a printer spec, spec_, built
 * from it; Ok merges the spec into the copy and stores the copy in the report. The printer options
 * and adjustments dialogs change only these working values, while the fonts dialog is given the
 * report itself. Print mode skips the ID, name, start-up choice and Validate, and does not mark
 * the report modified. Derived dialogs join in through Validate, SaveLayout and FontsEdited.
 */
#include "reports/windows/PrintLayoutDialog.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "reports/model/Report.h"
#include "reports/output/PrintOffsets.h"
#include "reports/windows/PrintOffsetsDialog.h"
#include "reports/windows/PrinterOptionsDialog.h"
#include "reports/windows/ReportFonts.h"
#include "resources/ResourceIds.h"
#include "services/AppServices.h"
#include "services/messages/MsgMgr.h"

namespace {

constexpr int kIdChars = 8;
constexpr int kNameChars = 32;
constexpr int kLargest = 30000;

// Text beyond 63 characters is cut; a control that can't be read gives an empty string.
std::string ItemText(HWND dialog, int id) {
  char text[64] = "";
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

}  // namespace

PrintLayoutDialog::PrintLayoutDialog(owl::Window* parent, int resourceId, Report& report, bool printMode,
                                     int* fontsChanged)
    : AppDialog(parent, resourceId), report_(report), printMode_(printMode), fontsChanged_(fontsChanged) {
  attr.style = WS_POPUP;
  work_ = report.settings;
  // The shared default printer goes in first and the report's settings are applied on top, so the
  // report has the last word.
  GetSharedDefaultPrinter(&spec_.device, &spec_.driver, &spec_.port);
  work_.ToPrinterSpec(spec_);
  // In print mode settings_ stays null, which is why PrinterOptions tests it before use.
  if (!printMode_) settings_ = std::make_unique<PrinterSettings>(&spec_, nullptr, kPrinterLoadLists);
}

PrintLayoutDialog::~PrintLayoutDialog() = default;

const owl::MessageMap& PrintLayoutDialog::ClassMap() {
  static const owl::MessageMap map(
      &AppDialog::ClassMap(), {
                                  owl::OnChild(IDC_LAYOUT_PRINTER, &PrintLayoutDialog::CmPrinterOptions),
                                  owl::OnChild(IDC_LAYOUT_ADJUSTMENTS, &PrintLayoutDialog::CmAdjustments),
                                  owl::OnChild(IDC_LAYOUT_APPLY_PRINT, &PrintLayoutDialog::CmApplyPrint),
                                  owl::OnChild(IDC_LAYOUT_FONTS, &PrintLayoutDialog::CmFonts),
                              });
  return map;
}

void PrintLayoutDialog::SetupWindow() {
  AppDialog::SetupWindow();
  CenterOver(nullptr);
  if (!printMode_) {
    // EM_LIMITTEXT restricts only what the user enters, not text set by the program, so Ok cuts
    // both strings to the same lengths again.
    SendDlgItemMessageA(Handle(), IDC_LAYOUT_ID, EM_LIMITTEXT, kIdChars, 0);
    SendDlgItemMessageA(Handle(), IDC_LAYOUT_NAME, EM_LIMITTEXT, kNameChars, 0);
    SetDlgItemTextA(Handle(), IDC_LAYOUT_ID, work_.Id().c_str());
    SetDlgItemTextA(Handle(), IDC_LAYOUT_NAME, work_.Name().c_str());
    CheckDlgButton(Handle(), IDC_LAYOUT_STARTUP, work_.HasStartupDialog() ? BST_CHECKED : BST_UNCHECKED);
  }
  const bool apply = work_.Flags() & kReportFlagPrintAdjust;
  CheckDlgButton(Handle(), IDC_LAYOUT_APPLY_PRINT, apply ? BST_CHECKED : BST_UNCHECKED);
  EnableWindow(GetDlgItem(Handle(), IDC_LAYOUT_ADJUSTMENTS), apply);
  EnableWindow(GetDlgItem(Handle(), IDC_LAYOUT_FONTS), InstalledFontsDialog() ? TRUE : FALSE);
}

void PrintLayoutDialog::CmFonts(owl::Message& msg) {
  if (msg.NotifyCode() != BN_CLICKED || !EditReportFonts(this, report_)) return;
  // The report's font is in the working settings too, which OK copies back.
  work_.SetFont(report_.settings.Font());
  // The caller's flag may be null. It is only set, never cleared, so it must start at 0 to mean
  // anything.
  if (fontsChanged_) *fontsChanged_ = 1;
  FontsEdited();
}

// Switches only the Adjustments button; the choice itself is read from the check box in Ok.
void PrintLayoutDialog::CmApplyPrint(owl::Message& msg) {
  if (msg.NotifyCode() != BN_CLICKED) return;
  const bool apply = IsDlgButtonChecked(Handle(), IDC_LAYOUT_APPLY_PRINT) == BST_CHECKED;
  EnableWindow(GetDlgItem(Handle(), IDC_LAYOUT_ADJUSTMENTS), apply);
}

void PrintLayoutDialog::CmAdjustments(owl::Message& msg) {
  if (msg.NotifyCode() == BN_CLICKED) Adjustments();
}

void PrintLayoutDialog::Adjustments() {
  // The offsets dialog writes into the record it is given even before its own OK, for example on
  // Clear. Editing a local record keeps a cancelled edit out of work_.
  PrintOffsets offsets;
  offsets.mode = printMode_ ? 1 : 0;
  offsets.FromSettings(work_);
  PrintOffsetsDialog dialog(this, IDD_PRINT_OFFSETS, offsets, report_.ProfileFile());
  if (dialog.Execute() == IDOK) offsets.ToSettings(work_);
}

void PrintLayoutDialog::CmPrinterOptions(owl::Message&) {
  if (!printMode_) PrinterOptions();
}

bool PrintLayoutDialog::PrinterOptions() {
  PrinterOptionsDialog dialog(this, &spec_, kOptionsAlways);
  if (dialog.Execute() != IDOK) return false;
  // The dialog has already stored the new choice in spec_; settings_ must follow it or the two
  // would describe different printers.
  if (settings_) settings_->Apply(spec_);
  return true;
}

void PrintLayoutDialog::Refuse(int message, int control) {
  if (MsgMgr* messages = Services() ? Services()->Messages() : nullptr) messages->Notify(message);
  FocusItem(control, true);
}

// "8.5" gives 8500 and passes. "31" is refused although *value already holds 31000, so callers
// must not use *value after false. "8.5in" is refused because text follows the number, and *value
// keeps its old content.
bool PrintLayoutDialog::CheckField(int* value, int control, int message) {
  const std::string text = ItemText(Handle(), control);
  char* end = nullptr;
  const double inches = std::strtod(text.c_str(), &end);
  const bool number = end != text.c_str() && *end == '\0';
  if (number) *value = static_cast<int>(std::lround(inches * 1000));
  if (number && *value >= 0 && *value <= kLargest) return true;
  if (MsgMgr* messages = Services() ? Services()->Messages() : nullptr) messages->Notify(message);
  // The second argument is true only when a number was read but lies outside the range.
  FocusItem(control, number);
  return false;
}

// The checks run before anything is written to work_, so a refused OK leaves the working copy as
// it was and the dialog open.
void PrintLayoutDialog::Ok(owl::Message&) {
  if (!printMode_) {
    const std::string id = ItemText(Handle(), IDC_LAYOUT_ID);
    const std::string name = ItemText(Handle(), IDC_LAYOUT_NAME);
    if (name.empty()) return Refuse(IDS_REPORT_NO_DESCRIPTION, IDC_LAYOUT_NAME);
    if (id.empty()) return Refuse(IDS_REPORT_NO_ID, IDC_LAYOUT_ID);
    if (!Validate()) return;
    work_.SetId(id.substr(0, kIdChars).c_str());
    work_.SetName(name.substr(0, kNameChars).c_str());
    work_.SetHasStartupDialog(IsDlgButtonChecked(Handle(), IDC_LAYOUT_STARTUP) == BST_CHECKED ? 1 : 0);
  }
  // The printer choice has to be merged before work_ is copied to the report, or it would be lost.
  work_.FromPrinterSpec(spec_);
  // A dialog without the check box (Print Labels) leaves the adjustments
  // as the report has them.
  if (GetDlgItem(Handle(), IDC_LAYOUT_APPLY_PRINT))
    SetApplyPrintAdjustments(work_, IsDlgButtonChecked(Handle(), IDC_LAYOUT_APPLY_PRINT) == BST_CHECKED);
  report_.settings = work_;
  // SaveLayout runs after the assignment so that what an override writes into the report's
  // settings is not overwritten by work_.
  SaveLayout(report_);
  if (!printMode_) report_.modified = 1;
  Destroy(IDOK);
}
