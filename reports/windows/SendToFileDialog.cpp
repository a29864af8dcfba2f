/*
 * Asks for the name and tab handling of a report's text file and hands them over through the
 * caller's options when OK is accepted. The name field's modify flag links Browse and Ok: set
 * means the name counts as typed and an existing file needs the overwrite question, cleared means
 * it came from the file dialog. The tab controls follow the fill-tabs check box, at the start and
 * after each click.
 */
#include "reports/windows/SendToFileDialog.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "controls/numeric/NumericEdit.h"
#include "resources/ResourceIds.h"
#include "services/AppServices.h"
#include "services/files/DiskFile.h"
#include "services/messages/MsgMgr.h"
#include "services/files/OpSys.h"

namespace {

// The filter's entries, separated by NULs as the common dialog takes them.
const char kTextFilter[] = "Text Files (*.txt)|*.txt|All Files (*.*)|*.*|";

std::string ItemText(HWND dialog, int id) {
  // One byte more than the longest name, for the closing NUL; longer text is cut to fit.
  char text[SendToFileDialog::kMaxFileName + 1] = "";
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

// Tab widths above 255 make no sense for a line of text.
NumericEditSpec TabStopsSpec() {
  NumericEditSpec spec;
  spec.step = 1;
  spec.min = 0;
  spec.max = kMaxTabWidth;
  return spec;
}

}  // namespace

SendToFileDialog::SendToFileDialog(owl::Window* parent, ReportFileOptions* options, FileDialogs* dialogs)
    : AppDialog(parent, IDD_SEND_TO_FILE),
      options_(options),
      dialogs_(dialogs),
      tabStops_(new NumericEdit(this, IDC_SEND_TAB_STOPS, TabStopsSpec())) {}

void SendToFileDialog::SetupWindow() {
  AppDialog::SetupWindow();
  HWND dialog = Handle();
  CenterOver(GetParent(dialog));
  CheckDlgButton(dialog, IDC_SEND_FILL_TABS, options_->fillTabs ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, IDC_SEND_LINE_BREAK, options_->lineBreakAfterElement ? BST_CHECKED : BST_UNCHECKED);
  // The box is hidden but keeps its check mark, so Ok reads back the value set above and the
  // option passes through unchanged.
  ShowWindow(GetDlgItem(dialog, IDC_SEND_LINE_BREAK), SW_HIDE);
  SendDlgItemMessageA(dialog, IDC_SEND_FILE_NAME, EM_LIMITTEXT, kMaxFileName, 0);
  // EM_LIMITTEXT restrains only what the user enters, not text set by the program, so the name is
  // cut here as well.
  SetDlgItemTextA(dialog, IDC_SEND_FILE_NAME, options_->fileName.substr(0, kMaxFileName).c_str());
  // Typed, as far as the overwrite question goes.
  SendDlgItemMessageA(dialog, IDC_SEND_FILE_NAME, EM_SETMODIFY, TRUE, 0);
  tabStops_->SetValue(ClampTabWidth(options_->tabWidth), false);
  EnableTabStops();
}

void SendToFileDialog::EnableTabStops() {
  const BOOL on = IsDlgButtonChecked(Handle(), IDC_SEND_FILL_TABS) == BST_CHECKED ? TRUE : FALSE;
  EnableWindow(GetDlgItem(Handle(), IDC_SEND_TAB_LABEL), on);
  EnableWindow(GetDlgItem(Handle(), IDC_SEND_TAB_STOPS), on);
}

void SendToFileDialog::Browse() {
  DiskFile file(Handle(), dialogs_);
  if (file.SaveAsDialog(kTextFilter, 1, "txt", false, 0) != 0) return;
  std::string path = file.Path().substr(0, kMaxFileName);
  std::transform(path.begin(), path.end(), path.begin(),
                 [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
  SetDlgItemTextA(Handle(), IDC_SEND_FILE_NAME, path.c_str());
  // Setting text from code is not typing: with the flag cleared, Ok skips the overwrite question
  // for this path. Editing the field afterwards sets the flag again.
  SendDlgItemMessageA(Handle(), IDC_SEND_FILE_NAME, EM_SETMODIFY, FALSE, 0);
}

void SendToFileDialog::DefChildProc(owl::Message& msg) {
  if (msg.message == WM_COMMAND && msg.NotifyCode() == BN_CLICKED) {
    if (msg.CommandId() == IDC_SEND_BROWSE) {
      Browse();
      // Browse is handled completely here; a click on the fill-tabs box still goes on to the base
      // class.
      return;
    }
    if (msg.CommandId() == IDC_SEND_FILL_TABS) EnableTabStops();
  }
  AppDialog::DefChildProc(msg);
}

void SendToFileDialog::Ok(owl::Message&) {
  HWND dialog = Handle();
  const std::string name = ItemText(dialog, IDC_SEND_FILE_NAME);
  OpSys system;
  bool accepted;
  if (GetFileAttributesA(name.c_str()) == INVALID_FILE_ATTRIBUTES) {
    accepted = system.ValidFileName(name.c_str());
  } else {
    const bool typed = SendDlgItemMessageA(dialog, IDC_SEND_FILE_NAME, EM_GETMODIFY, 0, 0) != 0;
    MsgMgr* messages = Services() ? Services()->Messages() : nullptr;
    accepted = !typed || !messages || messages->Ask(IDS_REPORT_ASK_OVERWRITE) == kAnswerYes;
  }
  if (!accepted) {
    FocusItem(IDC_SEND_FILE_NAME, true);
    // Nothing has been stored yet, so a refused name leaves the options as they were and the
    // dialog open.
    return;
  }
  options_->fileName = name;
  // Clamped again on the way out, so the stored width keeps the same limits as the one shown at
  // the start.
  options_->tabWidth = ClampTabWidth(tabStops_->ReadValue(false));
  options_->fillTabs = IsDlgButtonChecked(dialog, IDC_SEND_FILL_TABS) == BST_CHECKED ? 1 : 0;
  options_->lineBreakAfterElement = IsDlgButtonChecked(dialog, IDC_SEND_LINE_BREAK) == BST_CHECKED ? 1 : 0;
  Destroy(IDOK);
}
