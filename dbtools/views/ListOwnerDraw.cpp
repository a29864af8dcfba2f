/*
 * Routes the two owner-draw messages by control id: the first list whose id matches gets the item
 * structure, and its outcome becomes the message's result.
 */
#include "dbtools/views/ListOwnerDraw.h"

bool AnswerListOwnerDraw(owl::Message& msg, std::initializer_list<DragListBox*> lists) {
  if (msg.message != WM_MEASUREITEM && msg.message != WM_DELETEITEM) return false;
  const int id = msg.message == WM_MEASUREITEM
                     ? static_cast<int>(reinterpret_cast<MEASUREITEMSTRUCT*>(msg.lParam)->CtlID)
                     : static_cast<int>(reinterpret_cast<DELETEITEMSTRUCT*>(msg.lParam)->CtlID);
  for (DragListBox* list : lists) {
    // Null entries are passed over, so a caller may name a list it does not have.
    if (!list || list->Id() != id) continue;
    if (msg.message == WM_MEASUREITEM) {
      msg.result = list->MeasureItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(msg.lParam)) ? TRUE : FALSE;
    } else {
      list->WMDeleteItem(*reinterpret_cast<DELETEITEMSTRUCT*>(msg.lParam));
      msg.result = TRUE;
    }
    return true;
  }
  return false;
}
