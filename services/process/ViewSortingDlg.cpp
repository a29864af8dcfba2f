#include "services/process/ViewSortingDlg.h"

#include "services/windows/WindowHelpers.h"
#include "resources/ResourceIds.h"

namespace {

// The box appears once a sort outlasts its first step, painted whole at
// once: the code that sorts may not read messages again until the sort is
// done, and a box shown before it would stand there with an empty body.
class WinSortProgress : public SortProgress {
 public:
  explicit WinSortProgress(HWND dialog) : dialog_(dialog) {}
  ~WinSortProgress() override {
    if (!IsWindow(dialog_)) return;
    const bool shown = IsWindowVisible(dialog_) != 0;
    RECT place = {};
    GetWindowRect(dialog_, &place);
    DestroyWindow(dialog_);
    // What the box covered is drawn again now, not when the caller next
    // reads its messages.
    if (shown)
      RedrawWindow(nullptr, &place, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  }
  bool IsOpen() const override { return IsWindow(dialog_) != 0; }
  void Show(const char* text) override {
    if (!IsWindow(dialog_)) return;
    SetDlgItemTextA(dialog_, IDC_SORTING_COUNT, text);
    if (++steps_ < kStepsBeforeShown) return;
    if (!IsWindowVisible(dialog_)) ShowWindow(dialog_, SW_SHOWNA);
    UpdateWindow(dialog_);
  }
  HWND Dialog() const { return dialog_; }

 private:
  // A sort that ends in its first step never shows the box.
  static constexpr int kStepsBeforeShown = 2;
  HWND dialog_;
  int steps_ = 0;
};

}  // namespace

INT_PTR CALLBACK VIEWSORTINGDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      CenterWindow(GetParent(dialog), dialog);
      SetDlgItemTextA(dialog, IDC_SORTING_TITLE, lParam ? reinterpret_cast<const char*>(lParam) : "");
      return 1;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDCANCEL) DestroyWindow(dialog);
      return 1;
    default:
      return 0;
  }
}

std::unique_ptr<SortProgress> WinSortHost::OpenProgress() {
  HWND owner = owner_ ? owner_ : GetFocus();
  HWND dialog = CreateDialogParamA(instance_, MAKEINTRESOURCEA(IDD_VIEW_SORTING), owner, VIEWSORTINGDLG,
                                   reinterpret_cast<LPARAM>(""));
  if (!dialog) return nullptr;
  return std::make_unique<WinSortProgress>(dialog);
}

bool WinSortHost::PumpMessages(SortProgress* progress) {
  HWND dialog = progress ? static_cast<WinSortProgress*>(progress)->Dialog() : nullptr;
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    // The program is ending: the quit stays for the application's loop.
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return false;
    }
    if (dialog && IsWindow(dialog) && IsDialogMessageA(dialog, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return true;
}

void WinSortHost::SetWaitCursor(bool on) {
  if (on) {
    HCURSOR previous = SetCursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_WAIT)));
    if (!savedCursor_) savedCursor_ = previous;
  } else if (savedCursor_) {
    SetCursor(savedCursor_);
    savedCursor_ = nullptr;
  }
}
