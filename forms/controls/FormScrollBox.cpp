/*
 * Frames a region whose child windows are stretched to its client area and whose background shows
 * whether it is active. SetActive only notes the state and invalidates the window; the colour is
 * chosen when the background is erased.
 */
#include "forms/controls/FormScrollBox.h"

namespace {

// Asks the parent for the brush it gives static controls, so the inactive region matches its
// surroundings.
HBRUSH ParentStaticBrush(HWND window, HDC dc) {
  return reinterpret_cast<HBRUSH>(SendMessageA(
      GetParent(window), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(window)));
}

}  // namespace

FormScrollBox::FormScrollBox(owl::Window* parent, int id, const ControlDesc& desc, const ControlStyle& style,
                             ControlHost* host, DatabaseView* view)
    : FormControl(parent, id, desc, style, host, view) {
  attr.style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER;
  attr.exStyle |= WS_EX_NOPARENTNOTIFY;
  displayOnly_ = true;
}

void FormScrollBox::GetWindowClass(WNDCLASSA& wc) {
  FormControl::GetWindowClass(wc);
  // With no class brush, the fill in WM_ERASEBKGND is the only one. Dropping the redraw styles
  // keeps a resize from invalidating the whole window.
  wc.hbrBackground = nullptr;
  wc.style &= ~static_cast<UINT>(CS_HREDRAW | CS_VREDRAW);
}

void FormScrollBox::Bind(DatabaseView* view) { view_ = view; }

void FormScrollBox::SetActive(bool on) {
  active_ = on;
  if (Handle()) InvalidateRect(Handle(), nullptr, TRUE);
}

void FormScrollBox::DefWndProc(owl::Message& msg) {
  // The list inside fills the region, whatever sizes the region.
  if (msg.message == WM_SIZE && msg.wParam != SIZE_MINIMIZED) {
    // The new client size comes in lParam, width in the low word: 0x00C80140 makes each child 320
    // by 200.
    for (HWND child = GetWindow(Handle(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
      MoveWindow(child, 0, 0, LOWORD(msg.lParam), HIWORD(msg.lParam), TRUE);
  }
  if (msg.message == WM_ERASEBKGND) {
    HDC dc = reinterpret_cast<HDC>(msg.wParam);
    RECT r;
    GetClientRect(Handle(), &r);
    HBRUSH brush = active_ ? GetSysColorBrush(COLOR_ACTIVECAPTION) : ParentStaticBrush(Handle(), dc);
    if (brush) FillRect(dc, &r, brush);
    msg.result = 1;
    return;
  }
  FormControl::DefWndProc(msg);
}
