/*
 * An edit control that screens each typed character with FilteredEditAccepts before the base class
 * handles it, and that takes its length limit and upper-case style from the field it edits.
 */
#include "dbtools/dictionary/FilteredEdit.h"

#include <windows.h>

#include <algorithm>

#include "dbtools/dictionary/TableDefChecks.h"

FilteredEdit::FilteredEdit(owl::Window* parent, int resourceId, int caseMode)
    : owl::Edit(parent, resourceId), caseMode_(caseMode) {}

const owl::MessageMap& FilteredEdit::ClassMap() {
  static const owl::MessageMap map(&owl::Edit::ClassMap(), {owl::OnMessage(WM_CHAR, &FilteredEdit::WMChar)});
  return map;
}

void FilteredEdit::SetUpFrom(int declaredSize, int limit) {
  HWND edit = Handle();
  const int size = limit > 0 ? std::min(declaredSize, limit) : declaredSize;
  // EM_LIMITTEXT with 0 means the control's own maximum, so no limit is sent then. Declared 30
  // with limit 20 gives 20.
  if (size > 0) SendMessageA(edit, EM_LIMITTEXT, static_cast<WPARAM>(size), 0);
  LONG style = GetWindowLongA(edit, GWL_STYLE);
  // Clearing the bit matters as much as setting it: the resource may have set it.
  style = caseMode_ == 1 ? (style | ES_UPPERCASE) : (style & ~ES_UPPERCASE);
  SetWindowLongA(edit, GWL_STYLE, style);
}

void FilteredEdit::WMChar(owl::Message& msg) {
  if (!FilteredEditAccepts(caseMode_, static_cast<unsigned char>(msg.wParam))) {
    MessageBeep(0);
    return;
  }
  DefWndProc(msg);
}
