// The orientation picture of the printer and report layout dialogs: the
// portrait or landscape icon in the dialog's picture control.
#pragma once

#include <windows.h>

void ShowOrientationPicture(HWND dialog, int control, bool landscape);
