/*
 * Draws the owner's current page inside a scrolled child window. The owner supplies the page, the
 * zoom and the units per inch; SetScrollRange and Paint both turn page_ into pixels from these
 * with the same formula, so the two have to change together or the bars no longer match the
 * picture. After a change of page_ or of the zoom SetScrollRange has to be called, as SetPageRect
 * just stores the rectangle.
 */
#include "reports/windows/RepDisplayWindow.h"

#include <memory>

#include "platform/owl/Scroller.h"
#include "reports/output/RecordedPage.h"
#include "reports/windows/ReportWindow.h"
#include "resources/ResourceIds.h"

RepDisplayWindow::RepDisplayWindow(FMReportWindow* owner) : owl::Window(owner, nullptr), owner_(owner) {
  attr.style = WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL | WS_CLIPSIBLINGS;
}

const owl::MessageMap& RepDisplayWindow::ClassMap() {
  static const owl::MessageMap map(&owl::Window::ClassMap(),
                                   {
                                       owl::OnMessage(WM_SIZE, &RepDisplayWindow::WMSize),
                                       owl::OnMessage(WM_RBUTTONDOWN, &RepDisplayWindow::WMRButtonDown),
                                   });
  return map;
}

void RepDisplayWindow::GetWindowClass(WNDCLASSA& wc) {
  owl::Window::GetWindowClass(wc);
  // Without these styles a resize does not by itself repaint the whole window; WMSize gets that
  // from SetScrollRange, which invalidates it.
  wc.style &= ~static_cast<UINT>(CS_HREDRAW | CS_VREDRAW);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
}

void RepDisplayWindow::SetupWindow() {
  owl::Window::SetupWindow();
  // Line units from the dialog base units; the page moves only when the
  // thumb is dropped.
  const LONG units = GetDialogBaseUnits();
  auto scroller = std::make_unique<owl::Scroller>(this, LOWORD(units), HIWORD(units), 0, 0);
  scroller->SetTrackMode(false);
  SetScroller(std::move(scroller));
}

bool RepDisplayWindow::HeightFitted() const { return owner_->Options().fitPageHeight != 0; }

void RepDisplayWindow::SetScrollRange() {
  owl::Scroller* scroller = GetScroller();
  // Before the window or its scroller exists there is nothing to measure, so an early call does
  // nothing.
  if (!scroller || !Handle()) return;
  RECT inner;
  GetClientRect(Handle(), &inner);
  HDC dc = GetDC(Handle());
  const int pixelsX = GetDeviceCaps(dc, LOGPIXELSX);
  const int pixelsY = GetDeviceCaps(dc, LOGPIXELSY);
  ReleaseDC(Handle(), dc);
  const int units = owner_->UnitsPerInch();
  const int zoom = owner_->ZoomPercent();
  const bool fitted = HeightFitted();
  const int width = UnitsToPixels(page_.right - page_.left, pixelsX, zoom, units);
  const int height = UnitsToPixels(page_.bottom - page_.top, pixelsY, zoom, units);
  scroller->SetRange(ScrollRange(width, PageOffsetX(fitted), inner.right, scroller->XUnit()),
                     ScrollRange(height, PageOffsetY(fitted), inner.bottom, scroller->YUnit()));
  scroller->SetPageSize();
  InvalidateRect(Handle(), nullptr, TRUE);
}

void RepDisplayWindow::ResetScroller() {
  if (owl::Scroller* scroller = GetScroller()) scroller->ScrollTo(0, 0);
}

bool RepDisplayWindow::ScrollKey(WPARAM key, bool control) {
  owl::Scroller* scroller = GetScroller();
  if (!scroller) return false;
  switch (key) {
    case VK_PRIOR:
      scroller->VScroll(SB_PAGEUP);
      return true;
    case VK_NEXT:
      scroller->VScroll(SB_PAGEDOWN);
      return true;
    case VK_HOME:
      scroller->VScroll(SB_TOP);
      return true;
    case VK_END:
      scroller->VScroll(SB_BOTTOM);
      return true;
    case VK_UP:
      scroller->VScroll(SB_LINEUP);
      return true;
    case VK_DOWN:
      scroller->VScroll(SB_LINEDOWN);
      return true;
    case VK_LEFT:
      scroller->HScroll(control ? SB_PAGELEFT : SB_LINELEFT);
      return true;
    case VK_RIGHT:
      scroller->HScroll(control ? SB_PAGERIGHT : SB_LINERIGHT);
      return true;
    default:
      return false;
  }
}

void RepDisplayWindow::WMSize(owl::Message& msg) {
  // The view goes back to the corner first, so no old position is left over when the new client
  // size sets another range.
  ResetScroller();
  owl::Window::WMSize(msg);
  SetScrollRange();
}

void RepDisplayWindow::WMRButtonDown(owl::Message&) { owner_->Post(WM_COMMAND, CM_POPUP_MENU, 0); }

void RepDisplayWindow::Paint(HDC dc, bool, PAINTSTRUCT&) {
  const RecordedPage* page = owner_->Page(owner_->Pages().CurrentPage());
  if (!page) return;
  RECT inner;
  GetClientRect(Handle(), &inner);
  const bool fitted = HeightFitted();
  int offsetX = PageOffsetX(fitted);
  const int offsetY = PageOffsetY(fitted);
  const int pixelsX = GetDeviceCaps(dc, LOGPIXELSX);
  const int pixelsY = GetDeviceCaps(dc, LOGPIXELSY);
  const int units = owner_->UnitsPerInch();
  const int zoom = owner_->ZoomPercent();
  // The scroller moved the origin: the interior is filled where it shows.
  POINT origin;
  GetViewportOrgEx(dc, &origin);
  RECT fill = inner;
  // With the view scrolled down 200 pixels the origin is at y = -200, and the rectangle moves by
  // +200 to cover the visible part.
  OffsetRect(&fill, -origin.x, -origin.y);
  FillRect(dc, &fill, static_cast<HBRUSH>(GetStockObject(fitted ? WHITE_BRUSH : LTGRAY_BRUSH)));
  const int width = UnitsToPixels(page_.right - page_.left, pixelsX, zoom, units);
  const int height = UnitsToPixels(page_.bottom - page_.top, pixelsY, zoom, units);
  // A page narrower than the window is centred: with a width of 400, an offset of 10 and a window
  // of 1000, 420 < 1000 gives (1000 - 400) / 2 = 300.
  if (!fitted && width + 2 * offsetX < inner.right) offsetX = (inner.right - width) / 2;
  if (!fitted) {
    // The paper, framed just outside, in pixels.
    RECT paper = {offsetX, offsetY, offsetX + width, offsetY + height};
    FillRect(dc, &paper, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    InflateRect(&paper, 1, 1);
    FrameRect(dc, &paper, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  }
  const int saved = SaveDC(dc);
  SetMapMode(dc, MM_ANISOTROPIC);
  // One inch of the report becomes the device's pixels per inch times the zoom: at 96 and 150
  // percent, 96 * 150 / 100 = 144 pixels. The extents count only in a scalable mapping mode, so
  // the mode is set first.
  SetViewportExtEx(dc, pixelsX * zoom / 100, pixelsY * zoom / 100, nullptr);
  SetWindowExtEx(dc, units, units, nullptr);
  // This replaces the origin, so the scroller's own shift has to be added back in.
  SetViewportOrgEx(dc, origin.x + offsetX, origin.y + offsetY, nullptr);
  SetBkMode(dc, TRANSPARENT);
  // A metafile that was acquired has to be released after playing; without one the page stays
  // blank.
  if (HMETAFILE metafile = page->Acquire()) {
    PlayMetaFile(dc, metafile);
    page->Release(metafile);
  }
  // Playing a metafile can change the mapping and the selected objects, so the state saved above
  // is put back.
  RestoreDC(dc, saved);
}
