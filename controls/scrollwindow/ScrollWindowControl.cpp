/*
 * Carries messages and calls between Win32 and the portable row engine. A message enters through
 * Dispatch, whose table picks a handler; the handler unpacks wParam and lParam and calls state_
 * for data, selection and layout, or input_ for keys, mouse and scrolling. Both call back through
 * the ScrollHost methods, which turn their wishes into Win32 calls on hwnd_ or messages to owner_.
 * Fonts are measured before the engine lays out, since Layout works from the metrics it was last
 * given.
 */
#include "controls/scrollwindow/ScrollWindowControl.h"

#include <algorithm>

#include "controls/scrollwindow/ScrollPainter.h"
#include "platform/owl/MessageBoxSeam.h"
#include "resources/ResourceIds.h"

namespace {

RECT ToRect(const Rect& r) { return RECT{r.left, r.top, r.right, r.bottom}; }

// Keys are 32 bits wide even where LPARAM has 64: 0xFFFFFFFF and -1 both become kNoKey.
int32_t KeyOf(LPARAM lParam) { return static_cast<int32_t>(lParam); }

}  // namespace

// Dispatch takes the first entry that matches, so a message belongs here once. One that is not
// listed reaches DefWindowProc.
const ScrollWindowControl::Entry ScrollWindowControl::kTable[] = {
    {WM_SIZE, &ScrollWindowControl::WMSize},
    {WM_SETFOCUS, &ScrollWindowControl::WMSetFocus},
    {WM_KILLFOCUS, &ScrollWindowControl::WMKillFocus},
    {WM_PAINT, &ScrollWindowControl::WMPaint},
    {WM_ERASEBKGND, &ScrollWindowControl::WMEraseBkgnd},
    {WM_SETFONT, &ScrollWindowControl::WMSetFont},
    {WM_GETDLGCODE, &ScrollWindowControl::WMGetDlgCode},
    {WM_KEYDOWN, &ScrollWindowControl::WMKeyDown},
    {WM_CHAR, &ScrollWindowControl::WMChar},
    {WM_COMMAND, &ScrollWindowControl::WMCommand},
    {WM_HSCROLL, &ScrollWindowControl::WMHScroll},
    {WM_VSCROLL, &ScrollWindowControl::WMVScroll},
    {WM_MOUSEMOVE, &ScrollWindowControl::WMMouseMove},
    {WM_LBUTTONDOWN, &ScrollWindowControl::WMLButtonDown},
    {WM_LBUTTONUP, &ScrollWindowControl::WMLButtonUp},
    {WM_LBUTTONDBLCLK, &ScrollWindowControl::WMLButtonDblClk},
    {WM_RBUTTONDOWN, &ScrollWindowControl::WMRButtonDown},
    {SWM_SETHEADERFONT, &ScrollWindowControl::SetHeaderFont},
    {SWM_SETROWFONT, &ScrollWindowControl::SetRowFont},
    {SWM_SETHEADER, &ScrollWindowControl::SetHeader},
    {SWM_SETCOUNT, &ScrollWindowControl::SetCount},
    {SWM_SELECTMULTI, &ScrollWindowControl::SelectMulti},
    {SWM_SELECT, &ScrollWindowControl::Select},
    {SWM_GETCOUNT, &ScrollWindowControl::GetCount},
    {SWM_GETCURKEY, &ScrollWindowControl::GetCurKey},
    {SWM_GETSELCOUNT, &ScrollWindowControl::GetSelCount},
    {SWM_GETSELKEYS, &ScrollWindowControl::GetSelKeys},
    {SWM_ISSELECTED, &ScrollWindowControl::IsSelected},
    {SWM_SHOWRULER, &ScrollWindowControl::ShowRuler},
    {SWM_SETTABS, &ScrollWindowControl::SetTabs},
    {SWM_GETTABCOUNT, &ScrollWindowControl::GetTabCount},
    {SWM_GETTABS, &ScrollWindowControl::GetTabs},
    {SWM_SETROWWIDTH, &ScrollWindowControl::SetRowWidth},
    {SWM_REFRESH, &ScrollWindowControl::Refresh},
    {SWM_RELOAD, &ScrollWindowControl::Reload},
    {SWM_SETSTYLE, &ScrollWindowControl::SetStyle},
    {SWM_GETTOPKEY, &ScrollWindowControl::GetTopKey},
    {SWM_REFRESHKEY, &ScrollWindowControl::RefreshKey},
    {SWM_HITTEST, &ScrollWindowControl::HitTest},
    {SWM_FINDKEY, &ScrollWindowControl::FindKey},
};

// Members are initialised in the order the header declares them. state_ must stay declared before
// input_, which is built on it, and after the window fields that the host methods use. For a child
// window hMenu holds the control id.
ScrollWindowControl::ScrollWindowControl(HWND hwnd, const CREATESTRUCTA& create)
    : hwnd_(hwnd),
      id_(static_cast<int>(reinterpret_cast<INT_PTR>(create.hMenu))),
      owner_(create.hwndParent),
      style_(static_cast<DWORD>(create.style)),
      gridPen_(CreatePen(PS_SOLID, 1, RGB(0, 0, 0))),
      rulerBitmap_(LoadBitmapA(create.hInstance, MAKEINTRESOURCEA(IDB_RULER_MARKS))),
      state_(*this, static_cast<uint32_t>(create.style), GetSystemMetrics(SM_CXVSCROLL)),
      input_(state_, *this) {}

// ControlGone runs first, while state_ still exists to be identified by its address. Only the pen
// and the bitmap are deleted: the fonts were handed in by message and are merely referred to.
ScrollWindowControl::~ScrollWindowControl() {
  ScrollInput::ControlGone(&state_);
  if (GetCapture() == hwnd_) ReleaseCapture();
  if (gridPen_) DeleteObject(gridPen_);
  if (rulerBitmap_) DeleteObject(rulerBitmap_);
}

void ScrollWindowControl::Created() {
  // Measured before the owner hears of the control, so that messages it sends in reply work with
  // real character sizes.
  Remeasure();
  if (owner_) SendMessageA(owner_, SWM_NOTIFYCREATE, id_, 0);
}

void ScrollWindowControl::Destroying() {
  if (owner_) SendMessageA(owner_, SWM_NOTIFYDESTROY, id_, 0);
}

// Leaves result untouched when it returns false; the caller must then use the default procedure.
bool ScrollWindowControl::Dispatch(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  for (const Entry& entry : kTable) {
    if (entry.message == message) {
      result = (this->*entry.handler)(wParam, lParam);
      return true;
    }
  }
  return false;
}

// ---- Fonts ----

void ScrollWindowControl::Measure(HFONT font, int& charWidth, int& lineHeight) const {
  HDC dc = GetDC(hwnd_);
  HGDIOBJ old = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
  TEXTMETRICA metrics;
  GetTextMetricsA(dc, &metrics);
  // The DC gets its former font back before release, so the measured font is not left selected in
  // it.
  SelectObject(dc, old);
  ReleaseDC(hwnd_, dc);
  charWidth = metrics.tmAveCharWidth;
  // Line height includes the gap the font asks for between lines: a height of 16 with external
  // leading 1 gives rows of 17 pixels.
  lineHeight = metrics.tmHeight + metrics.tmExternalLeading;
}

// Without a header font the header takes the row font's sizes, so changing the row font can change
// the header height too.
void ScrollWindowControl::Remeasure() {
  int rowWidth;
  int rowHeight;
  Measure(rowFont_, rowWidth, rowHeight);
  int headerWidth = rowWidth;
  int headerHeight = rowHeight;
  if (headerFont_) Measure(headerFont_, headerWidth, headerHeight);
  state_.SetMetrics(rowWidth, rowHeight, headerWidth, headerHeight);
}

LRESULT ScrollWindowControl::SetHeaderFont(WPARAM wParam, LPARAM lParam) {
  headerFont_ = reinterpret_cast<HFONT>(wParam);
  headerColour_ = static_cast<COLORREF>(lParam);
  // Layout must follow Remeasure, or the rows would be placed by the old font's sizes.
  Remeasure();
  state_.Layout();
  return 0;
}

LRESULT ScrollWindowControl::SetRowFont(WPARAM wParam, LPARAM lParam) {
  rowFont_ = reinterpret_cast<HFONT>(wParam);
  rowColour_ = static_cast<COLORREF>(lParam);
  Remeasure();
  state_.Layout();
  return 0;
}

// The lParam of WM_SETFONT is a redraw flag, not a colour, so the present row colour is passed on
// instead.
LRESULT ScrollWindowControl::WMSetFont(WPARAM wParam, LPARAM) { return SetRowFont(wParam, rowColour_); }

// ---- ScrollHost ----

long ScrollWindowControl::Request(int message, ScrollRow& row) {
  // Sent, not posted: the owner fills the caller's row before this returns, so the row may live on
  // the caller's stack.
  return static_cast<long>(SendMessageA(owner_, message, id_, reinterpret_cast<LPARAM>(&row)));
}

// Posted, so the owner reacts after the present message is finished and cannot re-enter the engine
// in the middle of a change. The code is cut to 16 bits to fit the high word.
void ScrollWindowControl::Notify(int code) {
  if (owner_)
    PostMessageA(owner_, WM_COMMAND, MAKEWPARAM(id_, static_cast<WORD>(code)),
                 reinterpret_cast<LPARAM>(hwnd_));
}

Rect ScrollWindowControl::ClientRect() const {
  RECT r;
  GetClientRect(hwnd_, &r);
  return Rect{r.left, r.top, r.right, r.bottom};
}

// FALSE leaves out the background erase, which would make the rows flicker before they are
// painted.
void ScrollWindowControl::Invalidate(const Rect& area) {
  RECT r = ToRect(area);
  InvalidateRect(hwnd_, &r, FALSE);
}

void ScrollWindowControl::InvalidateAll() { InvalidateRect(hwnd_, nullptr, FALSE); }

void ScrollWindowControl::Update() { UpdateWindow(hwnd_); }

// With a null rectangle this only asks whether an update region exists; the region stays as it is.
bool ScrollWindowControl::PaintPending() const { return GetUpdateRect(hwnd_, nullptr, FALSE) != 0; }

// The same rectangle serves as scroll area and clip, so pixels outside it do not move. With dy =
// -16 the content rises 16 pixels and the uncovered strip at the bottom is invalidated for the
// next paint.
void ScrollWindowControl::ScrollPixels(int dx, int dy, const Rect& area) {
  RECT r = ToRect(area);
  ScrollWindowEx(hwnd_, dx, dy, &r, &r, nullptr, nullptr, SW_INVALIDATE);
}

// A scroll bar is set only when the creator asked for it: setting a range
// would otherwise add a bar to the window.
void ScrollWindowControl::SetVerticalRange(int maximum) {
  if (style_ & WS_VSCROLL) SetScrollRange(hwnd_, SB_VERT, 0, maximum, TRUE);
}

void ScrollWindowControl::SetVerticalThumb(int position) {
  if (style_ & WS_VSCROLL) SetScrollPos(hwnd_, SB_VERT, position, TRUE);
}

void ScrollWindowControl::SetHorizontalRange(int maximum) {
  if (style_ & WS_HSCROLL) SetScrollRange(hwnd_, SB_HORZ, 0, maximum, TRUE);
}

void ScrollWindowControl::SetHorizontalThumb(int position) {
  if (style_ & WS_HSCROLL) SetScrollPos(hwnd_, SB_HORZ, position, TRUE);
}

bool ScrollWindowControl::HasFocus() const { return GetFocus() == hwnd_; }

void ScrollWindowControl::TakeFocus() { SetFocus(hwnd_); }

// DrawFocusRect inverts pixels, so a second call with the same rectangle removes the first.
// Callers must keep track of whether it is showing.
void ScrollWindowControl::InvertFocusRect(const Rect& area) {
  RECT r = ToRect(area);
  HDC dc = GetDC(hwnd_);
  DrawFocusRect(dc, &r);
  ReleaseDC(hwnd_, dc);
}

// The high bit of the key state means down and makes the value negative. GetKeyState matches the
// input message being handled, not the keyboard at this instant.
bool ScrollWindowControl::CtrlDown() const { return GetKeyState(VK_CONTROL) < 0; }

bool ScrollWindowControl::ShiftDown() const { return GetKeyState(VK_SHIFT) < 0; }

// There is one slot for the former cursor, so calls must come in pairs: a second on before the off
// would save the hourglass itself.
void ScrollWindowControl::ShowWaitCursor(bool on) {
  if (on)
    savedCursor_ = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
  else
    SetCursor(savedCursor_);
}

// Released only when this window holds the capture, so another window's capture is not taken away.
void ScrollWindowControl::CaptureMouse(bool on) {
  if (on)
    SetCapture(hwnd_);
  else if (GetCapture() == hwnd_)
    ReleaseCapture();
}

void ScrollWindowControl::CursorPos(int& x, int& y) const {
  POINT p;
  GetCursorPos(&p);
  ScreenToClient(hwnd_, &p);
  x = p.x;
  y = p.y;
}

// PM_NOREMOVE leaves the button-up in the queue, so WMLButtonUp still receives it later.
bool ScrollWindowControl::ButtonUpPending() const {
  MSG msg;
  return PeekMessageA(&msg, hwnd_, WM_LBUTTONUP, WM_LBUTTONUP, PM_NOREMOVE) != 0;
}

void ScrollWindowControl::ShowSizeCursor() { SetCursor(LoadCursorA(nullptr, IDC_SIZEWE)); }

// An empty strip lifts the confinement. The clip holds for the whole screen, not just this window,
// so each confinement needs a later call that ends it.
void ScrollWindowControl::ConfineCursor(const Rect& strip) {
  if (strip.Width() <= 0 || strip.Height() <= 0) {
    ClipCursor(nullptr);
    return;
  }
  RECT r = ToRect(strip);
  // ClipCursor wants screen coordinates; the count of 2 converts both corners of the rectangle.
  MapWindowPoints(hwnd_, nullptr, reinterpret_cast<POINT*>(&r), 2);
  ClipCursor(&r);
}

// R2_NOT inverts what is on the screen, so drawing the same line again restores it. LineTo leaves
// out its end point: from top 0 to bottom 20 the line covers pixels 0 to 19.
void ScrollWindowControl::InvertDragLine(int x, int top, int bottom) {
  HDC dc = GetDC(hwnd_);
  HPEN pen = CreatePen(PS_DOT, 1, RGB(0, 0, 0));
  HGDIOBJ oldPen = SelectObject(dc, pen);
  int oldMix = SetROP2(dc, R2_NOT);
  MoveToEx(dc, x, top, nullptr);
  LineTo(dc, x, bottom);
  SetROP2(dc, oldMix);
  // The pen must be out of the DC before it is deleted.
  SelectObject(dc, oldPen);
  DeleteObject(pen);
  ReleaseDC(hwnd_, dc);
}

void ScrollWindowControl::EraseMark(const Rect& cell) {
  RECT r = ToRect(cell);
  HDC dc = GetDC(hwnd_);
  FillRect(dc, &r, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
  ReleaseDC(hwnd_, dc);
}

// The order of the items is the alignment number, and the command is kRulerMenuLeft plus that
// number: "&Centered" is 2 and sends 192. The choice is not returned here but comes back to this
// window as WM_COMMAND, where WMCommand hands it to input_.
void ScrollWindowControl::OpenRulerMenu(int x, int y, int checkedAlignment) {
  static const char* const kItems[] = {"&Left", "&Right", "&Centered", "&Decimal"};
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  for (int a = 0; a < 4; ++a)
    AppendMenuA(menu, MF_STRING | (a == checkedAlignment ? MF_CHECKED : MF_UNCHECKED), kRulerMenuLeft + a,
                kItems[a]);
  POINT p{x, y};
  ClientToScreen(hwnd_, &p);
  TrackPopupMenu(menu, TPM_RIGHTBUTTON, p.x, p.y, 0, hwnd_, nullptr);
  DestroyMenu(menu);
}

void ScrollWindowControl::ShowTabReport(const std::string& text) {
  owl::ShowMessageBox(GetFocus(), text.c_str(), "Scroll Window", MB_ICONINFORMATION);
}

// ---- Window messages ----

LRESULT ScrollWindowControl::WMSize(WPARAM, LPARAM) {
  state_.Layout();
  return 0;
}

LRESULT ScrollWindowControl::WMSetFocus(WPARAM, LPARAM) {
  state_.FocusChanged(true);
  return 0;
}

LRESULT ScrollWindowControl::WMKillFocus(WPARAM, LPARAM) {
  state_.FocusChanged(false);
  return 0;
}

// The painter lives for this one message and takes the fonts as they are now, so a font change
// needs no notice to it. BeforePaint and AfterPaint must enclose the painting.
LRESULT ScrollWindowControl::WMPaint(WPARAM, LPARAM) {
  state_.BeforePaint();
  ScrollPainter painter(hwnd_, owner_, state_, rowFont_, headerFont_, gridPen_, rulerBitmap_);
  painter.Paint();
  state_.AfterPaint();
  return 0;
}

// The owner may set colours in the DC and answer with a brush; it keeps that brush, so it is not
// deleted here. Without an owner or a brush the system window colour is used. Returning 1 says the
// background is done.
LRESULT ScrollWindowControl::WMEraseBkgnd(WPARAM wParam, LPARAM) {
  HDC dc = reinterpret_cast<HDC>(wParam);
  HBRUSH brush = nullptr;
  if (owner_)
    brush = reinterpret_cast<HBRUSH>(
        SendMessageA(owner_, WM_CTLCOLORLISTBOX, wParam, reinterpret_cast<LPARAM>(hwnd_)));
  RECT r;
  GetClientRect(hwnd_, &r);
  FillRect(dc, &r, brush ? brush : reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
  return 1;
}

// Arrow keys are claimed in every case, or a dialog would use them to move between controls.
// Characters are claimed only with SWS_WANTCHARS in the creation style.
LRESULT ScrollWindowControl::WMGetDlgCode(WPARAM, LPARAM) {
  return (style_ & SWS_WANTCHARS) ? (DLGC_WANTARROWS | DLGC_WANTCHARS) : DLGC_WANTARROWS;
}

// Translates virtual keys into ScrollKey, so the engine needs no Win32 key codes. Other keys go to
// the default procedure.
LRESULT ScrollWindowControl::WMKeyDown(WPARAM wParam, LPARAM lParam) {
  ScrollKey key;
  switch (wParam) {
    case VK_SPACE:
      key = ScrollKey::kSpace;
      break;
    case VK_UP:
      key = ScrollKey::kUp;
      break;
    case VK_DOWN:
      key = ScrollKey::kDown;
      break;
    case VK_PRIOR:
      key = ScrollKey::kPageUp;
      break;
    case VK_NEXT:
      key = ScrollKey::kPageDown;
      break;
    case VK_HOME:
      key = ScrollKey::kHome;
      break;
    case VK_END:
      key = ScrollKey::kEnd;
      break;
    case VK_LEFT:
      key = ScrollKey::kLeft;
      break;
    case VK_RIGHT:
      key = ScrollKey::kRight;
      break;
    default:
      return DefWindowProcA(hwnd_, WM_KEYDOWN, wParam, lParam);
  }
  input_.KeyDown(key);
  return 0;
}

// Enter counts as a double click and is posted; other characters are sent at once. SWM_CHAR
// carries the character in wParam, where the data requests carry the control's id.
LRESULT ScrollWindowControl::WMChar(WPARAM wParam, LPARAM lParam) {
  if (wParam == '\r')
    Notify(SWN_DBLCLK);
  else if (owner_)
    SendMessageA(owner_, SWM_CHAR, wParam, lParam);
  return 0;
}

// Accepts 190 to 193, the commands OpenRulerMenu gives its four items.
LRESULT ScrollWindowControl::WMCommand(WPARAM wParam, LPARAM lParam) {
  int command = LOWORD(wParam);
  if (command < kRulerMenuLeft || command > kRulerMenuDecimal)
    return DefWindowProcA(hwnd_, WM_COMMAND, wParam, lParam);
  input_.RulerCommand(command);
  return 0;
}

// The message holds only the low 16 bits of the position, so the full value is read from the
// scroll bar and used when its low word agrees. A thumb at 70000 arrives as 4464; nTrackPos is
// 70000, whose low word is also 4464, so 70000 is returned. When they differ, the value in the
// message stands.
int ScrollWindowControl::ThumbPosition(int bar, WPARAM wParam) const {
  int position = HIWORD(wParam);
  SCROLLINFO info = {};
  info.cbSize = sizeof info;
  info.fMask = SIF_TRACKPOS;
  if (GetScrollInfo(hwnd_, bar, &info) && LOWORD(info.nTrackPos) == position) return info.nTrackPos;
  return position;
}

LRESULT ScrollWindowControl::WMHScroll(WPARAM wParam, LPARAM) {
  input_.HScroll(LOWORD(wParam), ThumbPosition(SB_HORZ, wParam));
  return 0;
}

LRESULT ScrollWindowControl::WMVScroll(WPARAM wParam, LPARAM) {
  input_.VScroll(LOWORD(wParam), ThumbPosition(SB_VERT, wParam));
  return 0;
}

LRESULT ScrollWindowControl::WMMouseMove(WPARAM, LPARAM lParam) {
  // Coordinates are signed: during capture the mouse can be left of or above the window. LOWORD
  // alone would turn -5 into 65531; the cast to short brings back -5.
  input_.MouseMove(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
  return 0;
}

LRESULT ScrollWindowControl::WMLButtonDown(WPARAM, LPARAM lParam) {
  input_.LButtonDown(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
  return 0;
}

LRESULT ScrollWindowControl::WMLButtonUp(WPARAM, LPARAM lParam) {
  input_.LButtonUp(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
  return 0;
}

LRESULT ScrollWindowControl::WMLButtonDblClk(WPARAM, LPARAM lParam) {
  input_.LButtonDblClk(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
  return 0;
}

LRESULT ScrollWindowControl::WMRButtonDown(WPARAM, LPARAM lParam) {
  input_.RButtonDown(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
  return 0;
}

// ---- Control messages ----

LRESULT ScrollWindowControl::SetHeader(WPARAM, LPARAM lParam) {
  state_.SetHeader(reinterpret_cast<const char*>(lParam));
  return 0;
}

LRESULT ScrollWindowControl::SetCount(WPARAM, LPARAM lParam) {
  state_.SetCount(KeyOf(lParam));
  return 0;
}

LRESULT ScrollWindowControl::SelectMulti(WPARAM wParam, LPARAM lParam) {
  return state_.SelectMulti(wParam != 0, KeyOf(lParam));
}

LRESULT ScrollWindowControl::Select(WPARAM, LPARAM lParam) { return state_.Select(KeyOf(lParam)); }

LRESULT ScrollWindowControl::GetCount(WPARAM, LPARAM) { return state_.Count(); }

LRESULT ScrollWindowControl::GetCurKey(WPARAM, LPARAM) { return state_.SelectedKey(); }

LRESULT ScrollWindowControl::GetSelCount(WPARAM, LPARAM) { return state_.SelectedCount(); }

// A null buffer with a count is the caller's fault: answered -1, and
// nothing is read, written or changed.
LRESULT ScrollWindowControl::GetSelKeys(WPARAM wParam, LPARAM lParam) {
  int32_t* keys = reinterpret_cast<int32_t*>(lParam);
  if (!keys && wParam != 0) return -1;
  // The limit is applied while the count is still unsigned, so a huge wParam cannot turn into a
  // negative int: 100000 becomes 32767. A null buffer with count 0 passes through to the engine.
  return state_.GetSelectedKeys(keys, static_cast<int>(std::min<WPARAM>(wParam, 32767)));
}

LRESULT ScrollWindowControl::IsSelected(WPARAM, LPARAM lParam) {
  return state_.IsKeySelected(KeyOf(lParam)) ? 1 : 0;
}

LRESULT ScrollWindowControl::ShowRuler(WPARAM wParam, LPARAM) {
  state_.ShowRuler(wParam != 0);
  return 0;
}

LRESULT ScrollWindowControl::SetTabs(WPARAM wParam, LPARAM lParam) {
  const int16_t* pairs = reinterpret_cast<const int16_t*>(lParam);
  // Null is accepted only with a count of 0; otherwise the answer is -1 and the present tabs stay.
  if (!pairs && wParam != 0) return -1;
  state_.SetTabs(pairs, static_cast<int>(std::min<WPARAM>(wParam, 32767)));
  return 0;
}

LRESULT ScrollWindowControl::GetTabCount(WPARAM, LPARAM) { return state_.Tabs().Count(); }

LRESULT ScrollWindowControl::GetTabs(WPARAM wParam, LPARAM lParam) {
  int16_t* pairs = reinterpret_cast<int16_t*>(lParam);
  if (!pairs && wParam != 0) return -1;
  return state_.Tabs().Get(pairs, static_cast<int>(std::min<WPARAM>(wParam, 32767)));
}

LRESULT ScrollWindowControl::SetRowWidth(WPARAM wParam, LPARAM) {
  state_.SetRowWidth(static_cast<int>(std::min<WPARAM>(wParam, 32767)));
  return 0;
}

LRESULT ScrollWindowControl::Refresh(WPARAM wParam, LPARAM lParam) {
  // The low word holds the mode in its lowest three bits and the flag in 0x100: 0x102 means
  // kReloadAtKey with the current key kept. Whether lParam is a row index or a key depends on the
  // mode.
  return state_.Refresh(static_cast<int>(wParam & 0xFFFF), KeyOf(lParam));
}

LRESULT ScrollWindowControl::Reload(WPARAM, LPARAM) { return state_.Reload(); }

LRESULT ScrollWindowControl::SetStyle(WPARAM wParam, LPARAM) {
  // Bit 0 alone decides, so wParam is a yes or no and not a mask of SWS_ bits. style_ keeps its
  // creation value.
  state_.SetGridLines((wParam & 1) != 0);
  return 0;
}

LRESULT ScrollWindowControl::GetTopKey(WPARAM, LPARAM) { return state_.TopKey(); }

LRESULT ScrollWindowControl::RefreshKey(WPARAM, LPARAM lParam) { return state_.RefreshKey(KeyOf(lParam)); }

// Tests where the cursor is now and ignores both parameters. Scroll bars lie outside the client
// area and so answer kHitOutside; inside it the height alone tells the zone.
LRESULT ScrollWindowControl::HitTest(WPARAM, LPARAM) {
  POINT p;
  GetCursorPos(&p);
  ScreenToClient(hwnd_, &p);
  RECT client;
  GetClientRect(hwnd_, &client);
  if (!PtInRect(&client, p)) return kHitOutside;
  return state_.HitZone(p.y);
}

LRESULT ScrollWindowControl::FindKey(WPARAM, LPARAM lParam) { return state_.FindKey(KeyOf(lParam)); }
