/*
 * Runs the MDI main window: builds its client, offers commands to the active child before itself,
 * and closes the children as a group. Setup creates the client first and the other children after
 * it. What no handler takes ends in DefFrameProcA, which works with the client's handle.
 */
#include "platform/owl/MdiFrame.h"

#include "platform/owl/Application.h"

namespace owl {

MdiFrame::MdiFrame(const char* title, int menuId) : Window(nullptr, title) {
  attr.style |= WS_CLIPCHILDREN;
  Application* app = Application::Current();
  if (menuId != 0) {
    HINSTANCE instance = app ? app->Instance() : GetModuleHandleA(nullptr);
    attr.menu = LoadMenuA(instance, MAKEINTRESOURCEA(menuId));
  }
}

const MessageMap& MdiFrame::ClassMap() {
  static const MessageMap map(&Window::ClassMap(),
                              {
                                  OnCommand(kCmArrangeIcons, &MdiFrame::CmArrangeIcons),
                                  OnCommand(kCmTileChildren, &MdiFrame::CmTileChildren),
                                  OnCommand(kCmCascadeChildren, &MdiFrame::CmCascadeChildren),
                                  OnCommand(kCmCloseChildren, &MdiFrame::CmCloseChildren),
                                  OnCommand(kCmExit, &MdiFrame::CmExit),
                              });
  return map;
}

void MdiFrame::GetWindowClass(WNDCLASSA& wc) {
  Window::GetWindowClass(wc);
  // A system colour passed as a class brush must be its number plus 1.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
}

MdiClient* MdiFrame::InitClientWindow() { return new MdiClient(this); }

void MdiFrame::SetupWindow() {
  if (!client_) client_ = InitClientWindow();
  // If the client cannot be made, the error status is set and the base setup is skipped.
  if (!client_ || !client_->Create()) {
    SetStatus(kErrorInvalidChild);
    return;
  }
  Window::SetupWindow();
}

Window* MdiFrame::ActiveChild() const { return client_ ? FromHandle(client_->ActiveChildHandle()) : nullptr; }

bool MdiFrame::CloseChildren() {
  auto refuses = [](Window& child) { return child.IsMdiChild() && child.Handle() && !child.CanClose(); };
  // Each child is asked before one is destroyed: if the third of three refuses, all three stay
  // open. Children without a window are not asked.
  if (FirstThat(refuses)) return false;
  ForEach([](Window& child) {
    if (child.IsMdiChild()) child.Destroy();
  });
  return true;
}

bool MdiFrame::OfferCommand(Message& msg) {
  // With no active child, or one that does not take the command, the frame's own handling follows.
  if (Window* child = ActiveChild()) {
    if (child->OfferCommand(msg)) return true;
  }
  return Window::OfferCommand(msg);
}

void MdiFrame::DefCommandProc(Message& msg) {
  // The active child has had the command already.
  msg.declined = false;
  // DefFrameProcA must still see the command, as it activates the child picked from the Window
  // menu's list, whose ids start at kFirstChildId.
  DefWndProc(msg);
}

void MdiFrame::DefWndProc(Message& msg) {
  // Messages arrive before SetupWindow has made the client, so the handle comes from
  // MdiClientHandle, which answers null until then.
  msg.result = DefFrameProcA(msg.hwnd, MdiClientHandle(), msg.message, msg.wParam, msg.lParam);
}

void MdiFrame::CmArrangeIcons(Message&) { client_->ArrangeIcons(); }

void MdiFrame::CmTileChildren(Message&) { client_->TileChildren(); }

void MdiFrame::CmCascadeChildren(Message&) { client_->CascadeChildren(); }

void MdiFrame::CmCloseChildren(Message&) { CloseChildren(); }

void MdiFrame::CmExit(Message&) { CloseWindow(); }

}  // namespace owl
