// The ruler in a host window, driven by real mouse input: a click in the
// tab strip adds a tab, a drag moves it with the readout and the guide line
// following, a tab pulled off the ruler goes, margin markers drag, and a
// right click chooses a tab's alignment or tells the host. The host records
// the notifications that reach it.
#include "reportdesign/ruler/Ruler.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/owl/Window.h"
#include "tests/services/DialogTestMain.h"
#include "tests/services/RealInput.h"
#include "tests/services/ScreenImage.h"
#include "tests/services/UserInput.h"

namespace {

// Stretches the ruler across its client area and keeps the notify codes in order of arrival, so a
// test that compares the whole list catches an extra notification as well as a lacking one.
class RulerHost : public owl::Window {
 public:
  RulerHost() : owl::Window(nullptr, "Ruler host") {
    attr.style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
    attr.x = 20;
    attr.y = 60;
    attr.w = 900;
    attr.h = 240;
    ruler = new Ruler(this, kRulerId, 8000, 10);
  }
  static const owl::MessageMap& ClassMap() {
    static const owl::MessageMap map(&owl::Window::ClassMap(), {owl::OnChild(kRulerId, &RulerHost::Notice)});
    return map;
  }
  const owl::MessageMap& GetMessageMap() const override { return ClassMap(); }
  void SetupWindow() override {
    // The base setup comes first, because the ruler's handle is used right after it to size the
    // control.
    owl::Window::SetupWindow();
    RECT client;
    GetClientRect(Handle(), &client);
    MoveWindow(ruler->Handle(), 0, 0, client.right, kRulerHeight, TRUE);
  }
  void Notice(owl::Message& msg) {
    if (msg.ControlHandle() == ruler->Handle()) notices.push_back(msg.NotifyCode());
  }

  Ruler* ruler;
  std::vector<int> notices;
};

// Works in thousandths of an inch: a position of 3000 reads 3.000, and 1000 units cover
// PixelsPerInch pixels. The mouse and keys are real, so the host must be in the foreground and
// input must be pumped before results are read.
class RulerWinTest : public testing::Test {
 protected:
  void SetUp() override {
    host = new RulerHost;
    ASSERT_TRUE(host->Create());
    host->ruler->SetScale(host->Handle(), 1000, 100, -1);
    ASSERT_TRUE(MakeForeground(host->Handle()));
    PumpInput();
  }
  void TearDown() override {
    // The window goes while its C++ object still lives, since destroying a window sends it
    // messages.
    DestroyWindow(host->Handle());
    delete host;
    PumpInput();
  }

  // Lays out a page 8.5 inches wide with one inch margins, which leaves 6.5 inches between them.
  void Layout(int mode) {
    RulerSpec spec;
    spec.width = 8500;
    spec.left = 1000;
    spec.right = 1000;
    spec.mode = mode;
    spec.leftOffset = 10;
    host->ruler->SetLayout(spec);
    PumpInput();
  }
  // The screen point of a position on the ruler at the height y.
  POINT Screen(int units, int y) const {
    const RulerModel& model = host->ruler->Model();
    // Two steps: the scale turns units into a device x, then ClientX gives its place in the
    // ruler's client area.
    POINT at = {model.ClientX(model.ToDevice(units)), y};
    ClientToScreen(host->ruler->Handle(), &at);
    return at;
  }
  // For places already known in device pixels, such as a marker's deviceX, which must not go
  // through the unit scale again.
  POINT ScreenOfDevice(int deviceX, int y) const {
    POINT at = {host->ruler->Model().ClientX(deviceX), y};
    ClientToScreen(host->ruler->Handle(), &at);
    return at;
  }
  std::string ReadoutText() const {
    char text[32] = "";
    if (host->ruler->Readout()) GetWindowTextA(host->ruler->Readout(), text, sizeof text);
    return text;
  }
  // Presses at `from`, moves through `through` (pumping and calling `during`
  // at each), and releases at the last point.
  void Drag(POINT from, const std::vector<POINT>& through, const std::function<void()>& during = {}) {
    MouseAt(from, MOUSEEVENTF_LEFTDOWN);
    PumpInput();
    // The first call comes after the press and before any move, so two points give three calls;
    // there is none after the release.
    if (during) during();
    for (POINT at : through) {
      MouseAt(at, 0);
      PumpInput();
      if (during) during();
    }
    // With no points this is a plain click at `from`.
    MouseAt(through.empty() ? from : through.back(), MOUSEEVENTF_LEFTUP);
    PumpInput();
  }
  std::vector<int> Positions() const {
    std::vector<int> out;
    for (const TabStop& tab : tabs) out.push_back(tab.position);
    return out;
  }

  RulerHost* host = nullptr;
  // SetTabs gets this vector's address and the ruler edits it in place, so the tests read the
  // outcome of a drag or menu choice straight from here.
  std::vector<TabStop> tabs;
};

TEST_F(RulerWinTest, AClickAddsATabThatTheDragMovesWithReadoutAndGuideLine) {
  Layout(kRulerPrintableWidth);
  tabs = {{1000, kTabLeft}};
  host->ruler->SetTabs(&tabs);
  const int ppi = host->ruler->Model().PixelsPerInch();
  std::vector<std::string> readouts;
  std::vector<int> guides;
  // The press at 3000 hits no tab and adds one; the moves then carry it by 500 and by 1000 units,
  // to 4000.
  Drag(Screen(3000, 26), {Screen(3000 + 500, 26), Screen(3000 + 1000, 26)}, [&] {
    readouts.push_back(ReadoutText());
    guides.push_back(host->ruler->GuideX());
  });
  ASSERT_EQ(readouts.size(), 3u);
  EXPECT_EQ(readouts[0], "3.000") << "the readout opens on the new tab's place";
  EXPECT_EQ(readouts[2], "4.000");
  EXPECT_EQ(guides[2] - guides[0], ppi) << "the guide line followed the tab by an inch";
  EXPECT_EQ(host->ruler->Readout(), nullptr) << "the readout goes at the release";
  EXPECT_EQ(host->ruler->GuideX(), -1);
  EXPECT_EQ(Positions(), (std::vector<int>{1000, 4000}));
  EXPECT_EQ(host->notices, (std::vector<int>{kRulerTabsChanged}));
}

TEST_F(RulerWinTest, ATabDraggedPastAnotherIsResortedAndOnePulledDownIsDeleted) {
  Layout(kRulerPrintableWidth);
  tabs = {{1000, kTabLeft}, {2000, kTabRight}};
  host->ruler->SetTabs(&tabs);
  // The path crosses the tab at 2000 and ends at 2500, so the moved tab goes from index 0 to index
  // 1.
  Drag(Screen(1000, 26), {Screen(2000, 26), Screen(2500, 26)});
  EXPECT_EQ(Positions(), (std::vector<int>{2000, 2500}));
  EXPECT_EQ(tabs[1].kind, kTabLeft) << "the moved tab keeps its alignment";
  host->notices.clear();
  // Released where it started: nothing to tell.
  Drag(Screen(2000, 26), {Screen(2300, 26), Screen(2000, 26)});
  EXPECT_TRUE(host->notices.empty());
  RECT ruler;
  GetWindowRect(host->ruler->Handle(), &ruler);
  POINT below = Screen(2000, 26);
  // Both values are screen coordinates, so the ruler's bottom edge needs no conversion; 20 pixels
  // below it is off the control.
  below.y = ruler.bottom + 20;
  Drag(Screen(2000, 26), {below});
  EXPECT_EQ(Positions(), (std::vector<int>{2500}));
  EXPECT_EQ(host->notices, (std::vector<int>{kRulerTabsChanged}));
}

TEST_F(RulerWinTest, MarginMarkersDragAndTheReadoutShowsTheMargin) {
  Layout(kRulerPageLayout);
  const RulerModel& model = host->ruler->Model();
  const int ppi = model.PixelsPerInch();
  // Two pixels outside the margin, to press on the marker itself.
  const int rightX = model.Marker(kMarkerPageRight).deviceX + 2;
  std::string readout;
  // Half an inch to the left widens the right margin from 1000 to 1500. The readout is overwritten
  // at every call and so ends with the text at the last point.
  Drag(ScreenOfDevice(rightX, 26), {ScreenOfDevice(rightX - ppi / 2, 26)}, [&] { readout = ReadoutText(); });
  RulerState state;
  host->ruler->GetState(state);
  EXPECT_EQ(state.pageRight, 1500);
  EXPECT_EQ(readout, "1.500") << "the margin, not the marker's place";
  EXPECT_EQ(host->notices, (std::vector<int>{kRulerPageMargins}));

  // Edit view: the element's margins, which cannot cross.
  Layout(kRulerPrintableWidth);
  ASSERT_EQ(host->ruler->SetElementMargins(2000, 500, 500), 1);
  host->notices.clear();
  const int leftX = model.Marker(kMarkerElementLeft).deviceX - 2;
  // From 500 the moves aim at 1500 and then 3500, but the element is 2000 wide with 500 taken on
  // the right. The left margin stops at 2000 - 500 - 1 = 1499, one unit short of meeting the right
  // one.
  Drag(ScreenOfDevice(leftX, 26), {ScreenOfDevice(leftX + ppi, 26), ScreenOfDevice(leftX + 3 * ppi, 26)});
  host->ruler->GetState(state);
  EXPECT_EQ(state.elementLeft, 1499);
  EXPECT_EQ(state.elementRight, 500);
  EXPECT_EQ(host->notices, (std::vector<int>{kRulerElementMargins}));
}

TEST_F(RulerWinTest, TheRightButtonSetsATabsAlignmentOrTellsTheHost) {
  Layout(kRulerPrintableWidth);
  tabs = {{1000, kTabLeft}};
  host->ruler->SetTabs(&tabs);
  UserInput user([] { PumpInput(); });
  bool leftChecked = false;
  // The popup menu runs its own message loop inside the right click, so the check and the keys
  // have to come from this callback.
  user.During([&] {
    // In the menu's loop: the tab's alignment carries the check mark.
    HWND popup = FindWindowA("#32768", nullptr);
    HMENU menu = popup ? reinterpret_cast<HMENU>(SendMessageA(popup, MN_GETHMENU, 0, 0)) : nullptr;
    leftChecked = menu && (GetMenuState(menu, kRulerCmdLeftTab, MF_BYCOMMAND) & MF_CHECKED) != 0;
    // The first Down highlights the first entry, and the fourth lands on decimal.
    UserInput::Press(VK_DOWN);
    UserInput::Press(VK_DOWN);
    UserInput::Press(VK_DOWN);
    UserInput::Press(VK_DOWN);
    UserInput::Press(VK_RETURN);
  });
  RightClickAt(Screen(1000, 26));
  user.Settle();
  PumpInput();
  EXPECT_TRUE(leftChecked);
  EXPECT_EQ(tabs[0].kind, kTabDecimal);
  EXPECT_EQ(host->notices, (std::vector<int>{kRulerTabsChanged}));
  host->notices.clear();
  RightClickAt(Screen(3000, 26));
  PumpInput();
  EXPECT_EQ(host->notices, (std::vector<int>{kRulerRightClick}));
}

TEST_F(RulerWinTest, ThePageViewShowsTheScaleMarkersAndTabs) {
  Layout(kRulerPageLayout);
  tabs = {{1000, kTabLeft}, {2000, kTabRight}, {3000, kTabCentre}, {4000, kTabDecimal}};
  host->ruler->SetTabs(&tabs);
  // Painting must be finished before the capture, which reads the pixels on the screen.
  UpdateWindow(host->ruler->Handle());
  PumpInput();
  ScreenImage screen;
  ASSERT_TRUE(screen.Capture());
  screen.WritePng(std::string(TAVRIN_BINARY_DIR) + "/ruler_page_view.png");
  // The tab marks are black on the strip's grey.
  const POINT tab = Screen(2000, 26);
  // Counts black pixels in a small box about the tab's point. The point 2500 below lies midway
  // between two tabs and serves as the counterexample.
  EXPECT_EQ(screen.Colours(tab.x - 3, tab.y - 6, tab.x + 4, tab.y + 7)[0x000000] > 0, true);
  const POINT empty = Screen(2500, 26);
  EXPECT_EQ(screen.Colours(empty.x - 3, empty.y - 6, empty.x + 4, empty.y + 7)[0x000000], 0);
  // The left page margin's marker hangs left of the margin.
  const POINT margin = Screen(0, 26);
  EXPECT_GT(screen.Colours(margin.x - 5, margin.y - 6, margin.x, margin.y + 7)[0x000000], 0);

  // Edit view: the scale starts at the printable width, without page
  // margin markers.
  Layout(kRulerPrintableWidth);
  UpdateWindow(host->ruler->Handle());
  PumpInput();
  ASSERT_TRUE(screen.Capture());
  screen.WritePng(std::string(TAVRIN_BINARY_DIR) + "/ruler_edit_view.png");
  const POINT edge = Screen(0, 26);
  // The same box that held the marker's black in page view must now have none.
  EXPECT_EQ(screen.Colours(edge.x - 5, edge.y - 6, edge.x, edge.y + 7)[0x000000], 0);
  const RulerModel& model = host->ruler->Model();
  const POINT right = ScreenOfDevice(model.Marker(kMarkerPageRight).deviceX, 26);
  EXPECT_EQ(screen.Colours(right.x, right.y - 6, right.x + 5, right.y + 7)[0x000000], 0);
}

}  // namespace
