/*
 * Shows a horizontal ruler with a scale, margin markers and tab stops, and lets the mouse drag
 * them. Positions, hit tests and drag rules live in model_; the code here turns window messages
 * into calls on it, paints from its answers and posts changes to the parent as WM_COMMAND codes. A
 * drag runs through Press, Move and Release, accompanied by mouse capture, a clipped cursor, a
 * readout popup and an inverted guide line in another window. Setters that repaint test for a
 * window handle first, so they also work before the window is created.
 */
#include "reportdesign/ruler/Ruler.h"

#include <windowsx.h>

#include <cstdio>
#include <string>

#include "resources/ResourceIds.h"
#include "services/fonts/AppFont.h"
#include "services/fonts/FontSpec.h"

namespace {

constexpr int kReadoutWidth = 50;
constexpr int kReadoutHeight = 16;
constexpr int kTabMenuItems = 4;
// Ordered by tab kind: the menu checks the item whose index equals the tab's kind, and the chosen
// index becomes the new kind.
const char* const kTabMenuTexts[kTabMenuItems] = {"&Left Tab", "&Right Tab", "&Centered Tab", "&Decimal Tab"};

// Tick heights in units of a 1000-unit inch: whole, half, quarter, eighth.
int TickHeight(int i) {
  // The coarsest division is tested first, since a multiple of 8 also divides by 4 and 2. Tick 12
  // (one and a half inches) fails the first test and gets 100; tick -6 gets 60, as negative ticks
  // follow the same pattern.
  if (i % 8 == 0) return 130;
  if (i % 4 == 0) return 100;
  if (i % 2 == 0) return 60;
  return 40;
}

int ScreenPixelsPerInch(int index) {
  HDC screen = GetDC(nullptr);
  const int ppi = GetDeviceCaps(screen, index);
  ReleaseDC(nullptr, screen);
  return ppi > 0 ? ppi : 96;
}

}  // namespace

// The model needs the horizontal resolution at construction, before a window exists, so it is read
// from the screen DC. Either bitmap may stay null if loading fails; the drawing methods then leave
// out its marks.
Ruler::Ruler(owl::Window* parent, int id, int length, int leftOffset)
    : owl::Window(parent, nullptr), model_(ScreenPixelsPerInch(LOGPIXELSX), length, leftOffset) {
  attr.style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
  attr.h = kRulerHeight;
  attr.id = id;
  pixelsPerInchY_ = ScreenPixelsPerInch(LOGPIXELSY);
  HINSTANCE module = GetModuleHandleA(nullptr);
  tabBitmap_ = LoadBitmapA(module, MAKEINTRESOURCEA(IDB_RULER_TABS));
  markerBitmap_ = LoadBitmapA(module, MAKEINTRESOURCEA(IDB_RULER_MARGINS));
}

Ruler::~Ruler() {
  // Still set only if the ruler goes away in the middle of a drag.
  if (readout_) DestroyWindow(readout_);
  if (tabBitmap_) DeleteObject(tabBitmap_);
  if (markerBitmap_) DeleteObject(markerBitmap_);
}

const owl::MessageMap& Ruler::ClassMap() {
  // Built once and shared by all rulers. The four command ids must stay in step with
  // kRulerCmdLeftTab, from which the tab menu numbers its items.
  static const owl::MessageMap map(&owl::Window::ClassMap(),
                                   {
                                       owl::OnMessage(WM_LBUTTONDOWN, &Ruler::WMLButtonDown),
                                       owl::OnMessage(WM_MOUSEMOVE, &Ruler::WMMouseMove),
                                       owl::OnMessage(WM_LBUTTONUP, &Ruler::WMLButtonUp),
                                       owl::OnMessage(WM_RBUTTONDOWN, &Ruler::WMRButtonDown),
                                       owl::OnCommand(563, &Ruler::WMCommandTab),
                                       owl::OnCommand(564, &Ruler::WMCommandTab),
                                       owl::OnCommand(565, &Ruler::WMCommandTab),
                                       owl::OnCommand(566, &Ruler::WMCommandTab),
                                   });
  return map;
}

void Ruler::GetWindowClass(WNDCLASSA& wc) {
  owl::Window::GetWindowClass(wc);
  // Replaces the base class's style rather than adding to it. The brush is a stock object, so
  // nobody has to delete it.
  wc.style = CS_BYTEALIGNWINDOW;
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
}

void Ruler::SetScale(HWND guideWindow, int unitsPerInch, int zoomX, int zoomY) {
  guideWindow_ = guideWindow;
  // A negative zoomY means the same zoom both ways: 150 and -1 give 150 for each.
  zoomY_ = zoomY < 0 ? zoomX : zoomY;
  model_.SetScale(unitsPerInch, zoomX);
  if (Handle()) InvalidateRect(Handle(), nullptr, TRUE);
}

void Ruler::SetLayout(const RulerSpec& spec) {
  model_.SetLayout(spec);
  if (Handle()) InvalidateRect(Handle(), nullptr, TRUE);
}

int Ruler::SetElementMargins(int width, int left, int right) {
  const int answer = model_.SetElementMargins(width, left, right);
  // An answer of 0 from the model leaves the picture as it is, which spares a repaint.
  if (answer && Handle()) InvalidateRect(Handle(), nullptr, TRUE);
  return answer;
}

void Ruler::Recompute() { model_.Recompute(); }

void Ruler::UpdateElementMarkers() { model_.UpdateElementMarkers(); }

void Ruler::ComputeMarkerRects(int first) { model_.ComputeMarkerRects(first); }

void Ruler::SetTabs(std::vector<TabStop>* tabs) {
  model_.SetTabs(tabs);
  RepaintStrip();
}

void Ruler::SetFont(const FontSpec& spec) {
  numberFont_ = std::make_unique<AppFont>(spec, nullptr);
  if (Handle()) InvalidateRect(Handle(), nullptr, TRUE);
}

void Ruler::SetFontObject(AppFont* font) {
  // Takes ownership of the font, so the caller must not delete it. With null, DrawScale falls back
  // to the default GUI font.
  numberFont_.reset(font);
  if (Handle()) InvalidateRect(Handle(), nullptr, TRUE);
}

void Ruler::SetTabKind(int kind) {
  // The model picks the tab to change; the parent hears of it only when the model reports a
  // change.
  if (model_.SetTabKind(kind)) {
    NotifyParent(kRulerTabsChanged);
    RepaintStrip();
  }
}

void Ruler::SetScrollOffset(int pixels) {
  model_.SetScrollOffset(pixels);
  if (Handle()) InvalidateRect(Handle(), nullptr, TRUE);
}

void Ruler::NotifyParent(int code) const {
  HWND parent = GetParent(Handle());
  // Posted, not sent, so the parent acts after the current mouse or menu handler has returned. The
  // message has the form of a control notification: id and code in wParam, window handle in
  // lParam.
  if (parent)
    PostMessageA(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(Handle()), code),
                 reinterpret_cast<LPARAM>(Handle()));
}

void Ruler::RepaintStrip() {
  if (!Handle()) return;
  RECT client;
  GetClientRect(Handle(), &client);
  // Just the band that holds the marks, over the full width; the scale outside it need not be
  // redrawn.
  RECT strip = {0, kRulerMarkTop, client.right, kRulerMarkBottom};
  InvalidateRect(Handle(), &strip, TRUE);
}

// ---- Painting ----

void Ruler::Paint(HDC dc, bool, PAINTSTRUCT& ps) {
  RECT client;
  GetClientRect(Handle(), &client);
  // Where the page begins in client coordinates. Offset 40 scrolled by 100 gives -60, and the edge
  // line then falls outside the window.
  const int pageEdge = model_.LeftOffset() - model_.ScrollOffset();
  MoveToEx(dc, pageEdge, 0, nullptr);
  // LineTo leaves out its end point, so the extra 1 makes the line reach the baseline.
  LineTo(dc, pageEdge, kRulerBaseline + 1);
  DrawScale(dc);
  DrawMarkers(dc);
  DrawTabs(dc, ps.rcPaint);
  MoveToEx(dc, 0, client.bottom - 1, nullptr);
  LineTo(dc, client.right, client.bottom - 1);
}

void Ruler::DrawScale(HDC dc) {
  const RulerSpec& spec = model_.Spec();
  const int upi = model_.UnitsPerInch();
  // In page layout mode the numbers count from the left page margin, with negative ones to its
  // left; in other modes they count from the ruler's start.
  const int left = spec.mode == kRulerPageLayout ? model_.Marker(kMarkerPageLeft).value : 0;
  const int length = model_.Length();
  // At least 1, so that ticks don't all fall on one spot when an inch has fewer than 8 units.
  const int eighth = upi / 8 > 0 ? upi / 8 : 1;
  HFONT font = numberFont_ ? numberFont_->Handle() : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  HGDIOBJ oldFont = SelectObject(dc, font);
  SetTextAlign(dc, TA_BOTTOM | TA_LEFT);
  SetBkMode(dc, TRANSPARENT);
  // Units measured from the left page margin, drawn from the margin's x.
  auto x = [&](int units) { return model_.ClientX(model_.ToDevice(units)); };
  auto height = [&](int units) {
    // Scales by vertical resolution and zoom. With 1000 units per inch, 96 pixels per inch and
    // zoom 100, a height of 130 becomes 130 * 9600 / 100000, rounded to 12 pixels.
    return MulDiv(units, pixelsPerInchY_ * zoomY_, 100 * (upi > 0 ? upi : 1000));
  };
  MoveToEx(dc, x(-left), kRulerBaseline, nullptr);
  LineTo(dc, x(length - left), kRulerBaseline);
  // Tick numbers are eighths of an inch from the margin. With 1000 units per inch, a margin at
  // 1250 and a length of 8500, they run from -10 to 68 - 10 = 58, and whole inches -1 to 7 get a
  // number.
  const int first = -(left * 8 / upi);
  const int last = length * 8 / upi - left * 8 / upi;
  for (int i = first; i <= last; ++i) {
    const int at = x(eighth * i);
    MoveToEx(dc, at, kRulerBaseline, nullptr);
    LineTo(dc, at, kRulerBaseline - height(TickHeight(i)));
    if (i % 8 == 0) {
      char number[16];
      std::snprintf(number, sizeof number, "%d", i / 8);
      // The text is aligned by its bottom left corner, so it stands just above the baseline and a
      // fiftieth of an inch right of its tick.
      TextOutA(dc, x(eighth * i + 20 * upi / 1000), kRulerBaseline - height(2), number,
               static_cast<int>(std::char_traits<char>::length(number)));
    }
  }
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(WHITE_PEN));
  MoveToEx(dc, x(-left), kRulerBaseline + 1, nullptr);
  LineTo(dc, x(length - left), kRulerBaseline + 1);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldFont);
}

void Ruler::DrawCell(HDC dc, HDC cells, int cellX, int width, const RulerRect& hit) {
  // Hit rectangles don't include the scroll position; ClientX brings the left edge into the
  // window.
  BitBlt(dc, model_.ClientX(hit.left), hit.top, width, hit.bottom - hit.top, cells, cellX, 0, SRCCOPY);
}

void Ruler::DrawMarkers(HDC dc) {
  if (!markerBitmap_) return;
  HDC cells = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(cells, markerBitmap_);
  for (int i = 0; i < 4; ++i) {
    if (!model_.MarkerActive(i)) continue;
    // The bitmap holds two cells side by side: the left markers' picture first, the right markers'
    // after it.
    const int cellX = (i == kMarkerPageLeft || i == kMarkerElementLeft) ? 0 : kMarkerWidth;
    DrawCell(dc, cells, cellX, kMarkerWidth, model_.Marker(i).hit);
  }
  // A bitmap can be selected into only one DC at a time, so it must be released here for the next
  // paint to use it.
  SelectObject(cells, old);
  DeleteDC(cells);
}

void Ruler::DrawTabs(HDC dc, const RECT& area) {
  if (!tabBitmap_ || !model_.Tabs()) return;
  const RulerRect strip = model_.TabArea().Moved(model_.LeftOffset() - model_.ScrollOffset(), 0);
  const int saved = SaveDC(dc);
  // Cuts off tabs that reach beyond the tab area. RestoreDC lifts the clip again, so it doesn't
  // affect the closing line in Paint.
  IntersectClipRect(dc, strip.left, strip.top, strip.right, strip.bottom);
  HDC cells = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(cells, tabBitmap_);
  const RulerRect painted = {area.left, area.top, area.right, area.bottom};
  const std::vector<TabStop>& tabs = *model_.Tabs();
  const std::vector<TabRect>& rects = model_.TabRects();
  // Bounded by both lists, because the tab list and the computed rectangles may differ in length.
  for (size_t i = 0; i < rects.size() && i < tabs.size(); ++i) {
    const RulerRect onScreen = rects[i].hit.Moved(model_.ClientX(0), 0);
    if (!onScreen.Meets(painted)) continue;
    // A kind outside the known range is drawn as a left tab, which keeps the cell offset inside
    // the bitmap.
    const int kind = tabs[i].kind >= kTabLeft && tabs[i].kind <= kTabDecimal ? tabs[i].kind : kTabLeft;
    DrawCell(dc, cells, kind * kTabWidth, kTabWidth, rects[i].hit);
  }
  SelectObject(cells, old);
  DeleteDC(cells);
  RestoreDC(dc, saved);
}

// ---- Dragging ----

void Ruler::WMLButtonDown(owl::Message& msg) {
  const POINT point = {GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
  RECT client;
  GetClientRect(Handle(), &client);
  const int started = model_.Press(point.x, point.y, client.right, client.bottom);
  if (started == kDragNone) return;
  if (model_.DragKind() == -1) RepaintStrip();
  const RulerRect& limit = model_.Limit();
  // ClipCursor excludes the right and bottom edges, so 1 is added: a limit of 10 to 200 gives a
  // clip up to 201, and the pointer can still reach 200.
  POINT corners[2] = {{limit.left, limit.top}, {limit.right + 1, limit.bottom + 1}};
  MapWindowPoints(Handle(), nullptr, corners, 2);
  const RECT clip = {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
  ClipCursor(&clip);
  SetCapture(Handle());
  POINT screen = point;
  ClientToScreen(Handle(), &screen);
  ShowReadout(screen);
  DrawGuideLine(model_.DragDeviceX());
}

void Ruler::WMMouseMove(owl::Message& msg) {
  if (!model_.Dragging()) return;
  // The old guide line is erased before anything moves or repaints, and the new one is drawn only
  // after UpdateWindow has finished the ruler. Inverting over changed pixels would leave traces.
  DrawGuideLine(-1);
  const bool whole = model_.Move(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam));
  if (whole)
    InvalidateRect(Handle(), nullptr, TRUE);
  else if (model_.DragKind() == -1)
    RepaintStrip();
  else
    InvalidateRect(Handle(), nullptr, TRUE);
  UpdateWindow(Handle());
  DrawGuideLine(model_.DragDeviceX());
  UpdateReadout();
}

void Ruler::WMLButtonUp(owl::Message& msg) {
  // A button release without a drag is ignored, so capture and cursor clip are undone only after a
  // press that set them.
  if (!model_.Dragging()) return;
  DrawGuideLine(-1);
  const int code = model_.Release(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam));
  ReleaseCapture();
  ClipCursor(nullptr);
  if (readout_) {
    DestroyWindow(readout_);
    readout_ = nullptr;
  }
  if (code) NotifyParent(code);
  InvalidateRect(Handle(), nullptr, TRUE);
}

void Ruler::ShowReadout(POINT screen) {
  RECT window;
  GetWindowRect(Handle(), &window);
  // An owned popup just above the ruler, at the x of the press; it stays there during the drag
  // while its text changes. It is filled before being shown, and shown without taking the
  // activation.
  readout_ = CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", "", WS_POPUP | WS_BORDER | SS_RIGHT, screen.x,
                             window.top - kReadoutHeight, kReadoutWidth, kReadoutHeight, Handle(), nullptr,
                             GetModuleHandleA(nullptr), nullptr);
  if (!readout_) return;
  SendMessageA(readout_, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(ANSI_VAR_FONT)), FALSE);
  UpdateReadout();
  ShowWindow(readout_, SW_SHOWNOACTIVATE);
}

void Ruler::UpdateReadout() {
  if (!readout_) return;
  char text[32];
  // The value is in thousandths: 1250 reads "1.250".
  std::snprintf(text, sizeof text, "%3.3f", model_.ReadoutValue() / 1000.0);
  SetWindowTextA(readout_, text);
  // Paints at once, since a stream of mouse moves could otherwise hold back the paint message.
  UpdateWindow(readout_);
}

// Inverted, so drawing the same line again erases it.
void Ruler::DrawGuideLine(int deviceX) {
  // Without a guide window of its own the line is drawn in the parent.
  HWND guide = guideWindow_ ? guideWindow_ : GetParent(Handle());
  if (!guide) return;
  // A cache DC without child clipping, so the line also runs across the child windows of the guide
  // window.
  HDC dc = GetDCEx(guide, nullptr, DCX_CACHE);
  if (!dc) return;
  const int saved = SaveDC(dc);
  SetROP2(dc, R2_NOT);
  HPEN pen = CreatePen(PS_DOT, 1, RGB(0, 0, 0));
  SelectObject(dc, pen);
  // Takes a screen x and converts it at drawing time, since the ruler and the guide window have
  // different client origins.
  auto line = [&](int screenX) {
    POINT at = {screenX, 0};
    ScreenToClient(guide, &at);
    MoveToEx(dc, at.x, guideTop_, nullptr);
    LineTo(dc, at.x, guideBottom_);
  };
  // Erasing uses the top and bottom of the last drawing, so it must come before they are
  // recomputed. A deviceX of -1 stops after this step and leaves no line.
  if (guideX_ >= 0) line(guideX_);
  guideX_ = -1;
  if (deviceX >= 0) {
    RECT inner;
    GetClientRect(guide, &inner);
    guideTop_ = inner.top;
    guideBottom_ = inner.bottom;
    // In the parent the line starts under the ruler, so the ruler's own repaints can't wipe out
    // part of it.
    if (guide == GetParent(Handle())) {
      RECT ruler;
      GetWindowRect(Handle(), &ruler);
      POINT below = {ruler.left, ruler.bottom};
      ScreenToClient(guide, &below);
      guideTop_ = below.y;
    }
    POINT at = {model_.ClientX(deviceX), 0};
    ClientToScreen(Handle(), &at);
    line(at.x);
    guideX_ = at.x;
  }
  // Deselects the pen, which must happen before it is deleted.
  RestoreDC(dc, saved);
  DeleteObject(pen);
  ReleaseDC(guide, dc);
}

// ---- Tab menu ----

void Ruler::WMRButtonDown(owl::Message& msg) {
  const POINT point = {GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
  // A click that the model doesn't accept as one on a tab goes to the parent, which may show a
  // menu of its own.
  if (!model_.RightClick(point.x, point.y)) {
    NotifyParent(kRulerRightClick);
    return;
  }
  HMENU menu = CreatePopupMenu();
  const int kind = (*model_.Tabs())[static_cast<size_t>(model_.MenuTab())].kind;
  for (int i = 0; i < kTabMenuItems; ++i)
    AppendMenuA(menu, MF_STRING | (i == kind ? MF_CHECKED : 0), kRulerCmdLeftTab + i, kTabMenuTexts[i]);
  POINT screen = point;
  ClientToScreen(Handle(), &screen);
  // The choice arrives later as a posted WM_COMMAND, so the menu can be destroyed right away, but
  // the model must still remember the clicked tab when WMCommandTab runs.
  TrackPopupMenu(menu, TPM_RIGHTBUTTON, screen.x, screen.y, 0, Handle(), nullptr);
  DestroyMenu(menu);
}

void Ruler::WMCommandTab(owl::Message& msg) { SetTabKind(msg.CommandId() - kRulerCmdLeftTab); }
