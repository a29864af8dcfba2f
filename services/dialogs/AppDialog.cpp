#include "services/dialogs/AppDialog.h"

#include "services/help/HelpMessages.h"
#include "services/windows/WindowHelpers.h"
#include "platform/owl/Application.h"

AppDialog::AppDialog(owl::Window* parent, int resourceId)
    : owl::Dialog(parent, resourceId), helpContext_(static_cast<unsigned>(resourceId)) {}

const owl::MessageMap& AppDialog::ClassMap() {
  static const owl::MessageMap map(&owl::Dialog::ClassMap(),
                                   {
                                       owl::OnChild(kHelpButton, &AppDialog::CmHelp),
                                       owl::OnMessage(WM_MEASUREITEM, &AppDialog::WMOwnerDrawQuery),
                                       owl::OnMessage(WM_DELETEITEM, &AppDialog::WMOwnerDrawQuery),
                                       owl::OnMessage(WM_COMPAREITEM, &AppDialog::WMOwnerDrawQuery),
                                   });
  return map;
}

HWND AppDialog::MainWindowHandle() {
  owl::Application* app = owl::Application::Current();
  owl::Window* main = app ? app->MainWindow() : nullptr;
  return main ? main->Handle() : nullptr;
}

HINSTANCE AppDialog::Module() const {
  if (Handle()) return reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(Handle(), GWLP_HINSTANCE));
  owl::Application* app = owl::Application::Current();
  return app ? app->Instance() : GetModuleHandleA(nullptr);
}

void AppDialog::SetupWindow() {
  owl::Dialog::SetupWindow();
  // A template's place is taken from the owner's corner, over its menu bar
  // or off the screen: centred on the owner and kept on the screen, the
  // dialog shows whole. Dialogs that place themselves do so after this.
  if (!(GetWindowLongA(Handle(), GWL_STYLE) & WS_CHILD)) {
    CenterWindow(GetWindow(Handle(), GW_OWNER), Handle());
    KeepWindowInside(nullptr, Handle());
  }
  Post(kMsgSetupDone);
}

void AppDialog::DefWndProc(owl::Message& msg) {
  // Gaining activation pushes the context and losing it pops it again, so
  // the frame's context is back on top once the dialog is gone.
  if (msg.message == WM_ACTIVATE && helpContext_ != 0) {
    if (HWND main = MainWindowHandle()) {
      bool losing = LOWORD(msg.wParam) == WA_INACTIVE;
      SendHelpContext(main, Handle(), helpContext_, losing ? kHelpContextPop : kHelpContextPush);
    }
  }
  owl::Dialog::DefWndProc(msg);
}

void AppDialog::Destroy() {
  BeforeDestroy();
  owl::Dialog::Destroy(IDCANCEL);
}

void AppDialog::Destroy(int result) {
  BeforeDestroy();
  owl::Dialog::Destroy(result);
}

void AppDialog::CenterOver(HWND window) { CenterWindow(window, Handle()); }

void AppDialog::SetDefaultButton(int id) { MakeDefaultButton(Handle(), id); }

void AppDialog::MoveFocus(HWND control, bool previous) {
  if (control)
    Post(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
  else
    Post(WM_NEXTDLGCTL, previous ? 1 : 0, FALSE);
}

void AppDialog::FocusItem(int id, bool select) { FocusHandle(GetDlgItem(Handle(), id), select); }

void AppDialog::FocusControl(owl::Window* control, bool select) {
  if (control) FocusHandle(control->Handle(), select);
}

void AppDialog::FocusHandle(HWND control, bool select) {
  if (!control) return;
  MoveFocus(control, false);
  // Edits answer DLGC_HASSETSEL together with other codes.
  if (select && (SendMessageA(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL))
    SendMessageA(control, EM_SETSEL, 0, -1);
}

void AppDialog::CmHelp(owl::Message& msg) {
  if (msg.NotifyCode() != BN_CLICKED) return;
  if (HWND main = MainWindowHandle()) SendMessageA(main, kMsgHelpRequest, 0, 0);
}

void AppDialog::WMOwnerDrawQuery(owl::Message& msg) { DefWndProc(msg); }
