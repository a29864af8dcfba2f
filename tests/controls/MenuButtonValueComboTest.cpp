// The menu button pressed as a user presses it, its pop-up menu read and
// answered from inside the menu's own loop, and the value combo's items,
// lookups by name and drawing.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "controls/fieldlists/FieldText.h"
#include "controls/menubutton/MenuButton.h"
#include "controls/fieldlists/ValueCombo.h"
#include "platform/owl/Dialog.h"
#include "resources/ResourceIds.h"
#include "tests/controls/CtlWinSupport.h"
#include "tests/controls/CtlWinTests.h"

namespace {

// Commands that reach the default handler are only recorded, so a test can see which menu choice
// arrived.
class ButtonsDialog : public owl::Dialog {
 public:
  explicit ButtonsDialog(owl::Window* parent) : owl::Dialog(parent, IDD_TEST_BUTTONS) {
    // The empty third piece becomes a separator and uses up no number, so the three texts get
    // commands 181, 182 and 183.
    button = new MenuButton(this, IDC_TEST_MENU_BUTTON, IDB_DROP_ARROW, 181, "Order in Table,By ID,,By Name");
    names = new ValueCombo(this, IDC_TEST_COMBO_NAMES, kFieldShowNameDescription);
    descriptions = new ValueCombo(this, IDC_TEST_COMBO_DESCRIPTIONS, kFieldShowDescriptionName);
  }
  void DefCommandProc(owl::Message& msg) override { commands.push_back(msg.CommandId()); }
  MenuButton* button;
  ValueCombo* names;
  ValueCombo* descriptions;
  std::vector<int> commands;
};

// What the pop-up menu held, read from inside its loop, and the keys then
// posted to it.
struct MenuVisit {
  // The first three vectors run in parallel, one element for each menu position, separators
  // included; keys is filled in by the test beforehand.
  std::vector<UINT> ids;
  std::vector<UINT> states;
  std::vector<std::string> texts;
  std::vector<WPARAM> keys;
};
// A timer callback gets no pointer of its own, so Press leaves its result object here. It is good
// only while Press runs.
MenuVisit* visit = nullptr;

// The menu runs its own message loop inside the button's mouse handler, so the test cannot act
// until the menu closes. That loop dispatches the timer, which makes this the place to look at the
// open menu.
VOID CALLBACK InsideMenu(HWND, UINT, UINT_PTR timer, DWORD) {
  // SetTimer repeats until it is killed; stopping it first makes one visit for each press.
  KillTimer(nullptr, timer);
  // "#32768" is the system's window class for pop-up menus, and MN_GETHMENU asks such a window for
  // its menu handle.
  HWND window = FindWindowA("#32768", nullptr);
  HMENU menu = reinterpret_cast<HMENU>(SendMessageA(window, MN_GETHMENU, 0, 0));
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    visit->ids.push_back(GetMenuItemID(menu, i));
    // Read by position, since a separator has no command of its own to look it up by.
    visit->states.push_back(GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION));
    char text[64] = "";
    GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
    visit->texts.push_back(text);
  }
  // Posted rather than sent, so the menu's loop handles the keys after this callback returns. They
  // must end by closing the menu, as VK_RETURN or VK_ESCAPE does, or the press never returns.
  for (WPARAM key : visit->keys) PostMessageA(window, WM_KEYDOWN, key, 0);
}

class MenuButtonValueComboTest : public testing::Test {
 protected:
  void SetUp() override {
    dialog_ = new ButtonsDialog(&Recorder());
    ASSERT_TRUE(dialog_->Create());
  }
  void TearDown() override {
    delete dialog_;
    visit = nullptr;
  }
  // Presses the button; inside the menu the keys are posted.
  MenuVisit Press(std::vector<WPARAM> keys) {
    MenuVisit seen;
    seen.keys = std::move(keys);
    visit = &seen;
    // With no window, the system picks the timer's number and hands it to the callback, which
    // needs it for KillTimer. The timer must be set before the press, because the next line blocks
    // until the menu is closed.
    SetTimer(nullptr, 0, 50, InsideMenu);
    dialog_->button->Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    PumpMessages();
    return seen;
  }
  ButtonsDialog* dialog_ = nullptr;
};

TEST_F(MenuButtonValueComboTest, ThePressedButtonDropsItsItemsAndTheChoiceIsACommand) {
  dialog_->button->EnableItem(1, false);
  dialog_->button->CheckItem(0, true);
  // With nothing highlighted yet, VK_UP goes to the last item, "By Name", and VK_RETURN chooses
  // it: command 183.
  MenuVisit seen = Press({VK_UP, VK_RETURN});
  EXPECT_EQ(seen.ids, (std::vector<UINT>{181, 182, 0, 183}));
  EXPECT_EQ(seen.texts, (std::vector<std::string>{"Order in Table", "By ID", "", "By Name"}));
  ASSERT_EQ(seen.states.size(), 4u);
  EXPECT_NE(seen.states[0] & MF_CHECKED, 0u);
  EXPECT_NE(seen.states[1] & MF_GRAYED, 0u);
  EXPECT_NE(seen.states[2] & MF_SEPARATOR, 0u);
  EXPECT_EQ(seen.states[3] & (MF_GRAYED | MF_CHECKED), 0u);
  EXPECT_EQ(dialog_->commands, std::vector<int>{183});
  EXPECT_EQ(dialog_->button->Send(BM_GETSTATE) & BST_PUSHED, 0) << "released after the menu";

  // Enabling all again greys nothing the next time.
  dialog_->commands.clear();
  // Index -1 stands for all items.
  dialog_->button->EnableItem(-1, true);
  // Escape closes the menu without a choice, so no command may arrive.
  seen = Press({VK_ESCAPE});
  EXPECT_EQ(seen.states[1] & MF_GRAYED, 0u);
  EXPECT_TRUE(dialog_->commands.empty());
}

TEST_F(MenuButtonValueComboTest, CaptionAndArrowAreDrawnCentredOnTheFace) {
  MenuButton* button = dialog_->button;
  RECT client;
  GetClientRect(button->Handle(), &client);
  const RECT& text = button->TextRect();
  POINT arrow = button->ArrowPosition();
  EXPECT_EQ(arrow.x, text.right + 4);
  int total = (text.right - text.left) + 16 + 6;
  // A bound of 0 demands the exact position. A text 40 wide makes a total of 62, which in a client
  // width of 100 starts at 19.
  EXPECT_LE(std::abs(text.left - (client.right - total) / 2), 0);
  InvalidateRect(button->Handle(), nullptr, TRUE);
  // Paints at once, so that the pixels read below are those of the finished button.
  UpdateWindow(button->Handle());
  HDC dc = GetDC(button->Handle());
  // The arrow's tip row is black, its corner the button face: the bitmap's
  // grey took the face colour.
  EXPECT_EQ(GetPixel(dc, arrow.x + 7, arrow.y + 4), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dc, arrow.x, arrow.y), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 0)) << "the black frame";
  ReleaseDC(button->Handle(), dc);
}

TEST_F(MenuButtonValueComboTest, ValueCombosAnswerNamesAndDescriptionsByMode) {
  ValueCombo* combo = dialog_->names;
  EXPECT_EQ(combo->AddItem("CUSTNO", "Customer number"), 0);
  EXPECT_EQ(combo->AddItem("NAME", "Name"), 1);
  EXPECT_EQ(combo->SelectByName("NAME"), 1);
  EXPECT_STREQ(combo->GetSelectedName().CStr(), "NAME");
  EXPECT_STREQ(combo->GetSelectedDescription().CStr(), "Name");
  EXPECT_STREQ(combo->GetSelectedPart(2).CStr(), "Name");
  EXPECT_EQ(combo->SelectByName("NAM"), -1) << "the whole name, not a prefix";
  EXPECT_EQ(combo->GetSelIndex(), -1) << "a name no item has clears the selection";
  EXPECT_STREQ(combo->GetSelectedName().CStr(), "");
  // Selects an item again first; otherwise the -1 after the empty name could be left over from the
  // failed lookup above.
  combo->SetSelIndex(0);
  EXPECT_EQ(combo->SelectByName(""), -1);
  EXPECT_EQ(combo->GetSelIndex(), -1);
  combo->SetDisplayMode(kFieldShowDescription);
  EXPECT_EQ(combo->SelectByName("CUSTNO"), -1) << "names are not shown in mode 1";

  ValueCombo* byDescription = dialog_->descriptions;
  byDescription->AddItem("CUSTNO", "Customer number");
  byDescription->AddItem("NOTE", "");
  // The lookup goes by name even though this combo puts the description first.
  EXPECT_EQ(byDescription->SelectByName("CUSTNO"), 0);
  EXPECT_STREQ(byDescription->GetSelectedDescription().CStr(), "Customer number");
  // Regression: an item without a description has no tab, and its name
  // was read as the empty part after the tab.
  EXPECT_EQ(byDescription->SelectByName("NOTE"), 1);
  EXPECT_STREQ(byDescription->GetSelectedName().CStr(), "NOTE");
}

// Draws one item into a bitmap in memory and finds where the name and the description begin by
// looking for columns with ink.
TEST_F(MenuButtonValueComboTest, DescriptionsStartTenCharacterWidthsIn) {
  ValueCombo* combo = dialog_->names;
  combo->AddItem("CUSTNO", "Customer number");
  const int width = 300;
  const int height = combo->ItemHeight();
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  // Made from the screen's context, because a new memory context holds a one-pixel monochrome
  // bitmap and would yield a monochrome one.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  RECT all{0, 0, width, height};
  FillRect(dc, &all, GetSysColorBrush(COLOR_WINDOW));
  DRAWITEMSTRUCT item = {};
  item.CtlType = ODT_COMBOBOX;
  item.CtlID = IDC_TEST_COMBO_NAMES;
  item.itemID = 0;
  item.itemAction = ODA_DRAWENTIRE;
  item.hwndItem = combo->Handle();
  item.hDC = dc;
  item.rcItem = RECT{0, 0, width, height};
  combo->DrawItem(item);
  // The background is sampled near the right edge, which the texts are expected not to reach.
  COLORREF paper = GetPixel(dc, width - 2, height / 2);
  std::vector<bool> inked(width, false);
  for (int x = 0; x < width; ++x)
    for (int y = 1; y < height - 1; ++y)
      if (GetPixel(dc, x, y) != paper) inked[static_cast<size_t>(x)] = true;
  // A bitmap cannot be deleted while it is selected into a context, so the old one goes back
  // first.
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  auto firstInk = [&](int from) {
    for (int x = from; x < width; ++x)
      if (inked[static_cast<size_t>(x)]) return x;
    return -1;
  };
  const int column = 10 * combo->MaxCharWidth();
  EXPECT_GE(firstInk(0), 2);
  EXPECT_LE(firstInk(0), 4);
  int nameEnd = firstInk(0);
  // Gaps of one or two blank columns count as space between letters; three in a row end the name.
  // With ink up to column 8 and again at 11 the scan goes on, but with 9, 10 and 11 blank nameEnd
  // is 9.
  while (nameEnd < width && (inked[static_cast<size_t>(nameEnd)] || inked[static_cast<size_t>(nameEnd + 1)] ||
                             inked[static_cast<size_t>(nameEnd + 2)]))
    ++nameEnd;
  // If the name ran into the description's column, the next ink found would not mark the start of
  // the description.
  ASSERT_LT(nameEnd, column);
  EXPECT_GE(firstInk(nameEnd), column);
  EXPECT_LE(firstInk(nameEnd), column + 2);
}

}  // namespace
