/*
 * Asks for a report's start values before it runs: the prompts its author designed and, when the
 * request carries a spec, the orientation, paper source and print adjustments. SetupWindow builds
 * the controls from the stored design and remembers those bound to a field in prompts_, which Ok
 * walks to check and store the values. The outcome goes back through the request. The layout,
 * printer and adjustment commands write to the report or the spec as they go, not on Ok. Layout
 * dialogs for labels and envelopes have to be installed with SetStartupLayoutRunner beforehand.
 */
#include "reports/windows/ReportStartupDialog.h"

#include <algorithm>
#include <memory>
#include <string>

#include "db/fields/Field.h"
#include "db/fields/FieldList.h"
#include "db/fields/MakeField.h"
#include "db/Database.h"
#include "designs/DesignStatus.h"
#include "designs/FormDesign.h"
#include "platform/owl/Application.h"
#include "reports/output/PrintOffsets.h"
#include "reports/windows/PrintOffsetsDialog.h"
#include "reports/windows/PrinterOptionComboBox.h"
#include "reports/output/PrinterOptionList.h"
#include "reports/windows/PrinterOptionsDialog.h"
#include "reports/output/PrinterSettings.h"
#include "reports/output/PrinterSpec.h"
#include "reports/output/ReportOutput.h"
#include "resources/ResourceIds.h"
#include "services/AppServices.h"
#include "services/messages/MsgMgr.h"

namespace {

// Sizes in dialog units of a control whose design leaves its size open.
constexpr int kDefaultEditWidth = 60;
constexpr int kDefaultEditHeight = 12;
constexpr int kDefaultTextWidth = 40;
constexpr int kDefaultTextHeight = 8;
constexpr int kDefaultCheckWidth = 60;
constexpr int kDefaultCheckHeight = 10;
// A combo box's height covers its dropped-down list.
constexpr int kDefaultComboHeight = 80;
constexpr int kTitleWidth = 64;

const int kPrintChoices[] = {IDC_STARTUP_PAPER, IDC_STARTUP_PORTRAIT, IDC_STARTUP_LANDSCAPE,
                             IDC_STARTUP_APPLY_PRINT, IDC_STARTUP_APPLY_PRINT2};

std::string TrimRight(std::string text) {
  const size_t end = text.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

std::string WindowText(HWND window) {
  char text[256] = "";
  GetWindowTextA(window, text, sizeof text);
  return text;
}

StartupLayoutRunner labelLayout = nullptr;
StartupLayoutRunner envelopeLayout = nullptr;

// A kind with no layout dialog here, or none installed, gives null, which EnableChoices shows as a
// disabled button.
StartupLayoutRunner LayoutRunnerFor(const Report& report) {
  if (report.settings.Kind() == kReportLabels) return labelLayout;
  if (report.settings.Kind() == kReportEnvelopes) return envelopeLayout;
  return nullptr;
}

MsgMgr* Messages() { return Services() ? Services()->Messages() : nullptr; }

// Whether a control of that kind edits its field.
bool EditsField(int16_t type) {
  return type == kControlEdit || type == kControlText || type == kControlCombo || type == kControlCheck;
}

}  // namespace

// Kinds other than labels and envelopes are ignored; a null runner takes the installed one away.
void SetStartupLayoutRunner(int reportKind, StartupLayoutRunner runner) {
  if (reportKind == kReportLabels) labelLayout = runner;
  if (reportKind == kReportEnvelopes) envelopeLayout = runner;
}

ReportStartupDialog::ReportStartupDialog(owl::Window* parent, StartupRequest& request)
    : AppDialog(parent, IDD_REPORT_STARTUP), request_(request) {
  // Cancelled from the start, so a dialog that never gets as far as Ok reports a cancel.
  request_.result = kStartupCancelled;
  // Without a spec there is no print choice to edit and no paper box is made, so uses of paper_
  // depend on request_.spec or test the pointer.
  if (request_.spec)
    paper_ =
        new PrinterOptionComboBox(this, IDC_STARTUP_PAPER, kOptionPaperSource, kOptionsFromDriver, nullptr);
}

const owl::MessageMap& ReportStartupDialog::ClassMap() {
  static const owl::MessageMap map(
      &AppDialog::ClassMap(), {
                                  owl::OnChild(IDC_STARTUP_ADJUSTMENTS, &ReportStartupDialog::CmAdjustments),
                                  owl::OnChild(IDC_STARTUP_PRINTER, &ReportStartupDialog::CmPrinter),
                                  owl::OnChild(IDC_STARTUP_APPLY_PRINT, &ReportStartupDialog::CmApplyPrint),
                                  owl::OnChild(IDC_STARTUP_LAYOUT, &ReportStartupDialog::CmLayout),
                              });
  return map;
}

void ReportStartupDialog::SetupWindow() {
  AppDialog::SetupWindow();
  CenterOver(nullptr);
  SetWindowTextA(Handle(), request_.caption.c_str());
  CreateAuthorControls();
  if (request_.spec) {
    const StartupChoices choices = CurrentStartupChoices(*request_.report, request_.spec);
    paper_->SelectCode(choices.bin);
    CheckRadioButton(Handle(), IDC_STARTUP_PORTRAIT, IDC_STARTUP_LANDSCAPE,
                     choices.orientation == kLandscape ? IDC_STARTUP_LANDSCAPE : IDC_STARTUP_PORTRAIT);
    CheckDlgButton(Handle(), IDC_STARTUP_APPLY_PRINT, choices.applyAdjustments ? BST_CHECKED : BST_UNCHECKED);
  }
  // Comes after the adjustments box is set, since its state decides whether the adjustments button
  // is enabled.
  EnableChoices();
  SetDefaultButton(IDOK);
  // FocusItem takes an id, which CreateAuthorControls gives to the prompts; with no prompts the
  // focus is left alone.
  if (!prompts_.empty()) FocusItem(GetDlgCtrlID(prompts_.front().window), true);
}

// Goes through the design once, creating the windows and adding to prompts_ those that edit a
// field. A control naming a field the report does not have is left out altogether, title included.
void ReportStartupDialog::CreateAuthorControls() {
  HWND area = GetDlgItem(Handle(), IDC_STARTUP_AREA);
  // Without an area control the frame stays at zero and the design is placed from the dialog's
  // corner.
  RECT frame = {0, 0, 0, 0};
  if (area) {
    GetWindowRect(area, &frame);
    MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&frame), 2);
    DestroyWindow(area);
  }
  // A damaged design is said so and shows no controls of its own: the print
  // choices stay, and the stored design is left as it is.
  FormDesign design;
  if (ReadStartupDesign(request_.report->StartupDesign(), request_.report->settings.StartupVersion(),
                        Messages(), &design) != kDesignOk)
    return;
  // Windows created by hand do not take the dialog's font by themselves, so Place sends it to
  // them.
  HFONT font = reinterpret_cast<HFONT>(SendMessageA(Handle(), WM_GETFONT, 0, 0));
  // Only field windows take an id from here, so that the first prompt or a refused one can be
  // found for the focus.
  int nextId = IDC_STARTUP_FIRST_FIELD;
  // The author's controls come first in the tab order, before the print
  // choices: the dialog's first control is the first prompt, and it keeps
  // the focus whenever the dialog is activated.
  HWND previous = HWND_TOP;
  auto order = [&previous](HWND window) {
    SetWindowPos(window, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    previous = window;
  };
  for (const ControlDesign& control : design.controls) {
    const ControlDesc& desc = control.desc;
    // Controls with a field edit it; a text box without one, and a frame,
    // only show their title.
    Field* field = nullptr;
    if (EditsField(desc.type) && !desc.fieldName.empty()) {
      field = request_.report->RunFields().FindByName(string(desc.fieldName.c_str()));
      if (!field) continue;
    } else if (desc.type != kControlText && desc.type != kControlFrame) {
      continue;
    }
    Prompt prompt{nullptr, field, desc.type, {}, {}};
    // Trailing blanks are cut, so a padded "AB  " is looked up and shown as "AB"; a null field
    // shows as empty.
    const std::string value = field && !field->IsNull() ? TrimRight(field->TextOf()) : std::string();
    const char* windowClass = "STATIC";
    DWORD style = WS_CHILD | WS_VISIBLE;
    std::string text = desc.title;
    SIZE size = {kDefaultTextWidth, kDefaultTextHeight};
    if (!field && desc.type == kControlFrame) {
      windowClass = "BUTTON";
      style |= BS_GROUPBOX;
    } else if (field && desc.type == kControlCombo) {
      windowClass = "COMBOBOX";
      style |= WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
      prompt.combo.Fill(ValidValuesOf(*field), desc.flags,
                        (field->GetFieldDef().Flags() & kFieldRequired) != 0);
      size = {kDefaultEditWidth, kDefaultComboHeight};
    } else if (field && desc.type == kControlCheck) {
      windowClass = "BUTTON";
      style |= WS_TABSTOP | BS_AUTOCHECKBOX;
      prompt.check.Take(ValidValuesOf(*field));
      size = {kDefaultCheckWidth, kDefaultCheckHeight};
    } else if (field) {
      windowClass = "EDIT";
      style |= WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
      if (desc.type == kControlText) style |= ES_MULTILINE | ES_AUTOVSCROLL;
      text = value;
      size = {kDefaultEditWidth, kDefaultEditHeight};
    }
    // A right or bottom of 0 leaves the size open: an edit box at left 70 with right 0 ends at 70
    // + 60 = 130.
    RECT place = {desc.left, desc.top, desc.right ? desc.right : desc.left + size.cx,
                  desc.bottom ? desc.bottom : desc.top + size.cy};
    // The title of a field's box stands to its left, ending a little short;
    // a check box carries its own.
    if (field && desc.type != kControlCheck && !desc.title.empty()) {
      // For a box at left 70 the title runs from 70 - 64 = 6 to 68; at left 40 the start is held
      // at 0 and it ends at 38.
      RECT title = {std::max(0, desc.left - kTitleWidth), desc.top + 2, std::max(0, desc.left - 2),
                    desc.top + 2 + kDefaultTextHeight};
      if (HWND shown =
              Place("STATIC", desc.title.c_str(), WS_CHILD | WS_VISIBLE | SS_RIGHT, title, frame, -1, font))
        order(shown);
    }
    HWND window = Place(windowClass, text.c_str(), style, place, frame, field ? nextId++ : -1, font);
    if (window) order(window);
    // Past this point window and field are both set, so entries in prompts_ can be used without
    // null tests.
    if (!window || !field) continue;
    if (desc.type == kControlCombo) {
      for (const std::string& item : prompt.combo.Items())
        SendMessageA(window, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
      // The selection comes after the items, since an index into an empty list selects nothing.
      SendMessageA(window, CB_SETCURSEL, static_cast<WPARAM>(prompt.combo.SelectionFor(value)), 0);
    } else if (desc.type == kControlCheck) {
      SendMessageA(window, BM_SETCHECK, prompt.check.IsChecked(value) ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    prompt.window = window;
    prompts_.push_back(std::move(prompt));
  }
}

std::vector<ValidValue> ReportStartupDialog::ValidValuesOf(const Field& field) const {
  // A prompt field made like a database field validates as that field does.
  std::vector<ValidValue> values;
  Database* database = request_.report->GetDatabase();
  DataDictionary* dictionary = database ? database->GetDictionary() : nullptr;
  const FieldDef& def = field.GetFieldDef();
  // The list stays empty, meaning no values to choose from, when there is no dictionary, no table
  // id, or the table is kStartupTable.
  if (dictionary && !def.TableId().empty() && def.TableId() != kStartupTable)
    GetValidValues(*dictionary, def.TableId(), def.Id(), values);
  return values;
}

// Reads one control into the given field, which Ok passes as a scratch copy; false means the text
// was refused. Empty text, and a check box state that stands for null, are stored as null and
// accepted.
bool ReportStartupDialog::ReadPrompt(const Prompt& prompt, Field& into) const {
  std::string text;
  bool null = false;
  if (prompt.type == kControlCombo) {
    const int selection = static_cast<int>(SendMessageA(prompt.window, CB_GETCURSEL, 0, 0));
    text = prompt.combo.CodeAt(selection);
  } else if (prompt.type == kControlCheck) {
    text = prompt.check.TextFor(SendMessageA(prompt.window, BM_GETCHECK, 0, 0) == BST_CHECKED, null);
  } else {
    text = WindowText(prompt.window);
  }
  if (null || text.empty()) {
    into.SetNull();
    return true;
  }
  return into.SetText(text.c_str()) == 0;
}

HWND ReportStartupDialog::Place(const char* windowClass, const char* text, DWORD style, RECT place,
                                const RECT& area, int id, HFONT font) {
  // The design is in dialog units and the area in pixels, so the units are converted before the
  // offset is added.
  MapDialogRect(Handle(), &place);
  OffsetRect(&place, area.left, area.top);
  HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(Handle(), GWLP_HINSTANCE));
  HWND window = CreateWindowExA(0, windowClass, text, style, place.left, place.top, place.right - place.left,
                                place.bottom - place.top, Handle(),
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
  if (window) SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return window;
}

// Sets the enabled state of the buttons and choices from the request and the adjustments box, so
// it has to run again when that box is clicked.
void ReportStartupDialog::EnableChoices() {
  const bool spec = request_.spec != nullptr;
  auto enable = [this](int id, bool on) { EnableWindow(GetDlgItem(Handle(), id), on ? TRUE : FALSE); };
  enable(IDC_STARTUP_LAYOUT,
         (request_.flags & kStartupLayoutOffered) && LayoutRunnerFor(*request_.report) != nullptr);
  enable(IDC_STARTUP_PRINTER, spec && (request_.flags & kStartupToPrinter));
  for (int id : kPrintChoices) enable(id, spec);
  enable(IDC_STARTUP_ADJUSTMENTS,
         spec && IsDlgButtonChecked(Handle(), IDC_STARTUP_APPLY_PRINT) == BST_CHECKED);
}

StartupChoices ReportStartupDialog::ReadChoices() const {
  StartupChoices choices;
  choices.orientation =
      IsDlgButtonChecked(Handle(), IDC_STARTUP_LANDSCAPE) == BST_CHECKED ? kLandscape : kPortrait;
  choices.bin = paper_ ? paper_->GetSelectedCode() : 0;
  choices.applyAdjustments = IsDlgButtonChecked(Handle(), IDC_STARTUP_APPLY_PRINT) == BST_CHECKED ? 1 : 0;
  return choices;
}

HWND ReportStartupDialog::PromptEdit(const char* fieldName) const {
  for (const Prompt& prompt : prompts_)
    if (prompt.field->GetName() == fieldName) return prompt.window;
  return nullptr;
}

void ReportStartupDialog::Ok(owl::Message&) {
  // Every value is checked before any is kept: a refused one keeps the
  // dialog open on it and leaves the fields as they were.
  std::vector<std::unique_ptr<Field>> checked;
  for (const Prompt& prompt : prompts_) {
    // The value is tried on a fresh field of the same definition, so a text it refuses never
    // touches the report's own field.
    std::unique_ptr<Field> copy = MakeField(prompt.field->GetFieldDef(), prompt.field->GetName().c_str(), 0);
    if (!copy || !ReadPrompt(prompt, *copy)) {
      MessageBeep(MB_ICONEXCLAMATION);
      FocusItem(GetDlgCtrlID(prompt.window), true);
      return;
    }
    checked.push_back(std::move(copy));
  }
  // The copies were added in the order of prompts_, so equal indexes belong together.
  for (size_t i = 0; i < prompts_.size(); ++i) prompts_[i].field->Assign(*checked[i]);
  if (request_.spec) {
    ApplyStartupChoices(*request_.report, request_.spec, ReadChoices());
    // The paper the printer has for the report's page, or a size of the
    // user's own.
    ReportOutput* output = request_.report->Output();
    if (PrinterSettings* printer = output ? output->PrinterSetup(0, nullptr) : nullptr)
      request_.spec->paper = printer->FindPaperSize(request_.spec->width, request_.spec->height,
                                                    kUnitThousandthsInch, kFindDriverPapers);
  }
  request_.changed = 1;
  request_.result = kStartupOk;
  // The base Ok is not called; the dialog closes itself with the result already in the request.
  Destroy(IDOK);
}

// Leaves the prompt fields alone, but does not take back what the layout, printer or adjustment
// commands have written.
void ReportStartupDialog::Cancel(owl::Message&) {
  request_.result = kStartupCancelled;
  Destroy(IDCANCEL);
}

void ReportStartupDialog::CmAdjustments(owl::Message& msg) {
  if (msg.NotifyCode() != BN_CLICKED || !request_.spec) return;
  PrintOffsets offsets;
  offsets.mode = 1;
  // The dialog works on a copy of the settings, which goes back to the report only on OK.
  offsets.FromSettings(request_.report->settings);
  PrintOffsetsDialog dialog(this, IDD_PRINT_OFFSETS, offsets, request_.report->ProfileFile());
  if (dialog.Execute() == IDOK) offsets.ToSettings(request_.report->settings);
}

void ReportStartupDialog::CmPrinter(owl::Message& msg) {
  if (msg.NotifyCode() != BN_CLICKED || !request_.spec) return;
  const StartupChoices choices = ReadChoices();
  // The printer dialog starts from the spec, so the choices on screen are stored there first; they
  // stay even if it is cancelled.
  request_.spec->orientation = choices.orientation;
  request_.spec->bin = choices.bin;
  PrinterOptionsDialog dialog(this, request_.spec, kOptionsAlways);
  if (dialog.Execute() != IDOK) return;
  // Another printer can have other paper sources, so the list is refilled before the bin is
  // selected in it.
  paper_->Fill(nullptr, 0);
  paper_->SelectCode(request_.spec->bin);
  CheckRadioButton(Handle(), IDC_STARTUP_PORTRAIT, IDC_STARTUP_LANDSCAPE,
                   request_.spec->orientation == kLandscape ? IDC_STARTUP_LANDSCAPE : IDC_STARTUP_PORTRAIT);
}

void ReportStartupDialog::CmApplyPrint(owl::Message& msg) {
  if (msg.NotifyCode() == BN_CLICKED) EnableChoices();
}

void ReportStartupDialog::CmLayout(owl::Message& msg) {
  if (msg.NotifyCode() != BN_CLICKED || !(request_.flags & kStartupLayoutOffered)) return;
  StartupLayoutRunner runner = LayoutRunnerFor(*request_.report);
  // A missing or cancelled layout dialog ends here, and so does a request without a spec, which
  // has no page to update.
  if (!runner || !runner(this, *request_.report) || !request_.spec) return;
  // The page of the layout chosen is the one the printer is asked for.
  request_.spec->width = request_.report->settings.PageWidth();
  request_.spec->height = request_.report->settings.PageHeight();
  request_.spec->paper = request_.report->settings.PaperSize();
}

int StartupDialogWindow::Run(owl::Window* parent, StartupRequest& request) {
  owl::Application* app = owl::Application::Current();
  // Without a parent the application's main window is used, if there is one.
  if (!parent && app) parent = app->MainWindow();
  ReportStartupDialog dialog(parent, request);
  dialog.Execute();
  return request.result;
}
