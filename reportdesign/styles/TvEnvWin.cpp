/*
 * Draws an envelope to scale in a child window. Creation and WM_SIZE both go through Relayout,
 * which fits the envelope into the client area and keeps the result in layout_ and laidOut_ for
 * Paint to read. Both styles are held by reference, so a repaint shows changed addresses, but a
 * changed width or height needs Relayout first because the scale is stored.
 */
#include "reportdesign/styles/TvEnvWin.h"

#include <string>

#include "reports/output/BarCodes.h"

namespace {

// The digits the preview's bar code stands for.
constexpr char kSampleDigits[] = "123456789";
// Lines of an address stand this many pixels apart.
constexpr int kLinePixels = 3;
// POSTNET's base line lies this far above the delivery address.
constexpr int kPostnetAbove = 250;
constexpr int kFimFromRight = 2500;

void FillRects(HDC dc, const std::vector<Rect>& rects, HBRUSH brush) {
  for (const Rect& r : rects) {
    const RECT box = {r.left, r.top, r.right, r.bottom};
    FillRect(dc, &box, brush);
  }
}

}  // namespace

TvEnvWin::TvEnvWin(owl::Window* parent, const EnvelopeStyle& edited, const EnvelopeStyle& report,
                   const RECT& place)
    : owl::Window(parent, nullptr), edited_(edited), report_(report) {
  attr.style = WS_CHILD | WS_VISIBLE;
  attr.x = place.left;
  attr.y = place.top;
  attr.w = place.right - place.left;
  attr.h = place.bottom - place.top;
  attr.id = kChildId;
}

const owl::MessageMap& TvEnvWin::ClassMap() {
  static const owl::MessageMap map(&owl::Window::ClassMap(), {
                                                                 owl::OnMessage(WM_SIZE, &TvEnvWin::WMSize),
                                                             });
  return map;
}

void TvEnvWin::GetWindowClass(WNDCLASSA& wc) {
  owl::Window::GetWindowClass(wc);
  // A window class accepts a system colour index plus one in place of a brush; the one keeps
  // colour 0 from reading as a null brush.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
}

void TvEnvWin::SetupWindow() {
  owl::Window::SetupWindow();
  Relayout();
}

void TvEnvWin::WMSize(owl::Message& msg) {
  Relayout();
  msg.result = 0;
}

void TvEnvWin::Relayout() {
  if (!Handle()) return;
  RECT inner;
  GetClientRect(Handle(), &inner);
  // Starting from an empty layout leaves no old rectangle when the fit fails; the erasing repaint
  // then removes the old envelope, as Paint returns at once.
  layout_ = EnvelopeLayout();
  laidOut_ = LayOutEnvelope(inner.right, inner.bottom, edited_.Width(), edited_.Height(), &layout_);
  InvalidateRect(Handle(), nullptr, TRUE);
}

void TvEnvWin::Paint(HDC dc, bool, PAINTSTRUCT&) {
  if (!laidOut_) return;
  const int saved = SaveDC(dc);
  // Thousandths of an inch from the envelope's top-left corner.
  SetMapMode(dc, MM_ISOTROPIC);
  // MM_ISOTROPIC needs the window extent set before the viewport extent, which Windows then
  // adjusts to keep both axes equal.
  SetWindowExtEx(dc, layout_.scale, layout_.scale, nullptr);
  // The envelope's larger side in pixels stands for the scale.
  const int pixels = layout_.scale == edited_.Width() ? layout_.envelope.Width() : layout_.envelope.Height();
  SetViewportExtEx(dc, pixels, pixels, nullptr);
  SetViewportOrgEx(dc, layout_.envelope.left, layout_.envelope.top, nullptr);
  const int width = edited_.Width();
  const int height = edited_.Height();
  SelectObject(dc, GetStockObject(BLACK_PEN));
  SelectObject(dc, GetStockObject(WHITE_BRUSH));
  Rectangle(dc, 0, 0, width, height);
  const Rect stamp = PreviewStamp(edited_);
  SelectObject(dc, GetStockObject(GRAY_BRUSH));
  Rectangle(dc, stamp.left, stamp.top, stamp.right, stamp.bottom);
  // Pixels to drawing units, multiplying first: a scale of 9500 shown in 380 pixels gives 3 * 9500
  // / 380 = 75.
  const int lineStep = kLinePixels * layout_.scale / pixels;
  for (const PreviewLine& line : PreviewLines(edited_, lineStep)) {
    MoveToEx(dc, line.x, line.y, nullptr);
    LineTo(dc, line.x + line.length, line.y);
  }
  const EnvelopeItem delivery = edited_.Item(kEnvelopeDelivery);
  // The positions come from the edited style, the switches from the report's. The FIM is drawn
  // only together with the POSTNET bars.
  if (report_.Item(kEnvelopePostnet).enabled && delivery.enabled) {
    HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    FillRects(dc, PostnetBars(kSampleDigits, delivery.x, delivery.y - kPostnetAbove), black);
    if (report_.Item(kEnvelopeFim).enabled) FillRects(dc, FimBars(width - kFimFromRight, 0), black);
  }
  RestoreDC(dc, saved);
}
