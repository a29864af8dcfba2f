/*
 * Places, orders and drives windows through plain Win32 calls, keeping no state between calls. The
 * placing helpers follow one path: read rectangles, bring them into one coordinate space, let the
 * arithmetic of WindowPlacement choose a corner, then convert that corner to the space
 * SetWindowPos expects. Mixing up these spaces is the main risk when changing them, because
 * GetWindowRect reports screen coordinates while a child window is positioned within its parent.
 */
#include "services/windows/WindowHelpers.h"

#include <vector>

#include "services/windows/WindowPlacement.h"

namespace {

Rect ToPlace(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

// Where a window's position is given to SetWindowPos: its parent's inner
// area for a child window, the screen otherwise.
HWND PositionParent(HWND window) {
  // The style is tested because GetParent returns the owner for a popup window, and a popup is
  // positioned on the screen, not within its owner.
  return (GetWindowLongA(window, GWL_STYLE) & WS_CHILD) ? GetParent(window) : nullptr;
}

}  // namespace

void CenterWindow(HWND over, HWND window) {
  if (!window || !IsWindow(window)) return;
  RECT bounds, rect;
  GetWindowRect(over ? over : GetDesktopWindow(), &bounds);
  GetWindowRect(window, &rect);
  POINT corner;
  // The corner is chosen in screen coordinates, so its minimum of 5 applies to the screen, before
  // the conversion to the parent's area.
  CenterOver(ToPlace(bounds), rect.right - rect.left, rect.bottom - rect.top, corner.x, corner.y);
  if (HWND parent = PositionParent(window)) ScreenToClient(parent, &corner);
  SetWindowPos(window, nullptr, corner.x, corner.y, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
}

bool KeepWindowInside(HWND parent, HWND window) {
  if ((parent && !IsWindow(parent)) || !window || !IsWindow(window)) return false;
  RECT bounds, rect;
  GetWindowRect(window, &rect);
  if (parent) {
    GetClientRect(parent, &bounds);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
  } else {
    GetWindowRect(GetDesktopWindow(), &bounds);
  }
  // With bounds from 0 to 800, a window 200 wide at 700 would end at 900, so its left becomes 600.
  // One 900 wide gets left 0 and does not fit.
  KeptInside kept = KeepInside(ToPlace(bounds), ToPlace(rect));
  if (kept.moved || !kept.fits) {
    POINT corner{kept.left, kept.top};
    HWND from = parent;
    HWND to = PositionParent(window);
    // Needed when the given parent is not what the window is positioned in, such as a popup kept
    // inside another window.
    if (from != to) MapWindowPoints(from, to, &corner, 1);
    SetWindowPos(window, nullptr, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  return kept.fits;
}

void StepAsideFromSiblings(HWND window) {
  HWND parent = window ? GetParent(window) : nullptr;
  if (!parent) return;
  std::vector<PlacePoint> taken;
  for (HWND sibling = GetWindow(parent, GW_CHILD); sibling; sibling = GetWindow(sibling, GW_HWNDNEXT)) {
    // Hidden and minimised siblings cover nothing that has to stay visible, so their corners do
    // not count as taken.
    if (sibling == window || !IsWindowVisible(sibling) || IsIconic(sibling)) continue;
    RECT r;
    GetWindowRect(sibling, &r);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    taken.push_back({r.left, r.top});
  }
  RECT own;
  GetWindowRect(window, &own);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&own), 2);
  // The step of the MDI client's own cascade.
  const int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
  // With a step of 23 and siblings at (0,0) and (23,23), a window at (0,0) moves to (46,46).
  const PlacePoint corner = FreeCorner(taken, {own.left, own.top}, step);
  if (corner.x != own.left || corner.y != own.top)
    SetWindowPos(window, nullptr, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void PumpWindowMessages(HWND window) {
  MSG msg;
  // Handlers run inside this loop, so on return the caller's state may have changed and the window
  // may even be gone.
  while (PeekMessageA(&msg, window, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

void MakeDefaultButton(HWND dialog, int id) {
  LRESULT old = SendMessageA(dialog, DM_GETDEFID, 0, 0);
  SendMessageA(dialog, DM_SETDEFID, id, 0);
  // The dialog manager's default ID and the button's look are separate, hence the style messages.
  // The old ID was read before being replaced, and is skipped when it is the same button.
  if (HIWORD(old) == DC_HASDEFID && LOWORD(old) != id)
    SendDlgItemMessageA(dialog, LOWORD(old), BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
  SendDlgItemMessageA(dialog, id, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}

unsigned short ScaleInnerWidth(HWND window) {
  RECT inner;
  if (!GetClientRect(window, &inner)) return 0;
  // An inner width of 200 with a base unit of 8 gives 400. The cast keeps the low 16 bits.
  return static_cast<unsigned short>((inner.right - inner.left) * LOWORD(GetDialogBaseUnits()) / 4);
}

namespace {

struct OwnedWindows {
  HWND owner;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectOwned(HWND window, LPARAM data) {
  auto* owned = reinterpret_cast<OwnedWindows*>(data);
  if (GetWindow(window, GW_OWNER) == owned->owner && IsWindowVisible(window)) owned->found.push_back(window);
  // TRUE keeps the enumeration going; FALSE would end it at this window.
  return TRUE;
}

}  // namespace

void BringOwnedWindowsToFront(HWND owner) {
  if (!IsWindow(owner)) return;
  OwnedWindows owned = {owner, {}};
  EnumThreadWindows(GetWindowThreadProcessId(owner, nullptr), CollectOwned, reinterpret_cast<LPARAM>(&owned));
  // Enumerated from the top: the lowest goes up first, so their order stays.
  for (auto it = owned.found.rbegin(); it != owned.found.rend(); ++it)
    SetWindowPos(*it, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // The first window found was raised last and so stands on top; it becomes the active one.
  if (!owned.found.empty()) SetActiveWindow(owned.found.front());
}
