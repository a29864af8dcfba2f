/*
 * Fills a list box from a fixed table and, on OK, writes the chosen entry's two numbers through
 * the caller's pointers.
 */
#include "shell/NewObjectDialog.h"

#include "resources/ResourceIds.h"

namespace {

struct NewChoice {
  const char* text;
  int16_t kind;
  int16_t subtype;
};

constexpr NewChoice kChoices[] = {
    {"Form", 1, 0},
    {"List", 2, 0},
    {"Report (Quick Setup)", 4, 4},
    {"Label Report", 4, 1},
    {"Envelope Report", 4, 2},
    {"Report (Custom Design)", 4, 0},
};

}  // namespace

NewObjectDialog::NewObjectDialog(owl::Window* parent, int resourceId, int16_t* kind, int16_t* subtype)
    : AppDialog(parent, resourceId), kind_(kind), subtype_(subtype) {}

void NewObjectDialog::SetupWindow() {
  AppDialog::SetupWindow();
  HWND list = GetDlgItem(Handle(), IDC_NEW_OBJECT_LIST);
  for (const NewChoice& choice : kChoices)
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(choice.text));
  SendMessageA(list, LB_SETCURSEL, 0, 0);
}

void NewObjectDialog::Ok(owl::Message& msg) {
  LRESULT line = SendDlgItemMessageA(Handle(), IDC_NEW_OBJECT_LIST, LB_GETCURSEL, 0, 0);
  // Without a selection LB_GETCURSEL answers -1, and the caller's values stay as they were.
  if (line >= 0 && line < static_cast<LRESULT>(sizeof(kChoices) / sizeof(kChoices[0]))) {
    *kind_ = kChoices[line].kind;
    *subtype_ = kChoices[line].subtype;
  }
  AppDialog::Ok(msg);
}

void NewObjectDialog::DefChildProc(owl::Message& msg) {
  if (msg.CommandId() == IDC_NEW_OBJECT_LIST && msg.NotifyCode() == LBN_DBLCLK) {
    // Sends the command of the OK button, so a double click takes the same path through Ok.
    SendMessageA(Handle(), WM_COMMAND, IDOK, 0);
    return;
  }
  AppDialog::DefChildProc(msg);
}
