/*
 * Plays the parent window of a list in tests: Proc receives the list's requests and WM_COMMAND
 * notifications, logs them, and answers requests through source when it is set, otherwise from
 * keys. All ListOwner objects share one window, whose user data points at the object now in
 * charge; the constructor takes it over, and the destructor clears it only while it still points
 * at that object. Answer finds rows by binary search, so keys must be sorted ascending. Take pumps
 * before it empties the log, so notifications still waiting in the queue are included.
 */
#include "tests/controls/ListOwner.h"

#include <algorithm>

namespace {

// The null result is also how Proc tells list requests from ordinary window messages, which go on
// to DefWindowProcA.
const char* RequestName(UINT message) {
  switch (message) {
    case SWM_NOTIFYCREATE:
      return "NOTIFYCREATE";
    case SWM_NOTIFYDESTROY:
      return "NOTIFYDESTROY";
    case SWM_GETFIRST:
      return "GETFIRST";
    case SWM_GETLAST:
      return "GETLAST";
    case SWM_GETNEXT:
      return "GETNEXT";
    case SWM_GETPREV:
      return "GETPREV";
    case SWM_GETKEY:
      return "GETKEY";
    case SWM_CHAR:
      return "CHAR";
    default:
      return nullptr;
  }
}

const char* NoticeName(int code) {
  switch (code) {
    case SWN_ERRSPACE:
      return "ERRSPACE";
    case SWN_SELCHANGE:
      return "SELCHANGE";
    case SWN_DBLCLK:
      return "DBLCLK";
    case SWN_SETFOCUS:
      return "SETFOCUS";
    case SWN_KILLFOCUS:
      return "KILLFOCUS";
    case SWN_TABSCHANGED:
      return "TABSCHANGED";
    case SWN_FETCHBEGIN:
      return "FETCHBEGIN";
    case SWN_FETCHEND:
      return "FETCHEND";
    default:
      return "?";
  }
}

const char kOwnerClass[] = "ListOwnerTestWindow";

// One top-level window serves every test: destroying a managed top-level
// window waits for a window manager that Xvfb does not run.
HWND SharedWindow() {
  static HWND window = nullptr;
  if (window) return window;
  WNDCLASSA wc = {};
  wc.lpfnWndProc = ListOwner::Proc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = kOwnerClass;
  RegisterClassA(&wc);
  window = CreateWindowA(kOwnerClass, "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 420, 320, nullptr,
                         nullptr, GetModuleHandleA(nullptr), nullptr);
  return window;
}

BOOL CALLBACK DestroyChild(HWND child, LPARAM) {
  DestroyWindow(child);
  return TRUE;
}

}  // namespace

ListOwner::ListOwner() : hwnd_(SharedWindow()) {
  SetWindowLongPtrA(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetForegroundWindow(hwnd_);
  SetFocus(hwnd_);
  Pump();
}

ListOwner::~ListOwner() {
  // The children go while the user data still points here, so whatever they send or post on the
  // way out reaches this object.
  EnumChildWindows(hwnd_, DestroyChild, 0);
  Pump();
  // A newer ListOwner may already have taken the window; its pointer must then stay.
  if (GetWindowLongPtrA(hwnd_, GWLP_USERDATA) == reinterpret_cast<LONG_PTR>(this))
    SetWindowLongPtrA(hwnd_, GWLP_USERDATA, 0);
}

HWND ListOwner::CreateList(DWORD style, int width, int height) {
  HWND list = CreateWindowA("scrollwindow", "", WS_CHILD | WS_VISIBLE | style, 5, 5, width, height, hwnd_,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(kListId)), GetModuleHandleA(nullptr),
                            nullptr);
  Pump();
  return list;
}

void ListOwner::Pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

std::vector<std::string> ListOwner::Take() {
  Pump();
  std::vector<std::string> taken;
  taken.swap(log);
  return taken;
}

LRESULT ListOwner::Answer(UINT message, ScrollRow& row) {
  auto it = std::lower_bound(keys.begin(), keys.end(), row.key);
  // A key that is not in the list gives -1, so it has no neighbours. With keys 2, 4, 6, GETNEXT 4
  // gives 6, while GETNEXT 6 and GETNEXT 5 both end as kNoKey with result 0.
  int i = it != keys.end() && *it == row.key ? static_cast<int>(it - keys.begin()) : -1;
  int n = static_cast<int>(keys.size());
  int at = -1;
  switch (message) {
    case SWM_GETFIRST:
      at = n > 0 ? 0 : -1;
      break;
    case SWM_GETLAST:
      at = n - 1;
      break;
    case SWM_GETNEXT:
      at = i >= 0 && i + 1 < n ? i + 1 : -1;
      break;
    case SWM_GETPREV:
      at = i > 0 ? i - 1 : -1;
      break;
    case SWM_GETKEY:
      at = i;
      break;
  }
  if (at < 0) {
    row.key = kNoKey;
    return 0;
  }
  row.key = keys[at];
  // row.text points into this member, so the text holds only until the next answered request. Key
  // 4 reads "Record 4", a tab, then "28.5".
  text_ = "Record " + std::to_string(keys[at]) + "\t" + std::to_string(keys[at] * 7) + ".5";
  row.text = text_.c_str();
  return 1;
}

LRESULT CALLBACK ListOwner::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  ListOwner* self = reinterpret_cast<ListOwner*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (self && message == WM_COMMAND && LOWORD(wParam) == kListId) {
    // The cast through short restores the sign: a code of -2 arrives as 65534 in the high word.
    int code = static_cast<short>(HIWORD(wParam));
    self->log.push_back(NoticeName(code));
    if (self->notice) self->notice(code);
    return 0;
  }
  if (self && self->brush && message == WM_CTLCOLORLISTBOX) return reinterpret_cast<LRESULT>(self->brush);
  const char* name = RequestName(message);
  if (self && name) {
    std::string entry = name;
    if (message == SWM_CHAR) {
      entry += " " + std::string(1, static_cast<char>(wParam));
    } else if (message >= SWM_GETNEXT && message <= SWM_GETKEY) {
      entry += " " + std::to_string(reinterpret_cast<ScrollRow*>(lParam)->key);
    }
    // Logged before the answer, because Answer overwrites row.key and the entry must show the key
    // that was asked about.
    self->log.push_back(entry);
    if (self->source) return self->source(message, wParam, lParam);
    if (message >= SWM_GETFIRST && message <= SWM_GETKEY)
      return self->Answer(message, *reinterpret_cast<ScrollRow*>(lParam));
    return 1;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}
