// The desktop object windows on the program's desktop: the MDI host passes
// on kind queries, sizing, activation, focus, popups and change notices to
// its client; an active object sets help context, status text and
// accelerators; a right click on an inactive host only activates it; the
// desktop opens its popup on a right click.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/statusbar/DDStatusBar.h"
#include "services/windows/DesktopObjectWindow.h"
#include "shell/FMgrMain.h"
#include "services/help/HelpManager.h"
#include "services/messages/MsgMgr.h"
#include "shell/OpenDatabase.h"
#include "services/settings/SettingsStore.h"
#include "services/messages/ShellMessages.h"
#include "services/windows/TvMDIChild.h"
#include "db/notices/DbChangeNotifier.h"
#include "platform/owl/MdiClient.h"
#include "resources/ResourceIds.h"
#include "tests/shell/DatabaseFixture.h"

namespace {

// A desktop object that notes what its host passes on.
class Probe : public DesktopObjectWindow {
 public:
  Probe(owl::Window* host, int kind) : DesktopObjectWindow(host, "probe", kind) {}

  void Configure(int helpContext, int statusText, HACCEL accelerators) {
    SetHelpContext(helpContext);
    SetStatusTextId(statusText);
    SetAccelerators(accelerators);
  }

  void MDIActivate(bool activating, HWND, HWND) override { activations.push_back(activating); }
  // Notes the offered size in either case; the answer 1 tells the host that the client keeps its
  // own size, 0 leaves the sizing to the host.
  int SizeToHost(int width, int height, int) override {
    sizes.push_back({width, height});
    return keepSize ? 1 : 0;
  }
  int InitMenuPopup(HMENU, int index, int marker) override {
    // The POINT serves as a plain pair: x holds the menu index and y the marker.
    popups.push_back({index, marker});
    return 0;
  }
  int GetPreferredRect(RECT& rect) override {
    // A zero right edge stands for no preference, which is what Host() passes by default.
    if (!preferred.right) return 0;
    rect = preferred;
    return 1;
  }
  // Change notices end here with result 0 and are stored only when Receive accepts them. The brush
  // answers WM_CTLCOLORSTATIC only once a test has set one; everything else goes to the base
  // class.
  void DefWndProc(owl::Message& msg) override {
    if (msg.message == DbChangeMessage()) {
      ChangeNotice notice;
      if (App()->ChangeNotifier()->Receive(msg.lParam, notice)) notices.push_back(notice);
      msg.result = 0;
      return;
    }
    if (msg.message == WM_CTLCOLORSTATIC && brush) {
      msg.result = reinterpret_cast<LRESULT>(brush);
      return;
    }
    DesktopObjectWindow::DefWndProc(msg);
  }

  std::vector<bool> activations;
  std::vector<SIZE> sizes;
  std::vector<POINT> popups;
  std::vector<ChangeNotice> notices;
  bool keepSize = false;
  RECT preferred = {};
  HBRUSH brush = nullptr;
};

class DesktopWindowsTest : public DatabaseTest {
 protected:
  // Each test begins with the DESK database open. A failed assertion here keeps the test body from
  // running.
  void SetUp() override {
    DatabaseTest::SetUp();
    std::string path = MakeDatabase("DESK", "Desk", 1);
    StartWith("[Confirmation]\r\nCloseDatabase=0\r\n", path.c_str());
    ASSERT_NE(nullptr, openDatabase);
  }

  // A desktop object in its host, made as the callers make them.
  Probe* Host(int kind, RECT preferred = {}) {
    auto* host = new TvMDIChild(Frame(), nullptr, 0, true);
    auto* probe = new Probe(host, kind);
    // Set before MakeWindow, since the host takes its client's preferred place when it is created.
    probe->preferred = preferred;
    host->SetClient(probe);
    // EXPECT and not ASSERT, because the fatal form returns without a value and cannot be used in
    // a function that returns a pointer.
    EXPECT_NE(nullptr, app_->MakeWindow(host));
    Pump();
    return probe;
  }
  static HWND HostOf(Probe* probe) { return GetParent(probe->Handle()); }
  HWND MdiClient() const { return Frame()->MdiClientHandle(); }
  // WM_MDIACTIVATE goes to the MDI client window and names the child, here the host and not the
  // probe inside it. Pumping lets posted messages arrive before the caller checks anything.
  void Activate(Probe* probe) {
    SendMessageA(MdiClient(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(HostOf(probe)), 0);
    Pump();
  }
  HWND Active() const { return reinterpret_cast<HWND>(SendMessageA(MdiClient(), WM_MDIGETACTIVE, 0, 0)); }
};

TEST_F(DesktopWindowsTest, TheHostAnswersItsClientsKindUntilTheClientGoes) {
  Probe* list = Host(kKindList);
  HWND host = HostOf(list);
  EXPECT_EQ(kKindList, SendMessageA(host, kMsgWindowKind, 0, 0));
  EXPECT_EQ(kKindList, SendMessageA(list->Handle(), kMsgWindowKind, 0, 0));
  EXPECT_TRUE(Frame()->AnyDataWindowOpen());
  // Only the client is destroyed. The host window stays and must still answer, now with kKindNone.
  DestroyWindow(list->Handle());
  EXPECT_EQ(kKindNone, SendMessageA(host, kMsgWindowKind, 0, 0));
  EXPECT_FALSE(Frame()->AnyDataWindowOpen());
}

TEST_F(DesktopWindowsTest, TheHostTakesItsClientsPlaceAndSizesTheClientToItself) {
  Probe* form = Host(kKindForm, RECT{20, 30, 320, 230});
  HWND host = HostOf(form);
  RECT outer;
  GetWindowRect(host, &outer);
  // GetWindowRect gives screen coordinates while the preferred rectangle is relative to the MDI
  // client. The count 2 maps both corners of the RECT.
  MapWindowPoints(nullptr, MdiClient(), reinterpret_cast<POINT*>(&outer), 2);
  EXPECT_EQ(20, outer.left);
  EXPECT_EQ(30, outer.top);
  // The preferred rectangle holds edges, not a size: 320 - 20 gives the width 300 and 230 - 30 the
  // height 200.
  EXPECT_EQ(300, outer.right - outer.left);
  EXPECT_EQ(200, outer.bottom - outer.top);

  MoveWindow(host, 0, 0, 260, 180, TRUE);
  RECT inner, client;
  GetClientRect(host, &inner);
  GetClientRect(form->Handle(), &client);
  ASSERT_FALSE(form->sizes.empty());
  EXPECT_EQ(inner.right, form->sizes.back().cx);
  EXPECT_EQ(inner.right, client.right);
  EXPECT_EQ(inner.bottom, client.bottom);

  // A client that keeps its own size is not sized.
  form->keepSize = true;
  MoveWindow(host, 0, 0, 300, 220, TRUE);
  GetClientRect(form->Handle(), &client);
  // `inner` is deliberately not read again: it still holds the client area of the 260 wide host,
  // so equality shows that the probe did not follow the host to 300.
  EXPECT_EQ(inner.right, client.right);
}

// Switching from a form with its own accelerators to one without leaves
// the application with "BaseAccel", not the first form's table.
TEST_F(DesktopWindowsTest, ActivationSetsHelpContextAndAccelerators) {
  HACCEL mainAccel = LoadAcceleratorsA(app_->Instance(), "MainAccel");
  HACCEL baseAccel = LoadAcceleratorsA(app_->Instance(), "BaseAccel");
  ASSERT_NE(nullptr, baseAccel);
  Probe* first = Host(kKindForm);
  first->Configure(17, 0, mainAccel);
  Probe* second = Host(kKindForm);
  second->Configure(18, 0, nullptr);

  Activate(first);
  EXPECT_EQ(mainAccel, app_->Accelerators());
  EXPECT_EQ(17u, app_->Help()->CurrentContext());
  EXPECT_EQ(1u, app_->Help()->Depth());
  ASSERT_FALSE(first->activations.empty());
  EXPECT_TRUE(first->activations.back());

  Activate(second);
  EXPECT_FALSE(first->activations.back());
  EXPECT_TRUE(second->activations.back());
  HACCEL now = app_->Accelerators();
  EXPECT_NE(mainAccel, now);
  // With a null buffer the call only returns the number of entries, so the tables are compared by
  // their size and not by their handles.
  int entries = CopyAcceleratorTableA(now, nullptr, 0);
  EXPECT_EQ(CopyAcceleratorTableA(baseAccel, nullptr, 0), entries) << "BaseAccel's entries";
  EXPECT_EQ(18u, app_->Help()->CurrentContext());
  // The depth is 1 again after the switch: context 18 has replaced 17 instead of being stacked on
  // it.
  EXPECT_EQ(1u, app_->Help()->Depth());
}

TEST_F(DesktopWindowsTest, ARightClickOnAnInactiveHostOnlyActivatesIt) {
  Probe* first = Host(kKindForm);
  Probe* second = Host(kKindForm);
  Activate(first);
  ASSERT_EQ(HostOf(first), Active());
  // WM_MOUSEACTIVATE carries the top-level window in wParam, and the hit-test code and the mouse
  // message in the low and high words of lParam. MA_NOACTIVATEANDEAT discards the click, so the
  // client never sees it.
  LRESULT answer = SendMessageA(HostOf(second), WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(Frame()->Handle()),
                                MAKELPARAM(HTCLIENT, WM_RBUTTONDOWN));
  EXPECT_EQ(MA_NOACTIVATEANDEAT, answer);
  Pump();
  EXPECT_EQ(HostOf(second), Active());
  // On the active host, and for a left click, the click goes through.
  answer = SendMessageA(HostOf(second), WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(Frame()->Handle()),
                        MAKELPARAM(HTCLIENT, WM_RBUTTONDOWN));
  EXPECT_NE(MA_NOACTIVATEANDEAT, answer);
  // The first host is inactive again by now, so this covers a left click on an inactive host.
  answer = SendMessageA(HostOf(first), WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(Frame()->Handle()),
                        MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
  EXPECT_NE(MA_NOACTIVATEANDEAT, answer);
}

TEST_F(DesktopWindowsTest, AChangeNoticeReachesEachObjectOnceButNotItsSender) {
  // A desktop object sends its notices as its host.
  Probe* sender = Host(kKindForm);
  Probe* other = Host(kKindList);
  // The broadcast names the host window as its sender, and the probe inside that host must then be
  // left out.
  owl::Window* senderHost = owl::Window::FromHandle(HostOf(sender));
  ASSERT_NE(0, app_->ChangeNotifier()->Broadcast(senderHost, kNoticeRecord, kNoticeUpdate, "T1", 5, nullptr));
  Pump();
  EXPECT_TRUE(sender->notices.empty());
  ASSERT_EQ(1u, other->notices.size());
  EXPECT_EQ("DESK", other->notices[0].databaseId);
  EXPECT_EQ("T1", other->notices[0].tableId);
  EXPECT_EQ(5u, other->notices[0].position);

  // Without a database the frame passes nothing on.
  ASSERT_EQ(1, Frame()->CloseDatabase(false));
  // A fresh probe starts with an empty list, so a notice found in it could only come from the
  // broadcast after the close.
  other = Host(kKindList);
  app_->ChangeNotifier()->Broadcast(nullptr, kNoticeTable, kNoticeUpdate, "T1", 0, nullptr);
  Pump();
  EXPECT_TRUE(other->notices.empty());
}

TEST_F(DesktopWindowsTest, TheActiveObjectsStatusTextStandsInTheStatusBar) {
  Probe* form = Host(kKindForm);
  Activate(form);
  DDStatusBar* bar = app_->StatusBar();
  form->ShowStatusText(true, IDS_LOW_MEMORY);
  ASSERT_NE(nullptr, bar->Layout().Text(-1));
  EXPECT_EQ(app_->Messages()->GetString(IDS_LOW_MEMORY), bar->Layout().Text(-1));
  EXPECT_EQ(IDS_LOW_MEMORY, form->StatusText());
  form->ShowStatusText(false, -1);
  const char* cleared = bar->Layout().Text(-1);
  // Cleared text may read back as null or as an empty string; both count.
  EXPECT_TRUE(!cleared || !*cleared);
}

TEST_F(DesktopWindowsTest, MenuPopupsAndFocusGoOnToTheClient) {
  Probe* form = Host(kKindForm);
  Activate(form);
  HMENU edit = GetSubMenu(GetMenu(Frame()->Handle()), 1);
  // The low word of lParam is the submenu's position, 1 as in GetSubMenu above; the high word 0
  // says that it is not the window menu.
  SendMessageA(Frame()->Handle(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(edit), MAKELPARAM(1, 0));
  ASSERT_FALSE(form->popups.empty());
  EXPECT_EQ(1, form->popups.back().x);
  EXPECT_EQ(255, form->popups.back().y) << "forwarded by the frame";
  // Focus is moved to the frame before each check, so that finding it on the client proves that
  // the step under test put it there.
  SetFocus(Frame()->Handle());
  SetFocus(HostOf(form));
  EXPECT_EQ(form->Handle(), GetFocus());
  SetFocus(Frame()->Handle());
  SendMessageA(form->Handle(), kMsgTakeFocus, 0, 0);
  EXPECT_EQ(form->Handle(), GetFocus());
}

TEST_F(DesktopWindowsTest, TheHostsBackgroundIsTheClientsBrush) {
  Probe* form = Host(kKindForm);
  form->brush = CreateSolidBrush(RGB(200, 0, 0));
  HWND host = HostOf(form);
  HDC dc = GetDC(host);
  EXPECT_EQ(1, SendMessageA(host, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0));
  // A memory bitmap lets the painted colour be read whether or not the host is visible on the
  // screen. It is made from the window's DC because one compatible with a new memory DC would be
  // monochrome.
  HDC memory = CreateCompatibleDC(dc);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 4, 4);
  HGDIOBJ old = SelectObject(memory, bitmap);
  EXPECT_EQ(1, SendMessageA(host, WM_ERASEBKGND, reinterpret_cast<WPARAM>(memory), 0));
  EXPECT_EQ(RGB(200, 0, 0), GetPixel(memory, 1, 1));
  // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(host, dc);
  // The window goes before the brush, since the probe hands that brush out for as long as it
  // handles messages.
  DestroyWindow(form->Handle());
  DeleteObject(form->brush);
}

// Runs from the message loop of the open popup menu and closes it. The timer belongs to no window,
// so it is killed by the id passed in.
void CALLBACK EndPopup(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  EndMenu();
}

TEST_F(DesktopWindowsTest, ARightClickOnTheDesktopOpensThePopupThere) {
  app_->Settings()->SetString(kFastMenu, "1");
  // The timer must be started before the click: the SendMessage below does not return while the
  // popup is open, so nothing after it could close the menu.
  UINT_PTR timer = SetTimer(nullptr, 0, 200, EndPopup);
  SendMessageA(MdiClient(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(40, 50));
  // Needed when no popup ran its loop and the timer is still pending; after EndPopup it merely
  // fails.
  KillTimer(nullptr, timer);
  POINT expected = {40, 50};
  // The click is given in MDI client coordinates but DesktopPopupPoint is compared in the frame's,
  // so (40, 50) is shifted by the client's offset within the frame.
  MapWindowPoints(MdiClient(), Frame()->Handle(), &expected, 1);
  EXPECT_EQ(expected.x, Frame()->DesktopPopupPoint().x);
  EXPECT_EQ(expected.y, Frame()->DesktopPopupPoint().y);
}

}  // namespace
