/*
 * Answers the 3-D control calls from one process-wide registration count and leaves the drawing to
 * Windows. Ctl3dRegister raises the count and Ctl3dUnregister lowers it. The subclass calls change
 * no window: they report whether the count is above zero and, where they get a window, whether it
 * is live. Ctl3dCtlColorEx depends on the count too, so a program registers before it asks for
 * colours.
 */
#include "platform/ctl3d/Ctl3d.h"

#include "platform/ctl3d/BorBtn.h"

namespace {

int registrations = 0;

}  // namespace

BOOL Ctl3dRegister(HINSTANCE instance) {
  ++registrations;
  // The result is dropped because forms fall back to a "Button" when the class is missing.
  RegisterBorBtnClass(instance);
  return TRUE;
}

BOOL Ctl3dUnregister(HINSTANCE) {
  // The count stops at zero, so a surplus unregister cannot cancel a later register.
  if (registrations == 0) return FALSE;
  --registrations;
  return TRUE;
}

bool Ctl3dIsRegistered() { return registrations > 0; }

BOOL Ctl3dAutoSubclass(HINSTANCE) { return Ctl3dIsRegistered(); }

BOOL Ctl3dSubclassCtl(HWND control) { return Ctl3dIsRegistered() && IsWindow(control); }

BOOL Ctl3dSubclassDlg(HWND dialog, WORD kinds) { return Ctl3dSubclassDlgEx(dialog, kinds); }

BOOL Ctl3dSubclassDlgEx(HWND dialog, DWORD) { return Ctl3dIsRegistered() && IsWindow(dialog); }

HBRUSH Ctl3dCtlColorEx(UINT message, WPARAM wParam, LPARAM) {
  if (!Ctl3dIsRegistered()) return nullptr;
  switch (message) {
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORMSGBOX: {
      HDC dc = reinterpret_cast<HDC>(wParam);
      SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
      SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
      // The system owns this brush, so the caller must not delete it.
      return GetSysColorBrush(COLOR_BTNFACE);
    }
    default:
      return nullptr;
  }
}

LRESULT Ctl3dDlgFramePaint(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}
