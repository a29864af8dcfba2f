// The "ScrollWindow" control under Xvfb: the messages a user's actions send
// (keys, scroll bar, mouse, typed characters), and the requests and
// notifications its owner sees for each, in order.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>

#include "controls/scrollwindow/ScrollWindow.h"
#include "platform/owl/MessageBoxSeam.h"
#include "tests/controls/ListOwner.h"

namespace {

using Log = std::vector<std::string>;

// The vertical bar is needed by the tests that read SB_VERT, and SWS_WANTCHARS by those that send
// typed characters.
constexpr DWORD kListStyle = WS_BORDER | WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | SWS_WANTCHARS;

// Row height of the system font, the control's font when it is given none.
int SystemRowHeight() {
  // Measures on the screen's device context, so no window is needed. The previous font is selected
  // back before the context is released.
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
  TEXTMETRICA metrics;
  GetTextMetricsA(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return metrics.tmHeight + metrics.tmExternalLeading;
}

// Runs the real control as a child of a ListOwner, which holds the records and logs what it is
// asked and told. Row height and visible count are measured, because they depend on the installed
// system font. Expected logs are therefore written in terms of visible instead of fixed numbers.
class ScrollWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    owner = std::make_unique<ListOwner>();
    for (int i = 0; i < 100; ++i) owner->keys.push_back(i);
    list = owner->CreateList(kListStyle);
    ASSERT_NE(list, nullptr);
    rowHeight = SystemRowHeight();
    RECT client;
    GetClientRect(list, &client);
    // The division drops a partly visible row at the bottom, which the control does not load.
    visible = client.bottom / rowHeight;
    // Several tests click on row 2, so three rows have to be in view.
    ASSERT_GE(visible, 3);
    owner->Take();
  }
  void TearDown() override {
    // An answerer set by a test may hold references to that test's local variables, which are gone
    // by now.
    owl::SetMessageBoxAnswerer(nullptr);
    owner.reset();
  }

  // SendMessageA returns after the control has handled the message, so its result and the
  // control's state can be checked on the next line.
  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return SendMessageA(list, message, wParam, lParam);
  }
  void Key(WPARAM vk) { Send(WM_KEYDOWN, vk, 1); }
  // The vertical middle of row r, counted from the top of the client area. It holds only for a
  // list with no header and no ruler. With 16-pixel rows, row 2 gives y 40.
  LPARAM RowPoint(int r) const { return MAKELPARAM(10, r * rowHeight + rowHeight / 2); }

  // "GETNEXT from" .. "GETNEXT to" in order.
  static Log Nexts(int from, int to) {
    Log log;
    for (int k = from; k <= to; ++k) log.push_back("GETNEXT " + std::to_string(k));
    return log;
  }
  static Log Join(std::initializer_list<Log> parts) {
    Log all;
    for (const Log& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
  }

  std::unique_ptr<ListOwner> owner;
  HWND list = nullptr;
  int rowHeight = 0;
  int visible = 0;
};

// Class names are compared without regard to case, so this finds the class that the dialog
// template calls "ScrollWindow". CS_DBLCLKS is required for Windows to send double-click messages,
// and the extra window bytes have room for one pointer.
TEST(ScrollWindowClassTest, RegistersOnceWithItsAttributes) {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  EXPECT_TRUE(REGISTERSWCLASS(instance));
  WNDCLASSA wc;
  ASSERT_TRUE(GetClassInfoA(instance, "SCROLLWINDOW", &wc));
  EXPECT_EQ(wc.style, static_cast<UINT>(CS_DBLCLKS));
  EXPECT_EQ(wc.lpfnWndProc, SWPROC);
  EXPECT_EQ(wc.cbClsExtra, 0);
  EXPECT_EQ(wc.cbWndExtra, static_cast<int>(sizeof(LONG_PTR)));
  EXPECT_EQ(wc.hbrBackground, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
}

TEST_F(ScrollWindowTest, CreationAndDestructionTellTheOwner) {
  // Made without SWS_WANTCHARS, so the dialog code asks for the arrow keys only.
  HWND second = owner->CreateList(0, 100, 50);
  EXPECT_EQ(owner->Take(), (Log{"NOTIFYCREATE"}));
  EXPECT_EQ(SendMessageA(second, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS);
  EXPECT_EQ(Send(WM_GETDLGCODE), DLGC_WANTARROWS | DLGC_WANTCHARS);
  EXPECT_EQ(SendMessageA(second, 1427, 5, 5), 0);
  DestroyWindow(second);
  EXPECT_EQ(owner->Take(), (Log{"NOTIFYDESTROY"}));
}

// The requests are logged before FETCHBEGIN, although the engine announces the fetch first, as its
// own tests show. Here the log is in order of arrival at the owner, and the notices arrive after
// the requests. The first record plus visible - 1 further ones fill the window.
TEST_F(ScrollWindowTest, ReloadAsksForTheVisibleRowsThenNotifies) {
  EXPECT_EQ(Send(SWM_RELOAD), 1);
  EXPECT_EQ(owner->Take(),
            Join({{"GETFIRST"}, Nexts(0, visible - 2), {"FETCHBEGIN", "FETCHEND", "SELCHANGE"}}));
  EXPECT_EQ(Send(SWM_GETTOPKEY), 0);
  EXPECT_EQ(Send(SWM_GETCURKEY), 0);
  EXPECT_EQ(Send(SWM_FINDKEY, 0, visible - 1), visible - 1);
  EXPECT_EQ(Send(SWM_FINDKEY, 0, visible), -1);
  EXPECT_EQ(GetScrollPos(list, SB_VERT), 0);
}

TEST_F(ScrollWindowTest, PaintsWithTheOwnersBrushAndHighlightsTheSelection) {
  HBRUSH yellow = CreateSolidBrush(RGB(255, 255, 0));
  owner->brush = yellow;
  Send(SWM_RELOAD);
  Key(VK_DOWN);
  // Paints at once, so the pixels read below show the new selection.
  UpdateWindow(list);
  RECT client;
  GetClientRect(list, &client);
  HDC dc = GetDC(list);
  // Near the right edge, away from the row's text, so that the background colour is what gets
  // read.
  int x = client.right - 4;
  EXPECT_EQ(GetPixel(dc, x, rowHeight / 2), RGB(255, 255, 0));
  EXPECT_EQ(GetPixel(dc, x, rowHeight + rowHeight / 2), GetSysColor(COLOR_HIGHLIGHT));
  ReleaseDC(list, dc);
  // The owner must stop handing out the brush before it is deleted, or a later paint would use a
  // dead handle.
  owner->brush = nullptr;
  DeleteObject(yellow);
}

TEST_F(ScrollWindowTest, EmptyOwnerGivesAnEmptyList) {
  owner->keys.clear();
  Send(SWM_RELOAD);
  EXPECT_EQ(owner->Take(), (Log{"GETFIRST", "FETCHBEGIN", "FETCHEND"}));
  EXPECT_EQ(Send(SWM_GETTOPKEY), -1);
  EXPECT_EQ(Send(SWM_GETCURKEY), -1);
  // With no record selected, the key press reloads at no key: the notices come, but the owner gets
  // no request.
  Key(VK_DOWN);
  EXPECT_EQ(owner->Take(), (Log{"FETCHBEGIN", "FETCHEND"}));
}

TEST_F(ScrollWindowTest, KeysMoveTheSelection) {
  Send(SWM_RELOAD);
  owner->Take();
  Key(VK_DOWN);
  EXPECT_EQ(owner->Take(), (Log{"SELCHANGE"}));
  EXPECT_EQ(Send(SWM_GETCURKEY), 1);

  // A page moves the selection by visible - 1 records, from 1 to visible. That lies one row below
  // the window, so the list scrolls a single row: one GETNEXT brings the record and the second is
  // the probe for the thumb.
  Key(VK_NEXT);
  EXPECT_EQ(owner->Take(), Join({Nexts(visible - 1, visible - 1),
                                 {"GETNEXT " + std::to_string(visible)},
                                 {"FETCHBEGIN", "FETCHEND", "SELCHANGE"}}));
  EXPECT_EQ(Send(SWM_GETTOPKEY), 1);
  EXPECT_EQ(Send(SWM_GETCURKEY), visible);

  Key(VK_END);
  Log end{"GETLAST"};
  // The last record is followed by visible - 1 steps back. With five visible rows these are
  // GETPREV 99 to 96, bringing records 98 to 95.
  for (int k = 99; k > 100 - visible; --k) end.push_back("GETPREV " + std::to_string(k));
  EXPECT_EQ(owner->Take(), Join({end, {"FETCHBEGIN", "FETCHEND", "SELCHANGE"}}));
  EXPECT_EQ(Send(SWM_GETCURKEY), 99);
  // No count is set, so 2 is the thumb's end position and not a row number.
  EXPECT_EQ(GetScrollPos(list, SB_VERT), 2);

  Key(VK_HOME);
  owner->Take();
  EXPECT_EQ(Send(SWM_GETCURKEY), 0);
  EXPECT_EQ(GetScrollPos(list, SB_VERT), 0);
}

TEST_F(ScrollWindowTest, ScrollBarScrollsWithoutMovingTheSelection) {
  Send(SWM_RELOAD);
  owner->Take();
  Send(WM_VSCROLL, SB_LINEDOWN);
  // The first GETNEXT brings the new bottom row and the second looks one record further for the
  // thumb. No SELCHANGE follows, since the bar leaves the selection alone.
  EXPECT_EQ(owner->Take(), Join({Nexts(visible - 1, visible), {"FETCHBEGIN", "FETCHEND"}}));
  EXPECT_EQ(Send(SWM_GETTOPKEY), 1);
  EXPECT_EQ(Send(SWM_GETCURKEY), 0);
  EXPECT_EQ(GetScrollPos(list, SB_VERT), 1);

  Send(SWM_SETCOUNT, 0, 100);
  EXPECT_EQ(Send(SWM_GETCOUNT), 100);
  int low;
  int high;
  GetScrollRange(list, SB_VERT, &low, &high);
  EXPECT_EQ(high, 100 - visible);
  // The low word is the scroll code and the high word the position.
  Send(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 50));
  EXPECT_EQ(Send(SWM_GETTOPKEY), 50);
  EXPECT_EQ(GetScrollPos(list, SB_VERT), 50);
  EXPECT_EQ(Send(SWM_GETCURKEY), 0);
  // The log ends with the fetch and not with SELCHANGE: record 0 is still selected though it is
  // out of view.
  EXPECT_EQ(owner->Take().back(), "FETCHEND");
}

// The thumb message carries 16 bits; the position past 65535 comes from the
// scroll bar, so a long list does not jump back to its start.
TEST_F(ScrollWindowTest, ThumbPastSixteenBits) {
  owner->keys.clear();
  for (int i = 0; i < 200000; ++i) owner->keys.push_back(i);
  Send(SWM_SETCOUNT, 0, 200000);
  Send(SWM_RELOAD);
  // Puts the full position in the scroll bar first, because the message below carries only 150000
  // - 131072 = 18928.
  SetScrollPos(list, SB_VERT, 150000, FALSE);
  Send(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 150000 & 0xFFFF));
  EXPECT_EQ(Send(SWM_GETTOPKEY), 150000);
  EXPECT_EQ(GetScrollPos(list, SB_VERT), 150000);
}

// Return is not passed on as a character but reported like a double click, so the owner can open
// the selected record either way.
TEST_F(ScrollWindowTest, TypedCharactersGoToTheOwner) {
  Send(SWM_RELOAD);
  owner->Take();
  Send(WM_CHAR, 'm', 1);
  Send(WM_CHAR, '\r', 1);
  EXPECT_EQ(owner->Take(), (Log{"CHAR m", "DBLCLK"}));
}

// Pressing takes focus and capture, and releasing gives the capture back and reports the
// selection. The release after the double click reports nothing more, so SELCHANGE appears once.
TEST_F(ScrollWindowTest, MouseClickSelectsAndDoubleClickNotifies) {
  Send(SWM_RELOAD);
  owner->Take();
  Send(WM_LBUTTONDOWN, MK_LBUTTON, RowPoint(2));
  EXPECT_EQ(GetCapture(), list);
  EXPECT_EQ(GetFocus(), list);
  Send(WM_LBUTTONUP, 0, RowPoint(2));
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(Send(SWM_GETCURKEY), 2);
  Send(WM_LBUTTONDBLCLK, MK_LBUTTON, RowPoint(2));
  Send(WM_LBUTTONUP, 0, RowPoint(2));
  EXPECT_EQ(owner->Take(), (Log{"SETFOCUS", "SELCHANGE", "DBLCLK"}));
}

// The first pair of focus changes falls before the load and leaves no trace. The second pair,
// after it, is logged.
TEST_F(ScrollWindowTest, FocusNoticesOnceLoaded) {
  SetFocus(list);
  SetFocus(owner->Window());
  EXPECT_TRUE(owner->Take().empty());
  Send(SWM_RELOAD);
  SetFocus(list);
  SetFocus(owner->Window());
  EXPECT_EQ(owner->Take(), Join({{"GETFIRST"},
                                 Nexts(0, visible - 2),
                                 {"FETCHBEGIN", "FETCHEND", "SELCHANGE", "SETFOCUS", "KILLFOCUS"}}));
}

TEST_F(ScrollWindowTest, SelectAndRefreshMessages) {
  Send(SWM_RELOAD);
  owner->Take();
  // Record 40 is not loaded, so it becomes the top row and the rest is filled from there.
  EXPECT_EQ(Send(SWM_SELECT, 0, 40), 0);
  EXPECT_EQ(owner->Take(),
            Join({{"GETKEY 40"}, Nexts(40, 40 + visible - 2), {"FETCHBEGIN", "FETCHEND", "SELCHANGE"}}));
  EXPECT_EQ(Send(SWM_GETCURKEY), 40);
  EXPECT_EQ(Send(SWM_SELECT, 0, -1), -1);
  EXPECT_EQ(Send(SWM_SELECTMULTI, 0, 41), -1);
  EXPECT_EQ(Send(SWM_GETSELCOUNT), -1);
  EXPECT_EQ(Send(SWM_ISSELECTED, 0, 40), 1);
  EXPECT_EQ(Send(SWM_REFRESHKEY, 0, 41), 1);
  EXPECT_EQ(owner->Take(), (Log{"GETKEY 41", "FETCHBEGIN", "FETCHEND"}));
  // Key 5 is no longer loaded after the jump to 40, so there is no row to refresh.
  EXPECT_EQ(Send(SWM_REFRESHKEY, 0, 5), 0);
  // The mode travels in wParam and its argument in lParam. Key 60 is put on the bottom row: with
  // five visible rows the top is 56.
  EXPECT_EQ(Send(SWM_REFRESH, kReloadAtKeyEnd, 60), 1);
  EXPECT_EQ(Send(SWM_GETCURKEY), 60);
  EXPECT_EQ(Send(SWM_GETTOPKEY), 60 - visible + 1);
}

TEST_F(ScrollWindowTest, MultipleSelectionWithShiftClicks) {
  HWND multi = owner->CreateList(SWS_MULTISELECT, 200, 150);
  SendMessageA(multi, SWM_RELOAD, 0, 0);
  SendMessageA(multi, WM_LBUTTONDOWN, MK_LBUTTON, RowPoint(1));
  SendMessageA(multi, WM_LBUTTONUP, 0, RowPoint(1));
  BYTE keys[256];
  GetKeyboardState(keys);
  // A sent mouse message does not change the thread's key state, so shift is set there by hand.
  // The high bit, 0x80, marks a key as down.
  keys[VK_SHIFT] = 0x80;
  SetKeyboardState(keys);
  SendMessageA(multi, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, RowPoint(2));
  SendMessageA(multi, WM_LBUTTONUP, MK_SHIFT, RowPoint(2));
  // Released again, or later clicks on this thread would still count as shift clicks.
  keys[VK_SHIFT] = 0;
  SetKeyboardState(keys);
  int32_t selected[4] = {-9, -9, -9, -9};
  EXPECT_EQ(SendMessageA(multi, SWM_GETSELCOUNT, 0, 0), 2);
  // wParam is the room in the buffer and the answer is the number of keys copied. The third slot
  // keeps its -9.
  EXPECT_EQ(SendMessageA(multi, SWM_GETSELKEYS, 4, reinterpret_cast<LPARAM>(selected)), 2);
  EXPECT_EQ(selected[0], 1);
  EXPECT_EQ(selected[1], 2);
  EXPECT_EQ(selected[2], -9);
  // A multiple-selection list has no single selected key to report, even with records selected.
  EXPECT_EQ(SendMessageA(multi, SWM_GETCURKEY, 0, 0), -1);
  // Regression: a null buffer with a count was written through.
  EXPECT_EQ(SendMessageA(multi, SWM_GETSELKEYS, 4, 0), -1);
  EXPECT_EQ(SendMessageA(multi, SWM_GETSELKEYS, 0, 0), 0);
  EXPECT_EQ(SendMessageA(multi, SWM_GETSELCOUNT, 0, 0), 2);
  DestroyWindow(multi);
}

// Adds tab stops and the ruler to the list of the base setup, which has to run first because it
// creates the window. The rows now start below the ruler, so RowPoint does not apply to these
// tests.
class RulerWindowTest : public ScrollWindowTest {
 protected:
  void SetUp() override {
    ScrollWindowTest::SetUp();
    // wParam counts pairs and not numbers: 3 for the six values.
    Send(SWM_SETTABS, 3, reinterpret_cast<LPARAM>(kPairs));
    Send(SWM_SHOWRULER, 1);
    Send(SWM_RELOAD);
    owner->Take();
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    TEXTMETRICA metrics;
    GetTextMetricsA(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    charWidth = metrics.tmAveCharWidth;
  }
  // Pixel position of a tab mark while the list is not scrolled sideways. Positions are quarter
  // characters: with 8-pixel characters, 60 lies at 120.
  int MarkX(int position) const { return MulDiv(position, charWidth, 4); }

  static constexpr int16_t kPairs[6] = {20, 0, 60, 3, 100, 1};
  int charWidth = 0;
};

TEST_F(RulerWindowTest, TabStopsRoundTrip) {
  EXPECT_EQ(Send(SWM_GETTABCOUNT), 3);
  int16_t pairs[4] = {0, 0, 0, 0};
  // A capacity of 2 pairs exactly fills the four numbers, although three stops are set.
  EXPECT_EQ(Send(SWM_GETTABS, 2, reinterpret_cast<LPARAM>(pairs)), 2);
  EXPECT_EQ(pairs[2], 60);
  EXPECT_EQ(pairs[3], 3);
}

// Regression: a null list with a count was read through. It is answered -1
// and the tab stops stay; a null list without a count removes them all.
TEST_F(RulerWindowTest, NullTabListWithACountIsRefused) {
  EXPECT_EQ(Send(SWM_SETTABS, 3, 0), -1);
  EXPECT_EQ(Send(SWM_GETTABCOUNT), 3);
  EXPECT_EQ(Send(SWM_GETTABS, 2, 0), -1);
  EXPECT_EQ(Send(SWM_SETTABS, 0, 0), 0);
  EXPECT_EQ(Send(SWM_GETTABCOUNT), 0);
}

TEST_F(RulerWindowTest, DraggingATabOnTheRuler) {
  int x = MarkX(60);
  Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, 8));
  EXPECT_EQ(GetCapture(), list);
  // Two characters are eight quarter units, so the stop goes from 60 to 68 whatever the font.
  // Without shift the stop at 100 stays.
  Send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x + 2 * charWidth, 8));
  Send(WM_LBUTTONUP, 0, MAKELPARAM(x + 2 * charWidth, 8));
  EXPECT_EQ(GetCapture(), nullptr);
  int16_t pairs[6];
  Send(SWM_GETTABS, 3, reinterpret_cast<LPARAM>(pairs));
  EXPECT_EQ(pairs[0], 20);
  EXPECT_EQ(pairs[2], 68);
  EXPECT_EQ(pairs[4], 100);
  EXPECT_EQ(owner->Take(), (Log{"SETFOCUS", "TABSCHANGED"}));
}

TEST_F(RulerWindowTest, DoubleClickOnTheRulerReportsTheTabs) {
  std::string text;
  std::string caption;
  UINT type = 0;
  // Answers the message box in place of a user. A real one would wait for a click and hold up the
  // test.
  owl::SetMessageBoxAnswerer([&](HWND, const char* t, const char* c, UINT ty) {
    text = t;
    caption = c;
    type = ty;
    return IDOK;
  });
  Send(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(300, 6));
  EXPECT_EQ(text, "Tab settings:\r\r      20\r      60\r     100");
  EXPECT_EQ(caption, "Scroll Window");
  EXPECT_EQ(type, static_cast<UINT>(MB_ICONINFORMATION));
}

TEST_F(RulerWindowTest, AlignmentMenuCommand) {
  // The menu runs its own loop: the keys waiting in the queue choose its
  // second item ("&Right").
  PostMessageA(list, WM_KEYDOWN, VK_DOWN, 1);
  PostMessageA(list, WM_KEYDOWN, VK_DOWN, 1);
  PostMessageA(list, WM_KEYDOWN, VK_RETURN, 1);
  // This returns only after the menu has closed, which is why the keys are posted before it.
  Send(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(MarkX(20), 8));
  // Lets messages still in the queue reach the control before the tab stops are read.
  ListOwner::Pump();
  int16_t pairs[6];
  Send(SWM_GETTABS, 3, reinterpret_cast<LPARAM>(pairs));
  EXPECT_EQ(pairs[1], 1);
  EXPECT_EQ(owner->Take(), (Log{"TABSCHANGED"}));
}

// SWM_HITTEST takes no coordinates and answers for the present pointer position, so the test has
// to move the real pointer. With the ruler 16 pixels high, y 19 is in the header just below it,
// and x -20 is left of the client area.
TEST_F(RulerWindowTest, HitTestZones) {
  Send(SWM_SETHEADER, 0, reinterpret_cast<LPARAM>("Name\tValue"));
  const struct {
    int x;
    int y;
    int zone;
  } cases[] = {{10, 5, kHitRuler}, {10, 16 + 3, kHitHeader}, {10, 150, kHitRows}, {-20, 10, kHitOutside}};
  for (const auto& c : cases) {
    POINT p{c.x, c.y};
    ClientToScreen(list, &p);
    // Inside a Wine desktop the pointer moves when its X event is read, and
    // a stale event from the move before can put it back: take the answer
    // only when the pointer was where it was put before and after asking.
    LRESULT zone = -1;
    bool placed = false;
    // Bounded at 100 tries with 10 milliseconds between them, so a pointer that never settles
    // fails the test instead of hanging it.
    for (int i = 0; i < 100 && !placed; ++i) {
      SetCursorPos(p.x, p.y);
      ListOwner::Pump();
      POINT before{}, after{};
      GetCursorPos(&before);
      zone = Send(SWM_HITTEST);
      GetCursorPos(&after);
      placed = before.x == p.x && before.y == p.y && after.x == p.x && after.y == p.y;
      if (!placed) Sleep(10);
    }
    ASSERT_TRUE(placed) << c.x << "," << c.y;
    EXPECT_EQ(zone, c.zone) << c.x << "," << c.y;
  }
}

// Plays the owner for a list made from a dialog template. The ListOwner arrives with WM_INITDIALOG
// and is kept in a static for the messages that come later.
INT_PTR CALLBACK ListDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  static ListOwner* owner = nullptr;
  if (message == WM_INITDIALOG) {
    owner = reinterpret_cast<ListOwner*>(lParam);
    return TRUE;
  }
  if (message == SWM_NOTIFYCREATE) {
    // A dialog's controls are created before WM_INITDIALOG is sent, so there is no owner to log to
    // yet. The value is kept as a property of the dialog window instead.
    SetPropA(dialog, "created", reinterpret_cast<HANDLE>(static_cast<INT_PTR>(wParam)));
    return TRUE;
  }
  if (message == SWM_CHAR && owner) {
    owner->log.push_back("CHAR " + std::string(1, static_cast<char>(wParam)));
    // The TRUE returned below only says that the message was handled. The answer the control
    // receives has to be stored in DWLP_MSGRESULT.
    SetWindowLongPtrA(dialog, DWLP_MSGRESULT, 1);
    return TRUE;
  }
  return FALSE;
}

TEST_F(ScrollWindowTest, DialogTemplateMakesAListThatTakesTypedCharacters) {
  HWND dialog = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(300), owner->Window(),
                                   ListDialogProc, reinterpret_cast<LPARAM>(owner.get()));
  // On failure the output tells whether the template resource is there at all, which separates a
  // missing resource from a failed creation.
  ASSERT_NE(dialog, nullptr) << GetLastError() << " "
                             << (FindResourceA(nullptr, MAKEINTRESOURCEA(300), RT_DIALOG) != nullptr);
  EXPECT_EQ(reinterpret_cast<INT_PTR>(GetPropA(dialog, "created")), 101);
  HWND item = GetDlgItem(dialog, 101);
  char name[32];
  GetClassNameA(item, name, sizeof name);
  EXPECT_STREQ(name, "ScrollWindow");
  SetFocus(item);
  MSG msg = {item, WM_CHAR, 'q', 1, 0, {0, 0}};
  // IsDialogMessageA would treat a plain letter as a mnemonic. It passes it to the control because
  // the control answers WM_GETDLGCODE with DLGC_WANTCHARS.
  EXPECT_TRUE(IsDialogMessageA(dialog, &msg));
  EXPECT_EQ(owner->Take(), (Log{"CHAR q"}));
  // Window properties have to be removed by the program before their window is destroyed.
  RemovePropA(dialog, "created");
  DestroyWindow(dialog);
}

}  // namespace
