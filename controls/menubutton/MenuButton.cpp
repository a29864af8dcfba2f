/*
 * Draws a caption with a drop arrow and runs a pop-up menu while the mouse button goes down on it.
 * Layout measures the caption and stores the text rectangle and arrow position, which the drawing
 * methods then use without measuring again. Item flags live in the MenuItems member and reach a
 * real menu only in ShowMenu, which builds a new one for each opening. A changed caption or font
 * therefore needs another Layout, while changed flags simply show at the next opening.
 */
#include "controls/menubutton/MenuButton.h"

#include "platform/owl/Application.h"

namespace {

constexpr int kArrowImageWidth = 16;
constexpr int kCaptionLimit = 40;

HINSTANCE ModuleInstance() {
  owl::Application* app = owl::Application::Current();
  // Without an application object, the bitmap is looked for in the executable that started the
  // process.
  return app ? app->Instance() : GetModuleHandleA(nullptr);
}

}  // namespace

// The arrow's greys become the button colours of the moment.
MenuButton::MenuButton(owl::Window* parent, int controlId, int bitmapId, int firstCommand, const char* items)
    : owl::Button(parent, controlId),
      items_(items ? items : "", firstCommand),
      arrow_(static_cast<HBITMAP>(
          LoadImageA(ModuleInstance(), MAKEINTRESOURCEA(bitmapId), IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS))) {
  BITMAP info;
  if (arrow_ && GetObjectA(arrow_, sizeof info, &info)) {
    arrowWidth_ = info.bmWidth;
    arrowHeight_ = info.bmHeight;
  }
}

MenuButton::~MenuButton() {
  // The button owns the bitmap it loaded; the handle is null if loading failed.
  if (arrow_) DeleteObject(arrow_);
}

const owl::MessageMap& MenuButton::ClassMap() {
  static const owl::MessageMap map(&owl::Button::ClassMap(),
                                   {
                                       owl::OnMessage(WM_LBUTTONDOWN, &MenuButton::WMLButtonDown),
                                   });
  return map;
}

void MenuButton::SetupWindow() {
  owl::Button::SetupWindow();
  Layout();
}

void MenuButton::SetItemFlags(int index, uint16_t flags, bool on) { items_.SetItemFlags(index, flags, on); }

// Both bits change together, and index -1 reaches every item through SetItemFlags.
void MenuButton::EnableItem(int index, bool enable) { SetItemFlags(index, MF_GRAYED | MF_DISABLED, !enable); }

void MenuButton::CheckItem(int index, bool check) { SetItemFlags(index, MF_CHECKED, check); }

void MenuButton::Layout() {
  // Measuring needs the window's font and client size, so a call before creation does nothing;
  // SetupWindow makes the first useful one.
  if (!Handle()) return;
  // ODASelect cuts the caption at the same limit, so the measured width fits the text it draws.
  std::string caption = GetCaption().substr(0, kCaptionLimit);
  HDC dc = GetDC(Handle());
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(Send(WM_GETFONT)));
  SIZE size{0, 0};
  GetTextExtentPoint32A(dc, caption.c_str(), static_cast<int>(caption.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(Handle(), dc);
  RECT client;
  GetClientRect(Handle(), &client);
  MenuButtonLayout layout =
      LayOutMenuButton(client.right, client.bottom, size.cx, size.cy, kArrowImageWidth, arrowHeight_);
  textRect_ = RECT{layout.text.left, layout.text.top, layout.text.right, layout.text.bottom};
  arrowX_ = layout.arrowX;
  arrowY_ = layout.arrowY;
}

void MenuButton::ODADrawEntire(DRAWITEMSTRUCT& item) { ODASelect(item); }

// The focus rectangle is drawn inverting, so a second call takes it away.
void MenuButton::ODAFocus(DRAWITEMSTRUCT& item) {
  RECT focus = textRect_;
  // The offset must match the one ODASelect uses for a pressed button, or the inverted frame would
  // miss the one already on screen.
  if ((item.itemState & ODS_SELECTED) != 0) OffsetRect(&focus, 2, 2);
  InflateRect(&focus, 1, 1);
  DrawFocusRect(item.hDC, &focus);
}

// Face and frame, a 2-pixel 3-D edge inside, the caption and the arrow
// (both 2 pixels further when pressed), the focus rectangle.
void MenuButton::ODASelect(DRAWITEMSTRUCT& item) {
  HDC dc = item.hDC;
  RECT r = item.rcItem;
  const bool pressed = (item.itemState & ODS_SELECTED) != 0;
  const bool disabled = (item.itemState & ODS_DISABLED) != 0;
  HBRUSH face = nullptr;
  if (Parent() && Parent()->Handle())
    face = reinterpret_cast<HBRUSH>(SendMessageA(Parent()->Handle(), WM_CTLCOLORBTN,
                                                 reinterpret_cast<WPARAM>(dc),
                                                 reinterpret_cast<LPARAM>(Handle())));
  // Filling the whole rectangle also wipes any old focus frame, so the one drawn at the end starts
  // from a clean face.
  FillRect(dc, &r, face ? face : GetSysColorBrush(COLOR_BTNFACE));
  HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  FrameRect(dc, &r, black);
  RECT inner = r;
  InflateRect(&inner, -1, -1);
  // The second frame makes the black border of a pressed button 2 pixels thick.
  if (pressed) FrameRect(dc, &inner, black);

  HPEN light = CreatePen(PS_SOLID, 2, pressed ? GetSysColor(COLOR_BTNSHADOW) : RGB(255, 255, 255));
  HPEN shadow = CreatePen(PS_SOLID, 2, GetSysColor(COLOR_BTNSHADOW));
  RECT edge = inner;
  // The pens are 2 pixels wide and centred on their line, so the path moves in one more pixel to
  // keep off the frame.
  InflateRect(&edge, -1, -1);
  HGDIOBJ old = SelectObject(dc, light);
  MoveToEx(dc, edge.left, edge.bottom - 1, nullptr);
  LineTo(dc, edge.left, edge.top);
  LineTo(dc, edge.right - 1, edge.top);
  // These lines go on from the top right corner, where the last LineTo left the pen position. A
  // pressed button gets no lower edge, only the dark upper left one.
  if (!pressed) {
    SelectObject(dc, shadow);
    LineTo(dc, edge.right - 1, edge.bottom - 1);
    LineTo(dc, edge.left, edge.bottom - 1);
  }
  // The pens must be out of the device context before they can be deleted.
  SelectObject(dc, old);
  DeleteObject(light);
  DeleteObject(shadow);

  const int d = pressed ? 2 : 0;
  std::string caption = GetCaption().substr(0, kCaptionLimit);
  HGDIOBJ oldFont = SelectObject(dc, reinterpret_cast<HFONT>(Send(WM_GETFONT)));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
  TextOutA(dc, textRect_.left + d, textRect_.top + d, caption.c_str(), static_cast<int>(caption.size()));
  SelectObject(dc, oldFont);

  if (arrow_) {
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ previous = SelectObject(memory, arrow_);
    // The bitmap holds two images side by side: the normal arrow from x = 0 and the disabled one
    // from x = 16.
    BitBlt(dc, arrowX_ + d, arrowY_ + d, kArrowImageWidth, arrowHeight_, memory,
           disabled ? kArrowImageWidth : 0, 0, SRCCOPY);
    SelectObject(memory, previous);
    DeleteDC(memory);
  }
  if ((item.itemState & ODS_FOCUS) != 0) {
    RECT focus = textRect_;
    OffsetRect(&focus, d, d);
    InflateRect(&focus, 1, 1);
    DrawFocusRect(dc, &focus);
  }
}

void MenuButton::ShowMenu() {
  HMENU menu = CreatePopupMenu();
  for (const MenuEntry& entry : items_.Entries()) {
    if (entry.index < 0)
      AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    else
      AppendMenuA(menu, MF_STRING | items_.Flags(entry.index), static_cast<UINT_PTR>(entry.command),
                  entry.text.c_str());
  }
  RECT r;
  GetWindowRect(Handle(), &r);
  // The owner receives the chosen command, so it is the parent dialog where there is one.
  HWND owner = Parent() ? Parent()->Handle() : Handle();
  // The call returns only when the menu has closed, so the menu can be destroyed right after it.
  TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_LEFTBUTTON, r.left, r.bottom, 0, owner, nullptr);
  DestroyMenu(menu);
}

void MenuButton::WMLButtonDown(owl::Message& msg) {
  // Default handling presses the button and captures the mouse. The menu's own loop then takes the
  // real release, so one is posted afterwards to let the button come up again.
  DefWndProc(msg);
  ShowMenu();
  Post(WM_LBUTTONUP, msg.wParam, msg.lParam);
}
