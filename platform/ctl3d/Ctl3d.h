// The 3-D control calls the program makes. Win32 controls and dialogs draw
// in 3-D by themselves, so these only keep the registration and answer as
// the library did: control colours on the button face, frames drawn by the
// system. Registering also provides the "BorBtn" push-button class.
#pragma once

#include <windows.h>

// Control kinds of Ctl3dSubclassDlgEx (its mask; Ctl3dSubclassDlg's flags).
constexpr DWORD kCtl3dButtons = 0x0001;
constexpr DWORD kCtl3dListBoxes = 0x0002;
constexpr DWORD kCtl3dEdits = 0x0004;
constexpr DWORD kCtl3dComboBoxes = 0x0008;
constexpr DWORD kCtl3dStatics = 0x0010;
constexpr DWORD kCtl3dAll = 0xFFFF;

// The library asks a dialog with this message whether it may subclass it; a
// dialog answers 0 to decline.
constexpr UINT kCtl3dSubclassRequest = 0x11F0;

// Each call counts; the library is registered until the last unregister.
BOOL Ctl3dRegister(HINSTANCE instance);
BOOL Ctl3dUnregister(HINSTANCE instance);
bool Ctl3dIsRegistered();
// Give every dialog of the instance the 3-D look: FALSE unless registered.
BOOL Ctl3dAutoSubclass(HINSTANCE instance);
// The 3-D look for one control, or for the controls of a dialog: TRUE for a
// live window while registered.
BOOL Ctl3dSubclassCtl(HWND control);
BOOL Ctl3dSubclassDlg(HWND dialog, WORD kinds);
BOOL Ctl3dSubclassDlgEx(HWND dialog, DWORD kinds);
// The brush for a WM_CTLCOLOR* message: dialogs, static texts, buttons and
// message boxes on the button face (with the DC's colours set), null for
// the rest and while unregistered, which leaves them to the default.
HBRUSH Ctl3dCtlColorEx(UINT message, WPARAM wParam, LPARAM lParam);
// The frame of a dialog-frame window: the system's default processing.
LRESULT Ctl3dDlgFramePaint(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
