// The attribute, font and colour dialogs of a form in design mode, driven
// as a person drives them: the command from the control's popup, the
// dialog answered by keys and clicks, OK. What is checked is the control
// on the form, the design stored with F4 and read back, and Undo.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "designs/ControlDesc.h"
#include "designs/FormDesign.h"
#include "formdesign/designmode/FormDesignMode.h"
#include "forms/controls/FormControl.h"
#include "forms/datawindow/Form.h"
#include "controls/toolstrip/ControlPad.h"
#include "db/views/DatabaseView.h"
#include "forms/lookups/FormLookups.h"
#include "forms/datawindow/ScrollForm.h"
#include "resources/ResourceIds.h"
#include "shell/OpenDatabase.h"
#include "services/fonts/FontSpec.h"
#include "shell/FMgrMain.h"
#include "tests/services/InputScript.h"
#include "tests/services/ScreenImage.h"
#include "tests/services/RealInput.h"
#include "tests/services/UserInput.h"
#include "tests/shell/DesignSteps.h"
#include "tests/shell/EntryFormFixture.h"
#include "tests/shell/DatabaseFixture.h"
#include "tests/shell/OpenForms.h"
#include "tests/shell/SampleForms.h"
#include "tests/shell/ScreenShot.h"

#ifdef TAVRIN_SAMPLE_DIR
namespace {

class DesignAttributesTest : public EntryFormTest {
 protected:
  // The control's popup opened by a right click on it, the item of that
  // letter chosen, and `script` answering the dialog it opens.
  void FromControlPopup(InputScript& script, HWND control, Form* form, WORD letter) {
    script.Start();
    input_.During([letter] { UserInput::Press(letter); });
    input_.RightClick(form->Handle(), Middle(RectIn(control)));
    PumpUntil([&] { return script.Finished() || script.TimedOut(); });
    script.Stop();
    Pump();
  }
  // The form's design popup opened on empty form, the item of that letter
  // chosen.
  void FromDesignPopup(InputScript& script, Form* form, WORD letter) {
    script.Start();
    input_.During([letter] { UserInput::Press(letter); });
    input_.RightClick(form->Handle(), EmptyFormPoint(form));
    PumpUntil([&] { return script.Finished() || script.TimedOut(); });
    script.Stop();
    Pump();
  }
  // Stored with F4, back to run mode, closed with F3 and opened again.
  Form* StoreAndOpenAgain(Form* form) {
    input_.Key(VK_F4);
    EXPECT_FALSE(form->DesignChanged());
    input_.Ctrl(VK_F12);
    EXPECT_FALSE(form->DesignMode());
    HWND window = form->Handle();
    input_.Key(VK_F3);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_TRUE(boxes_.empty()) << boxes_.front().text;
    return Open(kEntryForm);
  }
  void Undo() {
    SendMessageA(Frame()->Handle(), WM_COMMAND, CM_DESIGN_UNDO, 0);
    Pump();
  }
  // How many pixels of the form's client area are yellow on screen.
  static int YellowPixels(Form* form) {
    RedrawWindow(nullptr, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    PumpUntil([] { return false; }, 200);
    ScreenImage screen;
    if (!screen.Capture()) return -1;
    RECT client;
    GetClientRect(form->Handle(), &client);
    MapWindowPoints(form->Handle(), nullptr, reinterpret_cast<POINT*>(&client), 2);
    const auto colours = screen.Colours(client.left, client.top, client.right, client.bottom);
    auto at = colours.find(0xFFFF00);
    return at == colours.end() ? 0 : at->second;
  }
  // How many rows of screen pixels the painted title left of the field's
  // box takes (its dark pixels, between the boxes above and below).
  static int TitleInkRows(Form* form, const char* field) {
    RedrawWindow(nullptr, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    PumpUntil([] { return false; }, 200);
    ScreenImage screen;
    if (!screen.Capture()) return -1;
    RECT box;
    GetWindowRect(BoxFor(form, field), &box);
    POINT origin = {0, 0};
    ClientToScreen(form->Handle(), &origin);
    int rows = 0;
    for (int y = box.top - 12; y < box.bottom + 12; ++y)
      for (int x = origin.x; x < box.left - 2; ++x)
        if ((screen.At(x, y) & 0xFFFFFF) < 0x404040) {
          ++rows;
          break;
        }
    return rows;
  }
  static int Area(Form* form) {
    RECT client;
    GetClientRect(form->Handle(), &client);
    return (client.right - client.left) * (client.bottom - client.top);
  }
  static FormControl* ControlFor(Form* form, const char* field) {
    for (FormControl* control : form->Controls())
      if (control->GetDescriptor().fieldName == field) return control;
    return nullptr;
  }
};

TEST_F(DesignAttributesTest, TheControlsAttributesAreEditedFromItsPopupStoredAndTakenBackByUndo) {
  Form* form = Open(kEntryForm);
  ASSERT_NE(nullptr, form);
  input_.Ctrl(VK_F12);
  ASSERT_TRUE(form->DesignMode());
  HWND name = BoxFor(form, "NAME");
  ASSERT_NE(nullptr, name);
  const RECT titleBefore = ControlFor(form, "NAME")->GetTitleRect();

  // The dialog shows the control's own title; a longer one is typed.
  std::string shown;
  InputScript script;
  script
      .OnWindow("Edit Box Attributes",
                [&](HWND dialog) {
                  shown = WindowText(GetDlgItem(dialog, IDC_CTL_TITLE));
                  TypeOver(GetDlgItem(dialog, IDC_CTL_TITLE), "Company name:");
                })
      .Then([] {
        return WindowText(GetDlgItem(FindThreadWindow("Edit Box Attributes"), IDC_CTL_TITLE)) ==
               "Company name:";
      })
      .OnWindow("Edit Box Attributes", [](HWND dialog) { ClickControl(GetDlgItem(dialog, IDOK)); });
  FromControlPopup(script, name, form, 'A');
  ASSERT_FALSE(script.TimedOut()) << script.StepsDone();
  EXPECT_EQ("Company:", shown);

  // The control on the form: the new title, painted wider to its left.
  FormControl* control = ControlFor(form, "NAME");
  ASSERT_NE(nullptr, control);
  EXPECT_EQ("Company name:", control->GetDescriptor().title);
  const RECT titleAfter = control->GetTitleRect();
  EXPECT_LT(titleAfter.left, titleBefore.left);
  EXPECT_TRUE(form->DesignChanged());
  RedrawWindow(nullptr, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Pump();
  KeepScreen("design-edit-attributes-screen.png");

  // Undo gives the old title back.
  SendMessageA(Frame()->Handle(), WM_COMMAND, CM_DESIGN_UNDO, 0);
  Pump();
  control = ControlFor(form, "NAME");
  ASSERT_NE(nullptr, control);
  EXPECT_EQ("Company:", control->GetDescriptor().title);
  EXPECT_EQ(titleBefore.left, control->GetTitleRect().left);

  // Edited once more, then a dialog cancelled: the cancel leaves no step,
  // so Undo takes back the edit before it.
  auto typedTitle = [](const char* title, int button) {
    return [title, button](HWND dialog) {
      TypeOver(GetDlgItem(dialog, IDC_CTL_TITLE), title);
      ClickControl(GetDlgItem(dialog, button));
    };
  };
  InputScript firm;
  firm.OnWindow("Edit Box Attributes", typedTitle("Firm:", IDOK));
  FromControlPopup(firm, BoxFor(form, "NAME"), form, 'A');
  ASSERT_FALSE(firm.TimedOut()) << firm.StepsDone();
  EXPECT_EQ("Firm:", ControlFor(form, "NAME")->GetDescriptor().title);
  InputScript cancelled;
  cancelled.OnWindow("Edit Box Attributes", typedTitle("Dropped:", IDCANCEL));
  FromControlPopup(cancelled, BoxFor(form, "NAME"), form, 'A');
  ASSERT_FALSE(cancelled.TimedOut()) << cancelled.StepsDone();
  EXPECT_EQ("Firm:", ControlFor(form, "NAME")->GetDescriptor().title);
  SendMessageA(Frame()->Handle(), WM_COMMAND, CM_DESIGN_UNDO, 0);
  Pump();
  EXPECT_EQ("Company:", ControlFor(form, "NAME")->GetDescriptor().title);

  InputScript again;
  again.OnWindow("Edit Box Attributes", typedTitle("Firm:", IDOK));
  FromControlPopup(again, BoxFor(form, "NAME"), form, 'A');
  ASSERT_FALSE(again.TimedOut()) << again.StepsDone();
  EXPECT_EQ("Firm:", ControlFor(form, "NAME")->GetDescriptor().title);

  // Stored with F4, closed, opened again: the title is the design's.
  form = StoreAndOpenAgain(form);
  ASSERT_NE(nullptr, form);
  control = ControlFor(form, "NAME");
  ASSERT_NE(nullptr, control);
  EXPECT_EQ("Firm:", control->GetDescriptor().title);
}

TEST_F(DesignAttributesTest, TheFormsFontsChangeFromTheDesignPopupAndUndoTakesThemBack) {
  Form* form = Open(kEntryForm);
  ASSERT_NE(nullptr, form);
  input_.Ctrl(VK_F12);
  ASSERT_TRUE(form->DesignMode());
  const FontSpec titles = form->Def().titleFont;
  const FontSpec data = form->Def().dataFont;
  ASSERT_NE(20, titles.points);
  const int inkBefore = TitleInkRows(form, "NAME");

  // Titles (the first role) at 20 points.
  InputScript fonts;
  fonts
      .OnWindow("Fonts",
                [](HWND dialog) {
                  ClickControl(GetDlgItem(dialog, IDC_FONTS_SIZE));
                  PressKey(VK_HOME);
                  PressKey(VK_END, {VK_SHIFT});
                  TypeText("20");
                })
      .OnWindow("Fonts", [](HWND dialog) { ClickControl(GetDlgItem(dialog, IDOK)); });
  FromDesignPopup(fonts, form, 'O');
  ASSERT_FALSE(fonts.TimedOut()) << fonts.StepsDone();
  EXPECT_EQ(20, form->Def().titleFont.points);
  EXPECT_TRUE(form->Def().dataFont.IsEqual(data));
  EXPECT_TRUE(form->DesignChanged());
  // The title is painted taller on screen.
  const int inkAfter = TitleInkRows(form, "NAME");
  EXPECT_GT(inkAfter, inkBefore + 2);
  KeepScreen("design-fonts-screen.png");

  Undo();
  EXPECT_TRUE(form->Def().titleFont.IsEqual(titles));
  EXPECT_EQ(inkBefore, TitleInkRows(form, "NAME"));
}

TEST_F(DesignAttributesTest, TheFormsBackgroundColourIsSetFromTheDesignPopupStoredAndUndone) {
  Form* form = Open(kEntryForm);
  ASSERT_NE(nullptr, form);
  input_.Ctrl(VK_F12);
  ASSERT_TRUE(form->DesignMode());
  ASSERT_LT(YellowPixels(form), Area(form) / 4);
  auto pick = [](HWND combo, int entry) {
    ClickControl(combo);
    PressKey(VK_HOME);
    for (int i = 0; i < entry; ++i) PressKey(VK_DOWN);
    PressKey(VK_RETURN);
  };

  // Cancelled: nothing changes and no step is left for Undo.
  InputScript cancelled;
  cancelled.OnWindow("Colors", [&](HWND dialog) { pick(GetDlgItem(dialog, IDC_COLORS_FIRST_COMBO + 2), 12); })
      .OnWindow("Colors", [](HWND dialog) { ClickControl(GetDlgItem(dialog, IDCANCEL)); });
  FromDesignPopup(cancelled, form, 'L');
  ASSERT_FALSE(cancelled.TimedOut()) << cancelled.StepsDone();
  EXPECT_EQ(0, form->Def().formColorSet);
  EXPECT_FALSE(form->DesignChanged());

  // Form Background yellow.
  InputScript colors;
  colors.OnWindow("Colors", [&](HWND dialog) { pick(GetDlgItem(dialog, IDC_COLORS_FIRST_COMBO + 2), 12); })
      .OnWindow("Colors", [](HWND dialog) { ClickControl(GetDlgItem(dialog, IDOK)); });
  FromDesignPopup(colors, form, 'L');
  ASSERT_FALSE(colors.TimedOut()) << colors.StepsDone();
  EXPECT_EQ(1, form->Def().formColorSet);
  EXPECT_EQ(RGB(255, 255, 0), form->Def().formColor);
  EXPECT_GT(YellowPixels(form), Area(form) / 4);
  KeepScreen("design-colors-screen.png");

  // Undo: the old background on screen again.
  Undo();
  EXPECT_EQ(0, form->Def().formColorSet);
  EXPECT_LT(YellowPixels(form), Area(form) / 4);

  // Set once more and stored: the stored design keeps it.
  InputScript again;
  again.OnWindow("Colors", [&](HWND dialog) { pick(GetDlgItem(dialog, IDC_COLORS_FIRST_COMBO + 2), 12); })
      .OnWindow("Colors", [](HWND dialog) { ClickControl(GetDlgItem(dialog, IDOK)); });
  FromDesignPopup(again, form, 'L');
  ASSERT_FALSE(again.TimedOut()) << again.StepsDone();
  form = StoreAndOpenAgain(form);
  ASSERT_NE(nullptr, form);
  EXPECT_EQ(1, form->Def().formColorSet);
  EXPECT_GT(YellowPixels(form), Area(form) / 4);
}

TEST_F(DesignAttributesTest, TheDataViewIsChangedFromTheDesignPopupReadAgainStoredAndEndsTheUndoHistory) {
  Form* form = Open(kEntryForm);
  ASSERT_NE(nullptr, form);
  input_.Ctrl(VK_F12);
  ASSERT_TRUE(form->DesignMode());
  ASSERT_EQ(std::string::npos, form->Def().viewSpec.FieldList().find("ZIP"));
  // A move the history could take back, before the view changes.
  const RECT credit = RectIn(BoxFor(form, "CREDIT"));
  input_.Drag(form->Handle(), Middle(credit), POINT{Middle(credit).x + 40, Middle(credit).y + 30});
  const RECT moved = RectIn(BoxFor(form, "CREDIT"));
  ASSERT_FALSE(EqualRect(&credit, &moved));

  InputScript view;
  ViewOverWholeTable(view, "CUSTOMER");
  FromDesignPopup(view, form, 'V');
  ASSERT_FALSE(view.TimedOut()) << view.StepsDone();
  EXPECT_NE(std::string::npos, form->Def().viewSpec.FieldList().find("ZIP"));
  EXPECT_TRUE(form->DesignChanged());
  // Read again: the boxes show the first customer.
  EXPECT_EQ("1001", WindowText(BoxFor(form, "CUSTNO")));
  EXPECT_EQ("Alder Hardware", WindowText(BoxFor(form, "NAME")));
  KeepScreen("design-data-view-screen.png");

  // The move is no longer in the history.
  Undo();
  const RECT after = RectIn(BoxFor(form, "CREDIT"));
  EXPECT_TRUE(EqualRect(&moved, &after));

  form = StoreAndOpenAgain(form);
  ASSERT_NE(nullptr, form);
  EXPECT_NE(std::string::npos, form->Def().viewSpec.FieldList().find("ZIP"));
  EXPECT_EQ("1001", WindowText(BoxFor(form, "CUSTNO")));
}

// What the Form Attributes dialog shows of a form on screen, in design and
// in run mode.
struct OnScreen {
  std::string caption;
  bool strip = false;
  int formTop = -1;
  bool searchWindow = false;
  int searchButton = -1;  // its place on the strip, -1 when it has none
  bool deleteButton = false;
};

OnScreen OnScreenOf(Form* form) {
  OnScreen shown;
  shown.caption = WindowText(GetParent(form->Handle()));
  ControlPad* strip = form->Toolbar();
  shown.strip = strip && strip->Handle() && IsWindowVisible(strip->Handle());
  shown.formTop = RectIn(form->Handle()).top;
  shown.searchWindow = form->Lookups()->SearchWindow() != nullptr;
  shown.searchButton = strip ? strip->FindItem(CM_SEARCH_RECORD) : -1;
  shown.deleteButton = strip && strip->FindItem(CM_DELETE_RECORD) >= 0;
  return shown;
}

TEST_F(DesignAttributesTest, FormAttributesChangeTheLiveFormAndAreKeptWhenItIsStored) {
  Form* form = Open(kEntryForm);
  ASSERT_NE(nullptr, form);
  input_.Ctrl(VK_F12);
  ASSERT_TRUE(form->DesignMode());
  ASSERT_TRUE(OnScreenOf(form).strip);
  ASSERT_FALSE(OnScreenOf(form).searchWindow);
  ASSERT_LT(OnScreenOf(form).searchButton, 0);

  // Renamed; a search window, an exchange template, no control pad and
  // no deleting.
  bool padTicked = false;
  InputScript attributes;
  attributes
      .OnWindow("Form Attributes",
                [&](HWND dialog) {
                  padTicked = IsDlgButtonChecked(dialog, IDC_FORM_CONTROL_PAD) == BST_CHECKED;
                  TypeOver(GetDlgItem(dialog, IDC_FORM_NAME), "Customer Entry");
                  ClickControl(GetDlgItem(dialog, IDC_FORM_SEARCH));
                  ClickControl(GetDlgItem(dialog, IDC_FORM_DX));
                  ClickControl(GetDlgItem(dialog, IDC_FORM_CONTROL_PAD));
                  ClickControl(GetDlgItem(dialog, IDC_FORM_ALLOW_DELETE));
                })
      .Then([] {
        HWND dialog = FindThreadWindow("Form Attributes");
        return IsDlgButtonChecked(dialog, IDC_FORM_ALLOW_DELETE) == BST_UNCHECKED &&
               IsWindowEnabled(GetDlgItem(dialog, IDC_FORM_DX_TEMPLATE));
      })
      .OnWindow("Form Attributes", [](HWND dialog) { ClickControl(GetDlgItem(dialog, IDOK)); });
  FromDesignPopup(attributes, form, 'A');
  ASSERT_FALSE(attributes.TimedOut()) << attributes.StepsDone();
  EXPECT_TRUE(padTicked);
  EXPECT_TRUE(form->DesignChanged());

  // At once: the caption, no strip (the form takes the host's top), the
  // search window and its button in the strip's sixth place.
  OnScreen design = OnScreenOf(form);
  EXPECT_EQ("Design Customer Entry", design.caption);
  EXPECT_FALSE(design.strip);
  EXPECT_EQ(0, design.formTop);
  EXPECT_TRUE(design.searchWindow);
  EXPECT_EQ(5, design.searchButton);
  KeepScreen("design-form-attributes-screen.png");

  // Run mode: no Delete button, Ctrl+D deletes nothing, Ctrl+S shows the
  // search window, and the form offers Import and Export.
  input_.Ctrl(VK_F12);
  ASSERT_FALSE(form->DesignMode());
  OnScreen run = OnScreenOf(form);
  EXPECT_EQ("Customer Entry", run.caption);
  EXPECT_FALSE(run.strip);
  EXPECT_FALSE(run.deleteButton);
  const std::string customer = WindowText(BoxFor(form, "CUSTNO"));
  boxAnswer_ = IDYES;
  input_.Click(BoxFor(form, "NAME"));
  input_.Ctrl('D');
  EXPECT_EQ(customer, WindowText(BoxFor(form, "CUSTNO")));
  EXPECT_NE("(none)", StoredCustomerName(openDatabase, std::stoi(customer)));
  input_.Ctrl('S');
  ASSERT_NE(nullptr, form->Lookups()->SearchWindow());
  EXPECT_TRUE(IsWindowVisible(form->Lookups()->SearchWindow()->Handle()));
  KeepScreen("run-form-attributes-search-screen.png");
  input_.Key(VK_ESCAPE);
  UINT exported = MF_GRAYED;
  HMENU popup = GetSubMenu(GetMenu(Frame()->Handle()), 4);
  input_.OpenMenu(Frame()->Handle(), 4, [&] { exported = GetMenuState(popup, CM_EXPORT, MF_BYCOMMAND); });
  EXPECT_EQ(0u, exported & MF_GRAYED);

  // Stored, closed and opened again: the same form.
  input_.Ctrl(VK_F12);
  form = StoreAndOpenAgain(form);
  ASSERT_NE(nullptr, form);
  OnScreen reopened = OnScreenOf(form);
  EXPECT_EQ("Customer Entry", reopened.caption);
  EXPECT_FALSE(reopened.strip);
  EXPECT_EQ(0, reopened.formTop);
  EXPECT_TRUE(reopened.searchWindow);
  EXPECT_FALSE(reopened.deleteButton);
  EXPECT_EQ(1, form->Def().dxEnabled);

  // And back: the control pad on, no search window, no template.
  input_.Ctrl(VK_F12);
  InputScript back;
  back.OnWindow("Form Attributes",
                [](HWND dialog) {
                  ClickControl(GetDlgItem(dialog, IDC_FORM_SEARCH));
                  ClickControl(GetDlgItem(dialog, IDC_FORM_DX));
                  ClickControl(GetDlgItem(dialog, IDC_FORM_CONTROL_PAD));
                })
      .Then([] {
        return IsDlgButtonChecked(FindThreadWindow("Form Attributes"), IDC_FORM_CONTROL_PAD) == BST_CHECKED;
      })
      .OnWindow("Form Attributes", [](HWND dialog) { ClickControl(GetDlgItem(dialog, IDOK)); });
  FromDesignPopup(back, form, 'A');
  ASSERT_FALSE(back.TimedOut()) << back.StepsDone();
  design = OnScreenOf(form);
  EXPECT_TRUE(design.strip);
  EXPECT_GT(design.formTop, 0);
  EXPECT_FALSE(design.searchWindow);
  EXPECT_LT(design.searchButton, 0);
  input_.Ctrl(VK_F12);
  run = OnScreenOf(form);
  EXPECT_TRUE(run.strip);
  EXPECT_LT(run.searchButton, 0);
  EXPECT_FALSE(run.deleteButton);
  KeepScreen("run-form-attributes-back-screen.png");
  input_.Ctrl(VK_F12);
  form = StoreAndOpenAgain(form);
  ASSERT_NE(nullptr, form);
  reopened = OnScreenOf(form);
  EXPECT_TRUE(reopened.strip);
  EXPECT_FALSE(reopened.searchWindow);
  EXPECT_EQ(0, form->Def().dxEnabled);
}

// A title font larger than the boxes used to leave each title's rectangle
// at its box's height: the painted title reached above the rectangle the
// form repaints, scrolls and hit-tests by.
TEST_F(DesignAttributesTest, ALargerTitleFontGrowsTheTitleRectangleOverWhatIsPainted) {
  Form* form = Open(kEntryForm);
  ASSERT_NE(nullptr, form);
  input_.Ctrl(VK_F12);
  ASSERT_TRUE(form->DesignMode());
  InputScript fonts;
  fonts
      .OnWindow("Fonts",
                [](HWND dialog) {
                  ClickControl(GetDlgItem(dialog, IDC_FONTS_SIZE));
                  PressKey(VK_HOME);
                  PressKey(VK_END, {VK_SHIFT});
                  TypeText("24");
                })
      .OnWindow("Fonts", [](HWND dialog) { ClickControl(GetDlgItem(dialog, IDOK)); });
  FromDesignPopup(fonts, form, 'O');
  ASSERT_FALSE(fonts.TimedOut()) << fonts.StepsDone();
  ASSERT_EQ(24, form->Def().titleFont.points);
  RedrawWindow(nullptr, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  PumpUntil([] { return false; }, 200);
  KeepScreen("design-large-titles-screen.png");
  ScreenImage screen;
  ASSERT_TRUE(screen.Capture());
  POINT origin = {0, 0};
  ClientToScreen(form->Handle(), &origin);
  // The ink of the title left of the customer number's box (the first
  // control: nothing above it).
  FormControl* control = ControlFor(form, "CUSTNO");
  ASSERT_NE(nullptr, control);
  RECT box;
  GetWindowRect(control->Handle(), &box);
  const RECT title = control->GetTitleRect();
  int inkTop = -1;
  for (int y = origin.y; y < box.bottom && inkTop < 0; ++y)
    for (int x = origin.x + std::max<int>(0, title.left); x < box.left - 2; ++x)
      if ((screen.At(x, y) & 0xFFFFFF) < 0x404040) {
        inkTop = y - origin.y;
        break;
      }
  ASSERT_GE(inkTop, 0);
  EXPECT_LT(inkTop, RectIn(control->Handle()).top);
  EXPECT_LE(title.top, inkTop);
}

}  // namespace
#endif
