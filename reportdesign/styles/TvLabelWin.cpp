/*
 * Shows a label sheet as a numbered grid, either to choose the first label to print or as a
 * passive preview; a null report_ marks the preview. The outer window owns the style, the
 * LabelGrid and the sizes, while its grid child draws from them and hands clicks and keys back.
 * Measure must run before LayOut and before the grid child is made, since both use its sizes. In
 * the choosing mode every ending goes through Close, which writes the result and enables the
 * windows that SetupWindow disabled; a preview is just destroyed.
 */
#include "reportdesign/styles/TvLabelWin.h"

#include <algorithm>
#include <string>

#include "platform/owl/Application.h"
#include "services/help/HelpMessages.h"
#include "services/windows/Frame3D.h"
#include "services/windows/WindowHelpers.h"

namespace {

constexpr int kButtonWidth = 75;
constexpr int kDirWidth = 60;
constexpr int kButtonHeight = 20;
// A button's 75 pixels plus a gap of 10.
constexpr int kButtonStep = 85;
constexpr int kGridTop = 10;
constexpr int kShadow = 3;
constexpr char kLabelSheetName[] = "Label Sheet";

owl::Window* MainWindow() {
  owl::Application* app = owl::Application::Current();
  return app ? app->MainWindow() : nullptr;
}

// A report without the region, or with any other repeat value, counts as printing by rows.
int DirectionOf(Report& report) {
  RegionPlacement* sheet = report.FindRegion(kLabelSheetName);
  return sheet && sheet->def.Repeat() == kRepeatByColumns ? kLabelByColumns : kLabelByRows;
}

}  // namespace

// The grid: white labels with their numbers, on the window's face.
class TvLabDispWin : public owl::Window {
 public:
  TvLabDispWin(TvLabelWin* owner, int x, int y, int w, int h) : owl::Window(owner, nullptr), owner_(owner) {
    attr.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    attr.x = x;
    attr.y = y;
    attr.w = w;
    attr.h = h;
    attr.id = 100;
  }

  static const owl::MessageMap& ClassMap() {
    static const owl::MessageMap map(&owl::Window::ClassMap(),
                                     {
                                         owl::OnMessage(WM_LBUTTONDOWN, &TvLabDispWin::WMLButtonDown),
                                         owl::OnMessage(WM_LBUTTONDBLCLK, &TvLabDispWin::WMLButtonDblClk),
                                         owl::OnMessage(WM_KEYDOWN, &TvLabDispWin::WMKeyDown),
                                         owl::OnMessage(WM_GETDLGCODE, &TvLabDispWin::WMGetDlgCode),
                                     });
    return map;
  }
  const owl::MessageMap& GetMessageMap() const override { return ClassMap(); }
  const char* GetClassName() const override { return "TvLabDispWin"; }
  void GetWindowClass(WNDCLASSA& wc) override {
    owl::Window::GetWindowClass(wc);
    // Without this class style Windows sends no WM_LBUTTONDBLCLK, and a double click could not
    // accept a label.
    wc.style |= CS_DBLCLKS;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  }

  void Paint(HDC dc, bool, PAINTSTRUCT& ps) override {
    const LabelGrid& grid = owner_->grid_;
    HGDIOBJ oldFont = SelectObject(dc, numberFont_.Handle());
    HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    HGDIOBJ oldBrush = SelectObject(dc, white);
    for (int row = 0; row < grid.Down(); ++row) {
      for (int column = 0; column < grid.Across(); ++column) {
        const RECT r = owner_->LabelRect(row, column);
        RECT meet;
        // Labels outside the area to be repainted are skipped.
        if (!IntersectRect(&meet, &r, &ps.rcPaint)) continue;
        Rectangle(dc, r.left, r.top, r.right, r.bottom);
        const int index = grid.Index(row, column);
        // A preview skips nothing and has no current label.
        const bool preview = owner_->IsPreview();
        const bool current = !preview && index == grid.Current();
        // With index 3 current, the numbers 1 to 3 are drawn in the button face colour, 4 in red
        // and the rest in blue; the printed number is the index plus one.
        SetTextColor(dc, current                              ? RGB(255, 0, 0)
                         : !preview && index < grid.Current() ? GetSysColor(COLOR_BTNFACE)
                                                              : RGB(0, 0, 255));
        SetBkColor(dc, current ? GetSysColor(COLOR_BTNFACE) : RGB(255, 255, 255));
        SetBkMode(dc, OPAQUE);
        const std::string number = std::to_string(index + 1);
        SIZE text;
        GetTextExtentPoint32A(dc, number.c_str(), static_cast<int>(number.size()), &text);
        const int x = (r.left + r.right - text.cx) / 2;
        const int y = (r.top + r.bottom - text.cy) / 2;
        // The number on an opaque box 2 units larger on every side.
        const RECT box = {x - 2, y - 2, x + text.cx + 2, y + text.cy + 2};
        ExtTextOutA(dc, x, y, ETO_OPAQUE, &box, number.c_str(), static_cast<UINT>(number.size()), nullptr);
      }
    }
    // The old objects go back into the context so that numberFont_ is not still selected when it
    // is deleted.
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldFont);
  }

 private:
  // The label under a point of the grid, or -1.
  int IndexAt(POINT p) const {
    const LabelGrid& grid = owner_->grid_;
    for (int row = 0; row < grid.Down(); ++row)
      for (int column = 0; column < grid.Across(); ++column) {
        const RECT r = owner_->LabelRect(row, column);
        // PtInRect leaves out the right and bottom edges, so on an edge shared by two labels the
        // right or lower one is hit. Margins and gaps belong to no label.
        if (PtInRect(&r, p)) return grid.Index(row, column);
      }
    return -1;
  }
  void WMLButtonDown(owl::Message& msg) {
    // Taking the focus lets the arrow keys continue from the clicked label, even when the click
    // fell between labels.
    SetFocus(Handle());
    const int index = IndexAt(msg.Point());
    if (index >= 0) owner_->MakeCurrent(index);
    msg.result = 0;
  }
  void WMLButtonDblClk(owl::Message& msg) {
    const int index = IndexAt(msg.Point());
    msg.result = 0;
    if (index < 0) return;
    owner_->MakeCurrent(index);
    // Accept destroys the owner window, so it has to stay the last step. In a preview MakeCurrent
    // does nothing and this just closes the window.
    owner_->Accept();
  }
  void WMKeyDown(owl::Message& msg) {
    owner_->Key(msg.wParam);
    msg.result = 0;
  }
  // Under a message loop with IsDialogMessage, the arrows, Enter and Escape would otherwise be
  // used for dialog navigation and not reach WMKeyDown.
  void WMGetDlgCode(owl::Message& msg) { msg.result = DLGC_WANTARROWS | DLGC_WANTALLKEYS; }

  TvLabelWin* owner_;
  AppFont numberFont_{"MS Sans Serif", 8, 0, nullptr, GetSysColor(COLOR_WINDOWTEXT)};
};

// The 1 by 1 grid only serves construction and is replaced once the style is copied. Without a
// label style in the report, style_ keeps its default values. The value in *firstLabel on entry is
// the label that starts out current.
TvLabelWin::TvLabelWin(owl::Window* parent, Report& report, int* firstLabel)
    : owl::Window(parent, "Select First Label"),
      report_(&report),
      firstLabel_(firstLabel),
      grid_(1, 1, kLabelByRows),
      buttonFont_("MS Sans Serif", 8, kFontBold, nullptr, GetSysColor(COLOR_WINDOWTEXT)) {
  if (const LabelStyle* style = report.GetLabelStyle()) style_.Assign(*style);
  grid_ = LabelGrid(style_.Across(), style_.Down(), DirectionOf(report));
  grid_.SetCurrent(firstLabel_ ? *firstLabel_ : 0);
  Measure();
  display_ = new TvLabDispWin(this, 0, 0, gridSize_.cx, gridSize_.cy);
  ok_ = new owl::Button(this, IDOK, "OK", 0, 0, kButtonWidth, kButtonHeight, true);
  cancel_ = new owl::Button(this, IDCANCEL, "Cancel", 0, 0, kButtonWidth, kButtonHeight);
  dir_ = new owl::Button(this, kDirButton, "Dir", 0, 0, kDirWidth, kButtonHeight);
  LayOut();
  // From here the object goes with its window, so it must be allocated with new.
  EnableAutoDelete();
}

// Leaves report_, cancel_ and dir_ null, which makes IsPreview true and lets LayOut pass over the
// two buttons. The constructor does not write to *holder; storing the pointer there is the
// caller's part.
TvLabelWin::TvLabelWin(owl::Window* parent, const LabelStyle& style, TvLabelWin** holder)
    : owl::Window(parent, "Label Preview"),
      holder_(holder),
      grid_(1, 1, kLabelByRows),
      buttonFont_("MS Sans Serif", 8, kFontBold, nullptr, GetSysColor(COLOR_WINDOWTEXT)) {
  style_.Assign(style);
  grid_ = LabelGrid(style_.Across(), style_.Down(), kLabelByRows);
  Measure();
  display_ = new TvLabDispWin(this, 0, 0, gridSize_.cx, gridSize_.cy);
  ok_ = new owl::Button(this, IDOK, "OK", 0, 0, kButtonWidth, kButtonHeight, true);
  LayOut();
  EnableAutoDelete();
}

void TvLabelWin::Measure() {
  // The fallback sizes also keep the divisors here and in LabelRect from being zero.
  sheetWidth_ = style_.SheetWidth() > 0 ? style_.SheetWidth() : 8500;
  sheetHeight_ = style_.SheetHeight() > 0 ? style_.SheetHeight() : 11000;
  // Half the screen along the sheet's longer side, the other in proportion.
  const int screenW = GetSystemMetrics(SM_CXSCREEN);
  const int screenH = GetSystemMetrics(SM_CYSCREEN);
  // On a 1920 by 1080 screen a sheet of 8500 by 11000 gets a grid 540 high and 540 * 8500 / 11000
  // = 417 wide. A square sheet takes the other branch.
  if (sheetHeight_ > sheetWidth_) {
    gridSize_.cy = screenH / 2;
    gridSize_.cx = MulDiv(gridSize_.cy, sheetWidth_, sheetHeight_);
  } else {
    gridSize_.cx = screenW / 2;
    gridSize_.cy = MulDiv(gridSize_.cx, sheetHeight_, sheetWidth_);
  }
  // The three buttons with their gaps need 230 pixels, so 250 leaves 10 on each side however
  // narrow the grid is.
  innerSize_.cx = std::max<LONG>(250, gridSize_.cx + 20);
  // The 60 pixels are 10 above the grid, 20 between grid and buttons, 20 for the buttons and 10
  // below them.
  innerSize_.cy = gridSize_.cy + 60;
  // A preview shows without taking the activation from the dialog.
  attr.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | (IsPreview() ? 0 : WS_VISIBLE);
  attr.exStyle = WS_EX_DLGMODALFRAME;
  // Placement reads attr.style and attr.exStyle, so both must be set by now.
  const RECT r = Placement();
  attr.x = r.left;
  attr.y = r.top;
  attr.w = r.right - r.left;
  attr.h = r.bottom - r.top;
}

RECT TvLabelWin::Placement() const {
  RECT r{0, 0, innerSize_.cx, innerSize_.cy};
  // Grows the inner area by caption and borders. The left and top become negative, which is why
  // the size is taken as differences.
  AdjustWindowRectEx(&r, attr.style, FALSE, attr.exStyle);
  const int w = r.right - r.left;
  const int h = r.bottom - r.top;
  const int screenW = GetSystemMetrics(SM_CXSCREEN);
  const int screenH = GetSystemMetrics(SM_CYSCREEN);
  // A preview keeps out of the dialogs' way in the top-right corner.
  if (IsPreview()) return RECT{screenW - w, 0, screenW, h};
  return RECT{(screenW - w) / 2, (screenH - h) / 2, (screenW - w) / 2 + w, (screenH - h) / 2 + h};
}

void TvLabelWin::LayOut() {
  // Before the child's window exists only its creation attributes are set; afterwards the window
  // is moved as well.
  auto place = [](owl::Window* child, int x, int y, int w, int h) {
    if (!child) return;
    child->attr.x = x;
    child->attr.y = y;
    child->attr.w = w;
    child->attr.h = h;
    if (child->Handle()) MoveWindow(child->Handle(), x, y, w, h, TRUE);
  };
  place(display_, (innerSize_.cx - gridSize_.cx) / 2, kGridTop, gridSize_.cx, gridSize_.cy);
  // 155 is the room for the two further buttons: 2 * 85 + 60 - 75. With an inner width of 437 the
  // buttons start at 103, 188 and 273.
  const int x = (innerSize_.cx - kButtonWidth - (IsPreview() ? 0 : 155)) / 2;
  const int y = innerSize_.cy - 30;
  place(ok_, x, y, kButtonWidth, kButtonHeight);
  place(cancel_, x + kButtonStep, y, kButtonWidth, kButtonHeight);
  place(dir_, x + 2 * kButtonStep, y, kDirWidth, kButtonHeight);
}

// It is the other window that gets raised, without moving, resizing or activating it; this one
// keeps its own place.
void TvLabelWin::StayBelow(HWND window) {
  // Raising the dialog restacks both; placing the new preview after it
  // leaves the preview on top under X.
  if (Handle() && window)
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TvLabelWin::Update(const LabelStyle* style, int direction) {
  bool repaint = false;
  // The direction is handled before the style, because the grid rebuilt below takes its direction
  // from the old grid.
  if (direction && direction != grid_.Direction()) {
    grid_.SetDirection(direction);
    repaint = true;
  }
  if (style) {
    style_.Assign(*style);
    // A new LabelGrid starts afresh, so the current index is carried over by hand.
    const int current = grid_.Current();
    grid_ = LabelGrid(style_.Across(), style_.Down(), grid_.Direction());
    grid_.SetCurrent(current);
    const SIZE before = innerSize_;
    const SIZE gridBefore = gridSize_;
    Measure();
    repaint = true;
    // Both sizes are compared because the minimum width can hide a change: grids 200 and 220 wide
    // both give an inner width of 250, yet the children must be placed again.
    if (Handle() && (before.cx != innerSize_.cx || before.cy != innerSize_.cy ||
                     gridBefore.cx != gridSize_.cx || gridBefore.cy != gridSize_.cy)) {
      ShowWindow(Handle(), SW_HIDE);
      // Measure has also computed a new default position, but only its size is used, so the window
      // stays where the user put it unless KeepWindowInside has to move it.
      SetWindowPos(Handle(), nullptr, 0, 0, attr.w, attr.h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      KeepWindowInside(nullptr, Handle());
      LayOut();
      // Shows the window again without activating it, so the dialog being edited keeps the focus.
      ShowWindow(Handle(), SW_SHOWNA);
    }
  }
  if (repaint && display_->Handle()) InvalidateRect(display_->Handle(), nullptr, TRUE);
}

const owl::MessageMap& TvLabelWin::ClassMap() {
  static const owl::MessageMap map(&owl::Window::ClassMap(),
                                   {
                                       owl::OnMessage(WM_CLOSE, &TvLabelWin::WMClose),
                                       owl::OnMessage(WM_DESTROY, &TvLabelWin::WMDestroy),
                                       owl::OnMessage(WM_ACTIVATE, &TvLabelWin::WMActivateHelp),
                                       owl::OnCommand(IDOK, &TvLabelWin::BnOk),
                                       owl::OnCommand(IDCANCEL, &TvLabelWin::BnCancel),
                                       owl::OnChild(IDOK, &TvLabelWin::BnOk),
                                       owl::OnChild(IDCANCEL, &TvLabelWin::BnCancel),
                                       owl::OnChild(kDirButton, &TvLabelWin::BnDir),
                                   });
  return map;
}

void TvLabelWin::GetWindowClass(WNDCLASSA& wc) {
  owl::Window::GetWindowClass(wc);
  wc.style |= CS_DBLCLKS;
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
}

void TvLabelWin::SetupWindow() {
  owl::Window::SetupWindow();
  ForEach([this](owl::Window& child) {
    // The grid child uses its own number font. WM_SETFONT does not hand the font over, so
    // buttonFont_ has to live as long as the buttons.
    if (&child != display_) child.Send(WM_SETFONT, reinterpret_cast<WPARAM>(buttonFont_.Handle()), TRUE);
  });
  if (!IsPreview()) {
    // Select First Label runs modally over the program.
    if (owl::Window* main = MainWindow(); main && main->Handle() && main != Parent())
      EnableWindow(main->Handle(), FALSE);
    // Close enables these windows again; a new way of ending this mode must do so too, or the
    // program stays locked.
    if (Parent() && Parent()->Handle()) EnableWindow(Parent()->Handle(), FALSE);
    SetForegroundWindow(Handle());
    SetFocus(display_->Handle());
  } else {
    // Measure left WS_VISIBLE off for a preview, so it is shown here, without activation.
    ShowWindow(Handle(), SW_SHOWNOACTIVATE);
  }
}

void TvLabelWin::Paint(HDC dc, bool, PAINTSTRUCT&) {
  RECT grid;
  GetWindowRect(display_->Handle(), &grid);
  MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&grid), 2);
  // The frame lies one pixel outside the child, which would otherwise cover it.
  InflateRect(&grid, 1, 1);
  DrawShadowBox(dc, grid, kShadow, RGB(0, 0, 0), GetSysColor(COLOR_BTNSHADOW));
}

RECT TvLabelWin::LabelRect(int row, int column) const {
  // The sheet mapped isotropically onto the grid.
  const int across = gridSize_.cx;
  const int down = gridSize_.cy;
  auto x = [&](int units) { return MulDiv(units, across, sheetWidth_); };
  auto y = [&](int units) { return MulDiv(units, down, sheetHeight_); };
  // Each edge is converted from its own place on the sheet, so rounding does not add up across
  // columns. On a 417 pixel grid for a sheet 8500 wide, a left margin of 200 and a pitch of 2750
  // put column 2 at 5700, which is pixel 280.
  const int left = style_.LeftMargin() + column * style_.HorizontalPitch();
  const int top = style_.TopMargin() + row * style_.VerticalPitch();
  return RECT{x(left), y(top), x(left + style_.LabelWidth()), y(top + style_.LabelHeight())};
}

void TvLabelWin::MakeCurrent(int index) {
  if (IsPreview() || index == grid_.Current()) return;
  grid_.SetCurrent(index);
  // The whole grid is repainted, since a move can change the colour of many labels between the old
  // and the new one.
  if (display_->Handle()) InvalidateRect(display_->Handle(), nullptr, TRUE);
}

void TvLabelWin::Key(WPARAM key) {
  if (IsPreview()) {
    if (key == VK_RETURN || key == VK_ESCAPE) Destroy();
    return;
  }
  const int before = grid_.Current();
  switch (key) {
    case VK_RETURN:
      Accept();
      return;
    case VK_ESCAPE:
      Cancel();
      return;
    case VK_HOME:
      grid_.Home();
      break;
    case VK_END:
      grid_.End();
      break;
    case VK_LEFT:
      grid_.Left();
      break;
    case VK_RIGHT:
      grid_.Right();
      break;
    case VK_UP:
      grid_.Up();
      break;
    case VK_DOWN:
      grid_.Down();
      break;
    default:
      return;
  }
  const int after = grid_.Current();
  // The move is taken back and made again through MakeCurrent, which sees the difference and
  // repaints only when the label really changed.
  grid_.SetCurrent(before);
  MakeCurrent(after);
}

void TvLabelWin::Accept() {
  if (IsPreview()) return Destroy();
  // The direction reaches the report only here, so Cancel drops any change made with the Dir
  // button. Without the region just the index is returned.
  if (RegionPlacement* sheet = report_->FindRegion(kLabelSheetName))
    sheet->def.SetRepeat(grid_.Direction() == kLabelByColumns ? kRepeatByColumns : kRepeatByRows);
  Close(grid_.Current());
}

void TvLabelWin::Cancel() {
  if (IsPreview()) return Destroy();
  Close(-1);
}

void TvLabelWin::Close(int index) {
  // Guards against messages that come back here during the closing: a late Cancel would overwrite
  // the chosen index with -1.
  if (closing_) return;
  closing_ = true;
  if (firstLabel_) *firstLabel_ = index;
  // The windows are enabled before this one is destroyed; otherwise Windows finds no enabled owner
  // to activate and may bring another program to the front.
  if (owl::Window* main = MainWindow(); main && main->Handle()) EnableWindow(main->Handle(), TRUE);
  if (Parent() && Parent()->Handle()) EnableWindow(Parent()->Handle(), TRUE);
  Destroy();
}

void TvLabelWin::WMDestroy(owl::Message& msg) {
  // The holder may already name a newer preview, which must not be cleared.
  if (holder_ && *holder_ == this) *holder_ = nullptr;
  holder_ = nullptr;
  owl::Window::WMDestroy(msg);
}

void TvLabelWin::WMClose(owl::Message& msg) {
  // Handled here without the default processing, so the close box ends the window through Cancel
  // and the disabled windows are enabled again.
  msg.result = 0;
  Cancel();
}

// While active the window's help context is the main window's.
void TvLabelWin::WMActivateHelp(owl::Message& msg) {
  owl::Window::WMActivate(msg);
  owl::Window* main = MainWindow();
  if (main && main->Handle())
    SendHelpContext(main->Handle(), Handle(), kLabelWindowHelpContext,
                    LOWORD(msg.wParam) == WA_INACTIVE ? kHelpContextPop : kHelpContextPush);
  // Activation brings the focus back to the grid, where the keys are handled.
  if (LOWORD(msg.wParam) != WA_INACTIVE && display_->Handle()) SetFocus(display_->Handle());
}

void TvLabelWin::BnOk(owl::Message&) { Accept(); }

void TvLabelWin::BnCancel(owl::Message&) { Cancel(); }

void TvLabelWin::BnDir(owl::Message&) {
  if (IsPreview()) return;
  // Changes only this window's grid; Accept writes the direction to the report.
  grid_.ToggleDirection();
  if (display_->Handle()) {
    InvalidateRect(display_->Handle(), nullptr, TRUE);
    SetFocus(display_->Handle());
  }
}

int FirstLabelWindow::Choose(owl::Window* parent, Report& report) {
  if (!parent) parent = MainWindow();
  int first = 0;
  auto* window = new TvLabelWin(parent, report, &first);
  // A window that was never created cannot delete its object, so that is done here; the result 0
  // stands for the first label.
  if (!window->Create()) {
    delete window;
    return 0;
  }
  // The object deletes itself while the loop runs, so the loop tests the saved handle and must not
  // use `window`.
  HWND handle = window->Handle();
  MSG msg;
  while (IsWindow(handle)) {
    if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      WaitMessage();
      continue;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  // Holds the zero-based index from Accept, or -1 after Cancel.
  return first;
}
