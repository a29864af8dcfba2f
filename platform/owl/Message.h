// One window message as a handler sees it: the raw Win32 parameters, the
// result the handler answers, and small crackers that unpack the Win32
// packing of the messages whose meaning the program reads.
#pragma once

#include <windows.h>

namespace owl {

struct Message {
  HWND hwnd = nullptr;  // the window that received the message
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  LRESULT result = 0;
  // Set by a dialog's default procedure, so that its dialog procedure answers
  // FALSE and lets the dialog manager do the default processing.
  bool defaulted = false;
  // Set when a command offered to a window was not handled there.
  bool declined = false;

  // WM_COMMAND: id of the command or control, notification code, control.
  int CommandId() const { return LOWORD(wParam); }
  int NotifyCode() const { return HIWORD(wParam); }
  HWND ControlHandle() const { return reinterpret_cast<HWND>(lParam); }
  // Menus and accelerators send commands without a control.
  bool IsMenuCommand() const { return message == WM_COMMAND && lParam == 0; }

  // WM_CTLCOLORMSGBOX ... WM_CTLCOLORSTATIC: one message per colour type
  // under Win32; ColorType() answers the CTLCOLOR_* number.
  bool IsCtlColor() const { return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC; }
  int ColorType() const { return static_cast<int>(message - WM_CTLCOLORMSGBOX); }
  HDC ColorDC() const { return reinterpret_cast<HDC>(wParam); }
  HWND ColorWindow() const { return reinterpret_cast<HWND>(lParam); }
  static UINT CtlColorMessage(int type) { return WM_CTLCOLORMSGBOX + type; }

  // WM_MDIACTIVATE as an MDI child receives it.
  HWND MdiActivated() const { return reinterpret_cast<HWND>(lParam); }
  HWND MdiDeactivated() const { return reinterpret_cast<HWND>(wParam); }
  bool MdiActivating() const { return MdiActivated() == hwnd; }

  // WM_MENUSELECT: item (command id, or popup index with MF_POPUP), flags
  // and menu. A closed menu comes with flags 0xFFFF and no menu.
  UINT MenuItem() const { return LOWORD(wParam); }
  UINT MenuFlags() const { return HIWORD(wParam); }
  HMENU MenuHandle() const { return reinterpret_cast<HMENU>(lParam); }
  bool MenuClosed() const { return MenuFlags() == 0xFFFF && lParam == 0; }

  // WM_HSCROLL and WM_VSCROLL: code, 16-bit thumb position, scroll bar
  // control (none for the window's own bars).
  int ScrollCode() const { return LOWORD(wParam); }
  int ScrollPos() const { return static_cast<short>(HIWORD(wParam)); }
  HWND ScrollBarHandle() const { return reinterpret_cast<HWND>(lParam); }

  // WM_SIZE: size type and the new client size.
  int SizeType() const { return static_cast<int>(wParam); }
  int Width() const { return LOWORD(lParam); }
  int Height() const { return HIWORD(lParam); }

  // Mouse messages: the point in client coordinates.
  POINT Point() const {
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  }

  // WM_ACTIVATE: WA_INACTIVE, WA_ACTIVE or WA_CLICKACTIVE, and whether the
  // window is minimised.
  int ActiveState() const { return LOWORD(wParam); }
  bool Minimized() const { return HIWORD(wParam) != 0; }
};

}  // namespace owl
