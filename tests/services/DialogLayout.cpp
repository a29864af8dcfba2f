/*
 * Finds layout faults in a live dialog and reports them as strings, so an empty list means that
 * none were found. Both checks start from the same list of visible child windows without group
 * boxes. One compares the screen rectangles of each pair, the other measures each label's text in
 * the label's own font against its client width. Nothing is kept between calls.
 */
#include "tests/services/DialogLayout.h"

namespace {

std::vector<HWND> VisibleControls(HWND dialog) {
  std::vector<HWND> controls;
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    // The child's own style is tested, so the result does not depend on whether the dialog itself
    // is shown.
    if (!(GetWindowLongA(child, GWL_STYLE) & WS_VISIBLE)) continue;
    char kind[32] = "";
    GetClassNameA(child, kind, sizeof kind);
    const LONG style = GetWindowLongA(child, GWL_STYLE);
    // The class is checked too because these style bits mean something else in other classes.
    if (lstrcmpiA(kind, "Button") == 0 && (style & BS_TYPEMASK) == BS_GROUPBOX) continue;
    controls.push_back(child);
  }
  return controls;
}

int LineHeight(HWND window, HFONT font) {
  HDC dc = GetDC(window);
  HGDIOBJ old = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
  TEXTMETRICA metrics = {};
  GetTextMetricsA(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  return metrics.tmHeight;
}

}  // namespace

int DrawnTextWidth(HWND window, HFONT font, const std::string& text, UINT format) {
  HDC dc = GetDC(window);
  HGDIOBJ old = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
  RECT r = {0, 0, 0, 0};
  // DT_CALCRECT only sizes the rectangle and draws nothing.
  DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r, format | DT_CALCRECT);
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  return r.right - r.left;
}

std::vector<std::string> OverlappingControls(HWND dialog) {
  std::vector<std::string> found;
  const std::vector<HWND> controls = VisibleControls(dialog);
  for (size_t i = 0; i < controls.size(); ++i)
    for (size_t j = i + 1; j < controls.size(); ++j) {
      RECT a, b, both;
      GetWindowRect(controls[i], &a);
      GetWindowRect(controls[j], &b);
      // Rectangles that merely touch do not intersect: one ending at 10 and one starting at 10
      // pass.
      if (IntersectRect(&both, &a, &b))
        found.push_back(std::to_string(GetDlgCtrlID(controls[i])) + " over " +
                        std::to_string(GetDlgCtrlID(controls[j])));
    }
  return found;
}

std::vector<std::string> ClippedLabels(HWND dialog) {
  std::vector<std::string> found;
  for (HWND control : VisibleControls(dialog)) {
    char kind[32] = "";
    GetClassNameA(control, kind, sizeof kind);
    const LONG type = GetWindowLongA(control, GWL_STYLE) & SS_TYPEMASK;
    if (lstrcmpiA(kind, "Static") != 0 || (type != SS_LEFT && type != SS_RIGHT && type != SS_CENTER))
      continue;
    char text[256] = "";
    GetWindowTextA(control, text, sizeof text);
    if (!*text) continue;
    const HFONT font = reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0));
    const int width = DrawnTextWidth(control, font, text, DT_SINGLELINE | DT_EXPANDTABS);
    RECT client;
    GetClientRect(control, &client);
    // A label one line high must fit; a taller one may wrap.
    const bool oneLine = client.bottom < 2 * LineHeight(control, font);
    if (oneLine && width > client.right)
      found.push_back(std::string(text) + " (" + std::to_string(width) + " of " +
                      std::to_string(client.right) + " pixels)");
  }
  return found;
}
