/*
 * Queues simulated user input for the designers' dialogs on an InputScript and offers two helpers
 * that find and click list box entries. The script builders alternate OnWindow steps, which act on
 * a dialog found by its caption, with Then conditions, which read the combo's state back. A
 * drop-down list is thus seen open before an entry is picked, and seen closed on the right entry
 * before the next step relies on it.
 */
#include "tests/shell/DesignSteps.h"

#include <windows.h>

#include "resources/ResourceIds.h"

namespace {

HWND Item(const char* caption, int id) { return GetDlgItem(FindThreadWindow(caption), id); }

// CB_FINDSTRING compares beginnings without regard to case, and -1 starts the search at the first
// entry. No match gives CB_ERR.
int TableIndex(HWND tables, const char* table) {
  return static_cast<int>(
      SendMessageA(tables, CB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(table)));
}

// A click on the entry of the combo's dropped list, scrolled into sight.
void ClickDroppedEntry(HWND combo, int entry) {
  // The dropped list is a window of its own, so its handle has to be asked for; the call fails
  // unless cbSize is set first.
  COMBOBOXINFO info = {};
  info.cbSize = sizeof info;
  GetComboBoxInfo(combo, &info);
  // Scrolling comes before LB_GETITEMRECT because the rectangle depends on the current scroll
  // position.
  SendMessageA(info.hwndList, LB_SETTOPINDEX, static_cast<WPARAM>(entry), 0);
  RECT row = {};
  SendMessageA(info.hwndList, LB_GETITEMRECT, static_cast<WPARAM>(entry), reinterpret_cast<LPARAM>(&row));
  ClickAt(info.hwndList, row.left + 8, (row.top + row.bottom) / 2);
}

// Home makes the count independent of the earlier selection: entry 3 takes Home, three Downs and
// then `last`.
void PickByKeys(int entry, WORD last) {
  PressKey(VK_HOME);
  for (int i = 0; i < entry; ++i) PressKey(VK_DOWN);
  PressKey(last);
}

}  // namespace

void ViewOverWholeTable(InputScript& script, const char* table) {
  // A view without a primary table opens with the list already dropped,
  // and a click on a dropped combo closes it: click only a closed one.
  script
      .OnWindow("Data View",
                [](HWND shown) {
                  HWND tables = GetDlgItem(shown, IDC_VIEW_PRIMARY);
                  if (!SendMessageA(tables, CB_GETDROPPEDSTATE, 0, 0)) ClickControl(tables);
                })
      .Then([] { return SendMessageA(Item("Data View", IDC_VIEW_PRIMARY), CB_GETDROPPEDSTATE, 0, 0) != 0; })
      .OnWindow("Data View",
                [=](HWND shown) {
                  // The lambda copies only the pointer `table`, so its text must live until the
                  // step has run.
                  HWND tables = GetDlgItem(shown, IDC_VIEW_PRIMARY);
                  ClickDroppedEntry(tables, TableIndex(tables, table));
                })
      .Then([=] {
        HWND tables = Item("Data View", IDC_VIEW_PRIMARY);
        return !SendMessageA(tables, CB_GETDROPPEDSTATE, 0, 0) &&
               SendMessageA(tables, CB_GETCURSEL, 0, 0) == TableIndex(tables, table);
      })
      .OnWindow("Data View", [](HWND shown) { ClickControl(GetDlgItem(shown, IDC_VIEW_SELECT_ALL)); })
      .OnWindow("Data View", [](HWND shown) { ClickControl(GetDlgItem(shown, IDOK)); });
}

void ChooseButtonCommand(InputScript& script, int entry) {
  script
      .OnWindow("Button Attributes", [](HWND shown) { ClickControl(GetDlgItem(shown, IDC_BUTTON_COMMAND)); })
      .Then([] {
        return SendMessageA(Item("Button Attributes", IDC_BUTTON_COMMAND), CB_GETDROPPEDSTATE, 0, 0) != 0;
      })
      .OnWindow("Button Attributes", [=](HWND) { PickByKeys(entry, VK_RETURN); })
      .Then([=] {
        HWND combo = Item("Button Attributes", IDC_BUTTON_COMMAND);
        return !SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0) &&
               SendMessageA(combo, CB_GETCURSEL, 0, 0) == entry;
      });
}

// The comparison is case-sensitive, and an empty name matches entry 0 of a list that has entries.
int EntryStarting(HWND list, const std::string& name) {
  const int count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    char text[256] = {};
    SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    if (std::string(text).rfind(name, 0) == 0) return i;
  }
  return -1;
}

// Nothing is scrolled here, so the entry must already be in view.
void ClickEntry(HWND list, int index) {
  RECT item = {};
  SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
  ClickAt(list, item.left + 8, (item.top + item.bottom) / 2);
}
