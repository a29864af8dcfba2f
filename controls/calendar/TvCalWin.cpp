/*
 * Shows a CalendarModel in a popup that keeps the main window disabled while it is open. Handlers
 * that move the date note the old day, call the model and hand its CalRedraw to Show, which
 * refreshes the button captions and invalidates two cells or the whole window for Paint.
 * SetupWindow takes over the keyboard and Close gives it back. The caller's date is written only
 * in Accept, so leaving by Cancel, Escape or WM_CLOSE keeps it unchanged.
 */
#include "controls/calendar/TvCalWin.h"

#include <cctype>
#include <string>

#include "services/fonts/FontSpec.h"
#include "services/windows/Frame3D.h"
#include "services/help/HelpMessages.h"
#include "services/windows/WindowHelpers.h"
#include "controls/calendar/GoToDateDialog.h"
#include "platform/ctl3d/Ctl3d.h"
#include "platform/owl/Application.h"
#include "resources/ResourceIds.h"

namespace {

constexpr int kTopButtonWidth = 35;
constexpr int kButtonHeight = 20;
constexpr int kOkWidth = 70;
constexpr int kOkRowHeight = 30;
const char kWeekdayLetters[] = "SMTWTFS";
const COLORREF kDayHighlight = RGB(255, 255, 232);
const COLORREF kTodayColor = RGB(128, 0, 0);

Date Today() {
  Date today;
  today.SetToday();
  return today;
}

// These two sizes place the OK and Cancel buttons. They must agree with attr.w and attr.h in the
// constructor, which add the same margins and button row to the window's size.
int InnerWidth() { return CalendarModel::kInnerWidth + 2 * GetSystemMetrics(SM_CXDLGFRAME) + 8; }
int InnerHeight() { return CalendarModel::kInnerHeight + GetSystemMetrics(SM_CYDLGFRAME) + 4 + kOkRowHeight; }

owl::Window* MainWindow() {
  owl::Application* app = owl::Application::Current();
  return app ? app->MainWindow() : nullptr;
}

RECT ToRect(const Rect& r) { return RECT{r.left, r.top, r.right, r.bottom}; }

// The high bit of GetKeyState is the pressed state; the low bit is only the toggle state and must
// not count.
bool KeyDown(int key) { return (GetKeyState(key) & 0x8000) != 0; }

}  // namespace

// The target must not be null and must outlive the window: it is read here and written again in
// Accept. An empty date in it opens the calendar on today.
TvCalWin::TvCalWin(owl::Window* parent, Date* target)
    : owl::Window(parent, nullptr),
      target_(target),
      model_(Today(), *target),
      dayFont_("MS Sans Serif", 8, kFontBold, nullptr, GetSysColor(COLOR_WINDOWTEXT)),
      titleFont_("MS Sans Serif", 10, kFontBold, nullptr, GetSysColor(COLOR_WINDOWTEXT)),
      weekdayFont_("MS Sans Serif", 8, kFontBold, nullptr, GetSysColor(COLOR_WINDOWTEXT)),
      buttonFont_("Small Fonts", 6, kFontBold, nullptr, GetSysColor(COLOR_WINDOWTEXT)) {
  // Clipping the children keeps the background erase and Paint from drawing over the buttons when
  // the whole window is invalidated.
  attr.style = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN;
  attr.exStyle = WS_EX_DLGMODALFRAME;
  RECT r{0, 0, CalendarModel::kInnerWidth, CalendarModel::kInnerHeight};
  AdjustWindowRectEx(&r, attr.style, FALSE, attr.exStyle);
  attr.w = r.right - r.left + 2 * GetSystemMetrics(SM_CXDLGFRAME) + 8;
  attr.h = r.bottom - r.top + GetSystemMetrics(SM_CYDLGFRAME) + 4 + kOkRowHeight;
  attr.x = 0;
  attr.y = 0;
  // The year buttons are outermost and the month buttons next to them: from left to right they
  // cover 6 to 41, 41 to 76, 146 to 181 and 181 to 216.
  const Rect& row = CalendarModel::kButtonRow;
  yearBack_ = new owl::Button(this, kYearBack, "", row.left, row.top, kTopButtonWidth, kButtonHeight);
  monthBack_ = new owl::Button(this, kMonthBack, "", row.left + kTopButtonWidth, row.top, kTopButtonWidth,
                               kButtonHeight);
  yearOn_ = new owl::Button(this, kYearOn, "", row.right - kTopButtonWidth, row.top, kTopButtonWidth,
                            kButtonHeight);
  monthOn_ = new owl::Button(this, kMonthOn, "", row.right - 2 * kTopButtonWidth, row.top, kTopButtonWidth,
                             kButtonHeight);
  // 175 is two buttons of 70 and a gap of 35, which also puts Cancel at 70 + 35 = 105 from OK.
  // With a dialog frame of 3 pixels the inner width is 232, so OK starts at 28 and Cancel at 133.
  const int okX = (InnerWidth() - 175) / 2;
  const int okY = InnerHeight() - 25;
  ok_ = new owl::Button(this, IDOK, "OK", okX, okY, kOkWidth, kButtonHeight);
  cancel_ = new owl::Button(this, IDCANCEL, "Cancel", okX + 105, okY, kOkWidth, kButtonHeight);
  EnableAutoDelete();
}

// OK and Cancel are mapped both as commands and as child notifications, so either route ends in
// the same handler.
const owl::MessageMap& TvCalWin::ClassMap() {
  static const owl::MessageMap map(&owl::Window::ClassMap(),
                                   {
                                       owl::OnMessage(WM_LBUTTONDOWN, &TvCalWin::WMLButtonDown),
                                       owl::OnMessage(WM_LBUTTONDBLCLK, &TvCalWin::WMLButtonDblClk),
                                       owl::OnMessage(WM_RBUTTONDOWN, &TvCalWin::WMRButtonDown),
                                       owl::OnMessage(WM_KEYDOWN, &TvCalWin::WMKeyDown),
                                       owl::OnMessage(WM_CHAR, &TvCalWin::WMChar),
                                       owl::OnMessage(WM_CLOSE, &TvCalWin::WMClose),
                                       owl::OnMessage(WM_NCHITTEST, &TvCalWin::WMNCHitTest),
                                       owl::OnMessage(WM_SETTEXT, &TvCalWin::WMFrame),
                                       owl::OnMessage(WM_NCPAINT, &TvCalWin::WMFrame),
                                       owl::OnMessage(WM_NCACTIVATE, &TvCalWin::WMFrame),
                                       owl::OnMessage(WM_GETDLGCODE, &TvCalWin::WMGetDlgCode),
                                       owl::OnCommand(CM_CAL_TODAY, &TvCalWin::CmToday),
                                       owl::OnCommand(CM_CAL_GOTO_DATE, &TvCalWin::CmGoToDate),
                                       owl::OnCommand(IDOK, &TvCalWin::BnOk),
                                       owl::OnCommand(IDCANCEL, &TvCalWin::BnCancel),
                                       owl::OnChild(kYearOn, &TvCalWin::BnYearOn),
                                       owl::OnChild(kYearBack, &TvCalWin::BnYearBack),
                                       owl::OnChild(kMonthOn, &TvCalWin::BnMonthOn),
                                       owl::OnChild(kMonthBack, &TvCalWin::BnMonthBack),
                                       owl::OnChild(IDOK, &TvCalWin::BnOk),
                                       owl::OnChild(IDCANCEL, &TvCalWin::BnCancel),
                                   });
  return map;
}

void TvCalWin::GetWindowClass(WNDCLASSA& wc) {
  owl::Window::GetWindowClass(wc);
  // Windows sends WM_LBUTTONDBLCLK only to classes with this style; without it a double click
  // could not accept a day.
  wc.style |= CS_DBLCLKS;
  // A system colour stands in for a class brush as its index plus one. DrawDay fills unselected
  // days with the same colour.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
}

// Opening: help context 16 pushed, buttons and header set, the window
// centred on the mouse and kept on the screen, the keyboard taken over and
// the main window disabled. Close() undoes it in reverse.
void TvCalWin::SetupWindow() {
  owl::Window* main = MainWindow();
  if (main && main->Handle())
    SendHelpContext(main->Handle(), Handle(), kCalendarHelpContext, kHelpContextPush);
  owl::Window::SetupWindow();
  ForEach([this](owl::Window& child) {
    // WM_SETFONT hands over the handle, not a copy, so buttonFont_ has to live as long as the
    // buttons.
    child.Send(WM_SETFONT, reinterpret_cast<WPARAM>(buttonFont_.Handle()), TRUE);
  });
  SetButtonTexts();
  POINT cursor;
  GetCursorPos(&cursor);
  RECT r;
  GetWindowRect(Handle(), &r);
  SetWindowPos(Handle(), nullptr, cursor.x - (r.right - r.left) / 2, cursor.y - (r.bottom - r.top) / 2, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  KeepWindowInside(nullptr, Handle());
  if (owl::Application* app = owl::Application::Current()) {
    // Kept so that Close can hand the keyboard back to the window that had it before.
    savedKeyboardWindow_ = app->KBHandler();
    app->SetKBHandler(this);
  }
  if (main && main->Handle()) EnableWindow(main->Handle(), FALSE);
  SetFocus(Handle());
}

void TvCalWin::Close() {
  // A second call does nothing, so the help context is popped and the keyboard handed back just
  // once.
  if (closing_) return;
  closing_ = true;
  owl::Window* main = MainWindow();
  if (main && main->Handle()) {
    SendHelpContext(main->Handle(), Handle(), kCalendarHelpContext, kHelpContextPop);
    // Enabled before Destroy: Windows passes over a disabled window when it picks the next one to
    // activate, and another application could come to the front.
    EnableWindow(main->Handle(), TRUE);
  }
  if (owl::Application* app = owl::Application::Current()) app->SetKBHandler(savedKeyboardWindow_);
  Destroy();
}

// The date is copied first, because Close destroys the window.
void TvCalWin::Accept() {
  *target_ = model_.Shown();
  Close();
}

// Next to year 0 or 9999 a year button gets an empty caption. It can still be pressed, but the
// model refuses the move.
void TvCalWin::SetButtonTexts() {
  yearBack_->SetCaption(model_.YearText(-1).c_str());
  yearOn_->SetCaption(model_.YearText(1).c_str());
  monthBack_->SetCaption(model_.MonthText(-1).c_str());
  monthOn_->SetCaption(model_.MonthText(1).c_str());
}

void TvCalWin::InvalidateDay(int day) {
  RECT cell = ToRect(model_.CellOf(day));
  // The erase matters: for an unselected day DrawDay fills only the inside of the cell, so the
  // sunken edge of the old selection would otherwise stay.
  InvalidateRect(Handle(), &cell, TRUE);
}

// The model has already moved when this runs, so callers must read the old day before the move.
// With kCalAll it is not used.
void TvCalWin::Show(CalRedraw redraw, int oldDay) {
  if (redraw == kCalNothing || !Handle()) return;
  SetButtonTexts();
  if (redraw == kCalAll) {
    InvalidateRect(Handle(), nullptr, TRUE);
  } else {
    // The month is the same for kCalCells, so CellOf still finds the old day's place with the
    // current offset.
    InvalidateDay(oldDay);
    InvalidateDay(model_.Day());
  }
}

void TvCalWin::GoToDate(char typed) {
  GoToDateDialog dialog(this, model_, typed);
  // The dialog has changed the model itself and gives no CalRedraw, so the date may be in another
  // month and everything is repainted.
  if (dialog.Execute() == IDOK) Show(kCalAll, 0);
  if (Handle()) SetFocus(Handle());
}

void TvCalWin::WMLButtonDown(owl::Message& msg) {
  POINT p = msg.Point();
  int oldDay = model_.Day();
  // A click beside the days makes DayAt return 0, which SelectDay refuses and Show then ignores.
  Show(model_.SelectDay(model_.DayAt(p.x, p.y)), oldDay);
  msg.result = 0;
}

void TvCalWin::WMLButtonDblClk(owl::Message& msg) {
  POINT p = msg.Point();
  msg.result = 0;
  // A double click on the title or the weekday letters opens Go To Date. The strip above the title
  // does not get here, since WMNCHitTest reports it as caption.
  if (p.y < CalendarModel::kGrid.top) {
    GoToDate(0);
    return;
  }
  int oldDay = model_.Day();
  CalRedraw redraw = model_.SelectDay(model_.DayAt(p.x, p.y));
  // The first click of the pair has already selected the day. Selecting it again gives kCalCells,
  // so only a double click off the days stops here and leaves the window open.
  if (redraw == kCalNothing) return;
  Show(redraw, oldDay);
  Accept();
}

void TvCalWin::WMRButtonDown(owl::Message& msg) {
  msg.result = 0;
  HMENU menu = CreatePopupMenu();
  AppendMenuA(menu, MF_STRING, CM_CAL_TODAY, "&Today");
  AppendMenuA(menu, MF_STRING, CM_CAL_GOTO_DATE, "&Go To Date...");
  POINT p = msg.Point();
  // The click comes in client coordinates, while TrackPopupMenu expects screen coordinates.
  ClientToScreen(Handle(), &p);
  TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, p.x, p.y, 0, Handle(), nullptr);
  // The menu belongs to no window, so it has to be destroyed here. The chosen command arrives as
  // WM_COMMAND in CmToday or CmGoToDate.
  DestroyMenu(menu);
}

// Keys: Page Up/Down a month (with Ctrl a year), Left/Right a day (with
// Shift a month, with Ctrl a year), Up/Down a week, Home today, F1 help.
void TvCalWin::WMKeyDown(owl::Message& msg) {
  const bool shift = KeyDown(VK_SHIFT);
  const bool ctrl = KeyDown(VK_CONTROL);
  const int oldDay = model_.Day();
  CalRedraw redraw = kCalNothing;
  switch (msg.wParam) {
    case VK_PRIOR:
      redraw = ctrl ? model_.MoveYears(-1) : model_.MoveMonths(-1);
      break;
    case VK_NEXT:
      redraw = ctrl ? model_.MoveYears(1) : model_.MoveMonths(1);
      break;
    case VK_LEFT:
      // Ctrl is tested first, so with Ctrl and Shift together the move is a year.
      redraw = ctrl ? model_.MoveYears(-1) : shift ? model_.MoveMonths(-1) : model_.MoveDays(-1);
      break;
    case VK_RIGHT:
      redraw = ctrl ? model_.MoveYears(1) : shift ? model_.MoveMonths(1) : model_.MoveDays(1);
      break;
    case VK_UP:
      redraw = model_.MoveDays(-7);
      break;
    case VK_DOWN:
      redraw = model_.MoveDays(7);
      break;
    case VK_HOME:
      redraw = model_.GoToday();
      break;
    case VK_F1:
      // redraw stays kCalNothing here, so the Show after the switch does nothing.
      if (owl::Window* main = MainWindow()) main->Send(kMsgHelpRequest, 0, 0);
      break;
    default:
      // Other keys keep the result of the default handling, so the method returns before that is
      // set to 0.
      DefWndProc(msg);
      return;
  }
  Show(redraw, oldDay);
  msg.result = 0;
}

void TvCalWin::WMChar(owl::Message& msg) {
  const int c = static_cast<int>(msg.wParam);
  msg.result = 0;
  if (c == '\r') {
    Accept();
  } else if (c == 27) {
    Close();
  } else if (c >= ' ' && c < 0x7F && (std::isgraph(c) || c == ' ')) {
    // The typed character becomes the first one of the dialog's text, so a date can be typed
    // straight into the calendar.
    GoToDate(static_cast<char>(c));
  } else {
    DefWndProc(msg);
  }
}

void TvCalWin::WMClose(owl::Message& msg) {
  Close();
  msg.result = 0;
}

void TvCalWin::WMNCHitTest(owl::Message& msg) {
  DefWndProc(msg);
  if (msg.result != HTCLIENT) return;
  // The position is in screen coordinates, which are negative on a monitor left of or above the
  // main one; the casts to short keep the sign.
  POINT p{static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam))};
  ScreenToClient(Handle(), &p);
  // The window has no title bar. Reporting the strip above the month title, y below 38, as caption
  // lets the user drag the window by it.
  if (p.y < CalendarModel::kTitle.top) msg.result = HTCAPTION;
}

void TvCalWin::WMFrame(owl::Message& msg) {
  // Ctl3d paints the dialog frame for these three messages, and its return value is the answer
  // Windows must get.
  msg.result = Ctl3dDlgFramePaint(msg.hwnd, msg.message, msg.wParam, msg.lParam);
}

// Asks for the arrow keys and characters, which dialog keyboard handling would otherwise use
// itself. Tab is not asked for.
void TvCalWin::WMGetDlgCode(owl::Message& msg) { msg.result = DLGC_WANTARROWS | DLGC_WANTCHARS; }

void TvCalWin::CmToday(owl::Message& msg) {
  int oldDay = model_.Day();
  Show(model_.GoToday(), oldDay);
  msg.result = 0;
}

void TvCalWin::CmGoToDate(owl::Message& msg) {
  GoToDate(0);
  msg.result = 0;
}

// As in the other three step buttons, the focus goes back to the calendar after the click; left on
// the button, the next keys would not reach WMKeyDown.
void TvCalWin::BnYearOn(owl::Message&) {
  int oldDay = model_.Day();
  Show(model_.MoveYears(1), oldDay);
  SetFocus(Handle());
}

void TvCalWin::BnYearBack(owl::Message&) {
  int oldDay = model_.Day();
  Show(model_.MoveYears(-1), oldDay);
  SetFocus(Handle());
}

void TvCalWin::BnMonthOn(owl::Message&) {
  int oldDay = model_.Day();
  Show(model_.MoveMonths(1), oldDay);
  SetFocus(Handle());
}

void TvCalWin::BnMonthBack(owl::Message&) {
  int oldDay = model_.Day();
  Show(model_.MoveMonths(-1), oldDay);
  SetFocus(Handle());
}

void TvCalWin::BnOk(owl::Message&) { Accept(); }

void TvCalWin::BnCancel(owl::Message&) { Close(); }

void TvCalWin::DrawDay(HDC dc, int day) {
  RECT cell = ToRect(model_.CellOf(day));
  // Leaves the grid lines free. The inner rectangle is one pixel smaller again, so filling it does
  // not cover the sunken edge: for a cell from 36 to 66 the edge starts at 37 and the fill at 38.
  InflateRect(&cell, -1, -1);
  RECT inner = cell;
  InflateRect(&inner, -1, -1);
  const bool selected = day == model_.Day();
  int x = cell.left + 6;
  int y = cell.top + 6;
  COLORREF background = GetSysColor(COLOR_BTNFACE);
  if (selected) {
    // Sunken: black along the top and left, white along the bottom and right.
    HGDIOBJ old = SelectObject(dc, GetStockObject(BLACK_PEN));
    MoveToEx(dc, cell.left, cell.bottom - 1, nullptr);
    LineTo(dc, cell.left, cell.top);
    LineTo(dc, cell.right, cell.top);
    SelectObject(dc, GetStockObject(WHITE_PEN));
    // Starts one pixel in, and LineTo leaves out its end point, so the bottom left and top right
    // corners stay black.
    MoveToEx(dc, cell.left + 1, cell.bottom - 1, nullptr);
    LineTo(dc, cell.right - 1, cell.bottom - 1);
    LineTo(dc, cell.right - 1, cell.top);
    SelectObject(dc, old);
    background = GetSysColor(COLOR_BTNSHADOW);
    // The number moves one pixel right and down with the sunken cell, as on a pressed button.
    ++x;
    ++y;
  }
  std::string text = std::to_string(day);
  const int length = static_cast<int>(text.size());
  SetBkColor(dc, background);
  SetTextColor(dc, kDayHighlight);
  // ETO_OPAQUE fills the whole inner rectangle with the background colour, so this call has to
  // come before the one that draws the number in its final colour.
  ExtTextOutA(dc, x - 1, y - 1, ETO_OPAQUE | ETO_CLIPPED, &inner, text.c_str(), length, nullptr);
  const Date& today = model_.Today();
  // Compared with the shown year and month too, as the same day number appears in each month.
  // Today keeps its colour when it is selected.
  bool isToday = today.Year() == model_.Year() && today.Month() == model_.Month() && today.Day() == day;
  SetTextColor(dc, isToday ? kTodayColor : RGB(0, 0, 0));
  ExtTextOutA(dc, x, y, ETO_CLIPPED, &inner, text.c_str(), length, nullptr);
}

void TvCalWin::Paint(HDC dc, bool, PAINTSTRUCT&) {
  SetBkMode(dc, TRANSPARENT);
  HGDIOBJ oldFont = SelectObject(dc, titleFont_.Handle());
  RECT title = ToRect(CalendarModel::kTitle);
  InflateRect(&title, -1, -3);
  std::string caption = model_.Title();
  // The white copy lies one pixel up and left and is drawn first, so the black text covers it
  // except at the edges. This needs the transparent background mode set above.
  RECT shadow = title;
  OffsetRect(&shadow, -1, -1);
  SetTextColor(dc, RGB(255, 255, 255));
  DrawTextA(dc, caption.c_str(), -1, &shadow, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  SetTextColor(dc, RGB(0, 0, 0));
  DrawTextA(dc, caption.c_str(), -1, &title, DT_CENTER | DT_VCENTER | DT_SINGLELINE);

  SelectObject(dc, weekdayFont_.Handle());
  UINT align = SetTextAlign(dc, TA_CENTER | TA_TOP);
  const Rect& weekdays = CalendarModel::kWeekdays;
  for (int i = 0; i < 7; ++i) {
    // The middle of a 30 pixel column, as the text is centred on x: for the last letter 6 + 15 +
    // 180 = 201, halfway between 186 and 216.
    int x = weekdays.left + 15 + 30 * i;
    int y = weekdays.top - 3;
    SetTextColor(dc, RGB(255, 255, 255));
    TextOutA(dc, x - 1, y - 1, &kWeekdayLetters[i], 1);
    SetTextColor(dc, RGB(0, 0, 0));
    TextOutA(dc, x, y, &kWeekdayLetters[i], 1);
  }
  SetTextAlign(dc, align);

  const Rect& grid = CalendarModel::kGrid;
  HPEN linePen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
  HGDIOBJ oldPen = SelectObject(dc, linePen);
  // Seven columns need eight vertical lines, the last one at 6 + 210 = 216, the grid's right edge.
  for (int i = 0; i <= 7; ++i) {
    MoveToEx(dc, grid.left + 30 * i, grid.top, nullptr);
    LineTo(dc, grid.left + 30 * i, grid.bottom);
  }
  for (int i = 0; i <= 5; ++i) {
    MoveToEx(dc, grid.left, grid.top + 30 * i, nullptr);
    LineTo(dc, grid.right, grid.top + 30 * i);
  }
  // A pen must not be deleted while it is selected in a device context, so the old one goes back
  // first.
  SelectObject(dc, oldPen);
  DeleteObject(linePen);

  SelectObject(dc, dayFont_.Handle());
  SetBkMode(dc, OPAQUE);
  // DrawDay selects no font of its own and relies on dayFont_ being selected here. It follows the
  // grid lines, which it leaves uncovered.
  for (int day = 1; day <= model_.DayCount(); ++day) DrawDay(dc, day);
  SetBkMode(dc, TRANSPARENT);
  SelectObject(dc, oldFont);

  // One frame encloses title, weekdays and grid, widened by a pixel so that it runs around them.
  RECT frame{CalendarModel::kTitle.left, CalendarModel::kTitle.top, grid.right, grid.bottom};
  InflateRect(&frame, 1, 1);
  DrawFrame3D(dc, frame, kFrameRaised, 1, RGB(255, 255, 255), GetSysColor(COLOR_BTNSHADOW));
}
