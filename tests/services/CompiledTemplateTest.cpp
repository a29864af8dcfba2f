// The dialog template reader over templates compiled by the resource
// compiler: the Options dialog's sheet and pages as the program ships them,
// and the extended form with what our templates do not use.
#include "services/dialogs/DialogTemplate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resources/ResourceIds.h"
#include "tests/services/FormsTemplates.h"
#include "tests/services/ResFile.h"

namespace {

// This is the number of the standard RT_DIALOG resource type, given as a plain integer because
// FindResourceData takes the type that way.
constexpr int kDialogType = 5;
constexpr uint32_t kChild = 0x40000000;
constexpr uint32_t kVisible = 0x10000000;
constexpr uint32_t kGroup = 0x00020000;
constexpr uint32_t kTabStop = 0x00010000;
constexpr uint32_t kAutoCheckBox = 0x3;
constexpr uint32_t kAutoRadio = 0x9;
constexpr uint32_t kGroupBox = 0x7;
// The low four bits of a button's style are one number, not separate flags, so they have to be
// masked out and compared whole. A style of 0x50010009 gives 9, an auto radio button.
constexpr uint32_t kButtonKind = 0xF;
// Notify, owner-draw fixed, has strings, no integral height, multi-column.
constexpr uint32_t kTabStripStyles = 0x0001 | 0x0010 | 0x0040 | 0x0100 | 0x0200;

// The file is read once, on the first call, and kept for the later ones. The resource bytes sit in
// a local string that is gone when the caller looks at the template, so this relies on the
// constructor copying what it keeps.
DialogTemplate Compiled(int id) {
  static const std::string res = ReadBinaryFile(TAVRIN_FORMS_TEMPLATES_RES);
  std::string data;
  // A resource that is not found gives a default template, which the callers' check of loaded
  // turns into a test failure.
  if (!FindResourceData(res, kDialogType, id, &data)) return DialogTemplate();
  return DialogTemplate(reinterpret_cast<const uint8_t*>(data.data()), data.size());
}

struct Expected {
  int id;
  const char* className;
  const char* text;
  // Zero also switches the check off, so the OK, Cancel and Help entries say nothing about which
  // kind of push button they are.
  uint32_t kind;  // the button kind, or 0 for other classes
};

void ExpectItems(const DialogTemplate& d, const std::vector<Expected>& expected) {
  // The loop indexes both lists together, so a wrong count has to stop it here. The ASSERT leaves
  // only this helper, not the test that called it.
  ASSERT_EQ(d.Count(), static_cast<int>(expected.size()));
  for (size_t i = 0; i < expected.size(); ++i) {
    const DialogItem& item = d.items[i];
    SCOPED_TRACE("item " + std::to_string(i));
    // Both ids are cut to 16 bits so that the -1 of unnumbered controls compares equal however
    // wide the template stores it: -1 and 0xFFFF both become 0xFFFF.
    EXPECT_EQ(static_cast<uint16_t>(item.id), static_cast<uint16_t>(expected[i].id));
    EXPECT_EQ(item.className, expected[i].className);
    EXPECT_EQ(item.text, expected[i].text);
    EXPECT_TRUE(item.style & kChild);
    if (expected[i].kind) {
      EXPECT_EQ(item.style & kButtonKind, expected[i].kind);
    }
  }
}

TEST(CompiledTemplateTest, OptionsSheetHoldsTabsPageAreaCaptionsAndButtons) {
  DialogTemplate d = Compiled(IDD_OPTIONS);
  ASSERT_TRUE(d.loaded);
  EXPECT_FALSE(d.extended);
  EXPECT_EQ(d.caption, "Options");
  EXPECT_TRUE(d.HasFont());
  EXPECT_EQ(d.pointSize, 8);
  EXPECT_EQ(d.faceName, "MS Sans Serif");
  ExpectItems(d, {
                     {IDC_SHEET_TABS, "ListBox", "", 0},
                     {IDC_SHEET_PAGE_AREA, "Static", "", 0},
                     {IDC_SHEET_CAPTIONS, "Static", "Desktop,Confirmation,Database,Fast Menu,Diagnostics", 0},
                     {1, "Button", "OK", 0},
                     {2, "Button", "Cancel", 0},
                     {IDC_HELP_BUTTON, "Button", "&Help", 0},
                 });
  // Comparing with the whole mask demands all five styles, where a plain truth test would pass
  // with just one of them.
  EXPECT_EQ(d.items[0].style & kTabStripStyles, kTabStripStyles);
  // The third item only carries the tab captions as one comma-separated text, so it must not show
  // in the sheet.
  EXPECT_FALSE(d.items[2].style & kVisible);
}

TEST(CompiledTemplateTest, FastMenuPageHoldsItsBoxesAndTheTwoMaximums) {
  DialogTemplate d = Compiled(IDD_OPTIONS_FAST_MENU);
  ASSERT_TRUE(d.loaded);
  ExpectItems(d, {
                     {-1, "Button", "Items of the Fast Menu", kGroupBox},
                     {210, "Button", "None", kAutoCheckBox},
                     {211, "Button", "Open Dialog (Forms)", kAutoCheckBox},
                     {212, "Button", "List of Recent Forms", kAutoCheckBox},
                     {213, "Button", "Print Report Dialog", kAutoCheckBox},
                     {214, "Button", "Open Report Dialog", kAutoCheckBox},
                     {215, "Button", "List of Recent Reports", kAutoCheckBox},
                     {-1, "Button", "Recent Report Options", kGroupBox},
                     {216, "Button", "Print", kAutoCheckBox},
                     {217, "Button", "Display", kAutoCheckBox},
                     {218, "Button", "Design", kAutoCheckBox},
                     {-1, "Button", "Most recent entries listed", kGroupBox},
                     {-1, "Static", "&Forms", 0},
                     {230, "Edit", "", 0},
                     {-1, "Static", "&Reports", 0},
                     {231, "Edit", "", 0},
                 });
  // The page begins a control group of its own.
  EXPECT_TRUE(d.items[0].style & kGroup);
}

TEST(CompiledTemplateTest, DiagnosticsPageHoldsThreeGroupsOfFourLevels) {
  DialogTemplate d = Compiled(IDD_OPTIONS_DIAGNOSTICS);
  ASSERT_TRUE(d.loaded);
  const char* levels[] = {"Always", "Warnings", "Errors", "Fatal Errors"};
  const char* groups[] = {"Forms", "Report", "Database"};
  // The ids run on within a group but skip one number between groups: 301 to 304, 306 to 309 and
  // 311 to 314.
  const int first[] = {301, 306, 311};
  std::vector<Expected> expected;
  for (int g = 0; g < 3; ++g) {
    expected.push_back({-1, "Button", groups[g], kGroupBox});
    // The template lists each group box and then its radios. For g = 1 and i = 2 this expects id
    // 308 with the text "Errors".
    for (int i = 0; i < 4; ++i) expected.push_back({first[g] + i, "Button", levels[i], kAutoRadio});
  }
  ExpectItems(d, expected);
  // Each group of radios starts a control group and only its first stops the Tab key.
  for (int g = 0; g < 3; ++g) {
    // A group takes five items with its box first, so for g = 2 the box is item 10, the first
    // radio item 11 and the second item 12.
    EXPECT_TRUE(d.items[g * 5 + 1].style & kGroup);
    EXPECT_TRUE(d.items[g * 5 + 1].style & kTabStop);
    EXPECT_FALSE(d.items[g * 5 + 2].style & (kGroup | kTabStop));
  }
}

TEST(CompiledTemplateTest, EveryPageOfTheOptionsSheetReads) {
  // The counts are in page order and depend on the five page ids following IDD_OPTIONS without a
  // gap. The last two, 16 and 15, match the item lists of the Fast Menu and Diagnostics tests.
  const std::vector<int> counts = {9, 8, 3, 16, 15};
  for (int page = 0; page < 5; ++page) {
    DialogTemplate d = Compiled(IDD_OPTIONS + 1 + page);
    SCOPED_TRACE("page " + std::to_string(IDD_OPTIONS + 1 + page));
    EXPECT_TRUE(d.loaded);
    EXPECT_EQ(d.Count(), counts[static_cast<size_t>(page)]);
    // The pages must be child windows, since they are shown inside the sheet and not as dialogs of
    // their own.
    EXPECT_EQ(d.header.style & kChild, kChild);
  }
}

TEST(CompiledTemplateTest, ExtendedTemplateGivesHelpIdsExtendedStylesAndCreationData) {
  DialogTemplate d = Compiled(IDD_TEST_EXTENDED);
  ASSERT_TRUE(d.loaded);
  EXPECT_TRUE(d.extended);
  EXPECT_EQ(d.header.helpId, 4711u);
  EXPECT_EQ(d.header.exStyle, 0x80u);
  // The four numbers are compared as one vector so that a failure prints the whole rectangle.
  EXPECT_EQ((std::vector<int>{d.header.x, d.header.y, d.header.cx, d.header.cy}),
            (std::vector<int>{12, 34, 160, 80}));
  EXPECT_EQ(d.caption, "Extended");
  EXPECT_EQ(d.pointSize, 10);
  EXPECT_EQ(d.faceName, "Courier");
  ASSERT_EQ(d.Count(), 3);
  EXPECT_EQ(d.items[0].className, "BorBtn");
  EXPECT_EQ(d.items[0].text, "Push");
  // The extended form stores item ids in 32 bits, so the id is compared here without the cut that
  // ExpectItems makes.
  EXPECT_EQ(d.items[0].id, static_cast<uint32_t>(IDC_TEST_CUSTOM));
  EXPECT_EQ(d.items[0].exStyle, 0x200u);
  EXPECT_EQ(d.items[0].helpId, 77u);
  EXPECT_EQ(d.items[1].extraData, (std::vector<uint8_t>{0x01, 0x02, 0x03, 0x04}));
  EXPECT_EQ(d.items[2].className, "Static");
  // This title is stored as a resource number instead of a string, and the reader gives it as a
  // hash and the number.
  EXPECT_EQ(d.items[2].text, "#3903");
}

TEST(CompiledTemplateTest, PlainTemplateWithoutFontNamesItsMenuByNumber) {
  DialogTemplate d = Compiled(IDD_TEST_PLAIN);
  ASSERT_TRUE(d.loaded);
  EXPECT_FALSE(d.HasFont());
  EXPECT_EQ(d.pointSize, 0);
  EXPECT_EQ(d.faceName, "");
  EXPECT_EQ(d.menuName, "#3902");
  ASSERT_EQ(d.Count(), 2);
  // A plain template has 16 bits for an id, so a control declared with -1 reads as 0xFFFF, widened
  // without its sign.
  EXPECT_EQ(d.items[0].id, 0xFFFFu);
  EXPECT_EQ(d.items[0].text, "Label");
}

// A compiled template cut anywhere is refused whole.
TEST(CompiledTemplateTest, CompiledTemplatesCutAnywhereAreNotLoaded) {
  // The test needs the raw bytes to cut them, so it looks the resources up itself instead of
  // calling Compiled.
  const std::string res = ReadBinaryFile(TAVRIN_FORMS_TEMPLATES_RES);
  for (int id : {IDD_OPTIONS_FAST_MENU, IDD_TEST_EXTENDED}) {
    std::string data;
    ASSERT_TRUE(FindResourceData(res, kDialogType, id, &data));
    std::vector<uint8_t> bytes(data.begin(), data.end());
    // The full length is left out because that one must load. Even a cut of one byte has to be
    // refused, so the data must end exactly with the last item.
    for (size_t size = 0; size < bytes.size(); ++size) {
      // Each cut gets a buffer of its own size, so a read past the cut leaves the vector and
      // cannot quietly find the rest of the template.
      std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + size);
      DialogTemplate d(cut.data(), cut.size());
      EXPECT_FALSE(d.loaded) << id << " cut at " << size;
      EXPECT_TRUE(d.items.empty()) << id << " cut at " << size;
    }
  }
}

}  // namespace
