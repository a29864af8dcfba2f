/*
 * Answers WM_GETDLGCODE as the base edit does but without DLGC_HASSETSEL, the flag that makes the
 * dialog manager select all the text when it moves the focus to a control.
 */
#include "controls/calendar/DateEdit.h"

DateEdit::DateEdit(owl::Window* parent, int resourceId) : owl::Edit(parent, resourceId, kTextLimit) {}

const owl::MessageMap& DateEdit::ClassMap() {
  static const owl::MessageMap map(&owl::Edit::ClassMap(),
                                   {
                                       owl::OnMessage(WM_GETDLGCODE, &DateEdit::WMGetDlgCode),
                                   });
  return map;
}

void DateEdit::WMGetDlgCode(owl::Message& msg) {
  // The default answer has to come first, as the flag is cleared from its result.
  DefWndProc(msg);
  msg.result &= ~static_cast<LRESULT>(DLGC_HASSETSEL);
}
