/*
 * Lets the list box paint its non-client area first and then posts the sheet its repaint request,
 * which therefore runs after this paint message is done.
 */
#include "services/dialogs/PropertyTabs.h"

PropertyTabs::PropertyTabs(owl::Window* sheet) : owl::ListBox(sheet, kControlId) {}

const owl::MessageMap& PropertyTabs::ClassMap() {
  static const owl::MessageMap map(&owl::ListBox::ClassMap(),
                                   {
                                       owl::OnMessage(WM_NCPAINT, &PropertyTabs::WMNcPaint),
                                   });
  return map;
}

void PropertyTabs::WMNcPaint(owl::Message& msg) {
  DefWndProc(msg);
  if (Parent()) Parent()->Post(kMsgPaintFrame);
}
