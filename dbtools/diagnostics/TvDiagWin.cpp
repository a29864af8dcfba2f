/*
 * Shows one diagnostics result, with the host choosing how long its window lives: a modal one for
 * the length of Execute, a modeless one on the heap until it closes. SetupWindow fills the
 * controls from the copied texts, and ShowStart brings the report to its top both then and after
 * the later activation.
 */
#include "dbtools/diagnostics/TvDiagWin.h"

#include "resources/ResourceIds.h"

namespace {

// The report's one tab stop, in dialog units.
constexpr int kReportTabStop = 12;

}  // namespace

TvDiagWin::TvDiagWin(owl::Window* owner, const DiagResult& result)
    : AppDialog(owner, IDD_DIAGNOSTICS),
      kind_(result.kind),
      modal_(result.modal),
      caption_(result.caption),
      note_(result.note),
      body_(result.body),
      heading_(result.heading) {
  helpContext_ = kHelpContext;
}

void TvDiagWin::SetupWindow() {
  AppDialog::SetupWindow();
  CenterOver(nullptr);
  ShowWindow(GetDlgItem(Handle(), IDCANCEL), modal_ ? SW_SHOW : SW_HIDE);
  if (!caption_.empty()) SetWindowTextA(Handle(), caption_.c_str());
  if (!note_.empty()) SetDlgItemTextA(Handle(), IDC_DIAG_NOTE, note_.c_str());
  SetDlgItemTextA(Handle(), IDC_DIAG_HEADING, heading_.c_str());
  int stop = kReportTabStop;
  SendDlgItemMessageA(Handle(), IDC_DIAG_REPORT, EM_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&stop));
  SetText(body_);
  // The edit box has its own copy by now, so a long report is not held twice while the window is
  // open.
  body_.clear();
  body_.shrink_to_fit();
  ShowStart();
}

void TvDiagWin::DefWndProc(owl::Message& msg) {
  AppDialog::DefWndProc(msg);
  // Activation gave the report the focus with its whole text selected.
  if (msg.message == kMsgSetupDone) ShowStart();
}

void TvDiagWin::ShowStart() {
  HWND report = GetDlgItem(Handle(), IDC_DIAG_REPORT);
  // An empty selection at 0 puts the caret before the first character and undoes a selection of
  // the whole text.
  SendMessageA(report, EM_SETSEL, 0, 0);
  SendMessageA(report, EM_SCROLLCARET, 0, 0);
  SendMessageA(report, WM_VSCROLL, SB_TOP, 0);
  SendMessageA(report, WM_HSCROLL, SB_LEFT, 0);
}

void TvDiagWin::SetText(const std::string& body) {
  HWND report = GetDlgItem(Handle(), IDC_DIAG_REPORT);
  // The report may pass the edit box's default limit.
  SendMessageA(report, EM_LIMITTEXT, 0, 0);
  SetWindowTextA(report, body.c_str());
}

int DiagWindowHost::ShowResult(const DiagResult& result) {
  if (result.modal) {
    TvDiagWin window(owner_, result);
    return window.Execute();
  }
  auto* window = new TvDiagWin(owner_, result);
  window->EnableAutoDelete();
  if (!window->Create()) {
    delete window;
    return 0;
  }
  ShowWindow(window->Handle(), SW_SHOW);
  return 1;
}
