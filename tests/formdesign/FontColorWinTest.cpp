// The Fonts and Colors dialogs and the choosers they open, driven by real
// input: clicks and keys through SendInput, from a script that goes on
// inside the dialogs' modal loops. Each test checks the caller's own data
// after the dialog is gone.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "formdesign/ColorsDialog.h"
#include "formdesign/CustomColors.h"
#include "formdesign/DesignDialogs.h"
#include "resources/ResourceIds.h"
#include "services/fonts/FontSpec.h"
#include "services/settings/ProfileIniFile.h"
#include "services/settings/SettingsStore.h"
#include "tests/formdesign/FontOf.h"
#include "tests/services/DialogTestMain.h"
#include "tests/services/ScreenImage.h"
#include "tests/services/InputScript.h"
#include "tests/services/WinTestSupport.h"

namespace {

// Ids of the common colour chooser's controls.
constexpr int kChooserRed = 706;
constexpr int kChooserGreen = 707;
constexpr int kChooserBlue = 708;
constexpr int kChooserAddCustom = 712;
constexpr int kChooserDefineCustom = 719;
constexpr int kChooserCustomColors = 721;
// Ids of the font chooser's lists.
constexpr int kChooserFaces = 1136;
constexpr int kChooserSizes = 1138;

constexpr COLORREF kNavy = RGB(0, 0, 128);
constexpr COLORREF kMine = RGB(10, 20, 30);

void ClickListItem(HWND list, int index, bool twice = false) {
  RECT rect = {};
  SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect));
  ClickAt(list, rect.left + 8, (rect.top + rect.bottom) / 2, twice);
}

// Selects the whole text of the edit by keyboard and types over it.
// Drops the combo's list with a click and picks the entry by keyboard.
void PickEntry(HWND combo, int entry) {
  ClickControl(combo);
  PressKey(VK_HOME);
  for (int i = 0; i < entry; ++i) PressKey(VK_DOWN);
  PressKey(VK_RETURN);
}

// The list inside a simple combo box of a common chooser.
HWND ComboList(HWND combo) {
  COMBOBOXINFO info = {};
  info.cbSize = sizeof info;
  GetComboBoxInfo(combo, &info);
  return info.hwndList;
}

void ClickComboListEntry(HWND combo, const char* text) {
  HWND list = ComboList(combo);
  const int index = static_cast<int>(
      SendMessageA(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text)));
  SendMessageA(list, LB_SETTOPINDEX, static_cast<WPARAM>(index < 0 ? 0 : index), 0);
  ClickListItem(list, index < 0 ? 0 : index);
}

// The chooser's custom colour cell `index` (8 columns, 2 rows).
void ClickCustomCell(HWND chooser, int index) {
  HWND area = Item(chooser, kChooserCustomColors);
  RECT rect = {};
  GetClientRect(area, &rect);
  const int column = index % 8, row = index / 8;
  ClickAt(area, rect.right * (2 * column + 1) / 16, rect.bottom * (2 * row + 1) / 4);
}

// A picture of the screen beside the test program, for a person to look at.
void KeepScreen(const char* name) {
  ScreenImage screen;
  if (screen.Capture()) screen.WritePng(name);
}

void Finish(InputScript& script) {
  PumpUntil([&] { return script.Finished() || script.TimedOut(); }, 2000);
  script.Stop();
}

// A settings file of the test's own, answered by the services.
class SettingsFile {
 public:
  SettingsFile() : dir_("fontcolor"), ini_(dir_.File("TAVRIN.INI")), store_("Tavrin", ini_) {
    SetTestSettings(&store_);
  }
  ~SettingsFile() { SetTestSettings(nullptr); }
  const std::string& Path() const { return ini_.Path(); }
  IniFile& Ini() { return ini_; }

 private:
  ScratchDirectory dir_;
  ProfileIniFile ini_;
  SettingsStore store_;
};

// The roles of a form's Fonts command.
struct FormFonts {
  FontSpec titles = FontOf("Arial", 10, kFontBold);
  FontSpec data = FontOf("Arial", 8);
  FontRole roles[2];
  FormFonts() {
    roles[0] = {&titles, "Titles", 0, 0};
    roles[1] = {&data, "Data", 0, 0};
  }
};

TEST(FontsDialogWinTest, EachRolesSizeAndStyleAreChosenOnOkAndCancelChangesNothing) {
  for (bool ok : {false, true}) {
    FormFonts form;
    bool titlesShown = false;
    InputScript script;
    script
        .OnWindow("Fonts",
                  [&](HWND dialog) {
                    titlesShown = GetWindowTextLengthA(Item(dialog, IDC_FONTS_DESCRIPTION)) > 0;
                    // Titles: 14 points, not bold, italic.
                    TypeOver(Item(dialog, IDC_FONTS_SIZE), "14");
                    ClickControl(Item(dialog, IDC_FONTS_BOLD));
                    ClickControl(Item(dialog, IDC_FONTS_ITALIC));
                  })
        .OnWindow("Fonts", [&](HWND dialog) { ClickListItem(Item(dialog, IDC_FONTS_ROLES), 1); })
        .OnWindow("Fonts",
                  [&](HWND dialog) {
                    // Data: 12 points bold.
                    TypeOver(Item(dialog, IDC_FONTS_SIZE), "12");
                    ClickControl(Item(dialog, IDC_FONTS_BOLD));
                  })
        .OnWindow("Fonts", [&](HWND dialog) { ClickControl(Item(dialog, ok ? IDOK : IDCANCEL)); });
    script.Start();
    const bool answered = EditFonts(&MainWindow(), 2, form.roles, 24);
    Finish(script);
    ASSERT_FALSE(script.TimedOut());
    EXPECT_TRUE(titlesShown);
    EXPECT_EQ(ok, answered);
    if (ok) {
      EXPECT_EQ(14, form.titles.points);
      EXPECT_EQ(kFontItalic, form.titles.flags);
      EXPECT_EQ(12, form.data.points);
      EXPECT_EQ(kFontBold, form.data.flags);
    } else {
      EXPECT_TRUE(form.titles.IsEqual(FontOf("Arial", 10, kFontBold)));
      EXPECT_TRUE(form.data.IsEqual(FontOf("Arial", 8)));
    }
    EXPECT_EQ("Arial", form.data.face);
  }
}

TEST(FontsDialogWinTest, ASizeAboveTheLimitIsRefusedAndKeepsTheRoleSelected) {
  FormFonts form;
  std::vector<std::string> shown;
  int selectedAfter = -1;
  InputScript script;
  script
      .OnWindow("Fonts",
                [&](HWND dialog) {
                  TakeShownMessages();
                  TypeOver(Item(dialog, IDC_FONTS_SIZE), "30");
                  ClickListItem(Item(dialog, IDC_FONTS_ROLES), 1);
                })
      .OnWindow("Fonts",
                [&](HWND dialog) {
                  shown = TakeShownMessages();
                  selectedAfter =
                      static_cast<int>(SendDlgItemMessageA(dialog, IDC_FONTS_ROLES, LB_GETCURSEL, 0, 0));
                  ClickControl(Item(dialog, IDOK));
                })
      .OnWindow("Fonts", [&](HWND dialog) {
        EXPECT_EQ(std::vector<std::string>{"MSG2502"}, TakeShownMessages());
        TypeOver(Item(dialog, IDC_FONTS_SIZE), "24");
        ClickControl(Item(dialog, IDOK));
      });
  script.Start();
  EXPECT_TRUE(EditFonts(&MainWindow(), 2, form.roles, 24));
  Finish(script);
  ASSERT_FALSE(script.TimedOut());
  EXPECT_EQ(std::vector<std::string>{"MSG2502"}, shown);
  EXPECT_EQ(0, selectedAfter);
  EXPECT_EQ(24, form.titles.points);
}

TEST(FontsDialogWinTest, UseDefaultFollowsTheDefaultRoleAndGreysTheOwnControls) {
  FontSpec report = FontOf("Arial", 10);
  FontSpec title = FontOf("Courier", 12);
  FontRole roles[2] = {{&report, "Default Report Font", 0, 1}, {&title, "Title", 0, 0}};
  bool ownEnabledBefore = false, ownEnabledAfter = true, useDefaultOnDefault = true;
  InputScript script;
  script
      .OnWindow("Fonts",
                [&](HWND dialog) {
                  useDefaultOnDefault = IsWindowEnabled(Item(dialog, IDC_FONTS_USE_DEFAULT));
                  ClickListItem(Item(dialog, IDC_FONTS_ROLES), 1);
                })
      .OnWindow("Fonts",
                [&](HWND dialog) {
                  ownEnabledBefore = IsWindowEnabled(Item(dialog, IDC_FONTS_SIZE));
                  ClickControl(Item(dialog, IDC_FONTS_USE_DEFAULT));
                })
      .OnWindow("Fonts",
                [&](HWND dialog) {
                  ownEnabledAfter = IsWindowEnabled(Item(dialog, IDC_FONTS_SIZE)) ||
                                    IsWindowEnabled(Item(dialog, IDC_FONTS_BOLD)) ||
                                    IsWindowEnabled(Item(dialog, IDC_FONTS_SELECT));
                  ClickListItem(Item(dialog, IDC_FONTS_ROLES), 0);
                })
      .OnWindow("Fonts",
                [&](HWND dialog) {
                  // The default role grows; the title follows it.
                  TypeOver(Item(dialog, IDC_FONTS_SIZE), "18");
                  ClickControl(Item(dialog, IDC_FONTS_BOLD));
                })
      .OnWindow("Fonts", [&](HWND dialog) {
        KeepScreen("fonts-dialog-screen.png");
        ClickControl(Item(dialog, IDOK));
      });
  script.Start();
  EXPECT_TRUE(EditFonts(&MainWindow(), 2, roles, 72));
  Finish(script);
  ASSERT_FALSE(script.TimedOut());
  EXPECT_FALSE(useDefaultOnDefault);
  EXPECT_TRUE(ownEnabledBefore);
  EXPECT_FALSE(ownEnabledAfter);
  EXPECT_TRUE(report.IsEqual(FontOf("Arial", 18, kFontBold)));
  EXPECT_TRUE(title.IsEqual(report));
  EXPECT_EQ(1, roles[1].useDefault);
}

TEST(FontsDialogWinTest, SelectFontTakesFaceAndSizeFromTheChooser) {
  FormFonts form;
  std::string caption;
  InputScript script;
  script.OnWindow("Fonts", [&](HWND dialog) { ClickListItem(Item(dialog, IDC_FONTS_ROLES), 1, true); })
      .OnWindow("Select Font for Data",
                [&](HWND chooser) {
                  caption = "Select Font for Data";
                  ClickComboListEntry(Item(chooser, kChooserFaces), "Courier");
                })
      .OnWindow("Select Font for Data",
                [&](HWND chooser) { ClickComboListEntry(Item(chooser, kChooserSizes), "10"); })
      .OnWindow("Select Font for Data", [&](HWND chooser) { ClickControl(Item(chooser, IDOK)); })
      .OnWindow("Fonts", [&](HWND dialog) { ClickControl(Item(dialog, IDOK)); });
  script.Start();
  EXPECT_TRUE(EditFonts(&MainWindow(), 2, form.roles, 24));
  Finish(script);
  ASSERT_FALSE(script.TimedOut()) << script.StepsDone();
  EXPECT_EQ("Select Font for Data", caption);
  EXPECT_EQ("Courier", form.data.face);
  EXPECT_EQ(10, form.data.points);
  EXPECT_EQ("Arial", form.titles.face);
}

// The roles of a form's Colors command, with the caller's data.
struct FormColors {
  int16_t set[4] = {0, 1, 0, 1};
  uint32_t color[4] = {0, RGB(128, 0, 0), RGB(255, 255, 255), RGB(255, 255, 192)};
  ColorRole roles[4];
  FormColors() {
    const char* names[4] = {"Title Text", "Data Text", "Form Background", "Data Background"};
    for (int i = 0; i < 4; ++i)
      roles[i] = {&set[i], &color[i], i < 2 ? RGB(0, 0, 0) : RGB(255, 255, 255), names[i],
                  static_cast<int16_t>(i < 2)};
  }
};

TEST(ColorsDialogWinTest, EachRolesColourIsChosenOnOkAndCancelChangesNothing) {
  for (bool ok : {false, true}) {
    FormColors form;
    std::string labels;
    InputScript script;
    script
        .OnWindow("Colors",
                  [&](HWND dialog) {
                    for (int i = 0; i < 4; ++i) {
                      char text[64] = "";
                      GetDlgItemTextA(dialog, IDC_COLORS_FIRST_LABEL + i, text, sizeof text);
                      labels += std::string(text) + ";";
                    }
                    PickEntry(Item(dialog, IDC_COLORS_FIRST_COMBO), 5);  // Navy
                  })
        .OnWindow("Colors", [&](HWND dialog) { PickEntry(Item(dialog, IDC_COLORS_FIRST_COMBO + 1), 0); })
        .OnWindow("Colors", [&](HWND dialog) { PickEntry(Item(dialog, IDC_COLORS_FIRST_COMBO + 2), 16); })
        .OnWindow("Colors", [&](HWND dialog) { PickEntry(Item(dialog, IDC_COLORS_FIRST_COMBO + 3), 12); })
        .OnWindow("Colors", [&](HWND dialog) {
          if (ok) KeepScreen("colors-dialog-screen.png");
          ClickControl(Item(dialog, ok ? IDOK : IDCANCEL));
        });
    script.Start();
    EXPECT_EQ(ok, EditColors(&MainWindow(), 4, form.roles));
    Finish(script);
    ASSERT_FALSE(script.TimedOut());
    EXPECT_EQ("Title Text;Data Text;Form Background;Data Background;", labels);
    if (ok) {
      EXPECT_EQ((std::vector<int16_t>{1, 0, 1, 1}), std::vector<int16_t>(form.set, form.set + 4));
      // "Default" writes the default colour; "Black" is an own colour 0.
      EXPECT_EQ((std::vector<uint32_t>{kNavy, RGB(0, 0, 0), RGB(0, 0, 0), RGB(255, 255, 0)}),
                std::vector<uint32_t>(form.color, form.color + 4));
    } else {
      FormColors untouched;
      EXPECT_EQ(std::vector<int16_t>(untouched.set, untouched.set + 4),
                std::vector<int16_t>(form.set, form.set + 4));
      EXPECT_EQ(std::vector<uint32_t>(untouched.color, untouched.color + 4),
                std::vector<uint32_t>(form.color, form.color + 4));
    }
  }
}

TEST(ColorsDialogWinTest, AListsThreeRolesShowNoFourthRowAndOnePaletteButton) {
  FormColors form;
  bool fourthShown = true, thirdPalette = false, secondPalette = true;
  int thirdEntry = -1;
  InputScript script;
  script.OnWindow("Colors", [&](HWND dialog) {
    fourthShown = IsWindowVisible(Item(dialog, IDC_COLORS_FIRST_COMBO + 3)) ||
                  IsWindowVisible(Item(dialog, IDC_COLORS_FIRST_PALETTE + 3));
    thirdPalette = IsWindowVisible(Item(dialog, IDC_COLORS_FIRST_PALETTE + 2));
    secondPalette = Item(dialog, IDC_COLORS_FIRST_PALETTE + 1) != nullptr;
    // White is the role's own colour? No: its flag is 0, so "Default".
    thirdEntry =
        static_cast<int>(SendDlgItemMessageA(dialog, IDC_COLORS_FIRST_COMBO + 2, CB_GETCURSEL, 0, 0));
    ClickControl(Item(dialog, IDOK));
  });
  script.Start();
  EXPECT_TRUE(EditColors(&MainWindow(), 3, form.roles));
  Finish(script);
  EXPECT_FALSE(fourthShown);
  EXPECT_TRUE(thirdPalette);
  EXPECT_FALSE(secondPalette);
  EXPECT_EQ(kColorEntryDefault, thirdEntry);
}

// Defines the colour in the open chooser as custom colour 0 and takes it.
void DefineCustomColor(InputScript& script, const std::string& chooser) {
  script.OnWindow(chooser, [](HWND dialog) { ClickControl(Item(dialog, kChooserDefineCustom)); })
      .OnWindow(chooser,
                [](HWND dialog) {
                  ClickCustomCell(dialog, 0);
                  TypeOver(Item(dialog, kChooserRed), "10");
                  TypeOver(Item(dialog, kChooserGreen), "20");
                  TypeOver(Item(dialog, kChooserBlue), "30");
                })
      .OnWindow(chooser, [](HWND dialog) { ClickControl(Item(dialog, kChooserAddCustom)); })
      .OnWindow(chooser, [](HWND dialog) { ClickControl(Item(dialog, IDOK)); });
}

TEST(ColorsDialogWinTest, CancelAfterAPaletteChoiceLeavesTheRoleAsItWas) {
  // Once the chooser wrote the own-colour flag at once, so Cancel left the
  // role marked as own with its colour unchanged.
  SettingsFile settings;
  FormColors form;
  InputScript script;
  script.OnWindow("Colors", [](HWND dialog) { ClickControl(Item(dialog, IDC_COLORS_FIRST_PALETTE + 2)); });
  DefineCustomColor(script, "Form Background Color");
  script.OnWindow("Colors", [](HWND dialog) { ClickControl(Item(dialog, IDCANCEL)); });
  script.Start();
  EXPECT_FALSE(EditColors(&MainWindow(), 4, form.roles));
  Finish(script);
  ASSERT_FALSE(script.TimedOut()) << script.StepsDone();
  EXPECT_EQ(0, form.set[2]);
  EXPECT_EQ(RGB(255, 255, 255), form.color[2]);
  // The custom colour itself is kept: it belongs to the chooser, not the role.
  EXPECT_EQ("10 20 30", settings.Ini().Read("Custom Colors", "CC0"));
}

TEST(ColorsDialogWinTest, ACustomColourIsKeptForTheNextComboAndTheSettingsFile) {
  SettingsFile settings;
  FormColors form;
  int firstEntry = -1;
  InputScript script;
  script.OnWindow("Colors", [](HWND dialog) { ClickControl(Item(dialog, IDC_COLORS_FIRST_PALETTE + 2)); });
  DefineCustomColor(script, "Form Background Color");
  script
      .OnWindow("Colors",
                [&](HWND dialog) {
                  firstEntry = static_cast<int>(
                      SendDlgItemMessageA(dialog, IDC_COLORS_FIRST_COMBO + 2, CB_GETCURSEL, 0, 0));
                  ClickControl(Item(dialog, IDC_COLORS_FIRST_PALETTE + 3));
                })
      // The other combo's chooser offers the colour as custom colour 0.
      .OnWindow("Data Background Color", [](HWND chooser) { ClickCustomCell(chooser, 0); })
      .OnWindow("Data Background Color", [](HWND chooser) { ClickControl(Item(chooser, IDOK)); })
      .OnWindow("Colors", [](HWND dialog) { ClickControl(Item(dialog, IDOK)); });
  script.Start();
  EXPECT_TRUE(EditColors(&MainWindow(), 4, form.roles));
  Finish(script);
  ASSERT_FALSE(script.TimedOut()) << script.StepsDone();
  EXPECT_EQ(kColorEntryCustom, firstEntry);
  EXPECT_EQ(1, form.set[2]);
  EXPECT_EQ(kMine, form.color[2]);
  EXPECT_EQ(1, form.set[3]);
  EXPECT_EQ(kMine, form.color[3]);
  EXPECT_EQ("10 20 30", settings.Ini().Read("Custom Colors", "CC0"));
  // Custom colour 1 stayed at its default: no key for it.
  EXPECT_EQ("", settings.Ini().Read("Custom Colors", "CC1"));

  // A new run of the program offers it again: this test program started
  // anew on the same settings file picks custom colour 0. Wine starts it
  // through its Unix launcher, which hands back no process to wait for, so
  // the run writes the colour it got into a file.
  ScratchDirectory out("fontcolor_run");
  const std::string answer = out.File("picked.txt");
  char program[MAX_PATH] = "";
  GetModuleFileNameA(nullptr, program, sizeof program);
  std::string command =
      std::string("\"") + program + "\" pick-custom \"" + settings.Path() + "\" \"" + answer + "\"";
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  ASSERT_TRUE(
      CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process));
  const bool answered =
      PumpUntil([&] { return GetFileAttributesA(answer.c_str()) != INVALID_FILE_ATTRIBUTES; }, 60000);
  // The second run marks its start, so that a missing answer tells a run
  // that never came up from one that hung.
  EXPECT_TRUE(answered) << (ReadWholeFile(answer + ".started").empty() ? "the second run never started"
                                                                       : "the second run started but hung");
  EXPECT_EQ(std::to_string(kMine), ReadWholeFile(answer));
}

}  // namespace

// The second run: one role's chooser, custom colour 0 taken, the colour
// that the role got written into the answer file (-1 for none), which
// appears whole or not at all.
int PickCustomColor(const char* iniPath, const char* answerPath) {
  WriteWholeFile(std::string(answerPath) + ".started", "1");
  ProfileIniFile ini(iniPath);
  SettingsStore store("Tavrin", ini);
  SetTestSettings(&store);
  int16_t set = 0;
  uint32_t color = 0;
  ColorRole roles[3] = {
      {&set, &color, 0, "One", 1}, {&set, &color, 0, "Two", 1}, {&set, &color, 0, "Three", 0}};
  InputScript script;
  script.OnWindow("Colors", [](HWND dialog) { ClickControl(Item(dialog, IDC_COLORS_FIRST_PALETTE + 2)); })
      .OnWindow("Three Color", [](HWND chooser) { ClickCustomCell(chooser, 0); })
      .OnWindow("Three Color", [](HWND chooser) { ClickControl(Item(chooser, IDOK)); })
      .OnWindow("Colors", [](HWND dialog) { ClickControl(Item(dialog, IDOK)); });
  script.Start();
  const bool ok = EditColors(&MainWindow(), 3, roles);
  Finish(script);
  SetTestSettings(nullptr);
  const std::string picked = ok && set ? std::to_string(color) : "-1";
  const std::string part = std::string(answerPath) + ".part";
  WriteWholeFile(part, picked);
  return MoveFileA(part.c_str(), answerPath) ? 0 : 1;
}
