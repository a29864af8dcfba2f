/*
 * Prepares the MDICLIENT window's creation data and asks the window for its active child.
 */
#include "platform/owl/MdiClient.h"

#include "platform/owl/MdiFrame.h"

namespace owl {

MdiClient::MdiClient(MdiFrame* frame) : Window(frame, nullptr) {
  attr.style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_HSCROLL | WS_VSCROLL;
  attr.x = attr.y = attr.w = attr.h = 0;
  create_.idFirstChild = kFirstChildId;
  // Windows reads this structure at creation, so it is a member, and SetWindowMenu must be called
  // before then to have effect.
  attr.param = &create_;
  DisableAutoCreate();
}

HWND MdiClient::ActiveChildHandle(bool* maximized) const {
  BOOL zoomed = FALSE;
  HWND child = reinterpret_cast<HWND>(Send(WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&zoomed)));
  if (maximized) *maximized = child && zoomed;
  return child;
}

}  // namespace owl
