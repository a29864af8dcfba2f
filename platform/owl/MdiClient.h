// The MDI client window of a frame: the system "MDICLIENT" window,
// subclassed so that a derived client can paint it and answer its mouse
// messages. The Window-menu operations of the frame are its operations.
#pragma once

#include <windows.h>

#include "platform/owl/Window.h"

namespace owl {

class MdiFrame;

class MdiClient : public Window {
 public:
  // First id of the Window-menu items of the children.
  static constexpr UINT kFirstChildId = 0xFF00;

  explicit MdiClient(MdiFrame* frame);

  const char* GetClassName() const override { return "MDICLIENT"; }
  bool IsMdiClient() const override { return true; }

  // The popup whose items list the children ("&Window"), or null.
  void SetWindowMenu(HMENU menu) { create_.hWindowMenu = menu; }

  void TileChildren() { Send(WM_MDITILE, MDITILE_VERTICAL); }
  void CascadeChildren() { Send(WM_MDICASCADE); }
  void ArrangeIcons() { Send(WM_MDIICONARRANGE); }
  // The handle of the active MDI child, and whether it is maximised.
  HWND ActiveChildHandle(bool* maximized = nullptr) const;

 private:
  CLIENTCREATESTRUCT create_ = {};
};

}  // namespace owl
