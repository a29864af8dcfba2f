/*
 * Helpers that read list boxes, combo boxes and menus through window messages but operate them
 * with real mouse clicks and key presses. A target is first looked up as a row, entry or menu
 * position, then turned into a rectangle to click or a number of arrow presses. Choosing from a
 * menu takes two clicks, the second made by a timer callback that shares the popup and item
 * position through file-level variables.
 */
#include "tests/shell/ReportDesignSteps.h"

#include <vector>

#include "controls/fieldlists/DragListLayout.h"
#include "controls/fieldlists/FieldListBox.h"
#include "platform/owl/Window.h"
#include "tests/services/InputScript.h"
#include "tests/services/RealInput.h"

namespace {

void PressTimes(WORD key, int times) {
  for (int i = 0; i < times; ++i) PressKey(key);
}

}  // namespace

std::string ComboText(HWND dialog, int id) {
  const LRESULT chosen = SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0);
  const std::vector<std::string> entries = ComboEntries(GetDlgItem(dialog, id));
  // With nothing selected CB_GETCURSEL gives CB_ERR, which is -1, so the range test yields an
  // empty string.
  return chosen >= 0 && chosen < static_cast<LRESULT>(entries.size()) ? entries[static_cast<size_t>(chosen)]
                                                                      : std::string();
}

int RowCount(HWND dialog, int id) {
  return static_cast<int>(SendDlgItemMessageA(dialog, id, LB_GETCOUNT, 0, 0));
}

void ClickItem(HWND dialog, int id) {
  HWND item = GetDlgItem(dialog, id);
  RECT rect;
  GetClientRect(item, &rect);
  ClickAtClient(item, Middle(rect));
}

void ClickRow(HWND list, int row) {
  RECT rect;
  // The rectangle is filled in only on success, so a row the list doesn't have gets no click.
  if (SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rect)) == LB_ERR)
    return;
  ClickAtClient(list, Middle(rect));
}

int RowWith(HWND list, const std::string& text) {
  const int count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
  for (int row = 0; row < count; ++row) {
    // The reported length leaves out the terminating null, hence the extra byte.
    std::vector<char> line(static_cast<size_t>(SendMessageA(list, LB_GETTEXTLEN, row, 0)) + 1);
    SendMessageA(list, LB_GETTEXT, row, reinterpret_cast<LPARAM>(line.data()));
    // Any part of the row's text may match and the first such row wins, unlike FieldRow, which
    // compares the whole field name.
    if (std::string(line.data()).find(text) != std::string::npos) return row;
  }
  return -1;
}

int FieldRow(HWND list, const std::string& field) {
  auto* fields = dynamic_cast<FieldListBox*>(owl::Window::FromHandle(list));
  if (!fields) return -1;
  for (int row = 0; row < fields->GetCount(); ++row)
    if (field == fields->GetFieldName(row).CStr()) return row;
  return -1;
}

void ArrowToRow(HWND list, int row) {
  // The top visible row can be clicked without scrolling, and the arrow keys then scroll the list
  // as needed. With row 3 on top and row 7 wanted, it clicks row 3 and presses Down four times. A
  // row at or above the top gets no Down at all, so the selection stays on the clicked row.
  const int top = static_cast<int>(SendMessageA(list, LB_GETTOPINDEX, 0, 0));
  ClickRow(list, top);
  PressTimes(VK_DOWN, row - top);
}

std::vector<std::string> ComboEntries(HWND combo) {
  std::vector<std::string> entries;
  const int count = static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    std::vector<char> line(static_cast<size_t>(SendMessageA(combo, CB_GETLBTEXTLEN, i, 0)) + 1);
    SendMessageA(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(line.data()));
    entries.push_back(line.data());
  }
  return entries;
}

void ChooseInCombo(HWND dialog, int id, const std::string& text) {
  HWND combo = GetDlgItem(dialog, id);
  const std::vector<std::string> entries = ComboEntries(combo);
  int entry = -1;
  for (size_t i = 0; i < entries.size() && entry < 0; ++i)
    if (entries[i].rfind(text, 0) == 0) entry = static_cast<int>(i);
  // Clicking a combo that is already dropped down would close it, so the click is left out then.
  if (!SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0)) ClickItem(dialog, id);
  // Home gives a known starting point whatever was selected before, so entry 2 is reached by
  // exactly two Downs.
  PressKey(VK_HOME);
  PressTimes(VK_DOWN, entry);
  PressKey(VK_RETURN);
}

void ClickGadget(HWND list, int row, int column) {
  auto* fields = dynamic_cast<DragListBox*>(owl::Window::FromHandle(list));
  DragListItem* item = fields ? fields->GetItem(row) : nullptr;
  RECT entry;
  if (!item || !item->Gadgets() ||
      SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&entry)) ==
          LB_ERR)
    return;
  // The layout is computed from the row's rectangle in list client coordinates, so the results can
  // be clicked directly. Rectangles are indexed like the gadgets, while `column` is compared with
  // each gadget's own column number.
  const std::vector<Rect> placed =
      LayoutGadgets(Rect{entry.left, entry.top, entry.right, entry.bottom}, item->Gadgets()->Columns());
  for (int i = 0; i < item->Gadgets()->Count(); ++i)
    if (item->Gadgets()->At(i).Column() == column) {
      const Rect& r = placed[static_cast<size_t>(i)];
      ClickAtClient(list, {(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    }
}

bool GadgetChecked(HWND list, int row, int column) {
  auto* fields = dynamic_cast<DragListBox*>(owl::Window::FromHandle(list));
  DragListItem* item = fields ? fields->GetItem(row) : nullptr;
  return item && (item->GetGadgetState(column) & kGadgetChecked);
}

namespace {

// The popup item to click once the menu's loop shows it.
HMENU shownPopup = nullptr;
int shownItem = -1;

// Runs from the menu's own message loop, which still dispatches timer messages. Until the popup's
// item has a rectangle it returns and waits for the next tick. The timer and the popup handle are
// cleared before the click, so later ticks can't click again.
void CALLBACK ClickShownItem(HWND, UINT, UINT_PTR timer, DWORD) {
  RECT rect;
  if (!shownPopup || !GetMenuItemRect(nullptr, shownPopup, static_cast<UINT>(shownItem), &rect)) return;
  KillTimer(nullptr, timer);
  shownPopup = nullptr;
  ClickAt(Middle(rect));
}

}  // namespace

void ChooseMenuCommand(HWND window, int command) {
  HMENU bar = GetMenu(window);
  for (int position = 0; position < GetMenuItemCount(bar); ++position) {
    HMENU popup = GetSubMenu(bar, position);
    for (int item = 0; popup && item < GetMenuItemCount(popup); ++item) {
      // Only items directly in a top-level popup are found, since an item that opens a submenu
      // reports -1 as its ID.
      if (GetMenuItemID(popup, item) != static_cast<UINT>(command)) continue;
      RECT rect;
      GetMenuItemRect(window, bar, static_cast<UINT>(position), &rect);
      shownPopup = popup;
      shownItem = item;
      // Started before the bar is clicked, so it is already ticking when the menu's loop takes
      // over the thread.
      SetTimer(nullptr, 0, 50, ClickShownItem);
      ClickAt(Middle(rect));
      return;
    }
  }
}
