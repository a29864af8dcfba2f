/*
 * Stands between one hosted client and the MDI machinery. Window messages reach DefWndProc, which
 * sends them to the client, answers them itself or lets the base finish, while activation and
 * child notifications arrive through their own overrides. The shared state is client_: SetClient
 * fills it and the notice of the client's destruction clears it. DefWndProc tests both the pointer
 * and its window handle, since the client object exists before its window does.
 */
#include "services/windows/TvMDIChild.h"

#include "services/messages/ChangeMessage.h"
#include "services/windows/DesktopObjectWindow.h"
#include "services/messages/ShellMessages.h"
#include "services/windows/WindowHelpers.h"
#include "platform/owl/Application.h"

TvMDIChild::TvMDIChild(owl::Window* frame, DesktopObjectWindow* client, int icon, bool takeClientLayout)
    : owl::Window(frame, nullptr), icon_(icon), takeClientLayout_(takeClientLayout) {
  attr.style |= WS_CLIPCHILDREN;
  // A virtual call made during construction reaches this class's SetClient, not an override in a
  // derived class.
  SetClient(client);
}

const owl::MessageMap& TvMDIChild::ClassMap() {
  static const owl::MessageMap map(&owl::Window::ClassMap(),
                                   {
                                       owl::OnMessage(WM_MDIACTIVATE, &TvMDIChild::WMMDIActivate),
                                   });
  return map;
}

void TvMDIChild::SetClient(DesktopObjectWindow* client) {
  client_ = client;
  if (!takeClientLayout_ || !client) return;
  RECT rect = {};
  // A result of 0 means no preference and leaves the creation attributes as they were. They matter
  // when the window is created, so the client has to be set before that.
  if (client->GetPreferredRect(rect) == 0) return;
  attr.x = rect.left;
  attr.y = rect.top;
  attr.w = rect.right - rect.left;
  attr.h = rect.bottom - rect.top;
}

int TvMDIChild::GetClientKind() const { return client_ ? client_->Kind() : 0; }

void TvMDIChild::GetWindowClass(WNDCLASSA& wc) {
  owl::Window::GetWindowClass(wc);
  wc.hIcon = icon_ ? LoadIconA(wc.hInstance, MAKEINTRESOURCEA(icon_)) : nullptr;
  // Without these styles a resize does not invalidate the whole window, which the client normally
  // covers.
  wc.style &= ~(CS_HREDRAW | CS_VREDRAW);
  // With no class brush, the background is left to EraseBackground, which uses the client's
  // colour.
  if (client_) wc.hbrBackground = nullptr;
}

void TvMDIChild::SetupWindow() {
  owl::Window::SetupWindow();
  // One window class serves hosts of every icon: each shows its own.
  if (icon_) {
    // Both icons are loaded as shared resources, so the host never destroys them.
    HINSTANCE instance = owl::Application::Current() ? owl::Application::Current()->Instance() : nullptr;
    HICON icon = LoadIconA(instance, MAKEINTRESOURCEA(icon_));
    if (icon) Send(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    // The caption shows the small picture of the icon, not the big one shrunk.
    HANDLE smallIcon = LoadImageA(instance, MAKEINTRESOURCEA(icon_), IMAGE_ICON,
                                  GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), LR_SHARED);
    if (smallIcon) Send(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon));
  }
  if (takeClientLayout_) {
    // Stepping aside comes first because it can push the window over the edge of the MDI client;
    // the second call then brings it back in.
    if (IsMdiChild()) StepAsideFromSiblings(Handle());
    KeepWindowInside(GetParent(Handle()), Handle());
  }
}

void TvMDIChild::WMMDIActivate(owl::Message& msg) {
  owl::Window::WMMDIActivate(msg);
  if (client_) client_->MDIActivate(msg.MdiActivating(), msg.MdiActivated(), msg.MdiDeactivated());
}

void TvMDIChild::ActivationResponse(int activeState, bool iconic) {
  if (client_)
    client_->ActivationResponse(activeState, iconic);
  else
    owl::Window::ActivationResponse(activeState, iconic);
}

void TvMDIChild::EraseBackground(owl::Message& msg) {
  HDC dc = reinterpret_cast<HDC>(msg.wParam);
  // Asks the client for a brush as if this host were a static control on it, so that uncovered
  // parts match the client. The client's window must exist, which DefWndProc checks before
  // calling.
  auto brush = reinterpret_cast<HBRUSH>(
      SendMessageA(client_->Handle(), owl::Message::CtlColorMessage(CTLCOLOR_STATIC),
                   reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(Handle())));
  if (!brush) brush = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
  UnrealizeObject(brush);
  RECT rect;
  GetClientRect(Handle(), &rect);
  FillRect(dc, &rect, brush);
  // Tells Windows that the background is done, so it is not erased again.
  msg.result = 1;
}

bool TvMDIChild::ActivateOnRightClick(owl::Message& msg) {
  if (HIWORD(msg.lParam) != WM_RBUTTONDOWN) return false;
  HWND mdiClient = GetParent(Handle());
  HWND active = reinterpret_cast<HWND>(SendMessageA(mdiClient, WM_MDIGETACTIVE, 0, 0));
  if (!active || active == Handle()) return false;
  // Posted rather than sent, so the activation happens after this mouse message has been answered.
  PostMessageA(mdiClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(Handle()), 0);
  msg.result = MA_NOACTIVATEANDEAT;
  return true;
}

void TvMDIChild::DefChildProc(owl::Message& msg) {
  // The client's companions beside it in the host report to the client.
  if (msg.message == WM_COMMAND && client_ && client_->Handle() &&
      reinterpret_cast<HWND>(msg.lParam) != client_->Handle()) {
    // Notifications from the client's own window are excluded above: they take the base route
    // instead of being sent back to their source.
    msg.result = client_->Send(msg.message, msg.wParam, msg.lParam);
    return;
  }
  owl::Window::DefChildProc(msg);
}

void TvMDIChild::DefWndProc(owl::Message& msg) {
  bool hasClient = client_ && client_->Handle();
  // The message number comes from a function call and cannot be a case label, so it is tested
  // before the switch.
  if (msg.message == DbChangeMessage()) {
    msg.result = hasClient ? client_->Send(msg.message, msg.wParam, msg.lParam) : 0;
    return;
  }
  switch (msg.message) {
    case WM_SIZE:
      // A 0 from SizeToHost leaves the sizing to the host, which then makes the client fill it.
      // The message still goes on to the base, as Windows requires for WM_SIZE in MDI children.
      if (hasClient && client_->SizeToHost(msg.Width(), msg.Height(), msg.SizeType()) == 0)
        SetWindowPos(client_->Handle(), nullptr, 0, 0, msg.Width(), msg.Height(),
                     SWP_NOZORDER | SWP_NOACTIVATE);
      break;
    case WM_SETFOCUS:
      if (hasClient) SetFocus(client_->Handle());
      break;
    case WM_ERASEBKGND:
      if (hasClient) {
        EraseBackground(msg);
        return;
      }
      break;
    case WM_MOUSEACTIVATE:
      if (ActivateOnRightClick(msg)) return;
      break;
    case WM_INITMENUPOPUP:
      msg.result = hasClient ? client_->Send(msg.message, msg.wParam, msg.lParam) : 0;
      return;
    case WM_PARENTNOTIFY:
      // The notice arrives while the client's handle can still be compared. Clearing the pointer
      // here stops later messages from being forwarded to a window that is gone.
      if (LOWORD(msg.wParam) == WM_DESTROY && client_ &&
          reinterpret_cast<HWND>(msg.lParam) == client_->Handle())
        client_ = nullptr;
      break;
    case kMsgWindowKind:
      msg.result = GetClientKind();
      return;
    default:
      break;
  }
  owl::Window::DefWndProc(msg);
}
