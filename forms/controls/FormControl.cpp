/*
 * Keeps a control's window, its descriptor and its bound field in step. Reposition turns the
 * descriptor's units into pixels and places the window; MeasureTitle and StorePosition go the
 * other way and write the window's place back into the descriptor. The constructor only prepares
 * the creation style, Create works out place and size, and SetupWindow loads the value and
 * positions the live window. DefWndProc then filters the messages: in design mode keys and the
 * listed mouse messages go to the parent, otherwise the host may refuse the focus and display-only
 * controls ignore the mouse.
 */
#include "forms/controls/FormControl.h"

#include "db/views/DatabaseView.h"
#include "forms/controls/ControlHost.h"
#include "resources/ResourceIds.h"
#include "services/fonts/AppFont.h"
#include "services/fonts/FontBaseUnits.h"

namespace {

constexpr uint32_t kBorder = 0x0020;
constexpr uint32_t kDisplayOnly = 0x0100;

// Wheel and middle button messages are not in the list, so DefWndProc hands them to the default
// handling in design mode too.
bool IsMouseMessage(UINT message) {
  switch (message) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
      return true;
    default:
      return false;
  }
}

}  // namespace

FormControl::FormControl(owl::Window* parent, int id, const ControlDesc& desc, const ControlStyle& style,
                         ControlHost* host, DatabaseView* view)
    : owl::Control(parent, id, "", 0, 0, 0, 0), desc_(desc), style_(style), host_(host), id_(id) {
  // The form makes the windows of its controls itself, in its order.
  DisableAutoCreate();
  // While this constructor runs, virtual calls end in FormControl, so Init uses the base's Bind
  // even for derived kinds. The combo box and the edit box therefore call their own Bind from
  // their constructors.
  Init(view);
}

FormControl::~FormControl() { Unbind(); }

void FormControl::Init(DatabaseView* view) {
  Bind(view);
  ControlOrigin(desc_, FormUnits(), GetScrollX(), GetScrollY(), &attr.x, &attr.y);
  attr.style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
  if (desc_.flags & kBorder) attr.style |= WS_BORDER;
  if (!displayOnly_) attr.style |= WS_TABSTOP;
}

int FormControl::GetCharWidth() const { return host_ ? LOWORD(host_->GetBaseUnits()) : 0; }
int FormControl::GetCharHeight() const { return host_ ? HIWORD(host_->GetBaseUnits()) : 0; }
bool FormControl::IsDesignMode() const { return host_ && host_->IsDesignMode(); }
int FormControl::GetScrollX() const {
  // The word is signed: 0xFFF6 means -10, where LOWORD alone would give 65526.
  return host_ ? static_cast<short>(LOWORD(host_->GetScrollOrigin())) : 0;
}
int FormControl::GetScrollY() const {
  return host_ ? static_cast<short>(HIWORD(host_->GetScrollOrigin())) : 0;
}

void FormControl::Bind(DatabaseView* view) {
  binding_.Bind(view, desc_.fieldName);
  // This has no effect before the window exists; Reposition makes the same decision again once it
  // does.
  if (binding_.IsFromLinkedTable()) SetTabStop(false);
}

void FormControl::SetTabStop(bool on) {
  // Without a window not even displayOnly_ changes. With one, the creation style and the live
  // style change together, and turning the tab stop off also makes the control display only, which
  // DefWndProc reads to hold back the mouse.
  if (!Handle()) return;
  displayOnly_ = !on;
  if (on)
    attr.style |= WS_TABSTOP;
  else
    attr.style &= ~static_cast<DWORD>(WS_TABSTOP);
  LONG_PTR live = GetWindowLongPtrA(Handle(), GWL_STYLE);
  SetWindowLongPtrA(Handle(), GWL_STYLE,
                    on ? (live | WS_TABSTOP) : (live & ~static_cast<LONG_PTR>(WS_TABSTOP)));
}

void FormControl::SetClipSiblings(bool on) {
  if (on)
    attr.style |= WS_CLIPSIBLINGS;
  else
    attr.style &= ~static_cast<DWORD>(WS_CLIPSIBLINGS);
  // Unlike SetTabStop, the creation style is changed even without a window, so a call before
  // Create still counts.
  if (!Handle()) return;
  LONG_PTR live = GetWindowLongPtrA(Handle(), GWL_STYLE);
  SetWindowLongPtrA(Handle(), GWL_STYLE,
                    on ? (live | WS_CLIPSIBLINGS) : (live & ~static_cast<LONG_PTR>(WS_CLIPSIBLINGS)));
}

void FormControl::SetDescriptorRect(int16_t left, int16_t top, int16_t right, int16_t bottom) {
  desc_.left = left;
  desc_.top = top;
  desc_.right = right;
  desc_.bottom = bottom;
}

void FormControl::GetPixelSize(int& width, int& height) {
  ControlPixelSize(desc_, FormUnits(), SizingMetrics(), &width, &height);
}

void FormControl::Reposition() {
  // A field of a linked member table stays display only.
  SetTabStop(!(desc_.flags & kDisplayOnly) && !binding_.IsFromLinkedTable());
  int x = 0;
  int y = 0;
  ControlOrigin(desc_, FormUnits(), GetScrollX(), GetScrollY(), &x, &y);
  int w = 0;
  int h = 0;
  GetPixelSize(w, h);
  if (Handle()) SetWindowPos(Handle(), nullptr, x, y, w, h, SWP_NOACTIVATE | SWP_NOZORDER);
  MeasureTitle();
}

void FormControl::Apply(const ControlDesc& desc, const ControlStyle& style) {
  desc_ = desc;
  style_ = style;
  // The new descriptor must be in place first, because Bind reads its field name. Placing comes
  // last, since the size can depend on the bound field.
  Rebind();
  Reposition();
  if (Handle()) InvalidateRect(Handle(), nullptr, TRUE);
}

PixelRect FormControl::WindowBox() const {
  PixelRect box;
  if (!Handle()) return box;
  RECT r;
  GetWindowRect(Handle(), &r);
  // Turns screen coordinates into the parent's client coordinates: a left edge at 300 on the
  // screen becomes 100 when the parent's client area starts at 200.
  MapWindowPoints(nullptr, GetParent(Handle()), reinterpret_cast<POINT*>(&r), 2);
  box.left = r.left;
  box.top = r.top;
  box.right = r.right;
  box.bottom = r.bottom;
  return box;
}

void FormControl::StorePosition() {
  if (!Handle()) return;
  StorePixelBox(WindowBox(), GetScrollX(), GetScrollY(), FormUnits(), &desc_);
}

SIZE FormControl::TitleExtent() const {
  SIZE size = {0, 0};
  if (desc_.title.empty() || !Handle()) return size;
  HWND parent = GetParent(Handle());
  HDC dc = GetDC(parent);
  AppFont* font = host_ ? host_->GetTitleFont() : nullptr;
  // The extent is measured with the font selected in the context, so the title font goes in for
  // the call and the former one comes back before the context is released.
  HGDIOBJ old = font ? SelectObject(dc, font->Handle()) : nullptr;
  GetTextExtentPoint32A(dc, desc_.title.c_str(), static_cast<int>(desc_.title.size()), &size);
  if (old) SelectObject(dc, old);
  ReleaseDC(parent, dc);
  return size;
}

void FormControl::MeasureTitle() {
  if (!Handle()) return;
  SIZE extent = TitleExtent();
  PixelRect r = TitleRect(desc_, WindowBox(), extent.cx, extent.cy, FormUnits());
  titleRect_ = {r.left, r.top, r.right, r.bottom};
  // Measuring also writes the window's place to the descriptor, so a window that is moved updates
  // it through WM_MOVE alone.
  StorePosition();
}

bool FormControl::SendEditCommand(int command) {
  switch (command) {
    case CM_EDIT_CUT:
      Send(WM_CUT);
      return true;
    case CM_EDIT_COPY:
      Send(WM_COPY);
      return true;
    case CM_EDIT_PASTE:
      Send(WM_PASTE);
      return true;
    case CM_EDIT_DELETE:
      Send(WM_CLEAR);
      return true;
    case CM_EDIT_UNDO:
      Send(WM_UNDO);
      return false;
    default:
      return false;
  }
}

EditMetrics FormControl::CaptionMetrics() const {
  LONG font = GetFontBaseUnits(windowFont_);
  EditMetrics metrics;
  metrics.fontCharWidth = LOWORD(font);
  metrics.fontCharHeight = HIWORD(font);
  metrics.titleLength = static_cast<int>(desc_.title.size());
  return metrics;
}

void FormControl::FitTitleToWindow() {
  if (!Handle()) return;
  PixelRect box = WindowBox();
  titleRect_ = {box.left, box.top, box.right, box.bottom};
  StorePosition();
}

void FormControl::DrawTitle(HDC dc) {
  if (!Handle() || desc_.title.empty()) return;
  PixelRect box = WindowBox();
  // WindowBox gives client coordinates, but the context is scrolled: with a scroll origin of 40, a
  // box whose left edge is at 10 is drawn for at 50.
  box.left += GetScrollX();
  box.right += GetScrollX();
  box.top += GetScrollY();
  box.bottom += GetScrollY();
  TitleAnchor anchor = ControlTitleAnchor(desc_, box, FormUnits());
  if (!anchor.drawn) return;
  UINT align = (anchor.alignRight ? TA_RIGHT : TA_LEFT) | (anchor.alignBottom ? TA_BOTTOM : TA_TOP);
  UINT oldAlign = SetTextAlign(dc, align);
  TextOutA(dc, anchor.x, anchor.y, desc_.title.c_str(), static_cast<int>(desc_.title.size()));
  SetTextAlign(dc, oldAlign);
}

// Without a host there is no record to lock, and editing is allowed.
bool FormControl::MayEdit() const { return !host_ || host_->LockCurrentRecord() != 0; }

bool FormControl::Create() {
  if (!Handle()) {
    // The object is complete by now, so GetPixelSize reaches the derived kind's override, which a
    // call from the base constructor could not.
    ControlOrigin(desc_, FormUnits(), GetScrollX(), GetScrollY(), &attr.x, &attr.y);
    GetPixelSize(attr.w, attr.h);
  }
  return owl::Control::Create();
}

void FormControl::SetupWindow() {
  owl::Control::SetupWindow();
  SetWindowLongPtrA(Handle(), GWLP_ID, id_);
  if (binding_.GetView() && binding_.GetView()->IsOpen()) LoadValue();
  Reposition();
}

void FormControl::DefWndProc(owl::Message& msg) {
  switch (msg.message) {
    case WM_MOVE:
      MeasureTitle();
      break;
    case WM_SIZE:
      if (IsDesignMode()) MeasureTitle();
      break;
    case WM_SETFOCUS:
      // When the host refuses the focus the message ends here, and the window class never starts
      // its own focus handling, such as showing a caret.
      if (host_ && !host_->SetFocusControl(this)) {
        msg.result = 0;
        return;
      }
      break;
    case WM_SETCURSOR:
      if (displayOnly_ && !IsDesignMode() && LOWORD(msg.lParam) == HTCLIENT) {
        msg.result = TRUE;
        return;
      }
      break;
    case WM_SETFONT:
      // The font is noted first because CaptionMetrics and the edit box's sizing read it. The
      // window then takes the font itself, and only after that is the control sized anew.
      windowFont_ = reinterpret_cast<HFONT>(msg.wParam);
      owl::Control::DefWndProc(msg);
      Reposition();
      return;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
      if (IsDesignMode()) {
        msg.result = SendMessageA(GetParent(Handle()), msg.message, msg.wParam, msg.lParam);
        return;
      }
      break;
    default:
      break;
  }
  if (IsMouseMessage(msg.message)) {
    if (IsDesignMode()) {
      POINT p = msg.Point();
      // The parent expects its own client coordinates: a click at (5, 3) in a control lying at
      // (100, 40) is passed on as (105, 43).
      MapWindowPoints(Handle(), GetParent(Handle()), &p, 1);
      msg.result = SendMessageA(GetParent(Handle()), msg.message, msg.wParam, MAKELPARAM(p.x, p.y));
      return;
    }
    if (msg.message == WM_LBUTTONDOWN && host_ && !host_->SetFocusControl(this)) {
      msg.result = 0;
      return;
    }
    // This test follows the focus request, so a click on a display-only control still asks the
    // host for the focus, although the window itself never sees the click.
    if (displayOnly_) {
      msg.result = 0;
      return;
    }
  }
  owl::Control::DefWndProc(msg);
}
