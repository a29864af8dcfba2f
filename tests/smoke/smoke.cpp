// Shows that the Winelib pipeline works: a window class, a window, a string
// from the resource table and a dialog from its template. Without arguments
// it checks each step and exits with a status that names the first failure;
// with "show" it stays on screen until the user closes the dialog.
#include <windows.h>
#include <cstring>
#include "smoke.h"

namespace {

enum SmokeStatus { kOk = 0, kNoClass = 10, kNoWindow = 11, kNoString = 12, kNoDialog = 13 };

char greeting[256];

INT_PTR CALLBACK SmokeDlgProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG:
      SetDlgItemTextA(dlg, IDC_SMOKE_TEXT, greeting);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        EndDialog(dlg, IDOK);
        return TRUE;
      }
      break;
  }
  return FALSE;
}

}  // namespace

int WINAPI WinMain(HINSTANCE inst, HINSTANCE, LPSTR cmdLine, int show) {
  bool interactive = cmdLine && std::strstr(cmdLine, "show") != nullptr;

  WNDCLASSA wc = {};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = inst;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
  wc.lpszClassName = "TavrinSmoke";
  if (!RegisterClassA(&wc)) return kNoClass;

  HWND wnd = CreateWindowA("TavrinSmoke", "Tavrin", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 640,
                           480, nullptr, nullptr, inst, nullptr);
  if (!wnd) return kNoWindow;
  ShowWindow(wnd, interactive ? show : SW_SHOWNORMAL);
  UpdateWindow(wnd);

  if (LoadStringA(inst, IDS_SMOKE_GREETING, greeting, sizeof greeting) <= 0) return kNoString;

  if (interactive) {
    DialogBoxParamA(inst, MAKEINTRESOURCEA(IDD_SMOKE), wnd, SmokeDlgProc, 0);
    DestroyWindow(wnd);
    return kOk;
  }

  HWND dlg = CreateDialogParamA(inst, MAKEINTRESOURCEA(IDD_SMOKE), wnd, SmokeDlgProc, 0);
  if (!dlg) return kNoDialog;
  char shown[256] = "";
  GetDlgItemTextA(dlg, IDC_SMOKE_TEXT, shown, sizeof shown);
  int status = std::strcmp(shown, greeting) == 0 ? kOk : kNoDialog;
  DestroyWindow(dlg);
  DestroyWindow(wnd);
  return status;
}
