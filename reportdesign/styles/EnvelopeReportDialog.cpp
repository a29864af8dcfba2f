/*
 * Lets the user choose or edit an envelope style for a report, or switch parts of it off for one
 * print run. The controls work on style_, a copy of the report's style, and SaveLayout hands the
 * result to the report. While busy_ is set, the list and bar code handlers ignore notifications,
 * so code that fills controls sets it first. InstallEnvelopeLayout supplies the report manager
 * that RunPrintEnvelopes passes to the dialog.
 */
#include "reportdesign/styles/EnvelopeReportDialog.h"

#include <memory>
#include <string>

#include "reportdesign/styles/EnvelopeStyleDialog.h"
#include "reportdesign/styles/EnvelopeStyleEntry.h"
#include "reportdesign/styles/StyleComboBox.h"
#include "reports/model/Report.h"
#include "reports/model/ReportManager.h"
#include "reports/windows/ReportStartupDialog.h"
#include "resources/ResourceIds.h"

namespace {

constexpr char kUntitled[] = "(untitled)";
// The index of an id here is also the item kind given to style_.Item, so reordering the entries
// would tie the boxes to other items.
constexpr int kElementChecks[] = {IDC_ENV_RETURN, IDC_ENV_DELIVERY, IDC_ENV_MESSAGE};
constexpr int kElementCheckCount = 3;

// Held here because RunPrintEnvelopes, called as the startup runner, has no parameter for it. It
// is not owned and must outlive such runs.
ReportManager* installedReports = nullptr;

bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

}  // namespace

EnvelopeReportDialog::EnvelopeReportDialog(owl::Window* parent, int resourceId, Report& report,
                                           bool printMode, int* fontsChanged, ReportManager* reports)
    : PrintLayoutDialog(parent, resourceId, report, printMode, fontsChanged), reports_(reports) {
  // A report without an envelope style leaves style_ as it was constructed.
  if (const EnvelopeStyle* style = report.GetEnvelopeStyle()) style_.Assign(*style);
  list_ = new StyleComboBox(this, IDC_ENV_STYLE_LIST, reports);
}

const owl::MessageMap& EnvelopeReportDialog::ClassMap() {
  static const owl::MessageMap map(&PrintLayoutDialog::ClassMap(),
                                   {
                                       owl::OnChild(IDC_ENV_STYLE_LIST, &EnvelopeReportDialog::StyleChosen),
                                       owl::OnChild(IDC_ENV_EDIT_STYLE, &EnvelopeReportDialog::CmEditStyle),
                                       owl::OnChild(IDC_ENV_POSTNET, &EnvelopeReportDialog::PostnetClicked),
                                       owl::OnChild(IDC_ENV_FIM, &EnvelopeReportDialog::FimClicked),
                                   });
  return map;
}

// The base call comes first because the rest needs the dialog's controls. EnableFim reads the
// POSTNET box, so it has to follow the call that checks it.
void EnvelopeReportDialog::SetupWindow() {
  busy_ = true;
  PrintLayoutDialog::SetupWindow();
  list_->Fill(kStyleEnvelope, -1, nullptr);
  SelectStyleInList();
  ShowElementOptions();
  ShowDescription();
  const bool postnet = style_.Item(kEnvelopePostnet).enabled != 0;
  CheckDlgButton(Handle(), IDC_ENV_POSTNET, postnet ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(Handle(), IDC_ENV_FIM,
                 postnet && style_.Item(kEnvelopeFim).enabled ? BST_CHECKED : BST_UNCHECKED);
  EnableFim();
  busy_ = false;
}

// Restores the earlier busy_ instead of clearing it, since callers run this with the flag already
// set and have more to do.
void EnvelopeReportDialog::SelectStyleInList() {
  const bool wasBusy = busy_;
  busy_ = true;
  const std::string& name = style_.Name();
  int index = name.empty() ? CB_ERR : list_->FindExactString(name.c_str());
  // A style the list lacks (an untitled one, or one no longer in _STYLES)
  // is shown by its own name rather than by another style's.
  if (index == CB_ERR) {
    const char* shown = name.empty() ? kUntitled : name.c_str();
    // Skips the insertion when the name is already on top, so repeated calls do not pile up
    // duplicates.
    if (list_->GetCount() == 0 || list_->GetString(0) != shown) list_->InsertString(shown, 0);
    index = 0;
  }
  list_->SetSelIndex(index);
  busy_ = wasBusy;
}

void EnvelopeReportDialog::ShowElementOptions() {
  for (int kind = 0; kind < kElementCheckCount; ++kind) {
    const bool on = style_.Item(kind).enabled != 0;
    CheckDlgButton(Handle(), kElementChecks[kind], on ? BST_CHECKED : BST_UNCHECKED);
    // Enabled just in print mode and for parts the style has on, so the user can switch a part off
    // for the run but not add one.
    EnableWindow(GetDlgItem(Handle(), kElementChecks[kind]), printMode_ && on ? TRUE : FALSE);
  }
}

void EnvelopeReportDialog::ShowDescription() {
  SetDlgItemTextA(Handle(), IDC_ENV_DESCRIPTION, EnvelopeDescription(style_, !printMode_).c_str());
}

void EnvelopeReportDialog::EnableFim() {
  EnableWindow(GetDlgItem(Handle(), IDC_ENV_FIM), Checked(Handle(), IDC_ENV_POSTNET) ? TRUE : FALSE);
}

void EnvelopeReportDialog::StyleChosen(owl::Message& msg) {
  if (msg.NotifyCode() != CBN_SELCHANGE || busy_) return;
  const int index = list_->GetSelIndex();
  if (index < 0 || !reports_) return;
  std::unique_ptr<ReportStyle> loaded = reports_->LoadStyle(list_->GetString(index).c_str());
  // The cast gives null for a failed load as well as for another kind of style, and style_ then
  // stays as it was.
  if (auto* envelope = dynamic_cast<EnvelopeStyle*>(loaded.get())) style_.Assign(*envelope);
  ShowDescription();
  ShowElementOptions();
}

// The style dialog works on style_ itself. After OK the list is filled again, which is why the
// selection must be set again too.
void EnvelopeReportDialog::CmEditStyle(owl::Message& msg) {
  if (msg.NotifyCode() != BN_CLICKED || printMode_) return;
  EnvelopeStyleDialog dialog(this, &style_, settings_.get(), reports_);
  if (dialog.Execute() != IDOK) return;
  busy_ = true;
  list_->Fill(kStyleEnvelope, -1, nullptr);
  SelectStyleInList();
  busy_ = false;
  ShowDescription();
  // The style's addresses may have been switched on or off.
  ShowElementOptions();
}

void EnvelopeReportDialog::PostnetClicked(owl::Message& msg) {
  if (msg.NotifyCode() != BN_CLICKED || busy_) return;
  style_.SetFlags(kStyleChanged, 1);
  const bool on = Checked(Handle(), IDC_ENV_POSTNET);
  if (on != (style_.Item(kEnvelopePostnet).enabled != 0)) SetEnvelopeElement(&style_, kEnvelopePostnet, on);
  if (!on) {
    // FIM depends on POSTNET, so it goes off with it. CheckDlgButton sends no BN_CLICKED, so
    // FimClicked does not run and the item has to be cleared here.
    style_.SetItem(kEnvelopeFim, EnvelopeItem());
    CheckDlgButton(Handle(), IDC_ENV_FIM, BST_UNCHECKED);
  }
  EnableFim();
}

void EnvelopeReportDialog::FimClicked(owl::Message& msg) {
  if (msg.NotifyCode() != BN_CLICKED || busy_) return;
  style_.SetFlags(kStyleChanged, 1);
  const bool on = Checked(Handle(), IDC_ENV_FIM);
  if (on != (style_.Item(kEnvelopeFim).enabled != 0)) SetEnvelopeElement(&style_, kEnvelopeFim, on);
}

// Changes style_ first and hands it over last, so the report receives the finished style. Parts
// already off are skipped, and a cleared box turns off its item's enabled flag while the rest of
// the item is kept.
void EnvelopeReportDialog::SaveLayout(Report& report) {
  // What the user switched off for this run is switched off in the run.
  if (printMode_)
    for (int kind = 0; kind < kElementCheckCount; ++kind) {
      EnvelopeItem item = style_.Item(kind);
      if (item.enabled && !Checked(Handle(), kElementChecks[kind])) {
        item.enabled = 0;
        style_.SetItem(kind, item);
      }
    }
  // Passes the state of the boxes, not of the items, because StyleChosen can replace style_
  // without touching these two boxes.
  PlaceBarCodes(&style_, Checked(Handle(), IDC_ENV_POSTNET), Checked(Handle(), IDC_ENV_FIM));
  // The page takes the envelope's size and paper code with the style.
  report.SetEnvelopeStyle(&style_);
}

bool RunPrintEnvelopes(owl::Window* parent, Report& report) {
  EnvelopeReportDialog dialog(parent, IDD_PRINT_ENVELOPES, report, true, nullptr, installedReports);
  return dialog.Execute() == IDOK;
}

// A null manager also removes the runner, so RunPrintEnvelopes is not left registered without one.
void InstallEnvelopeLayout(ReportManager* reports) {
  installedReports = reports;
  SetStartupLayoutRunner(kReportEnvelopes, reports ? &RunPrintEnvelopes : nullptr);
}
