/*
 * Reads a list box row by row, sizing each buffer from the row's length plus its terminator; a
 * failed count of -1 gives no rows.
 */
#include "tests/services/ListBoxRows.h"

std::vector<std::string> ListBoxRows(HWND dialog, int id) {
  std::vector<std::string> rows;
  const int count = static_cast<int>(SendDlgItemMessageA(dialog, id, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    const LRESULT length = SendDlgItemMessageA(dialog, id, LB_GETTEXTLEN, i, 0);
    std::vector<char> text(length > 0 ? static_cast<size_t>(length) + 1 : 1, '\0');
    SendDlgItemMessageA(dialog, id, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()));
    rows.emplace_back(text.data());
  }
  return rows;
}
