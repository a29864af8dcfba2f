/*
 * Paints a process window's gauge as a bar made of bitmaps, a caption, or both. The model decides
 * how far the bar reaches; SetPercent and SetLook store values and invalidate, and the drawing
 * follows when Windows asks for it. In the bar modes WMEraseBkgnd fills what lies right of the bar
 * and PaintBar draws the bar, while in text mode Paint covers everything. Both work from area_,
 * the client rectangle, which is read at set-up and again on each size message.
 */
#include "services/process/TvProcGauge.h"

#include <algorithm>

#include "platform/owl/Application.h"
#include "resources/ResourceIds.h"

namespace {

const COLORREF kBarColor = RGB(0, 255, 255);

HINSTANCE Instance() {
  owl::Application* app = owl::Application::Current();
  return app ? app->Instance() : GetModuleHandleA(nullptr);
}

// Leaves width and height untouched when the bitmap cannot be loaded, so the caller's values
// stand.
HBITMAP LoadGaugeBitmap(int id, int* width, int* height) {
  HBITMAP bitmap = LoadBitmapA(Instance(), MAKEINTRESOURCEA(id));
  BITMAP info = {};
  if (bitmap && GetObjectA(bitmap, sizeof info, &info)) {
    *width = info.bmWidth;
    *height = info.bmHeight;
  }
  return bitmap;
}

// Fills the part of `piece` that meets `update`.
void FillPiece(HDC dc, RECT piece, const RECT& update, HBRUSH brush) {
  RECT part;
  if (IntersectRect(&part, &piece, &update)) FillRect(dc, &part, brush);
}

}  // namespace

TvProcGauge::TvProcGauge(owl::Window* parent)
    : owl::Window(parent, ""), font_("MS Sans Serif", 8, kFontBold, nullptr, 0) {
  attr.style = WS_CHILD | WS_VISIBLE | WS_BORDER;
  int unused = 0;
  top_ = LoadGaugeBitmap(IDB_GAUGE_TOP, &unused, &topHeight_);
  bottom_ = LoadGaugeBitmap(IDB_GAUGE_BOTTOM, &unused, &bottomHeight_);
  cap_ = LoadGaugeBitmap(IDB_GAUGE_CAP, &capWidth_, &capHeight_);
  // The redraw strip reaches back by this width, so the old cap is painted over when the bar
  // grows.
  model_.SetCapWidth(capWidth_);
}

TvProcGauge::~TvProcGauge() {
  if (top_) DeleteObject(top_);
  if (bottom_) DeleteObject(bottom_);
  if (cap_) DeleteObject(cap_);
}

const owl::MessageMap& TvProcGauge::ClassMap() {
  static const owl::MessageMap map(&owl::Window::ClassMap(),
                                   {
                                       owl::OnMessage(WM_SIZE, &TvProcGauge::WMSize),
                                       owl::OnMessage(WM_ERASEBKGND, &TvProcGauge::WMEraseBkgnd),
                                   });
  return map;
}

void TvProcGauge::GetWindowClass(WNDCLASSA& wc) {
  owl::Window::GetWindowClass(wc);
  // Without the redraw styles a resize does not invalidate the whole window, and the null brush
  // below leaves erasing to WMEraseBkgnd.
  wc.style = 0;
  wc.hIcon = nullptr;
  wc.hbrBackground = nullptr;
}

void TvProcGauge::SetupWindow() {
  owl::Window::SetupWindow();
  GetClientRect(Handle(), &area_);
  model_.SetWidth(area_.right - area_.left);
}

void TvProcGauge::WMSize(owl::Message& msg) {
  GetClientRect(Handle(), &area_);
  model_.SetWidth(area_.right - area_.left);
  owl::Window::WMSize(msg);
}

void TvProcGauge::SetPercent(int percent) {
  GaugeStrip strip = model_.SetPercent(percent);
  if (!strip.redraw || !Handle()) return;
  RECT dirty = {area_.left + strip.left, area_.top, area_.left + strip.right, area_.bottom};
  InvalidateRect(Handle(), &dirty, TRUE);
}

void TvProcGauge::SetLook(int mode, const char* caption, COLORREF textColor, COLORREF backColor) {
  model_.SetMode(mode);
  caption_ = caption ? caption : "";
  textColor_ = textColor;
  backColor_ = backColor;
  if (Handle()) InvalidateRect(Handle(), nullptr, TRUE);
}

void TvProcGauge::WMEraseBkgnd(owl::Message& msg) {
  // In the bar modes the part right of the bar takes the parent's brush for
  // the gauge; in text mode Paint fills everything itself.
  if (model_.DrawsBar()) {
    HDC dc = reinterpret_cast<HDC>(msg.wParam);
    HBRUSH brush = reinterpret_cast<HBRUSH>(
        SendMessageA(GetParent(Handle()), WM_CTLCOLORSTATIC, msg.wParam, reinterpret_cast<LPARAM>(Handle())));
    RECT rest = area_;
    // At 0 percent this is the whole area, as no bar is painted then.
    rest.left += model_.EraseFrom();
    if (brush) FillRect(dc, &rest, brush);
  }
  msg.result = 1;
}

void TvProcGauge::PaintBar(HDC dc, const RECT& update) {
  // The cap ends where the bar ends: with the bar at 50 and a cap of 10, the band runs 0..40 and
  // the cap 40..50. A bar shorter than the cap makes the band empty, and only the right part of
  // the cap is seen.
  int end = area_.left + model_.BarRight() - capWidth_;
  RECT band = {area_.left, area_.top + topHeight_, end, area_.bottom - bottomHeight_};
  HBRUSH cyan = CreateSolidBrush(kBarColor);
  FillPiece(dc, band, update, cyan);
  DeleteObject(cyan);
  if (top_) {
    HBRUSH pattern = CreatePatternBrush(top_);
    // Starts the pattern at the strip's corner; otherwise it would be aligned to the origin
    // already set in the device context.
    SetBrushOrgEx(dc, area_.left, area_.top, nullptr);
    FillPiece(dc, RECT{area_.left, area_.top, end, area_.top + topHeight_}, update, pattern);
    DeleteObject(pattern);
  }
  if (bottom_) {
    HBRUSH pattern = CreatePatternBrush(bottom_);
    int stripTop = area_.bottom - bottomHeight_;
    SetBrushOrgEx(dc, area_.left, stripTop, nullptr);
    FillPiece(dc, RECT{area_.left, stripTop, end, area_.bottom}, update, pattern);
    DeleteObject(pattern);
  }
  RECT capRect = {end, area_.top, end + capWidth_, area_.top + capHeight_};
  RECT part;
  if (cap_ && IntersectRect(&part, &capRect, &update)) {
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, cap_);
    BitBlt(dc, end, area_.top, capWidth_, std::min<int>(capHeight_, area_.bottom - area_.top), source, 0, 0,
           SRCCOPY);
    // A bitmap can be selected into only one device context at a time, so cap_ is released before
    // this one goes.
    SelectObject(source, old);
    DeleteDC(source);
  }
}

void TvProcGauge::Paint(HDC dc, bool, PAINTSTRUCT& ps) {
  if (model_.DrawsBar() && model_.Percent() > 0) PaintBar(dc, ps.rcPaint);
  if (!model_.DrawsText()) return;
  // In mode 3 the bar and the erased background must stay visible, so only text mode fills the
  // area.
  if (model_.Mode() == kGaugeText) {
    HBRUSH back = CreateSolidBrush(backColor_);
    FillRect(dc, &area_, back);
    DeleteObject(back);
  }
  if (caption_.empty()) return;
  int oldMode = SetBkMode(dc, TRANSPARENT);
  COLORREF oldColor = SetTextColor(dc, textColor_);
  HGDIOBJ oldFont = SelectObject(dc, font_.Handle());
  RECT box = area_;
  // DT_VCENTER works only with DT_SINGLELINE; DT_NOPREFIX shows an ampersand as it stands.
  DrawTextA(dc, caption_.c_str(), -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, oldFont);
  SetTextColor(dc, oldColor);
  SetBkMode(dc, oldMode);
}
