// The attribute dialogs of controls, forms and lists, driven by real input:
// clicks and keys through SendInput from a script that runs inside the
// dialog's modal loop. Each test checks what the dialog showed and what it
// wrote into the caller's descriptor, definition or settings.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "db/dictionary/DictRecords.h"
#include "designs/ControlDesc.h"
#include "designs/ControlStyle.h"
#include "designs/FormDef.h"
#include "designs/ListOptions.h"
#include "formdesign/dialogs/ButtonAttributesDialog.h"
#include "formdesign/dialogs/ControlKindDialogs.h"
#include "formdesign/dialogs/FormAttributesDialog.h"
#include "formdesign/dialogs/FrameAttributesDialog.h"
#include "formdesign/dialogs/ListAttributesDialog.h"
#include "forms/controls/ControlHost.h"
#include "resources/ResourceIds.h"
#include "services/settings/ProfileIniFile.h"
#include "services/settings/SettingsStore.h"
#include "tests/services/DialogTestMain.h"
#include "tests/services/InputScript.h"
#include "tests/services/ScreenImage.h"
#include "tests/services/WinTestSupport.h"

namespace {

// An indeterminate box counts as not checked, because only BST_CHECKED compares equal.
bool IsChecked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

std::string TextOf(HWND window) {
  // GetWindowTextA cuts at 255 characters and ends the text with a null, so a longer caption comes
  // back shortened.
  char text[256] = {};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

// Selects the whole text of the edit by keyboard and types over it.
// The names a field combo lists (its entries are name, tab, description).
std::vector<std::string> ComboNames(HWND combo) {
  std::vector<std::string> names;
  const int count = static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    // CB_GETLBTEXT is given no buffer size, so a listed entry has to fit into 256 bytes with its
    // terminator.
    char text[256] = {};
    SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    std::string entry = text;
    // Keeps what stands before the first tab. Without a tab, find gives npos and the whole entry
    // is kept.
    names.push_back(entry.substr(0, entry.find('\t')));
  }
  return names;
}

std::string SelectedComboText(HWND combo) {
  // CB_GETCURSEL answers CB_ERR, which is -1, while nothing is selected; the caller then gets an
  // empty text.
  const int at = static_cast<int>(SendMessageA(combo, CB_GETCURSEL, 0, 0));
  if (at < 0) return "";
  char text[256] = {};
  SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(text));
  return text;
}

// The combo's list closed on the entry: the keys that picked it are read.
bool Picked(HWND combo, int entry) {
  // Both conditions are needed: the arrow keys already move the selection while the list is open,
  // so the index alone could match before Enter has been read.
  return !SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0) &&
         static_cast<int>(SendMessageA(combo, CB_GETCURSEL, 0, 0)) == entry;
}

// Looked up anew at each call, so the steps keep a caption and no window handle. Callers test for
// null while the dialog is not up yet or already gone.
HWND Dialog(const char* caption) { return FindThreadWindow(caption); }

// After a click on the combo: its list has dropped down, so the keys that
// pick an entry go to the list (Enter would be the dialog's OK otherwise).
std::function<bool()> Dropped(const char* caption, int id) {
  // Captures by value, because the returned function runs long after this call has ended. The
  // caption is copied as a pointer only, so it must outlive the script, as a literal does.
  return [=] { return SendMessageA(Item(Dialog(caption), id), CB_GETDROPPEDSTATE, 0, 0) != 0; };
}

// Picks the entry of the dropped list by keyboard.
std::function<void(HWND)> KeysTo(int entry) {
  // Home first makes the result independent of the entry selected before: KeysTo(2) sends Home,
  // Down, Down, Enter. The window argument is unused, since keys go to whatever has the focus.
  return [=](HWND) {
    PressKey(VK_HOME);
    for (int i = 0; i < entry; ++i) PressKey(VK_DOWN);
    PressKey(VK_RETURN);
  };
}

void Finish(InputScript& script) {
  // Execute can return before the script has ticked off its last step, for example one that waits
  // for the dialog to be gone. Pumping gives it that chance; the limit keeps a stuck script from
  // hanging the test.
  PumpUntil([&] { return script.Finished() || script.TimedOut(); }, 2000);
  script.Stop();
}

void KeepScreen(const char* name) {
  ScreenImage screen;
  // A failed capture just leaves no picture; it doesn't fail the test.
  if (screen.Capture()) screen.WritePng(name);
}

// A settings file of the test's own, answered by the services.
class SettingsFile {
 public:
  // Each member is built from the one before it, so the declaration order below matters: the
  // directory, then the file in it, then the store over that file.
  SettingsFile() : dir_("attributes"), ini_(dir_.File("TAVRIN.INI")), store_("Tavrin", ini_) {
    SetTestSettings(&store_);
  }
  // The destructor's body runs before the members go, so the services let go of the store while it
  // still exists.
  ~SettingsFile() { SetTestSettings(nullptr); }
  SettingsStore& Store() { return store_; }

 private:
  ScratchDirectory dir_;
  ProfileIniFile ini_;
  SettingsStore store_;
};

FieldDef Field(const char* id, const char* description, int flags, int validation = kValidateNone) {
  FieldDef def;
  def.SetId(id);
  def.SetDescription(description);
  def.SetFlags(flags);
  def.SetValidation(validation);
  return def;
}

// A form's view as the dialogs see it: names, definitions, valid values.
class ViewHost : public ControlHost {
 public:
  ViewHost() {
    // The fields differ in just the traits by which the dialogs choose: variable length, a lookup,
    // a set of two values, a set of one, and whether a value is required.
    const int text = kFieldComparable;
    Add("NAME", Field("NAME", "Customer name", text));
    Add("CITY", Field("CITY", "City", text));
    Add("NOTE", Field("NOTE", "Notes", text | kFieldVariable));
    Add("CUST.REGION", Field("REGION", "Region", text, kValidateLookup));
    Add("ACTIVE", Field("ACTIVE", "Active", text, kValidateSet), {{"SET", "YN"}});
    // Differs from MARK by being required: with a single valid value and no empty one, a check box
    // would have nothing to store for its other state.
    Add("VIP", Field("VIP", "Important", text | kFieldRequired, kValidateSet), {{"SET", "Y"}});
    Add("MARK", Field("MARK", "Marked", text, kValidateSet), {{"SET", "X"}});
    // A path longer than a descriptor's field name holds.
    Add(std::string(60, 'L') + ".CITY", Field("CITY", "Far city", text));
  }
  void Add(const std::string& name, const FieldDef& def, std::vector<ValidValue> values = {}) {
    // Builds a comma-separated list in the order of the calls, which is the order the tests expect
    // in the combo. A name added twice would be listed twice, while the maps keep the later entry.
    names_ += (names_.empty() ? "" : ",") + name;
    defs_[name] = def;
    valid_[name] = values;
  }
  std::string GetViewFieldNames() override { return names_; }
  int ResolveFieldDef(const std::string& name, FieldDef& def) override {
    auto at = defs_.find(name);
    // An unknown name answers 0 and leaves the caller's definition untouched.
    if (at == defs_.end()) return 0;
    def = at->second;
    return 1;
  }
  int GetValidValues(const std::string& name, std::vector<ValidValue>& values) override {
    // For an unknown name the map's operator[] creates an empty entry, so the caller's values are
    // cleared and the answer is 0.
    values = valid_[name];
    return values.empty() ? 0 : 1;
  }

 private:
  std::string names_;
  std::map<std::string, FieldDef> defs_;
  std::map<std::string, std::vector<ValidValue>> valid_;
};

// Runs one dialog per control kind over the same host and compares the names its combo lists, then
// cancels.
TEST(ControlAttributesWinTest, EachKindOffersOnlyTheFieldsItCanShow) {
  SettingsFile settings;
  ViewHost host;
  struct Case {
    int16_t kind;
    const char* caption;
    std::vector<std::string> names;
  } cases[] = {
      {kControlEdit, "Edit Box Attributes", {"NAME", "CITY", "CUST.REGION", "ACTIVE", "VIP", "MARK"}},
      {kControlText, "Text Box Attributes", {"NOTE"}},
      {kControlCombo, "Combo Box Attributes", {"CUST.REGION"}},
      // Two characters, or one when the field may stay empty.
      {kControlCheck, "CheckBox Attributes", {"ACTIVE", "MARK"}},
  };
  for (const Case& c : cases) {
    ControlDesc desc;
    desc.Clear(c.kind);
    ControlStyle style;
    std::vector<std::string> offered;
    InputScript script;
    script.OnWindow(c.caption, [&](HWND dialog) {
      // Copied out while the dialog is up; after Execute there is no combo left to ask.
      offered = ComboNames(Item(dialog, IDC_CTL_FIELD));
      ClickControl(Item(dialog, IDCANCEL));
    });
    // Has to come before Execute, which returns only once the dialog closes: a script started
    // later could never click Cancel.
    script.Start();
    int answer = 0;
    switch (c.kind) {
      case kControlEdit:
        // The last argument is true for a new control, whose field may still be chosen, and false
        // for an existing one.
        answer = EditBoxAttributesDialog(&MainWindow(), &desc, &style, &host, true).Execute();
        break;
      case kControlText:
        answer = TextBoxAttributesDialog(&MainWindow(), &desc, &style, &host, true).Execute();
        break;
      case kControlCombo:
        answer = ComboBoxAttributesDialog(&MainWindow(), &desc, &style, &host, true).Execute();
        break;
      default:
        answer = CheckBoxAttributesDialog(&MainWindow(), &desc, &style, &host, true).Execute();
        break;
    }
    Finish(script);
    ASSERT_FALSE(script.TimedOut()) << c.caption;
    EXPECT_EQ(IDCANCEL, answer);
    // Compares order as well as content. The path of 60 letters plus ".CITY" has 65 characters and
    // is missing from the edit box's names, though its definition is otherwise like that of CITY.
    EXPECT_EQ(c.names, offered) << c.caption;
    // Cancel leaves the descriptor as it was.
    EXPECT_EQ("", desc.fieldName);
  }
}

// Chooses two fields one after the other, so that the test sees a typed title replaced, then a
// linked field's forced option, and at the end what OK leaves for the next new control.
TEST(ControlAttributesWinTest, ANewEditBoxTakesTheChosenFieldsDescriptionAndTheDefaultsOfTheNextOne) {
  SettingsFile settings;
  ViewHost host;
  ControlDesc desc;
  desc.Clear(kControlEdit);
  ControlStyle style;
  std::string firstTitle, cityTitle;
  bool noPosition = false, styleNone = false, linkedLocked = false;
  InputScript script;
  script
      .OnWindow("Edit Box Attributes",
                [&](HWND dialog) {
                  // NAME is the first field and is preselected, so its description already stands
                  // in the title.
                  firstTitle = TextOf(Item(dialog, IDC_CTL_TITLE));
                  // CtrlTitle at its default 1 names no button.
                  noPosition = true;
                  // Counting through the buttons relies on their resource ids being consecutive
                  // from NONE to BELOW.
                  for (int id = IDC_CTL_TITLE_NONE; id <= IDC_CTL_TITLE_BELOW; ++id)
                    noPosition = noPosition && !IsChecked(dialog, id);
                  // CtrlBorder at its default 2: no style.
                  styleNone = IsChecked(dialog, IDC_CTL_STYLE_NONE);
                  // Gives the title a text that no field has, so that a later "City" can only come
                  // from the choice of the field.
                  TypeOver(Item(dialog, IDC_CTL_TITLE), "Typed");
                  // Only opens the list. The keys wait for a step of their own, after Dropped has
                  // seen it open.
                  ClickControl(Item(dialog, IDC_CTL_FIELD));
                })
      .Then(Dropped("Edit Box Attributes", IDC_CTL_FIELD))
      .OnWindow("Edit Box Attributes", KeysTo(1))
      .Then([] { return Picked(Item(Dialog("Edit Box Attributes"), IDC_CTL_FIELD), 1); })
      .OnWindow("Edit Box Attributes",
                [&](HWND dialog) {
                  // Choosing a field replaces what was typed.
                  cityTitle = TextOf(Item(dialog, IDC_CTL_TITLE));
                  // (Typing first also keeps the next click on the combo
                  // from making a double click with the last one.)
                  TypeOver(Item(dialog, IDC_CTL_TITLE), "Typed again");
                  // The list runs NAME, CITY, CUST.REGION, so the first choice, entry 1, was CITY
                  // and the next one, entry 2, is CUST.REGION.
                  ClickControl(Item(dialog, IDC_CTL_FIELD));
                })
      .Then(Dropped("Edit Box Attributes", IDC_CTL_FIELD))
      .OnWindow("Edit Box Attributes", KeysTo(2))
      .Then([] { return Picked(Item(Dialog("Edit Box Attributes"), IDC_CTL_FIELD), 2); })
      .OnWindow("Edit Box Attributes",
                [&](HWND dialog) {
                  // For a field reached through a link the dialog ticks display only and disables
                  // the box, so the user can't take it off.
                  linkedLocked = IsChecked(dialog, IDC_CTL_DISPLAY_ONLY) &&
                                 !IsWindowEnabled(Item(dialog, IDC_CTL_DISPLAY_ONLY));
                  // The click is only queued here; the next step waits until the box is ticked
                  // before the picture is taken and OK is clicked.
                  ClickControl(Item(dialog, IDC_CTL_UNDERLINE));
                })
      .Then([] { return IsChecked(Dialog("Edit Box Attributes"), IDC_CTL_UNDERLINE); })
      .OnWindow("Edit Box Attributes", [&](HWND dialog) {
        KeepScreen("edit-box-attributes-screen.png");
        ClickControl(Item(dialog, IDOK));
      });
  script.Start();
  EXPECT_EQ(IDOK, EditBoxAttributesDialog(&MainWindow(), &desc, &style, &host, true).Execute());
  Finish(script);
  // The number of steps done tells where a stuck script stopped.
  ASSERT_FALSE(script.TimedOut()) << script.StepsDone();
  EXPECT_EQ("Customer name", firstTitle);
  EXPECT_TRUE(noPosition);
  EXPECT_TRUE(styleNone);
  EXPECT_EQ("City", cityTitle);
  EXPECT_TRUE(linkedLocked);
  // The view's dotted name is stored, not the definition's own id, which is REGION.
  EXPECT_EQ("CUST.REGION", desc.fieldName);
  EXPECT_EQ("Region", desc.title);
  // No title bit, display only, underlined.
  EXPECT_EQ(kControlDisplayOnly | 0x0010u, desc.flags);
  // OK on a new control saves its choices as the next defaults: the title setting goes from 1 to
  // the id of the chosen button, the border setting from 2 to 16, the same 0x0010 that underlining
  // sets in the flags.
  EXPECT_EQ(IDC_CTL_TITLE_NONE, settings.Store().GetInt(kCtrlTitle));
  EXPECT_EQ(16, settings.Store().GetInt(kCtrlBorder));
}

TEST(ControlAttributesWinTest, AnExistingEditBoxKeepsItsFieldAndChangesItsOptions) {
  SettingsFile settings;
  ViewHost host;
  ControlDesc desc;
  desc.Clear(kControlEdit);
  desc.fieldName = "CITY";
  desc.title = "Town";
  // Sets title right (0x0002), border (0x0020) and no link check, which the script then reads back
  // from the three matching buttons.
  desc.flags = 0x0002 | 0x0020 | kControlNoLinkCheck;
  ControlStyle style;
  bool fieldLocked = false, right = false, border = false, noLinks = false;
  std::string title;
  InputScript script;
  script.OnWindow("Edit Box Attributes", [&](HWND dialog) {
    // An existing control can't be moved to another field, so the combo is disabled.
    fieldLocked = !IsWindowEnabled(Item(dialog, IDC_CTL_FIELD));
    title = TextOf(Item(dialog, IDC_CTL_TITLE));
    right = IsChecked(dialog, IDC_CTL_TITLE_RIGHT);
    border = IsChecked(dialog, IDC_CTL_BORDER);
    noLinks = IsChecked(dialog, IDC_CTL_NO_LINK_CHECK);
    // The box starts ticked, so this click clears it.
    ClickControl(Item(dialog, IDC_CTL_NO_LINK_CHECK));
    ClickControl(Item(dialog, IDC_CTL_TITLE_ABOVE));
    ClickControl(Item(dialog, IDOK));
  });
  script.Start();
  EXPECT_EQ(IDOK, EditBoxAttributesDialog(&MainWindow(), &desc, &style, &host, false).Execute());
  Finish(script);
  ASSERT_FALSE(script.TimedOut());
  EXPECT_TRUE(fieldLocked);
  EXPECT_EQ("Town", title);
  EXPECT_TRUE(right && border && noLinks);
  EXPECT_EQ("CITY", desc.fieldName);
  // Title above (0x0004) has replaced title right (0x0002), the link check bit is gone, and the
  // border bit, which nobody touched, has stayed.
  EXPECT_EQ(0x0004u | 0x0020u, desc.flags);
  // An existing control's choices are no defaults.
  EXPECT_EQ(1, settings.Store().GetInt(kCtrlTitle));
  EXPECT_EQ(2, settings.Store().GetInt(kCtrlBorder));
}

TEST(ControlAttributesWinTest, WithoutAFieldTheKindCanShowOkSaysSoAndStaysOpen) {
  SettingsFile settings;
  // The plain base host is used instead of ViewHost, so the combo has nothing to list.
  ControlHost empty;
  ControlDesc desc;
  desc.Clear(kControlCombo);
  ControlStyle style;
  std::vector<std::string> shown;
  bool focusOnField = false;
  InputScript script;
  bool dropped = false;
  script
      .Then([&] {
        // Without a field to preselect, the field list drops down at once.
        HWND dialog = Dialog("Combo Box Attributes");
        // The condition can be asked before the dialog exists, hence the test for null first.
        dropped = dialog && SendMessageA(Item(dialog, IDC_CTL_FIELD), CB_GETDROPPEDSTATE, 0, 0);
        return dropped;
      })
      .OnWindow("Combo Box Attributes", [&](HWND) { PressKey(VK_ESCAPE); })
      .Then([] {
        // Escape is meant for the dropped list alone. Waiting until it has closed shows that the
        // key was taken there, and that the dialog is still open for the click on OK.
        return !SendMessageA(Item(Dialog("Combo Box Attributes"), IDC_CTL_FIELD), CB_GETDROPPEDSTATE, 0, 0);
      })
      .OnWindow("Combo Box Attributes",
                [&](HWND dialog) {
                  // Empties the record, so that what is taken later was shown because of OK.
                  TakeShownMessages();
                  ClickControl(Item(dialog, IDOK));
                })
      .Then([&] {
        // Taking empties the record, so the result is kept in the same call that ends the wait; a
        // second call would find nothing.
        shown = TakeShownMessages();
        return !shown.empty();
      })
      .OnWindow("Combo Box Attributes", [&](HWND dialog) {
        // GetFocus answers only for the calling thread's windows. It works here because the script
        // runs inside the dialog's own modal loop.
        focusOnField = GetFocus() == Item(dialog, IDC_CTL_FIELD);
        ClickControl(Item(dialog, IDCANCEL));
      });
  script.Start();
  EXPECT_EQ(IDCANCEL, ComboBoxAttributesDialog(&MainWindow(), &desc, &style, &empty, true).Execute());
  Finish(script);
  ASSERT_FALSE(script.TimedOut());
  EXPECT_TRUE(dropped);
  EXPECT_EQ(std::vector<std::string>{"MSG2509"}, shown);
  EXPECT_TRUE(focusOnField);
}

// A button has no data field: its descriptor's fieldName holds the command number as decimal text.
TEST(ButtonAttributesWinTest, TheStoredCommandIsShownAndTheChosenOneStoredAsItsNumber) {
  struct Case {
    const char* stored;
    const char* title;
    const char* shownCommand;
    const char* shownTitle;
  } cases[] = {
      {"302", "Go", "Next Record", "Go"},
      // A number that no button gives, or none at all: the first command.
      {"340", "", "Update Record", "OK"},
      {"", "", "Update Record", "OK"},
  };
  for (const Case& c : cases) {
    ControlDesc desc;
    desc.Clear(kControlButton);
    desc.fieldName = c.stored;
    desc.title = c.title;
    ControlStyle style;
    std::string command, title, chosenTitle;
    InputScript script;
    script
        .OnWindow("Button Attributes",
                  [&](HWND dialog) {
                    // With no stored title the dialog fills in the command's own, "OK" for the
                    // first command; a stored title such as "Go" is kept.
                    command = SelectedComboText(Item(dialog, IDC_BUTTON_COMMAND));
                    title = TextOf(Item(dialog, IDC_CTL_TITLE));
                    // "Delete Record" is the fifth command.
                    ClickControl(Item(dialog, IDC_BUTTON_COMMAND));
                  })
        .Then(Dropped("Button Attributes", IDC_BUTTON_COMMAND))
        .OnWindow("Button Attributes", KeysTo(4))
        .Then([] { return Picked(Item(Dialog("Button Attributes"), IDC_BUTTON_COMMAND), 4); })
        .OnWindow("Button Attributes", [&](HWND dialog) {
          // Choosing a command replaces the title, even the stored "Go" of the first case.
          chosenTitle = TextOf(Item(dialog, IDC_CTL_TITLE));
          ClickControl(Item(dialog, IDOK));
        });
    script.Start();
    EXPECT_EQ(IDOK, ButtonAttributesDialog(&MainWindow(), &desc, &style).Execute());
    Finish(script);
    ASSERT_FALSE(script.TimedOut()) << c.stored;
    EXPECT_EQ(c.shownCommand, command) << c.stored;
    EXPECT_EQ(c.shownTitle, title) << c.stored;
    EXPECT_EQ("Delete", chosenTitle);
    // The text "309" must read back through CommandNumber as the command that was picked, so both
    // forms are checked.
    EXPECT_EQ("309", desc.fieldName);
    EXPECT_EQ(CM_DELETE_RECORD, desc.CommandNumber());
    EXPECT_EQ("Delete", desc.title);
  }
}

// The preview's pixels on screen, row by row.
struct PreviewPixels {
  RECT rect{};
  ScreenImage screen;
  bool Take(HWND preview) {
    // Order matters: pending painting is finished and waiting messages are handled before the
    // screen is captured, or the picture would show the previous choice. The rectangle is kept
    // because Row and All count from it.
    UpdateWindow(preview);
    PumpMessages();
    GetWindowRect(preview, &rect);
    return screen.Capture();
  }
  // One row of the preview, y counted from its top, as a map from colour to number of pixels. It
  // is returned by value, so indexing it with a colour that is not there gives 0.
  std::map<uint32_t, int> Row(int y) const {
    return screen.Colours(rect.left, rect.top + y, rect.right, rect.top + y + 1);
  }
  std::map<uint32_t, int> All() const { return screen.Colours(rect.left, rect.top, rect.right, rect.bottom); }
  int Height() const { return rect.bottom - rect.top; }
};

uint32_t Rgb(COLORREF colour) {
  // A COLORREF holds red in its lowest byte, while the captured colours hold it in the highest of
  // three: 0x00332211 becomes 0x112233.
  return (static_cast<uint32_t>(GetRValue(colour)) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
}

// Captures the preview after two different choices and judges the pixels only when the dialog has
// closed, so that a failed check can't leave the modal loop open.
TEST(FrameAttributesWinTest, ThePreviewFollowsEachChoiceAndOkStoresTheStyleWord) {
  SettingsFile settings;
  ControlHost host;
  ControlDesc desc;
  desc.Clear(kControlFrame);
  ControlStyle style;
  bool defaults = false;
  std::string font;
  PreviewPixels none, line;
  bool noneTaken = false, lineTaken = false;
  InputScript script;
  script
      .OnWindow("Frame Attributes",
                [&](HWND dialog) {
                  // These are the choices a new frame opens with; those not clicked later go into
                  // the stored style as they are.
                  defaults = IsChecked(dialog, IDC_FRAME_LEFT) && IsChecked(dialog, IDC_FRAME_TOP) &&
                             IsChecked(dialog, IDC_FRAME_BOX) && IsChecked(dialog, IDC_FRAME_INSET) &&
                             IsChecked(dialog, IDC_FRAME_FONT_DEFAULT) &&
                             IsChecked(dialog, IDC_FRAME_COLOR_DEFAULT);
                  font = TextOf(Item(dialog, IDC_FRAME_FONT_TEXT));
                  ClickControl(Item(dialog, IDC_FRAME_NO_BORDER));
                })
      .Then([] { return IsChecked(Dialog("Frame Attributes"), IDC_FRAME_NO_BORDER); })
      .OnWindow("Frame Attributes",
                [&](HWND dialog) {
                  // The preview is found under IDC_FRAME_PREVIEW + 1000, not under the plain id.
                  noneTaken = none.Take(Item(dialog, IDC_FRAME_PREVIEW + 1000));
                  // Input is handled in order, so once the next step sees the second button
                  // checked, this click has been handled too.
                  ClickControl(Item(dialog, IDC_FRAME_HLINE));
                  ClickControl(Item(dialog, IDC_FRAME_RAISED));
                })
      .Then([] { return IsChecked(Dialog("Frame Attributes"), IDC_FRAME_RAISED); })
      .OnWindow("Frame Attributes", [&](HWND dialog) {
        lineTaken = line.Take(Item(dialog, IDC_FRAME_PREVIEW + 1000));
        KeepScreen("frame-attributes-screen.png");
        // Clicked only after the capture, so the title's choices can't change the picture being
        // judged.
        ClickControl(Item(dialog, IDC_FRAME_CENTRED));
        ClickControl(Item(dialog, IDC_FRAME_OUTSIDE));
        TypeOver(Item(dialog, IDC_CTL_TITLE), "Address");
        ClickControl(Item(dialog, IDOK));
      });
  script.Start();
  EXPECT_EQ(IDOK, FrameAttributesDialog(&MainWindow(), &desc, &style, &host, true).Execute());
  Finish(script);
  ASSERT_FALSE(script.TimedOut()) << script.StepsDone();
  EXPECT_TRUE(defaults);
  EXPECT_EQ("default for form", font);
  // Stops here if a capture failed, because the rows below would be read from an empty image.
  ASSERT_TRUE(noneTaken && lineTaken);
  const uint32_t face = Rgb(GetSysColor(COLOR_BTNFACE));
  // No border: the button face alone.
  EXPECT_EQ(1u, none.All().size());
  EXPECT_EQ(1u, none.All().count(face));
  // A raised line: a white row two pixels above the middle, the shadow row
  // three below it, the face above and below the band.
  const int top = line.Height() / 2 - 2;
  const int width = line.rect.right - line.rect.left;
  // The two pixels of slack allow for the ends of the line.
  EXPECT_GE(line.Row(top)[0xFFFFFF], width - 2);
  EXPECT_GE(line.Row(top + 3)[Rgb(GetSysColor(COLOR_BTNSHADOW))], width - 2);
  EXPECT_EQ(1u, line.Row(0).size());
  EXPECT_EQ(1u, line.Row(0).count(face));
  EXPECT_EQ(1u, line.Row(line.Height() - 1).count(face));
  EXPECT_EQ("Address", desc.title);
  // Centre, outside, line and raised were clicked; title top comes from the opening choice, which
  // OK stores along with them.
  EXPECT_EQ(kFrameStyleTitleCentre | kFrameStyleTitleTop | kFrameStyleTitleOutside |
                kFrameStyleHorizontalLine | kFrameStyleBorder | kFrameStyleRaised,
            desc.flags);
  // Font and colour were left on their defaults, so the control gets neither of its own.
  EXPECT_EQ(0, style.ownFont);
  EXPECT_EQ(0, style.ownTextColor);
}

// The first two cases are refused, for an empty name and for an id that begins with a digit; the
// others are accepted and differ in their buttons and permissions.
TEST(ListAttributesWinTest, NameAndIdAreCheckedAndTheButtonsDecideThePermissions) {
  struct Case {
    const char* name;
    const char* id;
    int style;
    int uncheck;  // a permission box, 0 none
    std::vector<std::string> refusals;
    uint16_t flags;
    int16_t permissions;
  } cases[] = {
      {"", "CUSTL", IDC_LIST_EDIT_BUTTONS, 0, {"MSG2504"}, kListEditButtons, 0},
      {"Customers", "9CUST", IDC_LIST_EDIT_BUTTONS, 0, {"MSG2503"}, kListEditButtons, 0},
      {"Customers",
       "CUSTL",
       IDC_LIST_EDIT_BUTTONS,
       IDC_LIST_ALLOW_DELETE,
       {},
       kListEditButtons,
       kDenyDeleting},
      // Without Add, Edit and Delete buttons no record changes.
      {"Customers",
       "CUSTL",
       IDC_LIST_OK_CANCEL,
       0,
       {},
       kListOkCancel,
       kDenyAdding | kDenyDeleting | kDenyEditing},
      {"Customers", "CUSTL", IDC_LIST_NO_BUTTONS, 0, {}, 0, kDenyAdding | kDenyDeleting | kDenyEditing},
  };
  for (const Case& c : cases) {
    FormDef def;
    // Old values that no case types, so a refused case can show that the definition was not
    // written.
    def.id = "OLD";
    def.description = "Old";
    ListOptions list;
    // The tool strip starts on because the script clicks it off in each case; the headings bit
    // must come through unchanged.
    list.flags = kListHeadings | kListToolStrip;
    std::vector<std::string> refused;
    bool permissionsFollow = false;
    InputScript script;
    script
        .OnWindow("List Attributes",
                  [&](HWND dialog) {
                    TakeShownMessages();
                    TypeOver(Item(dialog, IDC_LIST_NAME), c.name);
                    TypeOver(Item(dialog, IDC_LIST_ID), c.id);
                    ClickControl(Item(dialog, c.style));
                    ClickControl(Item(dialog, IDC_LIST_PAD));
                    // A new definition denies nothing, so the permission box starts ticked and one
                    // click takes the permission away.
                    if (c.uncheck) ClickControl(Item(dialog, c.uncheck));
                  })
        .Then([&] {
          HWND dialog = Dialog("List Attributes");
          // Waits for each click to show its effect before OK, as SendInput only queues them.
          return IsChecked(dialog, c.style) && !IsChecked(dialog, IDC_LIST_PAD) &&
                 (!c.uncheck || !IsChecked(dialog, c.uncheck));
        })
        .OnWindow("List Attributes",
                  [&](HWND dialog) {
                    // The permission boxes can be used only with the edit buttons; in the other
                    // two styles they must be disabled.
                    permissionsFollow = IsWindowEnabled(Item(dialog, IDC_LIST_ALLOW_ADD)) ==
                                        (c.style == IDC_LIST_EDIT_BUTTONS);
                    ClickControl(Item(dialog, IDOK));
                  })
        .Then([&] {
          // Refused: the message; accepted: the dialog gone.
          refused = TakeShownMessages();
          // A refusal leaves the dialog open. Without this click Execute would not return and the
          // test would wait in the modal loop.
          if (!refused.empty()) ClickControl(Item(Dialog("List Attributes"), IDCANCEL));
          return !refused.empty() || !Dialog("List Attributes");
        });
    script.Start();
    const int answer = ListAttributesDialog(&MainWindow(), &def, &list, false).Execute();
    // Needed here above all: for an accepted case the script's last step is fulfilled only when
    // the dialog is gone.
    Finish(script);
    ASSERT_FALSE(script.TimedOut()) << c.name << c.id;
    EXPECT_EQ(c.refusals, refused) << c.name << c.id;
    EXPECT_TRUE(permissionsFollow);
    if (!c.refusals.empty()) {
      EXPECT_EQ(IDCANCEL, answer);
      EXPECT_EQ("OLD", def.id);
      // The checks below hold for accepted cases only.
      continue;
    }
    EXPECT_EQ(IDOK, answer);
    EXPECT_EQ(c.id, def.id);
    EXPECT_EQ(c.name, def.description);
    // The tool strip was clicked off; the headings stay.
    EXPECT_EQ(kListHeadings | c.flags, list.flags);
    // The boxes alone don't decide: with OK and Cancel, or without buttons, all three permissions
    // are denied though no box was unticked.
    EXPECT_EQ(c.permissions, def.permissions) << c.style;
  }
}

// The last constructor argument is true for a list inside a form. OK is then accepted with an
// empty name and id, where a list of its own is refused with MSG2504.
TEST(ListAttributesWinTest, AListInAFormNeedsNoNameOrIdAndHasNoOkCancelButtons) {
  FormDef def;
  ListOptions list;
  bool okCancelOff = false;
  InputScript script;
  script.OnWindow("List Attributes", [&](HWND dialog) {
    TakeShownMessages();
    okCancelOff = !IsWindowEnabled(Item(dialog, IDC_LIST_OK_CANCEL));
    ClickControl(Item(dialog, IDOK));
  });
  script.Start();
  EXPECT_EQ(IDOK, ListAttributesDialog(&MainWindow(), &def, &list, true).Execute());
  Finish(script);
  ASSERT_FALSE(script.TimedOut());
  EXPECT_TRUE(okCancelOff);
  // The script emptied the record before clicking OK, so a refusal would be found here.
  EXPECT_TRUE(TakeShownMessages().empty());
}

// Goes through two refusals in one dialog, an empty name and then an id with a blank, before it
// enters values that are accepted.
TEST(FormAttributesWinTest, NameIdOptionsAndPermissionsComeFromTheDialog) {
  FormDef def;
  def.id = "CUST";
  def.description = "Customers";
  std::vector<std::string> first, second;
  bool templateOff = false, templateOn = false;
  InputScript script;
  script
      .OnWindow("Form Attributes",
                [&](HWND dialog) {
                  TakeShownMessages();
                  // The template can be used only while the DX box is ticked; the script reads it
                  // before and after.
                  templateOff = !IsWindowEnabled(Item(dialog, IDC_FORM_DX_TEMPLATE));
                  TypeOver(Item(dialog, IDC_FORM_NAME), "");
                  ClickControl(Item(dialog, IDOK));
                })
      .Then([&] {
        // Waits until the refusal is recorded, so the next texts are typed into a dialog that has
        // already answered.
        first = TakeShownMessages();
        return !first.empty();
      })
      .OnWindow("Form Attributes",
                [&](HWND dialog) {
                  TypeOver(Item(dialog, IDC_FORM_NAME), "Customer Form");
                  TypeOver(Item(dialog, IDC_FORM_ID), "CUST FORM");
                  ClickControl(Item(dialog, IDOK));
                })
      .Then([&] {
        second = TakeShownMessages();
        return !second.empty();
      })
      .OnWindow("Form Attributes",
                [&](HWND dialog) {
                  // Typed in small letters on purpose, to show that the stored id has capitals.
                  TypeOver(Item(dialog, IDC_FORM_ID), "custform");
                  ClickControl(Item(dialog, IDC_FORM_DX));
                })
      .Then([] { return IsChecked(Dialog("Form Attributes"), IDC_FORM_DX); })
      .OnWindow("Form Attributes", [&](HWND dialog) {
        templateOn = IsWindowEnabled(Item(dialog, IDC_FORM_DX_TEMPLATE));
        // Second click on the box, which unticks it again; this is why dxEnabled ends as 0.
        ClickControl(Item(dialog, IDC_FORM_DX));
        ClickControl(Item(dialog, IDC_FORM_SEARCH));
        // This box and the next start ticked, so a click takes the option away: it sets the "no
        // control pad" bit here and the denial of deleting there.
        ClickControl(Item(dialog, IDC_FORM_CONTROL_PAD));
        ClickControl(Item(dialog, IDC_FORM_ALLOW_DELETE));
        ClickControl(Item(dialog, IDOK));
      });
  script.Start();
  bool viewChanged = false;
  EXPECT_EQ(IDOK,
            FormAttributesDialog(&MainWindow(), nullptr, &def, nullptr, nullptr, &viewChanged).Execute());
  Finish(script);
  ASSERT_FALSE(script.TimedOut()) << script.StepsDone();
  EXPECT_TRUE(templateOff);
  EXPECT_TRUE(templateOn);
  EXPECT_EQ(std::vector<std::string>{"MSG2504"}, first);
  EXPECT_EQ(std::vector<std::string>{"MSG2503"}, second);
  // The ID edit takes capitals.
  EXPECT_EQ("CUSTFORM", def.id);
  EXPECT_EQ("Customer Form", def.description);
  EXPECT_EQ(0, def.dxEnabled);
  EXPECT_EQ(1, def.hasSearchWindow);
  // Masked, so other option bits may have any value, while the permissions below are compared as a
  // whole.
  EXPECT_EQ(kFormNoControlPad, def.options & kFormNoControlPad);
  EXPECT_EQ(kDenyDeleting, def.permissions);
  // Starts as false, so this shows that the dialog did not report a change of view.
  EXPECT_FALSE(viewChanged);
}

}  // namespace
