/*
 * Puts a popup into a frame's menu bar and takes it out again, with the bar itself as the record
 * of what is merged: insertion looks there for the popup's handle first, and removal scans for it.
 * While the MDI client has a maximised child, insert positions are shifted past the items that
 * child adds to the bar. Both changes can end in the same refresh, which hands the bar back to the
 * MDI client with the popup found by its text.
 */
#include "services/windows/MenuMerge.h"

namespace {

// Item texts are compared on their first 19 characters.
constexpr int kTextBuffer = 20;

bool HoldsPopup(HMENU bar, HMENU popup) {
  int count = GetMenuItemCount(bar);
  for (int i = 0; i < count; ++i)
    if (GetSubMenu(bar, i) == popup) return true;
  return false;
}

bool ChildMaximized(HWND mdiClient) {
  BOOL maximized = FALSE;
  HWND child = reinterpret_cast<HWND>(
      SendMessageA(mdiClient, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&maximized)));
  return child && maximized;
}

// Where the maximised child's buttons begin: the trailing items that are
// system commands.
int PopupsEnd(HMENU bar) {
  int end = GetMenuItemCount(bar);
  // A popup item's ID reads as 0xFFFFFFFF, which would pass the SC_SIZE test, so it is excluded
  // and ends the walk. Two popups followed by three buttons: 5 becomes 2.
  while (end > 0 && GetMenuItemID(bar, end - 1) >= SC_SIZE && GetMenuItemID(bar, end - 1) != 0xFFFFFFFF)
    --end;
  return end;
}

void Refresh(HWND frame, HWND mdiClient) {
  HMENU bar = GetMenu(frame);
  SendMessageA(mdiClient, WM_MDISETMENU, reinterpret_cast<WPARAM>(bar),
               reinterpret_cast<LPARAM>(FindSubMenu(bar, "&Window", nullptr)));
  // WM_MDISETMENU does not repaint the bar, so it is drawn here.
  DrawMenuBar(frame);
}

}  // namespace

HMENU FindSubMenu(HMENU menu, const char* text, int* position) {
  if (!menu || !text) return nullptr;
  int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    char itemText[kTextBuffer] = "";
    GetMenuStringA(menu, static_cast<UINT>(i), itemText, kTextBuffer, MF_BYPOSITION);
    if (lstrcmpA(itemText, text) == 0) {
      if (position) *position = i;
      return GetSubMenu(menu, i);
    }
  }
  return nullptr;
}

int InsertPopupMenu(HWND frame, HMENU popup, int position, const char* text, HWND mdiClient, bool redraw) {
  HMENU bar = GetMenu(frame);
  if (!popup || !bar || HoldsPopup(bar, popup)) return 0;
  int count = GetMenuItemCount(bar);
  if (mdiClient && ChildMaximized(mdiClient)) {
    // The child's system menu stands first; its buttons stand last.
    if (position >= 0)
      ++position;
    else
      position -= count - PopupsEnd(bar);
  }
  BOOL added;
  if (position < count) {
    // With a system menu, five popups and three buttons, count is 9 and a position of -1 has
    // become -4: index 5, just before the last popup. A position too far back is held at 0.
    if (position < 0) position = count + position > 0 ? count + position : 0;
    added = InsertMenuA(bar, static_cast<UINT>(position), MF_BYPOSITION | MF_POPUP,
                        reinterpret_cast<UINT_PTR>(popup), text);
  } else {
    added = AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), text);
  }
  if (!added) return 0;
  if (mdiClient && redraw) Refresh(frame, mdiClient);
  return 1;
}

int RemovePopupMenu(HWND frame, HMENU popup, int, HWND mdiClient, bool redraw) {
  HMENU bar = GetMenu(frame);
  if (!popup || !bar) return 0;
  int removed = 0;
  // Runs from the end because each removal moves the later items down by one; counting upwards
  // would skip the next item.
  for (int i = GetMenuItemCount(bar) - 1; i >= 0; --i) {
    if (GetSubMenu(bar, i) == popup && RemoveMenu(bar, static_cast<UINT>(i), MF_BYPOSITION)) removed = 1;
  }
  if (removed && mdiClient && redraw) Refresh(frame, mdiClient);
  return removed;
}
