/*
 * Draws the status bar and brings text changes to the screen at once. The layout object holds the
 * panes, texts, colours and mode, while this window supplies the client size and turns the
 * layout's rectangles into drawing. Paint shows either the framed panes with the message area or
 * the single help line, depending on the mode. The text and mode setters store first and draw
 * afterwards; without a window handle they only store, and a later Paint shows the result.
 */
#include "services/statusbar/DDStatusBar.h"

namespace {

const COLORREF kTextBackground = RGB(196, 196, 196);
const COLORREF kFrameShadow = RGB(128, 128, 128);
const COLORREF kWhite = RGB(255, 255, 255);

// ETO_OPAQUE with an empty string fills the rectangle in the background colour, so no brush has to
// be created and deleted. The colour stays set in the device context, which is why the text
// routines set their own.
void FillPixels(HDC dc, int left, int top, int right, int bottom, COLORREF color) {
  RECT r{left, top, right, bottom};
  SetBkColor(dc, color);
  ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &r, "", 0, nullptr);
}

RECT ToRect(const Rect& r) { return {r.left, r.top, r.right, r.bottom}; }

// The line of the default font, measured on the screen.
int DefaultLineHeight() {
  AppFont font;
  HDC screen = GetDC(nullptr);
  HGDIOBJ old = SelectObject(screen, font.Handle());
  TEXTMETRICA metrics;
  GetTextMetricsA(screen, &metrics);
  // The old font goes back first, because a font must not be deleted while a device context still
  // has it selected.
  SelectObject(screen, old);
  ReleaseDC(nullptr, screen);
  return metrics.tmHeight + metrics.tmExternalLeading;
}

}  // namespace

DDStatusBar::DDStatusBar(owl::Window* parent, const std::vector<PaneSpec>& panes, int height)
    : owl::Window(parent, nullptr) {
  attr.style = WS_CHILD | WS_VISIBLE | WS_BORDER;
  attr.id = kChildId;
  if (height == kFontHeight) {
    // Integer arithmetic: a line of 15 pixels gives 105 / 4 = 26, which is then raised to the menu
    // bar's height if that is larger.
    height = DefaultLineHeight() * 7 / 4;
    int menu = GetSystemMetrics(SM_CYMENU);
    if (menu > height) height = menu;
  }
  attr.h = height;
  font_.Set("Helv", 8, kFontBold, nullptr);
  // This must follow the assignment to attr.h, from which SetPanes takes the height as long as
  // there is no window handle.
  SetPanes(panes);
}

const owl::MessageMap& DDStatusBar::ClassMap() {
  static const owl::MessageMap map(&owl::Window::ClassMap(), {});
  return map;
}

void DDStatusBar::GetWindowClass(WNDCLASSA& wc) {
  owl::Window::GetWindowClass(wc);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
}

// WS_BORDER takes one border at the top and one at the bottom: with a border of 1 pixel, a window
// 30 high has 28 inside.
int DDStatusBar::InnerHeightFor(int windowHeight) const {
  return windowHeight - 2 * GetSystemMetrics(SM_CYBORDER);
}

SIZE DDStatusBar::Inner() const {
  RECT inner{0, 0, 0, 0};
  if (Handle()) GetClientRect(Handle(), &inner);
  return {inner.right, inner.bottom};
}

void DDStatusBar::SetPanes(const std::vector<PaneSpec>& panes) {
  int height = attr.h;
  if (Handle()) {
    RECT r;
    GetWindowRect(Handle(), &r);
    height = r.bottom - r.top;
  }
  layout_.SetPanes(panes, InnerHeightFor(height));
}

void DDStatusBar::PaneText(HDC dc, const Rect& area, const char* text, COLORREF color) {
  RECT r = ToRect(StatusBarLayout::TextRect(area));
  SetBkColor(dc, kTextBackground);
  SetTextColor(dc, color);
  ExtTextOutA(dc, r.left, r.top, ETO_CLIPPED | ETO_OPAQUE, &r, text, lstrlenA(text), nullptr);
}

void DDStatusBar::Paint(HDC dc, bool, PAINTSTRUCT&) {
  SIZE inner = Inner();
  FillPixels(dc, 0, 0, inner.cx, 1, kWhite);
  HGDIOBJ oldFont = SelectObject(dc, font_.Handle());
  if (!layout_.IsMenuHelpMode()) {
    for (int i = 0; i < layout_.PaneCount(); ++i) {
      Rect r = layout_.PaneRect(i, inner.cx, inner.cy);
      // A sunken frame: dark left and top edges, white right and bottom
      // edges just outside the rectangle.
      FillPixels(dc, r.left, r.top, r.left + 1, r.bottom, kFrameShadow);
      FillPixels(dc, r.left, r.top, r.right, r.top + 1, kFrameShadow);
      // The white edges lie one pixel outside the rectangle and run to bottom + 1 and right + 1,
      // so that they meet in the lower right corner.
      FillPixels(dc, r.right, r.top, r.right + 1, r.bottom + 1, kWhite);
      FillPixels(dc, r.left, r.bottom, r.right + 1, r.bottom + 1, kWhite);
      if (const char* text = layout_.Text(i)) PaneText(dc, r, text, layout_.Color(i));
    }
    if (const char* text = layout_.Text(kMessageArea))
      PaneText(dc, layout_.MessageRect(inner.cx, inner.cy), text, layout_.Color(kMessageArea));
  } else if (layout_.MenuHelpText()) {
    PaintMenuHelp(dc);
  }
  SelectObject(dc, oldFont);
}

void DDStatusBar::PaintMenuHelp(HDC dc) {
  const char* text = layout_.MenuHelpText();
  if (!text) return;
  SIZE inner = Inner();
  RECT r = ToRect(layout_.MenuHelpRect(inner.cx, inner.cy));
  // The font is selected here as well as in Paint, because SetMenuHelpText passes a fresh device
  // context that has the system's default font.
  HGDIOBJ oldFont = SelectObject(dc, font_.Handle());
  SetBkColor(dc, kTextBackground);
  SetTextColor(dc, 0);
  // The opaque background covers the previous help line, so a new text can be drawn over it
  // without erasing first.
  ExtTextOutA(dc, r.left, r.top, ETO_CLIPPED | ETO_OPAQUE, &r, text, lstrlenA(text), nullptr);
  SelectObject(dc, oldFont);
}

void DDStatusBar::Repaint(const Rect& area) {
  if (!Handle()) return;
  RECT r = ToRect(area);
  InvalidateRect(Handle(), &r, TRUE);
  // InvalidateRect only marks the area; UpdateWindow has it painted before the call returns.
  UpdateWindow(Handle());
}

COLORREF DDStatusBar::SetColor(COLORREF color, int pane) { return layout_.SetColor(color, pane); }

void DDStatusBar::SetMenuHelpMode(bool on) {
  layout_.SetMenuHelpMode(on);
  if (!Handle()) return;
  InvalidateRect(Handle(), nullptr, TRUE);
  UpdateWindow(Handle());
}

void DDStatusBar::SetMenuHelpText(const char* text) {
  if (!layout_.SetMenuHelpText(text) || !Handle()) return;
  if (!text) {
    // Without a text the line is the bar's background, as a repaint leaves it.
    SIZE inner = Inner();
    Repaint(layout_.MenuHelpRect(inner.cx, inner.cy));
    return;
  }
  HDC dc = GetDC(Handle());
  PaintMenuHelp(dc);
  ReleaseDC(Handle(), dc);
}

void DDStatusBar::SetText(const char* text, int pane) {
  SIZE inner = Inner();
  if (pane != kMessageArea && layout_.HasPane(pane)) {
    layout_.SetText(text, pane);
    Rect r = layout_.PaneRect(pane, inner.cx, inner.cy);
    // The extra column and row take in the pane's white edges, which lie just outside its
    // rectangle.
    Repaint({r.left, r.top, r.right + 1, r.bottom + 1});
    return;
  }
  if (pane == kMessageArea) layout_.SetText(text, pane);
  Repaint(layout_.MessageRect(inner.cx, inner.cy));
}
