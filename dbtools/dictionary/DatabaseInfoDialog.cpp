/*
 * Puts the first 32 characters of the caller's string into an edit box and writes the box's text
 * back through the reference, so the string must outlive the dialog.
 */
#include "dbtools/dictionary/DatabaseInfoDialog.h"

#include <windows.h>

#include "resources/ResourceIds.h"

namespace {

constexpr int kDescriptionLimit = 32;

}  // namespace

DatabaseInfoDialog::DatabaseInfoDialog(owl::Window* parent, int resourceId, std::string& description)
    : AppDialog(parent, resourceId), description_(description) {}

void DatabaseInfoDialog::SetupWindow() {
  AppDialog::SetupWindow();
  SendDlgItemMessageA(Handle(), IDC_DBINFO_DESCRIPTION, EM_LIMITTEXT, kDescriptionLimit, 0);
  SetDlgItemTextA(Handle(), IDC_DBINFO_DESCRIPTION, description_.substr(0, kDescriptionLimit).c_str());
  CenterOver(nullptr);
}

void DatabaseInfoDialog::Ok(owl::Message&) {
  // One byte more than the limit makes room for the closing zero.
  char text[kDescriptionLimit + 1] = "";
  GetDlgItemTextA(Handle(), IDC_DBINFO_DESCRIPTION, text, sizeof text);
  description_ = text;
  Destroy(IDOK);
}
