/*
 * Turns window messages into calls on the text and layout objects, then brings size, picture and
 * caret back in step. Refresh derives font, line height, tabs and frame from the host, report and
 * element, and must have run before painting, hit testing or caret placement, which use its
 * results. Text edits end in AfterEdit, cursor moves within the text in Moved; both finish with
 * PlaceCaret. Lengths are kept in report units and converted through the zoomed resolution, while
 * caretPoint_ and selectionRect_ are device pixels. Paint records selectionRect_, which later
 * mouse messages test, and the parent hears of changes through WM_COMMAND notifications.
 */
#include "reportdesign/texteditor/EditWin.h"

#include <algorithm>
#include <cstring>

#include "dbtools/views/FilterRulesDialog.h"
#include "formdesign/DesignDialogs.h"
#include "platform/owl/Application.h"
#include "reportdesign/texteditor/DcTextMeasure.h"
#include "reportdesign/texteditor/EditPainter.h"
#include "reportdesign/texteditor/EditorClipboard.h"
#include "reports/model/Report.h"
#include "resources/ResourceIds.h"
#include "services/AppServices.h"
#include "services/help/MenuHelp.h"
#include "services/statusbar/DDStatusBar.h"
#include "services/windows/MenuMerge.h"

namespace {

constexpr int kTextSize = 80;
constexpr int kTextGrowth = 20;
constexpr int kFilterOptions = 31;
constexpr int kFontMaxPoints = 72;
// The frame drawn around the text area lies this many pixels outside it.
constexpr int kFrameInflate = 2;
// A forwarded WM_INITMENUPOPUP carries this in lParam.
constexpr LPARAM kForwardedPopup = MAKELPARAM(1, 255);

// Windows gives the same number for the same format name, so one registration is kept for the life
// of the process and shared by all editors.
UINT ClipFormat() {
  static const UINT format = RegisterClipboardFormatA(kEditorClipFormat);
  return format;
}

bool ShiftDown() { return GetKeyState(VK_SHIFT) < 0; }

}  // namespace

// Without an element the text, field references and modified flag are the window's own members.
// The layout is built last because it is handed both the text and the measurer. The font is not
// made here; that waits for the first Refresh.
EditWin::EditWin(owl::Window* parent, EditWinHost* host, int id, Report* report, ReportElement* element)
    : owl::Window(parent, ""), host_(host), report_(report), element_(element) {
  attr.style = WS_CHILD | WS_VISIBLE;
  attr.id = id;
  attr.w = 100;
  attr.h = 100;
  if (!element) ownText_ = std::make_unique<TokenBuffer>(kTextSize, kTextGrowth);
  TokenBuffer& text = element ? element->Text() : *ownText_;
  std::vector<FieldRef>& refs = element ? element->FieldRefs() : ownRefs_;
  text_ = std::make_unique<ElementText>(text, refs, report ? &report->GetDataView() : nullptr,
                                        report ? &report->modified : &ownModified_);
  if (element) text_->Prune();
  measureDc_ = CreateCompatibleDC(nullptr);
  measure_ = std::make_unique<DcTextMeasure>(measureDc_);
  layout_ = std::make_unique<EditLayout>(*text_, *measure_);
  framePen_ = CreatePen(PS_DOT, 1, RGB(0, 0, 0));
  ClipFormat();
}

EditWin::~EditWin() {
  // The font goes before the context it is selected into.
  SelectObject(measureDc_, GetStockObject(SYSTEM_FONT));
  DeleteDC(measureDc_);
  if (framePen_) DeleteObject(framePen_);
}

const owl::MessageMap& EditWin::ClassMap() {
  static const owl::MessageMap map(&owl::Window::ClassMap(),
                                   {
                                       owl::OnMessage(WM_SETFOCUS, &EditWin::WMSetFocus),
                                       owl::OnMessage(WM_KILLFOCUS, &EditWin::WMKillFocus),
                                       owl::OnMessage(WM_LBUTTONDOWN, &EditWin::WMLButtonDown),
                                       owl::OnMessage(WM_MOUSEMOVE, &EditWin::WMMouseMove),
                                       owl::OnMessage(WM_LBUTTONUP, &EditWin::WMLButtonUp),
                                       owl::OnMessage(WM_RBUTTONDOWN, &EditWin::WMRButtonDown),
                                       owl::OnMessage(WM_CHAR, &EditWin::WMChar),
                                       owl::OnMessage(WM_KEYDOWN, &EditWin::WMKeyDown),
                                       owl::OnMessage(WM_SETCURSOR, &EditWin::WMSetCursor),
                                       owl::OnMessage(WM_INITMENUPOPUP, &EditWin::WMInitMenuPopup),
                                       owl::OnMessage(WM_MENUSELECT, &EditWin::WMMenuSelect),
                                       owl::OnMessage(WM_GETDLGCODE, &EditWin::WMGetDlgCode),
                                       owl::OnCommand(CM_COLLAPSE_SELECTION, &EditWin::CmCollapse),
                                       owl::OnCommand(CM_ELEMENT_DATA_VIEW, &EditWin::CmDataView),
                                       owl::OnCommand(CM_EDIT_ELEMENT, &EditWin::CmEditElement),
                                       owl::OnCommand(CM_EDIT_ELEMENT_REGION, &EditWin::CmEditRegion),
                                       owl::OnCommand(CM_INSERT_ELEMENT, &EditWin::CmToReportEditor),
                                       owl::OnCommand(CM_DELETE_ELEMENT, &EditWin::CmToReportEditor),
                                       owl::OnCommand(CM_INSERT_FIELD, &EditWin::CmToReportEditor),
                                       owl::OnCommand(CM_ELEMENT_FILTER, &EditWin::CmEditFilter),
                                       owl::OnCommand(CM_ELEMENT_FONT, &EditWin::CmEditFont),
                                       owl::OnCommand(CM_EDIT_CUT, &EditWin::CmCut),
                                       owl::OnCommand(CM_EDIT_COPY, &EditWin::CmCopy),
                                       owl::OnCommand(CM_EDIT_PASTE, &EditWin::CmPaste),
                                       owl::OnCommand(CM_EDIT_DELETE, &EditWin::CmDelete),
                                   });
  return map;
}

void EditWin::GetWindowClass(WNDCLASSA& wc) {
  owl::Window::GetWindowClass(wc);
  // Without these styles a resize does not repaint the whole window by itself; the handlers here
  // invalidate it where they need to.
  wc.style &= ~(CS_HREDRAW | CS_VREDRAW);
  wc.hCursor = LoadCursor(nullptr, IDC_IBEAM);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
}

void EditWin::SetupWindow() {
  owl::Window::SetupWindow();
  SetWindowLongPtrA(Handle(), GWLP_ID, attr.id);
  Refresh();
}

// The flag is set before the base class destroys the window, so that the focus handlers return at
// once if focus messages arrive during destruction and the parent gets no notification from them.
void EditWin::Destroy() {
  destroying_ = true;
  owl::Window::Destroy();
}

// Uses the form of a control notification: id in the low word, code in the high word, window
// handle in lParam. A posted one reaches the parent after the current handler has finished; a sent
// one is handled before this returns.
void EditWin::Notify(int code, bool post) {
  HWND parent = GetParent(Handle());
  if (!parent) return;
  const WPARAM wParam = MAKEWPARAM(attr.id, code);
  const LPARAM lParam = reinterpret_cast<LPARAM>(Handle());
  if (post)
    PostMessageA(parent, WM_COMMAND, wParam, lParam);
  else
    SendMessageA(parent, WM_COMMAND, wParam, lParam);
}

void EditWin::SetElement(ReportElement* element) {
  if (element == element_) return;
  element_ = element;
  if (Refresh()) Notify(EWN_SIZECHANGED, true);
}

void EditWin::InitMetrics() {
  HDC screen = GetDC(nullptr);
  dpiX_ = GetDeviceCaps(screen, LOGPIXELSX);
  dpiY_ = GetDeviceCaps(screen, LOGPIXELSY);
  // The ">" of the tab marks, in the host's screen font.
  HFONT hostFont = host_ ? host_->HostFont() : nullptr;
  HGDIOBJ old = SelectObject(screen, hostFont ? hostFont : GetStockObject(ANSI_VAR_FONT));
  SIZE mark{0, 0};
  GetTextExtentPoint32A(screen, ">", 1, &mark);
  SelectObject(screen, old);
  ReleaseDC(nullptr, screen);
  // The zoom must be known before ToUnits is called below. Both values are kept at 1 or more
  // because they scale the resolution and zoomBase_ is a divisor.
  zoom_ = host_ ? std::max(1, host_->GetZoom()) : 100;
  zoomBase_ = host_ ? std::max(1, host_->ZoomBase()) : 100;
  const POINT units = ToUnits(POINT{mark.cx, mark.cy});
  tabMarkWidth_ = units.x;
  tabMarkHeight_ = units.y;
}

// MM_ANISOTROPIC comes first, since the extents have no effect in the fixed mapping modes. At 96
// dpi and a zoom of 150 on a base of 100, 1000 units cover 144 pixels; unmagnified they cover 96.
void EditWin::SetMapping(HDC dc, bool magnified) const {
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowExtEx(dc, kEditorUnitsPerInch, kEditorUnitsPerInch, nullptr);
  SetViewportExtEx(dc, magnified ? MulDiv(dpiX_, zoom_, zoomBase_) : dpiX_,
                   magnified ? MulDiv(dpiY_, zoom_, zoomBase_) : dpiY_, nullptr);
}

// The zoomed resolution is rounded first, just as in SetMapping, so that hit testing and drawing
// agree. At 96 dpi and zoom 150 on 100 it is 144, and 72 pixels become 500 units.
POINT EditWin::ToUnits(POINT device) const {
  return POINT{MulDiv(device.x, kEditorUnitsPerInch, MulDiv(dpiX_, zoom_, zoomBase_)),
               MulDiv(device.y, kEditorUnitsPerInch, MulDiv(dpiY_, zoom_, zoomBase_))};
}

POINT EditWin::ToDevice(POINT units) const {
  return POINT{MulDiv(units.x, MulDiv(dpiX_, zoom_, zoomBase_), kEditorUnitsPerInch),
               MulDiv(units.y, MulDiv(dpiY_, zoom_, zoomBase_), kEditorUnitsPerInch)};
}

// Works in a fixed order: metrics and zoom, then the font, then the line heights measured in it,
// then the layout's settings, and last CalcRect, which needs the line height. It can run before
// the window exists; only the caret and repaint steps need a handle.
int EditWin::Refresh() {
  // The report's view may have been replaced since the last refresh.
  if (report_) text_->SetView(&report_->GetDataView());
  InitMetrics();
  FontSpec spec;
  if (element_)
    spec = element_->def.UseReportFont() && report_ ? report_->settings.Font() : element_->def.Font();
  // The font is made for the unmagnified mapping; the magnified one then
  // scales it.
  HDC dc = measureDc_;
  // Replacing font_ below drops the previous font object, so its handle must first be taken out of
  // the measuring context.
  SelectObject(dc, GetStockObject(SYSTEM_FONT));
  SetMapping(dc, false);
  font_ = std::make_unique<AppFont>(spec, dc);
  SetMapping(dc, true);
  SelectObject(dc, font_->Handle());
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  // Kept at 1 or more, as are the other heights, because LineAt divides by the line height.
  fontLineHeight_ = std::max(1, static_cast<int>(metrics.tmHeight + metrics.tmExternalLeading));
  boxHeight_ = std::max(1, static_cast<int>(metrics.tmHeight));
  lineHeight_ =
      element_ ? EditorLineHeight(*element_, fontLineHeight_, kEditorUnitsPerInch) : fontLineHeight_;
  lineHeight_ = std::max(1, lineHeight_);
  layout_->SetTabs(element_ ? &element_->GetTabStops() : &noTabs_);
  layout_->SetLeftMargin(element_ ? element_->def.LeftMargin() : 0);
  drawFrame_ = host_ && host_->ShowMargins();
  showTabMarks_ = host_ && host_->ShowTabMarks();
  layout_->SetMarks(TabMarks{showTabMarks_, tabMarkWidth_});
  layout_->SetMode(host_ ? host_->DisplayMode() : kShowStoredName, [this](const std::string& name) {
    return host_ ? host_->GetSampleText(element_, name) : name;
  });
  const int changed = CalcRect();
  if (Handle()) {
    // A caret cannot change its height, so it is made anew for the new font or zoom.
    if (hasFocus_) {
      DestroyCaret();
      MakeCaret();
      PlaceCaret(false);
    }
    InvalidateRect(Handle(), nullptr, TRUE);
  }
  return changed;
}

void EditWin::Paint(HDC dc, bool, PAINTSTRUCT&) {
  const int saved = SaveDC(dc);
  SetMapping(dc, true);
  SelectObject(dc, font_->Handle());
  if (drawFrame_) {
    // The two pixels are converted to units so that the frame keeps its distance from the text at
    // every zoom.
    const POINT inflate = ToUnits(POINT{kFrameInflate, kFrameInflate});
    SelectObject(dc, framePen_);
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, frame_.left - inflate.x, frame_.top - inflate.y, frame_.right + inflate.x,
              frame_.bottom + inflate.y);
  }
  // Clipping starts only after the frame is drawn, because the frame lies outside the text area
  // and would be cut away.
  IntersectClipRect(dc, frame_.left, frame_.top, frame_.right, frame_.bottom);
  EditPaintSpec spec;
  spec.top = frame_.top;
  spec.lineHeight = lineHeight_;
  spec.boxHeight = boxHeight_;
  spec.focused = hasFocus_;
  spec.textColor = font_->IsColorSet() ? font_->GetColor() : GetSysColor(COLOR_WINDOWTEXT);
  spec.markFont = host_ ? host_->HostFont() : nullptr;
  spec.markHeight = tabMarkHeight_;
  EditPainter painter(dc, *layout_, *text_, spec);
  for (int line = 0; line < text_->Text().NumLines(); ++line) painter.PaintLine(line);
  // Replaced at each paint, so the hit test of the selection follows what is on the screen.
  // Without focus nothing is drawn highlighted and the rectangle is empty.
  selectionRect_ = painter.Highlighted();
  RestoreDC(dc, saved);
}

// Computes the frame in units and compares its size in pixels with the last one, answering 1 only
// when it differs. With an element and report the content sets the size; otherwise the frame
// simply fills the client area.
int EditWin::CalcRect() {
  if (element_ && report_) {
    frame_ = ComputeEditorFrame(*element_, *report_, text_->Text().NumLines(), lineHeight_);
  } else {
    RECT client{0, 0, attr.w, attr.h};
    if (Handle()) GetClientRect(Handle(), &client);
    const POINT size = ToUnits(POINT{client.right, client.bottom});
    frame_ = EditorFrame{size.x, size.y, 0, 0, size.x, size.y};
  }
  const POINT size = ToDevice(POINT{frame_.width, frame_.height});
  if (size.x == lastWidth_ && size.y == lastHeight_) return 0;
  lastWidth_ = size.x;
  lastHeight_ = size.y;
  // Only an editor with an element sizes itself, and it leaves its position to the host. Before
  // creation the size goes into attr, where the window's creation size is kept.
  if (Handle() && element_)
    SetWindowPos(Handle(), nullptr, 0, 0, size.x, size.y, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  else if (!Handle() && element_) {
    attr.w = size.x;
    attr.h = size.y;
  }
  return 1;
}

void EditWin::ShowStatus(bool on) {
  DDStatusBar* bar = Services() ? Services()->StatusBar() : nullptr;
  if (!bar) return;
  if (!on || !element_ || !Handle() || !IsWindowVisible(Handle()))
    bar->SetText(nullptr, -1);
  else
    bar->SetText(ElementStatusText(*element_).c_str(), -1);
}

// The height is the font's line height in pixels, not the element's line height: 167 units at 96
// dpi without zoom give 16 pixels. A new caret starts hidden, hence ShowCaret.
void EditWin::MakeCaret() {
  CreateCaret(Handle(), nullptr, GetSystemMetrics(SM_CXBORDER),
              std::max(1, MulDiv(fontLineHeight_, MulDiv(dpiY_, zoom_, zoomBase_), kEditorUnitsPerInch)));
  ShowCaret(Handle());
}

// caretPoint_ is updated even without focus, but the system caret is moved only with it, since the
// message queue has a single caret that may belong to another window. For scrolling, the point is
// mapped into the parent's coordinates.
void EditWin::PlaceCaret(bool scroll) {
  const int cursor = text_->Cursor();
  const POINT units{layout_->CaretX(cursor), frame_.top + lineHeight_ * text_->LineOf(cursor)};
  caretPoint_ = ToDevice(units);
  if (hasFocus_) SetCaretPos(caretPoint_.x, caretPoint_.y);
  if (scroll && host_ && GetParent(Handle())) {
    POINT inHost = caretPoint_;
    MapWindowPoints(Handle(), GetParent(Handle()), &inHost, 1);
    host_->ScrollIntoView(inHost.x, inHost.y);
  }
}

void EditWin::AfterEdit(const EditResult& result) {
  if (result.beep) MessageBeep(0);
  // The frame is computed again only when the number of lines may have changed, and before
  // PlaceCaret, which takes the caret's height in the window from frame_.top.
  if ((result.flags & kEditLines) && CalcRect()) Notify(EWN_SIZECHANGED, true);
  if (result.flags) InvalidateRect(Handle(), nullptr, TRUE);
  PlaceCaret(true);
}

// Repaints even when the cursor stayed put, and beeps then to tell the user that the key had no
// effect.
void EditWin::Moved(bool moved) {
  if (!moved) MessageBeep(0);
  InvalidateRect(Handle(), nullptr, TRUE);
  PlaceCaret(true);
}

void EditWin::WMSetFocus(owl::Message&) {
  if (destroying_) return;
  hasFocus_ = true;
  MakeCaret();
  PlaceCaret(false);
  InvalidateRect(Handle(), nullptr, TRUE);
  Notify(EWN_SETFOCUS, false);
}

// The caret is given up here because it is shared between windows, and the repaint draws the
// selection plainly. The parent is told last, when hasFocus_ is already false.
void EditWin::WMKillFocus(owl::Message&) {
  if (destroying_) return;
  hasFocus_ = false;
  HideCaret(Handle());
  DestroyCaret();
  InvalidateRect(Handle(), nullptr, TRUE);
  Notify(EWN_KILLFOCUS, false);
}

int EditWin::LineAt(int unitsY) const {
  const int line = (unitsY - frame_.top) / lineHeight_;
  return std::max(0, std::min(line, text_->Text().NumLines() - 1));
}

// The point is clamped to the frame first, so a drag that leaves the window still finds a
// position. The item hit is remembered because CmDataView runs later and asks what was under the
// mouse.
LineHit EditWin::HitTest(POINT device) {
  POINT units = ToUnits(device);
  units.x = std::max(0, std::min(units.x, frame_.width));
  units.y = std::max(0, std::min(units.y, frame_.height));
  const LineHit hit = layout_->PositionAt(LineAt(units.y), units.x);
  hitPos_ = hit.hitPos;
  hitItem_ = hit.hitItem;
  return hit;
}

// Tests the bounding rectangle of the last paint, so with a selection over several lines it also
// covers unselected text at the ends of the first and last lines.
bool EditWin::HitSelection(POINT device) const {
  return text_->HasSelection() && PtInRect(&selectionRect_, device);
}

void EditWin::WMLButtonDown(owl::Message& msg) {
  const POINT at = msg.Point();
  // A click on the selection of a focused editor changes nothing, and no drag begins.
  if (hasFocus_ && HitSelection(at)) return;
  // Focus comes before HideCaret because WMSetFocus creates and shows the caret, which is then
  // hidden for the length of the drag.
  if (!hasFocus_) SetFocus(Handle());
  HideCaret(Handle());
  text_->PlaceCursor(HitTest(at).pos);
  text_->BeginDrag();
  text_->SetSelection(-1, -2, kEditChanged, false);
  // The capture keeps mouse moves and the button release coming to this window when the pointer is
  // outside it.
  SetCapture(Handle());
  InvalidateRect(Handle(), nullptr, TRUE);
  PlaceCaret(true);
}

void EditWin::WMMouseMove(owl::Message& msg) {
  if (!text_->Dragging()) return;
  const int start = text_->SelStart();
  const int end = text_->SelEnd();
  text_->PlaceCursor(HitTest(msg.Point()).pos);
  text_->SetSelection(-1, -2, kEditChanged, false);
  // Repaints only when an end of the selection has moved, as most moves stay within one character
  // and would only flicker.
  if (start != text_->SelStart() || end != text_->SelEnd()) InvalidateRect(Handle(), nullptr, TRUE);
  PlaceCaret(true);
}

void EditWin::WMLButtonUp(owl::Message&) {
  // A release without a drag, as after a click on the selection, must not reach ShowCaret: hiding
  // and showing are counted, and this call pairs with the HideCaret in WMLButtonDown.
  if (!text_->Dragging()) return;
  ReleaseCapture();
  text_->EndDrag();
  ShowCaret(Handle());
}

void EditWin::WMRButtonDown(owl::Message& msg) {
  const POINT at = msg.Point();
  if (HitSelection(at)) {
    ShowPopup("Selection", at);
    return;
  }
  if (!hasFocus_) SetFocus(Handle());
  // The cursor moves to the click before the menu opens, so that the menu's commands act on the
  // place and item that were clicked.
  text_->MoveTo(HitTest(at).pos, false);
  InvalidateRect(Handle(), nullptr, TRUE);
  PlaceCaret(false);
  ShowPopup("Element", at);
}

// The message sent by hand sets the menu's items through WMInitMenuPopup. As this window owns the
// popup, the chosen command arrives at its own message map. TrackPopupMenu wants screen
// coordinates, hence the conversion.
void EditWin::ShowPopup(const char* name, POINT device) {
  HMENU popup = host_ ? FindSubMenu(host_->ReportMenu(), name, nullptr) : nullptr;
  if (!popup) return;
  SendMessageA(Handle(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), 0);
  ClientToScreen(Handle(), &device);
  TrackPopupMenu(popup, TPM_RIGHTBUTTON, device.x, device.y, 0, Handle(), nullptr);
}

bool EditWin::OwnPopup(HMENU popup) const {
  HMENU menu = host_ ? host_->ReportMenu() : nullptr;
  // The null check matters because FindSubMenu may answer null, and a null popup would then
  // compare equal.
  return popup &&
         (popup == FindSubMenu(menu, "Element", nullptr) || popup == FindSubMenu(menu, "Selection", nullptr));
}

void EditWin::WMInitMenuPopup(owl::Message& msg) {
  HMENU popup = reinterpret_cast<HMENU>(msg.wParam);
  const bool forwarded = msg.lParam == kForwardedPopup;
  // Popups that are neither forwarded nor one of the two context menus are left to the default
  // handling, so their items are not touched.
  if (!forwarded && !OwnPopup(popup)) {
    DefWndProc(msg);
    return;
  }
  auto enable = [popup](UINT id, bool on) {
    EnableMenuItem(popup, id, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
  };
  enable(CM_EDIT_UNDO, false);
  enable(CM_EDIT_CUT, text_->HasSelection());
  enable(CM_EDIT_COPY, text_->HasSelection());
  // Matches the two formats that the Paste method looks for.
  enable(CM_EDIT_PASTE, IsClipboardFormatAvailable(ClipFormat()) || IsClipboardFormatAvailable(CF_TEXT));
  const int kind = report_ ? report_->settings.Kind() : kReportStandard;
  const bool standard = kind != kReportLabels && kind != kReportEnvelopes;
  enable(CM_EDIT_ELEMENT_REGION, standard);
  enable(CM_INSERT_ELEMENT, standard);
  enable(CM_DELETE_ELEMENT, standard);
  FilterDef filter;
  const bool hasFilter = element_ && element_->GetFilterDef(filter);
  CheckMenuItem(popup, CM_ELEMENT_FILTER, MF_BYCOMMAND | (hasFilter ? MF_CHECKED : MF_UNCHECKED));
  // Tells the sender of a forwarded message that the editor has set the items.
  if (forwarded) msg.result = 1;
}

void EditWin::WMMenuSelect(owl::Message& msg) { ShowMenuHelp(msg); }

void EditWin::WMSetCursor(owl::Message& msg) {
  // WM_SETCURSOR does not carry the mouse position, so it is asked for. TRUE ends the handling;
  // otherwise the default sets the I-beam of the window class.
  POINT at;
  GetCursorPos(&at);
  ScreenToClient(Handle(), &at);
  if (LOWORD(msg.lParam) == HTCLIENT && HitSelection(at)) {
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    msg.result = TRUE;
    return;
  }
  DefWndProc(msg);
}

// Keeps the dialog keyboard handling from taking arrows, Tab and Enter for moving between
// controls.
void EditWin::WMGetDlgCode(owl::Message& msg) {
  msg.result = DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS;
}

void EditWin::TakeRoom() { text_->SetRoom(host_ ? host_->StoredRoom() : kUnlimitedRoom); }

void EditWin::WMChar(owl::Message& msg) {
  TakeRoom();
  // The cast keeps characters above 127 from reaching the text as negative values.
  AfterEdit(text_->Type(static_cast<unsigned char>(msg.wParam)));
}

void EditWin::WMKeyDown(owl::Message& msg) {
  const bool shift = ShiftDown();
  switch (msg.wParam) {
    case VK_HOME:
      Moved(text_->MoveHome(shift));
      break;
    case VK_END:
      Moved(text_->MoveEnd(shift));
      break;
    case VK_LEFT:
      Moved(text_->MoveLeft(shift));
      break;
    case VK_RIGHT:
      Moved(text_->MoveRight(shift));
      break;
    case VK_UP:
      MoveLine(-1);
      break;
    case VK_DOWN:
      MoveLine(1);
      break;
    case VK_DELETE:
      AfterEdit(text_->DeleteKey());
      break;
    default:
      DefWndProc(msg);
  }
}

void EditWin::MoveLine(int d) {
  const int line = text_->LineOf(text_->Cursor()) + d;
  if (line < 0 || line >= text_->Text().NumLines()) {
    MoveToNeighbour(d);
    return;
  }
  int x = layout_->CaretX(text_->Cursor());
  if (hasFocus_) {
    POINT caret;
    GetCaretPos(&caret);
    x = ToUnits(caret).x;
  }
  text_->MoveTo(layout_->PositionAt(line, x).pos, ShiftDown());
  Moved(true);
}

void EditWin::MoveToNeighbour(int d) {
  if (!hasFocus_) return;
  // Without a host the index is -1 and no neighbour is found. The same beep marks the first and
  // the last editor in the host's order.
  const int index = host_ ? host_->CurrentEditor() + d : -1;
  EditWin* neighbour = host_ && index >= 0 && index < host_->EditorCount() ? host_->EditorAt(index) : nullptr;
  if (!neighbour || neighbour == this) {
    MessageBeep(0);
    return;
  }
  POINT at = caretPoint_;
  // Handed over in screen coordinates because the two editors have different origins.
  ClientToScreen(Handle(), &at);
  neighbour->TakeCaret(at.x, d < 0);
}

void EditWin::TakeCaret(int screenX, bool fromBelow) {
  POINT at{screenX, 0};
  ScreenToClient(Handle(), &at);
  const int line = fromBelow ? text_->Text().NumLines() - 1 : 0;
  text_->MoveTo(layout_->PositionAt(line, ToUnits(at).x).pos, false);
  InvalidateRect(Handle(), nullptr, TRUE);
  // An unfocused editor gets its caret through WMSetFocus, which places it at the position set
  // above; that path does not scroll.
  if (hasFocus_)
    PlaceCaret(true);
  else
    SetFocus(Handle());
}

void EditWin::InsertField(int viewFieldIndex) {
  const ViewField* field = report_ ? report_->GetDataView().GetViewField(viewFieldIndex) : nullptr;
  if (!field) return;
  TakeRoom();
  AfterEdit(text_->InsertField(field->name.CStr()));
}

// Answers 0 when there is nothing to copy or the clipboard cannot be opened, and CmCut then leaves
// the text alone.
int EditWin::Copy() {
  const std::string bytes = text_->CopyBytes();
  if (bytes.empty() || !OpenClipboard(Handle())) return 0;
  EmptyClipboard();
  if (HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes.size())) {
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    // Once SetClipboardData succeeds the block belongs to the system; only a refused one is freed
    // here.
    if (!SetClipboardData(ClipFormat(), block)) GlobalFree(block);
  }
  CloseClipboard();
  return 1;
}

void EditWin::Paste() {
  ClipKind kind = ClipKind::kNone;
  std::string bytes;
  if (OpenClipboard(Handle())) {
    // The editor's own format is preferred and plain text is the fallback. The block stays the
    // clipboard's property, so its content is copied out before CloseClipboard and the block is
    // not freed.
    HANDLE block = GetClipboardData(ClipFormat());
    kind = block ? ClipKind::kEditorFormat : ClipKind::kNone;
    if (!block && (block = GetClipboardData(CF_TEXT))) kind = ClipKind::kPlainText;
    if (block) {
      if (const void* data = GlobalLock(block)) {
        bytes = ReadClipBlock(static_cast<const char*>(data), GlobalSize(block));
        GlobalUnlock(block);
      }
    }
    CloseClipboard();
  }
  TakeRoom();
  AfterEdit(text_->Paste(kind, bytes));
}

void EditWin::CmCollapse(owl::Message&) {
  if (!text_->HasSelection()) return;
  text_->MoveTo(text_->Cursor(), false);
  InvalidateRect(Handle(), nullptr, TRUE);
}

void EditWin::CmDataView(owl::Message&) {
  if (!host_) return;
  // Uses the item from the last hit test: when it stands for a field of this element the host also
  // gets that field's name and options, otherwise only the editor's.
  const FieldRef* ref = hitItem_ > 0 && hitPos_ >= 0 && element_
                            ? element_->RefForToken(static_cast<unsigned char>(hitItem_))
                            : nullptr;
  if (ref)
    host_->DataViewCommand(kDataViewEditorOptions | kDataViewFieldOptions, ref->name.c_str());
  else
    host_->DataViewCommand(kDataViewEditorOptions, nullptr);
}

// The dialog works on copies, so any result but 1 leaves the element as it was. The new definition
// is stored before Refresh, which reads font and margins from it, and the notifications are posted
// so that the host acts after this command is done.
void EditWin::CmEditElement(owl::Message&) {
  if (!element_ || !host_) return;
  ElementDef def = element_->def;
  FilterDef filter;
  element_->GetFilterDef(filter);
  if (host_->RunElementDialog(*element_, def, filter) != 1) return;
  element_->SetFilter(filter);
  element_->SetDefinition(def);
  if (report_) report_->modified = 1;
  if (Refresh()) Notify(EWN_SIZECHANGED, true);
  Notify(EWN_ELEMENTCHANGED, true);
  ShowStatus(true);
}

void EditWin::CmEditRegion(owl::Message&) {
  if (!element_ || !report_ || !host_) return;
  // The dialog gets the index of the region that holds the element, or -1 when none matches.
  int index = -1;
  for (int i = 0; i < report_->GetRegionCount(); ++i)
    if (report_->RegionAt(i) == element_->GetPlacement()) index = i;
  if (host_->RunRegionDialog(index) == 1) ShowStatus(true);
}

void EditWin::CmToReportEditor(owl::Message& msg) {
  // The report editor carries these out; they reach it as the frame's
  // accelerator commands do.
  // A window above that offers them back to the focused editor must not
  // send them round again.
  static bool forwarding = false;
  owl::Application* app = owl::Application::Current();
  owl::Window* main = app ? app->MainWindow() : nullptr;
  if (forwarding || !main || !main->Handle()) return;
  forwarding = true;
  // The 1 in the high word and the zero lParam mark an accelerator command. The call returns only
  // after the command has been handled, so the flag covers all of it.
  SendMessageA(main->Handle(), WM_COMMAND, MAKEWPARAM(msg.CommandId(), 1), 0);
  forwarding = false;
}

void EditWin::CmEditFilter(owl::Message&) {
  if (!element_ || !report_) return;
  FilterDef filter;
  element_->GetFilterDef(filter);
  const std::string name = element_->def.Name();
  // The rules are edited in a copy; a zero answer returns before the element, the host or the
  // modified flag is touched.
  if (!EditFilterRules(this, report_->GetDatabase(), &report_->GetDataView(), filter, kFilterOptions,
                       name.c_str()))
    return;
  element_->SetFilter(filter);
  Notify(EWN_FILTERCHANGED, false);
  report_->modified = 1;
}

void EditWin::CmEditFont(owl::Message&) {
  if (!element_ || !report_) return;
  // A label report has one font for everything, so there the report's font is edited. For other
  // kinds the dialog starts from the font in use, but the choice is stored in the element.
  const bool labels = report_->settings.Kind() == kReportLabels;
  const bool reportFont = labels || element_->def.UseReportFont();
  FontSpec spec = reportFont ? report_->settings.Font() : element_->def.Font();
  const FontSpec before = spec;
  const std::string name = labels ? "Label Font" : element_->def.Name();
  FontRole role;
  role.spec = &spec;
  role.name = name.c_str();
  if (!EditFonts(this, 1, &role, kFontMaxPoints) || spec.IsEqual(before)) return;
  if (labels) {
    report_->settings.SetFont(spec);
  } else {
    // Turned off so that Refresh takes the element's own font from now on instead of the report's.
    element_->def.SetUseReportFont(0);
    element_->def.SetFont(spec);
  }
  if (Refresh()) Notify(EWN_SIZECHANGED, false);
  report_->modified = 1;
}

// The selection is deleted only after Copy has answered 1. The flags of the deletion go to
// AfterEdit, which adjusts size, picture and caret as for typing.
void EditWin::CmCut(owl::Message&) {
  if (!Copy()) return;
  EditResult result;
  result.flags = text_->DeleteSelection(false);
  AfterEdit(result);
}

void EditWin::CmCopy(owl::Message&) { Copy(); }

void EditWin::CmPaste(owl::Message&) { Paste(); }

void EditWin::CmDelete(owl::Message&) { AfterEdit(text_->DeleteKey()); }
