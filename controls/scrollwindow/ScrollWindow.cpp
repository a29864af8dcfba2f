/*
 * Connects the ScrollWindow window class to one heap-allocated control per window. REGISTERSWCLASS
 * must succeed before such a window can be created; SWPROC then builds the control on WM_CREATE,
 * keeps its pointer in the window's extra bytes and offers later messages to its Dispatch. What
 * the control does not take goes to DefWindowProc, as does a message that finds no control stored.
 */
#include "controls/scrollwindow/ScrollWindow.h"

#include <new>

#include "controls/scrollwindow/ScrollWindowControl.h"

namespace {

bool registered = false;

ScrollWindowControl* ControlOf(HWND hwnd) {
  return reinterpret_cast<ScrollWindowControl*>(GetWindowLongPtrA(hwnd, 0));
}

// The code travels as a 16-bit high word: -2 arrives as 0xFFFE, so the parent must read it as
// signed.
void ReportNoSpace(HWND parent, const CREATESTRUCTA& create, HWND hwnd, bool send) {
  if (!parent) return;
  WPARAM wParam =
      MAKEWPARAM(LOWORD(reinterpret_cast<INT_PTR>(create.hMenu)), static_cast<WORD>(SWN_ERRSPACE));
  if (send)
    SendMessageA(parent, WM_COMMAND, wParam, reinterpret_cast<LPARAM>(hwnd));
  else
    PostMessageA(parent, WM_COMMAND, wParam, reinterpret_cast<LPARAM>(hwnd));
}

// Makes the control's state; a window without state refuses its creation.
LRESULT Create(HWND hwnd, const CREATESTRUCTA& create) {
  ScrollWindowControl* control = new (std::nothrow) ScrollWindowControl(hwnd, create);
  if (!control) {
    ReportNoSpace(create.hwndParent, create, hwnd, true);
    return -1;
  }
  if (!control->IsAllocated()) {
    delete control;
    ReportNoSpace(create.hwndParent, create, hwnd, false);
    return -1;
  }
  // Stored before Created(), because the owner may answer SWM_NOTIFYCREATE with messages that must
  // already find the control.
  SetWindowLongPtrA(hwnd, 0, reinterpret_cast<LONG_PTR>(control));
  control->Created();
  return 0;
}

void Destroy(HWND hwnd) {
  ScrollWindowControl* control = ControlOf(hwnd);
  if (!control) return;
  // The owner is told while the control still answers messages. The slot is cleared before the
  // delete, so a message sent during destruction gets default handling instead of a dying object.
  control->Destroying();
  SetWindowLongPtrA(hwnd, 0, 0);
  delete control;
}

}  // namespace

BOOL WINAPI REGISTERSWCLASS(HINSTANCE instance) {
  if (registered) return TRUE;
  WNDCLASSA wc = {};
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = SWPROC;
  wc.cbClsExtra = 0;
  // Room for the one pointer that ControlOf reads at offset 0.
  wc.cbWndExtra = sizeof(LONG_PTR);
  wc.hInstance = instance;
  wc.hIcon = nullptr;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszMenuName = nullptr;
  wc.lpszClassName = kScrollWindowClassName;
  registered = RegisterClassA(&wc) != 0;
  return registered ? TRUE : FALSE;
}

LRESULT CALLBACK SWPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Nothing may throw through the window procedure: an allocation that
  // fails while a message is handled leaves the message unanswered.
  try {
    if (message == WM_CREATE) return Create(hwnd, *reinterpret_cast<const CREATESTRUCTA*>(lParam));
    if (message == WM_DESTROY) {
      Destroy(hwnd);
      return 0;
    }
    ScrollWindowControl* control = ControlOf(hwnd);
    LRESULT result = 0;
    if (control && control->Dispatch(message, wParam, lParam, result)) return result;
  } catch (const std::bad_alloc&) {
    return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}
