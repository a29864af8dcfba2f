/*
 * Gives desktop objects their shared behaviour: on activation ActivationResponse runs the base
 * class first, then SetActiveContext switches help context and accelerators. ShowStatusText
 * handles the status bar separately, and DefWndProc answers the menu, focus and kind messages
 * before passing the rest to the base class. The sizing, popup and MDI hooks do nothing here and
 * return 0 where they return a value, so derived classes override just what they need.
 */
#include "services/windows/DesktopObjectWindow.h"

#include "platform/owl/Application.h"
#include "services/AppServices.h"
#include "services/statusbar/DDStatusBar.h"
#include "services/help/HelpManager.h"
#include "services/help/MenuHelp.h"
#include "services/messages/MsgMgr.h"
#include "services/messages/ShellMessages.h"

namespace {

// The application's table while no desktop object with its own is active.
HACCEL BaseAccelerators(HINSTANCE instance) {
  // The table is loaded on the first call and reused, whatever instance later calls pass.
  static HACCEL table = LoadAcceleratorsA(instance, "BaseAccel");
  return table;
}

}  // namespace

DesktopObjectWindow::DesktopObjectWindow(owl::Window* parent, const char* title, int kind)
    : owl::Window(parent, title), kind_(kind) {
  attr.style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
}

void DesktopObjectWindow::MDIActivate(bool, HWND, HWND) {}

void DesktopObjectWindow::ShowStatusText(bool active, int textId) {
  // With -1 the stored text is shown again, while another id replaces it even when no status bar
  // exists.
  if (textId != -1) statusText_ = textId;
  AppServices* app = Services();
  DDStatusBar* bar = app ? app->StatusBar() : nullptr;
  if (!bar || !bar->Handle()) return;
  // Clearing comes before the visibility test, so an object that is already hidden still removes
  // its text. An object of kind 0 leaves the bar alone.
  if (kind_ != 0 && !active) {
    bar->SetText(nullptr, -1);
    return;
  }
  if (!Handle() || !IsWindowVisible(Handle()) || kind_ == 0) return;
  if (statusText_ == 0 && textId == -1) return;
  bar->SetColor(RGB(0, 0, 0), -1);
  if (active && statusText_ >= 1 && app->Messages()) {
    std::string text = app->Messages()->GetString(statusText_);
    bar->SetText(text.c_str(), -1);
  }
}

void DesktopObjectWindow::SetActiveContext(bool active) {
  AppServices* services = Services();
  owl::Application* app = owl::Application::Current();
  if (!services || !app) return;
  if (HelpManager* help = services->Help())
    help->SetContext(active ? static_cast<unsigned>(helpContext_) : 0, true);
  // An object without its own table leaves the application's current one in place.
  if (accelerators_) app->SetAccelerators(active ? accelerators_ : BaseAccelerators(app->Instance()));
}

int DesktopObjectWindow::SizeToHost(int, int, int) { return 0; }

int DesktopObjectWindow::InitMenuPopup(HMENU, int, int) { return 0; }

int DesktopObjectWindow::GetPreferredRect(RECT&) { return 0; }

void DesktopObjectWindow::ActivationResponse(int activeState, bool iconic) {
  owl::Window::ActivationResponse(activeState, iconic);
  SetActiveContext(activeState != WA_INACTIVE);
}

void DesktopObjectWindow::DefWndProc(owl::Message& msg) {
  switch (msg.message) {
    case WM_INITMENUPOPUP:
      // A zero answer means the popup was not handled, and the message goes on to the base class.
      if (InitMenuPopup(reinterpret_cast<HMENU>(msg.wParam), LOWORD(msg.lParam), HIWORD(msg.lParam))) {
        msg.result = 1;
        return;
      }
      break;
    case WM_MENUSELECT:
      ShowMenuHelp(msg);
      msg.result = 0;
      return;
    case kMsgTakeFocus:
      SetFocus(Handle());
      msg.result = 0;
      return;
    case kMsgWindowKind:
      msg.result = kind_;
      return;
    default:
      break;
  }
  owl::Window::DefWndProc(msg);
}
