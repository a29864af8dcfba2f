/*
 * Loads the portrait or landscape icon from the module that owns the dialog and puts it in the
 * given static control, replacing the previous picture.
 */
#include "reports/windows/OrientationPicture.h"

#include "resources/ResourceIds.h"

void ShowOrientationPicture(HWND dialog, int control, bool landscape) {
  auto module = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(dialog, GWLP_HINSTANCE));
  // Icons from LoadIcon are shared and never destroyed.
  HICON icon = LoadIconA(module, MAKEINTRESOURCEA(landscape ? IDI_LANDSCAPE : IDI_PORTRAIT));
  SendDlgItemMessageA(dialog, control, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
}
