/*
 * Paints the lines of one report element and passes focus changes on to the editor. Mouse presses
 * do no more than take the focus and, for the right button, open the editor's menu; WM_SETFOCUS
 * and WM_KILLFOCUS then repaint the pane and send the editor a WM_COMMAND. Painting reads the
 * element's text, margins, tabs and font afresh, so the pane holds no copy that could go stale.
 * The drawing DC is scaled to report units, which lets positions from the element be used without
 * conversion.
 */
#include "reportdesign/editor/ElementPane.h"

#include <algorithm>
#include <string>
#include <vector>

#include "reportdesign/editor/RepEditWnd.h"
#include "reports/model/Report.h"
#include "reports/output/PrinterCanvas.h"

namespace {

// The line with every field token shown as its field's name in braces.
std::string LineText(const ReportElement& element, int line) {
  // A line outside the text gives an empty string.
  std::string out;
  TokenBuffer& text = const_cast<ReportElement&>(element).Text();
  if (line < 0 || line >= text.NumLines()) return out;
  const char* data = text.PData();
  const int end = text.LineTail(line);
  for (int i = text.LineHead(line); i < end;) {
    // Bytes outside a token are copied as they stand, tabs included, since Paint expands those.
    if (data[i] != kTokenStart) {
      out += data[i++];
      continue;
    }
    // A field token is the start byte, the kind, a reference number and later the end byte. The
    // bound check keeps a token cut short from being read past the line, and the cast keeps
    // numbers above 127 from turning negative. Tokens of other kinds are skipped and show nothing.
    if (i + 2 < end && static_cast<unsigned char>(data[i + 1]) == kTokenField) {
      const FieldRef* ref = element.RefForToken(static_cast<unsigned char>(data[i + 2]));
      out += "{" + (ref ? ref->name : std::string(kUnboundFieldText)) + "}";
    }
    while (i < end && data[i] != kTokenEnd) ++i;
    if (i < end) ++i;
  }
  return out;
}

}  // namespace

ElementPane::ElementPane(RepEditWnd* editor, ReportElement* element)
    : owl::Window(editor, ""), editor_(editor), element_(element) {
  attr.style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
  attr.id = kElementControlBase + element->def.Id();
  attr.w = 8;
  attr.h = 8;
}

const owl::MessageMap& ElementPane::ClassMap() {
  static const owl::MessageMap map(&owl::Window::ClassMap(),
                                   {
                                       owl::OnMessage(WM_SETFOCUS, &ElementPane::WMSetFocus),
                                       owl::OnMessage(WM_KILLFOCUS, &ElementPane::WMKillFocus),
                                       owl::OnMessage(WM_LBUTTONDOWN, &ElementPane::WMLButtonDown),
                                       owl::OnMessage(WM_RBUTTONDOWN, &ElementPane::WMRButtonDown),
                                   });
  return map;
}

void ElementPane::GetWindowClass(WNDCLASSA& wc) {
  owl::Window::GetWindowClass(wc);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  wc.hCursor = LoadCursorA(nullptr, IDC_IBEAM);
}

void ElementPane::Notify(int code) {
  // Sent, not posted, so the editor has dealt with the change before the focus handler returns.
  if (HWND parent = GetParent(Handle()))
    SendMessageA(parent, WM_COMMAND, MAKEWPARAM(attr.id, code), reinterpret_cast<LPARAM>(Handle()));
}

void ElementPane::WMSetFocus(owl::Message& msg) {
  msg.result = 0;
  // The background depends on the focus, so both gaining and losing it need a full repaint.
  InvalidateRect(Handle(), nullptr, TRUE);
  Notify(EWN_SETFOCUS);
}

void ElementPane::WMKillFocus(owl::Message& msg) {
  msg.result = 0;
  InvalidateRect(Handle(), nullptr, TRUE);
  Notify(EWN_KILLFOCUS);
}

void ElementPane::WMLButtonDown(owl::Message& msg) {
  msg.result = 0;
  SetFocus(Handle());
}

void ElementPane::WMRButtonDown(owl::Message& msg) {
  msg.result = 0;
  // Taking the focus first notifies the editor before its menu opens.
  SetFocus(Handle());
  // The short casts keep negative coordinates negative.
  POINT at = {static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam))};
  MapWindowPoints(Handle(), editor_->Handle(), &at, 1);
  editor_->ShowPopupMenu(at);
}

void ElementPane::Paint(HDC dc, bool, PAINTSTRUCT&) {
  RECT inner;
  GetClientRect(Handle(), &inner);
  // Filled while the DC still counts in pixels, as GetClientRect does.
  if (GetFocus() == Handle()) {
    HBRUSH focus = CreateSolidBrush(RGB(255, 255, 224));
    FillRect(dc, &inner, focus);
    DeleteObject(focus);
  }
  const int saved = SaveDC(dc);
  const int units = editor_->UnitsPerInch();
  SetMapMode(dc, MM_ANISOTROPIC);
  // One inch of report units is mapped to one inch of screen at the zoom: at 96 DPI and 150
  // percent, `units` logical units cover 144 pixels.
  SetWindowExtEx(dc, units, units, nullptr);
  SetViewportExtEx(dc, MulDiv(editor_->DpiX(), editor_->GetZoom(), 100),
                   MulDiv(editor_->DpiY(), editor_->GetZoom(), 100), nullptr);
  PrinterCanvas canvas;
  canvas.Attach(dc, units);
  const FontSpec font = element_->def.UseReportFont() && editor_->GetReport()
                            ? editor_->GetReport()->settings.Font()
                            : element_->def.Font();
  canvas.SelectFont(font);
  SetBkMode(dc, TRANSPARENT);
  const int lineHeight = std::max(1, canvas.LineHeight());
  // The clip rectangle has to be in the same logical units as the text.
  POINT size = {inner.right, inner.bottom};
  DPtoLP(dc, &size, 1);
  const Rect clip{0, 0, static_cast<int>(size.x), static_cast<int>(size.y)};
  const int lines = element_->Text().NumLines();
  const std::vector<TabStop>& tabs = element_->GetTabStops();
  for (int line = 0; line < lines; ++line) {
    const std::string text = LineText(*element_, line);
    const int y = element_->def.TopMargin() + line * lineHeight;
    // Each tab goes on to the next stop past the text before it.
    int x = element_->def.LeftMargin();
    size_t start = 0;
    // The test admits start == size, so a text ending in a tab makes one last empty pass and
    // leaves by the break.
    while (start <= text.size()) {
      const size_t tab = std::min(text.find('\t', start), text.size());
      const int length = static_cast<int>(tab - start);
      canvas.DrawClippedText(x, y, clip, text.c_str() + start, length);
      x += canvas.TextWidth(text.c_str() + start, length);
      if (tab >= text.size()) break;
      // Takes the first stop past x, which is the nearest one only if the stops ascend. With stops
      // at 500 and 1000, text ending at 620 goes on at 1000; past the last stop a tab is as wide
      // as a space.
      auto next = std::find_if(tabs.begin(), tabs.end(), [x](const TabStop& stop) { return stop.position > x; });
      x = next != tabs.end() ? next->position : x + canvas.TextWidth(" ", 1);
      start = tab + 1;
    }
  }
  canvas.Attach(nullptr, units);
  RestoreDC(dc, saved);
}
