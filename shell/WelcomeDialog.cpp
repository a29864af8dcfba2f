/*
 * Reveals the dialog's title by timer. SetupWindow takes the title from its control and blanks it,
 * each tick of WMTimer puts back one character more, and the timer is killed when the title is
 * complete or the window goes.
 */
#include "shell/WelcomeDialog.h"

#include <string>

#include "services/fonts/FontSpec.h"
#include "resources/ResourceIds.h"

namespace {

// The title keeps at most 39 characters.
constexpr int kTitleBuffer = 40;

}  // namespace

WelcomeDialog::WelcomeDialog(owl::Window* parent, int16_t* dontShow)
    : AppDialog(parent, IDD_WELCOME),
      dontShow_(dontShow),
      font_("MS Sans Serif", 12, kFontBold, nullptr, AppFont::DefaultTextColor()) {
  // A dialog is a popup of its parent, never one of the frame's MDI children.
  attr.style = WS_POPUP;
}

const owl::MessageMap& WelcomeDialog::ClassMap() {
  static const owl::MessageMap map(&AppDialog::ClassMap(),
                                   {
                                       owl::OnMessage(WM_TIMER, &WelcomeDialog::WMTimer),
                                   });
  return map;
}

void WelcomeDialog::SetupWindow() {
  AppDialog::SetupWindow();
  CenterOver(nullptr);
  SendDlgItemMessageA(Handle(), IDC_WELCOME_TITLE, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Handle()),
                      FALSE);
  SetTimer(Handle(), kRevealTimer, kRevealInterval, nullptr);
  // The title must be read before the control is cleared, since title_ becomes the source for
  // later ticks.
  char text[kTitleBuffer] = "";
  GetDlgItemTextA(Handle(), IDC_WELCOME_TITLE, text, kTitleBuffer);
  title_.Assign(text);
  SetDlgItemTextA(Handle(), IDC_WELCOME_TITLE, "");
  shown_ = 0;
}

void WelcomeDialog::WMTimer(owl::Message& msg) {
  if (msg.wParam != kRevealTimer) return;
  ++shown_;
  // For a five-character title, ticks 1 to 5 show its prefixes and the sixth stops the timer.
  if (shown_ > title_.Length()) {
    KillTimer(Handle(), kRevealTimer);
    return;
  }
  std::string part(title_.Text(), static_cast<size_t>(shown_));
  SetDlgItemTextA(Handle(), IDC_WELCOME_TITLE, part.c_str());
}

void WelcomeDialog::Ok(owl::Message& msg) {
  // Read while the check box still exists. Leaving the dialog without OK does not reach this line,
  // so the caller's value stays.
  if (dontShow_) *dontShow_ = IsDlgButtonChecked(Handle(), IDC_WELCOME_DONT_SHOW) == BST_CHECKED;
  AppDialog::Ok(msg);
}

void WelcomeDialog::BeforeDestroy() {
  if (Handle()) KillTimer(Handle(), kRevealTimer);
}
