// The element editors as a person uses them: clicks, typing, Shift with
// the arrows, Backspace, Enter, and Ctrl+C and Ctrl+V through the input
// queue, checked on what the screen shows (the text drawn, the selection's
// highlight, the field boxes), on the clipboard's bytes, on the editors'
// sizes and focus, and on the notifications their host hears.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>

#include "reportdesign/texteditor/EditorClipboard.h"
#include "tests/reportdesign/EditHost.h"
#include "tests/reportdesign/EditorTextFixture.h"
#include "tests/reports/ReportFixtures.h"
#include "tests/services/RealInput.h"
#include "tests/services/ScreenImage.h"
#include "resources/ResourceIds.h"
#include "services/windows/MenuMerge.h"

using namespace report_fixtures;

namespace {

// Title, Detail ("{CUSTNO}" tab "{NAME}") and Footer, each one line.
std::unique_ptr<Report> SmallReport() {
  auto report = std::make_unique<Report>(kReportStandard, nullptr);
  AddField(*report, kViewFieldDatabase, "CUSTNO", MakeFieldDef("CUSTOMER", "CUSTNO", kFieldLong, 10));
  AddField(*report, kViewFieldDatabase, "NAME", MakeFieldDef("CUSTOMER", "NAME", kFieldCharacter, 30));
  const int region = report->RegionAt(0)->def.Id();
  AddElement(*report, "Title", region, 2, {"Title"});
  ReportElement* detail = AddElement(*report, "Detail", region, 2, {"{CUSTNO}\t{NAME}"});
  detail->OwnTabStops() = {{1500, kTabLeft}};
  AddElement(*report, "Footer", region, 2, {"End"});
  return report;
}

class EditWinTest : public testing::Test {
 protected:
  void SetUp() override {
    auto report = SmallReport();
    base_ = report->GetElementCount() - 3;
    Host().Load(std::move(report));
    ASSERT_TRUE(MakeForeground(Host().Handle()));
    PumpInput();
  }

  EditWin& Editor(int i) { return Host().Editor(base_ + i); }
  std::string Text(int i) { return Notation(Editor(i).Element()->GetText(), *Editor(i).Element()); }
  int Id(int i) { return Editor(i).Element()->def.Id() + kEditWinFirstId; }

  // A click at the right end of the editor's first line.
  void ClickEnd(int i) {
    RECT r;
    GetWindowRect(Editor(i).Handle(), &r);
    ClickAt(POINT{r.right - 4, r.top + 4});
    PumpInput();
  }
  void Press(WORD key, std::initializer_list<WORD> modifiers = {}) {
    PressKey(key, modifiers);
    PumpInput();
  }
  void Type(const std::string& text) {
    TypeText(text);
    PumpInput();
  }

  // How many pixels of the system colour the editor shows on the screen.
  int Shown(int i, int sysColor) {
    UpdateWindow(Editor(i).Handle());
    PumpInput();
    ScreenImage screen;
    if (!screen.Capture()) return -1;
    RECT r;
    GetWindowRect(Editor(i).Handle(), &r);
    const COLORREF c = GetSysColor(sysColor);
    const uint32_t rgb = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
    const auto colours = screen.Colours(r.left, r.top, r.right, r.bottom);
    const auto found = colours.find(rgb);
    return found == colours.end() ? 0 : found->second;
  }
  // Pixels that are neither the background nor the field boxes' colour.
  int Ink(int i) {
    UpdateWindow(Editor(i).Handle());
    PumpInput();
    ScreenImage screen;
    if (!screen.Capture()) return -1;
    RECT r;
    GetWindowRect(Editor(i).Handle(), &r);
    int ink = 0;
    for (const auto& [colour, count] : screen.Colours(r.left, r.top, r.right, r.bottom))
      if (colour != 0xFFFFFF) ink += count;
    return ink;
  }

  int base_ = 0;
};

TEST_F(EditWinTest, TypedTextIsDrawnAndStored) {
  ClickEnd(0);
  EXPECT_EQ(GetFocus(), Editor(0).Handle());
  const int inkBefore = Ink(0);
  const POINT caretBefore = Editor(0).CaretPoint();
  Type(" Now");
  EXPECT_EQ(Text(0), "Title Now");
  EXPECT_GT(Editor(0).CaretPoint().x, caretBefore.x);
  EXPECT_GT(Ink(0), inkBefore);
  EXPECT_EQ(Host().GetReport().modified, 1);
  // Typed control characters reach the editor as WM_CHAR and are dropped.
  Press('B', {VK_CONTROL});
  Press('A', {VK_CONTROL});
  EXPECT_EQ(Text(0), "Title Now");
}

TEST_F(EditWinTest, ShiftArrowsHighlightAndBackspaceRemovesExactlyTheSelection) {
  ClickEnd(0);
  Press(VK_LEFT);
  EXPECT_EQ(Shown(0, COLOR_HIGHLIGHT), 0);
  Press(VK_LEFT, {VK_SHIFT});
  Press(VK_LEFT, {VK_SHIFT});
  EXPECT_EQ(Editor(0).Text().SelStart(), 2);
  EXPECT_EQ(Editor(0).Text().SelEnd(), 4);
  EXPECT_GT(Shown(0, COLOR_HIGHLIGHT), 0);
  Press(VK_BACK);
  EXPECT_EQ(Text(0), "Tie");
  EXPECT_EQ(Shown(0, COLOR_HIGHLIGHT), 0);
}

TEST_F(EditWinTest, FocusHidesTheHighlight) {
  ClickEnd(0);
  Press(VK_HOME, {VK_SHIFT});
  EXPECT_GT(Shown(0, COLOR_HIGHLIGHT), 0);
  ClickEnd(2);
  EXPECT_EQ(Shown(0, COLOR_HIGHLIGHT), 0);
  ClickEnd(0);
  Press(VK_HOME, {VK_SHIFT});
  EXPECT_GT(Shown(0, COLOR_HIGHLIGHT), 0);
}

TEST_F(EditWinTest, CopyAndPasteCarryFieldsAsNames) {
  EXPECT_GT(Shown(1, COLOR_BTNFACE), 0);
  EXPECT_EQ(Shown(0, COLOR_BTNFACE), 0);
  ClickEnd(1);
  Press(VK_HOME, {VK_SHIFT});
  Press('C', {VK_CONTROL});
  ASSERT_TRUE(OpenClipboard(Host().Handle()));
  HANDLE block = GetClipboardData(RegisterClipboardFormatA(kEditorClipFormat));
  ASSERT_NE(block, nullptr);
  const std::string bytes(static_cast<const char*>(GlobalLock(block)), GlobalSize(block));
  GlobalUnlock(block);
  EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
  CloseClipboard();
  EXPECT_EQ(bytes, std::string("{CUSTNO}\t{NAME}\0", 16));

  ClickEnd(0);
  Press('V', {VK_CONTROL});
  EXPECT_EQ(Text(0), "Title{CUSTNO}\t{NAME}");
  EXPECT_EQ(Editor(0).Element()->FieldRefs().size(), 2u);
  EXPECT_GT(Shown(0, COLOR_BTNFACE), 0);
}

TEST_F(EditWinTest, PlainTextPastesWithoutControlBytes) {
  ASSERT_TRUE(OpenClipboard(Host().Handle()));
  EmptyClipboard();
  const char text[] = "A\x01{NAME}\x02\r\nB";
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof text);
  std::memcpy(GlobalLock(block), text, sizeof text);
  GlobalUnlock(block);
  SetClipboardData(CF_TEXT, block);
  CloseClipboard();
  ClickEnd(2);
  const SIZE before = Editor(2).DeviceSize();
  Press('V', {VK_CONTROL});
  EXPECT_EQ(Editor(2).Element()->GetText(), "EndA{NAME}\rB");
  EXPECT_TRUE(Editor(2).Element()->FieldRefs().empty());
  EXPECT_GT(Editor(2).DeviceSize().cy, before.cy);
}

TEST_F(EditWinTest, EnterGrowsTheEditorByALineAndTellsTheHost) {
  ClickEnd(0);
  RECT before;
  GetWindowRect(Editor(0).Handle(), &before);
  RECT next;
  GetWindowRect(Editor(1).Handle(), &next);
  Host().notices.clear();
  Press(VK_RETURN);
  EXPECT_EQ(Text(0), "Title|");
  RECT after;
  GetWindowRect(Editor(0).Handle(), &after);
  const int line = before.bottom - before.top;
  EXPECT_NEAR(after.bottom - after.top, 2 * line, 1);
  ASSERT_FALSE(Host().notices.empty());
  EXPECT_EQ(Host().notices.back(), (EditNotice{Id(0), EWN_SIZECHANGED}));
  // The host moved the next editor down by the new line.
  RECT moved;
  GetWindowRect(Editor(1).Handle(), &moved);
  EXPECT_EQ(moved.top - next.top, (after.bottom - after.top) - line);
  // Up from the new line stays in the editor.
  Press(VK_UP);
  EXPECT_EQ(GetFocus(), Editor(0).Handle());
  EXPECT_EQ(Editor(0).Text().Cursor(), 0);
}

TEST_F(EditWinTest, MagnificationScalesTheEditor) {
  const SIZE normal = Editor(1).DeviceSize();
  Host().zoom = 200;
  Editor(1).Refresh();
  const SIZE doubled = Editor(1).DeviceSize();
  Host().zoom = 100;
  EXPECT_NEAR(doubled.cx, 2 * normal.cx, 1);
  EXPECT_NEAR(doubled.cy, 2 * normal.cy, 2);
  RECT r;
  GetWindowRect(Editor(1).Handle(), &r);
  EXPECT_EQ(r.right - r.left, doubled.cx);
  Editor(1).Refresh();
  EXPECT_EQ(Editor(1).DeviceSize().cx, normal.cx);
}

TEST_F(EditWinTest, UpAndDownMoveBetweenElements) {
  ClickEnd(1);
  Host().notices.clear();
  Press(VK_UP);
  EXPECT_EQ(GetFocus(), Editor(0).Handle());
  const std::vector<EditNotice> moved{{Id(1), EWN_KILLFOCUS}, {Id(0), EWN_SETFOCUS}};
  EXPECT_EQ(Host().notices, moved);
  // The caret goes to the end of the shorter line above.
  EXPECT_EQ(Editor(0).Text().Cursor(), 5);
  // Down goes to the nearest position below: after the "T" of "Title"
  // that is the start of the field box that lies under it.
  Press(VK_HOME);
  Press(VK_RIGHT);
  Press(VK_DOWN);
  EXPECT_EQ(GetFocus(), Editor(1).Handle());
  EXPECT_EQ(Editor(1).Text().Cursor(), 0);
  Press(VK_DOWN);
  EXPECT_EQ(GetFocus(), Editor(2).Handle());
  Type("!");
  EXPECT_EQ(Text(2), "!End");
  // Nothing lies below the last editor.
  Press(VK_DOWN);
  EXPECT_EQ(GetFocus(), Editor(2).Handle());
}

TEST_F(EditWinTest, DeleteInFrontOfAFieldRemovesItAndItsReference) {
  ClickEnd(1);
  Press(VK_HOME);
  Press(VK_DELETE);
  EXPECT_EQ(Text(1), "\t{NAME}");
  const auto& refs = Editor(1).Element()->FieldRefs();
  ASSERT_EQ(refs.size(), 1u);
  EXPECT_EQ(refs[0].name, "NAME");
  EXPECT_EQ(Editor(1).Element()->Text().GetTokenPos(kFirstFieldId), 1);
}

TEST_F(EditWinTest, TheScreenShowsFieldBoxesAndTabMarks) {
  const int plain = Ink(1);
  Host().showTabs = true;
  for (int i = 0; i < Host().EditorCount(); ++i) Editor(i - base_).Refresh();
  // The tab's ">" in the gap between the two boxes.
  EXPECT_GT(Ink(1), plain);
  ClickEnd(1);
  Press(VK_LEFT, {VK_SHIFT});
  EXPECT_GT(Shown(1, COLOR_BTNSHADOW), 0);
  EXPECT_GT(Shown(1, COLOR_BTNFACE), 0);
  UpdateWindow(Host().Handle());
  ScreenImage screen;
  ASSERT_TRUE(screen.Capture());
  screen.WritePng(std::string(TAVRIN_BINARY_DIR) + "/element-editors.png");
  Host().showTabs = false;
}

TEST_F(EditWinTest, DraggingTheMouseSelectsAndTypingReplacesTheSelection) {
  RECT r;
  GetWindowRect(Editor(0).Handle(), &r);
  DragAt(POINT{r.left + 1, r.top + 4}, POINT{r.left + 200, r.top + 4});
  PumpInput();
  EXPECT_EQ(GetFocus(), Editor(0).Handle());
  EXPECT_EQ(Editor(0).Text().SelStart(), 0);
  EXPECT_EQ(Editor(0).Text().SelEnd(), 5);
  EXPECT_GT(Shown(0, COLOR_HIGHLIGHT), 0);
  Type("X");
  EXPECT_EQ(Text(0), "X");
}

// Whether the item of the popup is grayed, and whether it is checked.
bool Grayed(HMENU popup, UINT id) { return (GetMenuState(popup, id, MF_BYCOMMAND) & MF_GRAYED) != 0; }

TEST_F(EditWinTest, ContextMenusShowWhatCanBeDone) {
  HMENU element = FindSubMenu(Host().ReportMenu(), "Element", nullptr);
  HMENU selection = FindSubMenu(Host().ReportMenu(), "Selection", nullptr);
  ASSERT_NE(element, nullptr);
  ASSERT_NE(selection, nullptr);
  ASSERT_TRUE(OpenClipboard(Host().Handle()));
  EmptyClipboard();
  CloseClipboard();
  // States the popups never have, so that the editor is seen to set them.
  EnableMenuItem(element, CM_EDIT_UNDO, MF_BYCOMMAND | MF_ENABLED);
  EnableMenuItem(element, CM_EDIT_PASTE, MF_BYCOMMAND | MF_ENABLED);
  EnableMenuItem(element, CM_EDIT_ELEMENT_REGION, MF_BYCOMMAND | MF_GRAYED);
  RECT r;
  GetWindowRect(Editor(0).Handle(), &r);
  // The menu's own loop reads the Escape that follows the click.
  RightClickAt(POINT{r.left + 200, r.top + 4});
  PressKey(VK_ESCAPE);
  PumpInput();
  EXPECT_TRUE(Grayed(element, CM_EDIT_UNDO));
  EXPECT_TRUE(Grayed(element, CM_EDIT_PASTE));
  EXPECT_FALSE(Grayed(element, CM_EDIT_ELEMENT_REGION));
  EXPECT_EQ(Editor(0).Text().Cursor(), 5);

  // Inside a selection the Selection popup opens; Insert Element from the
  // Element popup goes on to the report editor.
  Press(VK_HOME, {VK_SHIFT});
  EnableMenuItem(selection, CM_EDIT_CUT, MF_BYCOMMAND | MF_GRAYED);
  EnableMenuItem(selection, CM_EDIT_PASTE, MF_BYCOMMAND | MF_GRAYED);
  Press('C', {VK_CONTROL});
  RightClickAt(POINT{r.left + 12, r.top + 4});
  PressKey(VK_ESCAPE);
  PumpInput();
  EXPECT_FALSE(Grayed(selection, CM_EDIT_CUT));
  EXPECT_FALSE(Grayed(selection, CM_EDIT_PASTE));
  Press(VK_END);
  Host().commands.clear();
  RightClickAt(POINT{r.left + 200, r.top + 4});
  PressKey('I');
  PumpInput();
  EXPECT_EQ(Host().commands, std::vector<int>{CM_INSERT_ELEMENT});
}

// Data View from the Element popup names the field under the right click.
TEST_F(EditWinTest, DataViewNamesTheFieldUnderTheClick) {
  RECT r;
  GetWindowRect(Editor(1).Handle(), &r);
  struct {
    POINT at;
    int options;
    const char* field;
  } const cases[] = {
      {POINT{r.left + 8, r.top + 4}, kDataViewEditorOptions | kDataViewFieldOptions, "CUSTNO"},
      // Over the tab between the two boxes.
      {POINT{r.left + 100, r.top + 4}, kDataViewEditorOptions, "(none)"},
      // Past the end of the line: the item before the caret.
      {POINT{r.right - 4, r.top + 4}, kDataViewEditorOptions | kDataViewFieldOptions, "NAME"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    Host().dataViewOptions = 0;
    RightClickAt(c.at);
    PressKey('V');
    PumpInput();
    EXPECT_EQ(Host().dataViewOptions, c.options);
    EXPECT_EQ(Host().dataViewField, c.field);
  }
}

}  // namespace
