/*
 * Builds an edit control on top of Static and sends its text limit once the window is set up.
 */
#include "platform/owl/Edit.h"

namespace owl {

Edit::Edit(Window* parent, int id, const char* text, int x, int y, int w, int h, int textLimit,
           bool multiline)
    : Static(parent, id, text, x, y, w, h), textLimit_(textLimit) {
  attr.style = WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP | WS_BORDER | ES_LEFT | ES_AUTOHSCROLL;
  if (multiline) attr.style |= ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL | WS_HSCROLL;
}

Edit::Edit(Window* parent, int resourceId, int textLimit)
    : Static(parent, resourceId), textLimit_(textLimit) {}

void Edit::SetupWindow() {
  Static::SetupWindow();
  // This must follow the base setup, as it sends to the window. With 0 nothing is sent and the
  // control keeps its default limit.
  if (textLimit_ > 0) LimitText(textLimit_);
}

void Edit::GetSelection(int& start, int& end) const {
  DWORD first = 0;
  DWORD last = 0;
  // Uses the pointer form because the packed return value has only 16 bits for each position.
  Send(EM_GETSEL, reinterpret_cast<WPARAM>(&first), reinterpret_cast<LPARAM>(&last));
  start = static_cast<int>(first);
  end = static_cast<int>(last);
}

}  // namespace owl
