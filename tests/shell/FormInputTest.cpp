// The sample's forms and lists as a person drives them with the keyboard
// and the mouse: every key press and click goes through the input queue, so
// that the program's loop, its accelerators, the dialog keys of the active
// form and the controls' own handling all take part, and what is checked is
// what the windows show.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/Date.h"
#include "controls/scrollwindow/ScrollProtocol.h"
#include "db/Database.h"
#include "db/views/DatabaseView.h"
#include "forms/datawindow/Form.h"
#include "forms/controls/FormControl.h"
#include "forms/lookups/FormLookups.h"
#include "forms/datawindow/ScrollForm.h"
#include "platform/owl/ComboBox.h"
#include "resources/ResourceIds.h"
#include "samples/SampleData.h"
#include "shell/FMgrMain.h"
#include "shell/OpenDatabase.h"
#include "tests/base/TempDir.h"
#include "tests/services/UserInput.h"
#include "tests/shell/DatabaseFixture.h"
#include "tests/shell/OpenForms.h"
#include "tests/shell/ScreenShot.h"

#ifdef TAVRIN_SAMPLE_DIR
namespace {

constexpr int kFirstCustomer = 1001;
// The "&Form" popup's place in the frame's menu bar.
constexpr int kFormMenuPosition = 4;

class FormInputTest : public DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(CopySample());
  }
  // The program on the sample copy with these settings of its own section,
  // the form opened, its frame in front.
  Form* Start(const char* id, const std::string& settings = "") {
    StartOnSampleShown(settings);
    Form* form = OpenStoredForm(Frame(), id);
    Pump();
    if (form) {
      EXPECT_TRUE(input_.Foreground(Frame()->Handle()));
    }
    return form;
  }
  // A click into the field's box, then the whole text typed over.
  void TypeOver(Form* form, const char* field, const std::string& text) {
    HWND box = BoxFor(form, field);
    ASSERT_TRUE(box) << field;
    input_.Click(box);
    input_.Key(VK_HOME);
    input_.Shift(VK_END);
    input_.Type(text);
  }
  bool FormMenuGrey() const {
    return (GetMenuState(GetMenu(Frame()->Handle()), kFormMenuPosition, MF_BYPOSITION) & MF_GRAYED) != 0;
  }
  std::string Stored(int customer, const char* field) {
    return StoredCustomerField(openDatabase, customer, field);
  }

  UserInput input_{[this] { Pump(); }};
};

// Regression: the sample declared its dates with size 0, which became the
// storage size 4, and the box's limit followed it: "02/03/1994" became
// "02/0" and was refused; Credit took at most 8 characters.
TEST_F(FormInputTest, AFullDateAndALongCreditLimitCanBeTypedAndAreStored) {
  Form* form = Start("CUSTFORM");
  ASSERT_NE(nullptr, form);
  ASSERT_NO_FATAL_FAILURE(TypeOver(form, "SINCE", "02/03/1994"));
  EXPECT_EQ("02/03/1994", WindowText(BoxFor(form, "SINCE")));
  KeepScreen("customer-form-since-typed.png");
  ASSERT_NO_FATAL_FAILURE(TypeOver(form, "CREDIT", "12345.678"));
  EXPECT_EQ("12345.678", WindowText(BoxFor(form, "CREDIT")));
  input_.Key(VK_RETURN);
  EXPECT_FALSE(form->RecordChanged()) << StatusMessage();
  // Stored, and shown again, in the field's own format.
  EXPECT_EQ(" 2/ 3/94", Stored(kFirstCustomer, "SINCE"));
  EXPECT_EQ("12345.68", Stored(kFirstCustomer, "CREDIT"));
  EXPECT_EQ(" 2/ 3/94", WindowText(BoxFor(form, "SINCE")));
  EXPECT_EQ("12345.68", WindowText(BoxFor(form, "CREDIT")));
}

// Regression: "12abc-x." in Credit was stored as 12.00 with "OK", text
// without a digit as 0; and the FormCtrlValidation setting was never read,
// the focus always went back to a rejected box.
struct NoNumber {
  const char* setting;
  const char* typed;
  bool focusStays;
};

class NoNumberTest : public FormInputTest, public ::testing::WithParamInterface<NoNumber> {};

TEST_P(NoNumberTest, IsRefusedAndTheSettingDecidesWhereTheFocusGoes) {
  const NoNumber& c = GetParam();
  Form* form = Start("CUSTFORM", std::string("FormCtrlValidation=") + c.setting + "\r\n");
  ASSERT_NE(nullptr, form);
  const std::string before = Stored(kFirstCustomer, "CREDIT");
  HWND credit = BoxFor(form, "CREDIT");
  ASSERT_NO_FATAL_FAILURE(TypeOver(form, "CREDIT", c.typed));
  input_.Key(VK_TAB);
  EXPECT_EQ("You entered an invalid value for Credit.", StatusMessage());
  EXPECT_EQ(c.focusStays, GetFocus() == credit);
  // Storing refuses it whatever the setting, and goes back to the box.
  input_.Key(VK_RETURN);
  EXPECT_TRUE(form->RecordChanged());
  EXPECT_EQ(credit, GetFocus());
  EXPECT_EQ(c.typed, WindowText(credit));
  EXPECT_EQ(before, Stored(kFirstCustomer, "CREDIT"));
  input_.Key(VK_ESCAPE);
  EXPECT_EQ(before, WindowText(credit));
}

INSTANTIATE_TEST_SUITE_P(Credit, NoNumberTest,
                         ::testing::Values(NoNumber{"1", "12abc-x.", true}, NoNumber{"1", "abc", true},
                                           NoNumber{"0", "12abc-x.", false}));

// Regression: after the search window closed, Ctrl+N, Ctrl+S and Esc did
// nothing in the form and Ctrl+S was typed into the focused box, which
// locked the record: the form never took its keys back.
enum class SearchEnd { kEnter, kEscape, kOkButton };

class SearchEndTest : public FormInputTest, public ::testing::WithParamInterface<SearchEnd> {};

TEST_P(SearchEndTest, LeavesTheFormsKeysWorking) {
  const SearchEnd end = GetParam();
  Form* form = Start("CUSTFORM", "RecordLocking=1\r\n");
  ASSERT_NE(nullptr, form);
  HWND name = BoxFor(form, "NAME");
  input_.Click(name);
  input_.Ctrl('S');
  ScrollForm* search = form->Lookups()->SearchWindow();
  ASSERT_NE(nullptr, search);
  ASSERT_TRUE(IsWindowVisible(search->Handle()));
  input_.Click(search->Grid());
  const int32_t picked = search->GetCurrentPosition();
  if (end == SearchEnd::kEnter) input_.Key(VK_RETURN);
  if (end == SearchEnd::kEscape) input_.Key(VK_ESCAPE);
  if (end == SearchEnd::kOkButton) input_.Click(GetDlgItem(search->Handle(), IDOK));
  ASSERT_FALSE(IsWindowVisible(search->Handle()));
  if (end != SearchEnd::kEscape) {
    EXPECT_NE(kNoKey, picked);
  }
  const std::string shown = WindowText(BoxFor(form, "CUSTNO"));
  EXPECT_FALSE(form->RecordLocked());

  input_.Click(name);
  const std::string nameShown = WindowText(name);
  input_.Ctrl('S');
  EXPECT_TRUE(IsWindowVisible(search->Handle()));
  EXPECT_EQ(nameShown, WindowText(name));
  EXPECT_FALSE(form->RecordLocked());
  input_.Key(VK_ESCAPE);
  EXPECT_FALSE(IsWindowVisible(search->Handle()));
  input_.Click(name);
  EXPECT_EQ(name, GetFocus());
  input_.Ctrl('N');
  EXPECT_EQ(name, GetFocus());
  EXPECT_EQ(std::to_string(std::stoi(shown) + 1), WindowText(BoxFor(form, "CUSTNO")));
  input_.Type("x");
  ASSERT_TRUE(form->RecordChanged()) << StatusMessage();
  input_.Key(VK_ESCAPE);
  EXPECT_FALSE(form->RecordChanged());
}

INSTANTIATE_TEST_SUITE_P(Ends, SearchEndTest,
                         ::testing::Values(SearchEnd::kEnter, SearchEnd::kEscape, SearchEnd::kOkButton));

// Regression: Enter in a "Search:" box did nothing, and a click on Ok took
// the focus first, so what was typed was never searched.
class SearchBoxTest : public FormInputTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SearchBoxTest, GoesToTheTypedRecord) {
  const bool ok = GetParam();
  Form* form = Start("CUSTFORM");
  ASSERT_NE(nullptr, form);
  const int wanted = kFirstCustomer + 17;
  const std::string name = StoredCustomerName(openDatabase, wanted);
  input_.Click(BoxFor(form, "NAME"));
  input_.Ctrl('S');
  ScrollForm* search = form->Lookups()->SearchWindow();
  ASSERT_NE(nullptr, search);
  ASSERT_EQ(search->SearchEdit(), GetFocus());
  input_.Type(name);
  if (ok)
    input_.Click(GetDlgItem(search->Handle(), IDOK));
  else
    input_.Key(VK_RETURN);
  EXPECT_FALSE(IsWindowVisible(search->Handle()));
  EXPECT_EQ(std::to_string(wanted), WindowText(BoxFor(form, "CUSTNO")));
  EXPECT_EQ(name, WindowText(BoxFor(form, "NAME")));
}

INSTANTIATE_TEST_SUITE_P(EnterOrOk, SearchBoxTest, ::testing::Bool());

TEST_F(FormInputTest, EnterInAListsSearchBarSelectsTheTypedRecord) {
  StartOnSampleShown("");
  ScrollForm* list = OpenStoredList(Frame(), "CUSTLIST");
  ASSERT_NE(nullptr, list);
  Pump();
  ASSERT_TRUE(input_.Foreground(Frame()->Handle()));
  const int wanted = kFirstCustomer + 23;
  const std::string name = StoredCustomerName(openDatabase, wanted);
  input_.Click(list->SearchEdit());
  input_.Type(name);
  input_.Key(VK_RETURN);
  const int32_t selected = Selected(*list);
  ASSERT_NE(kNoKey, selected);
  EXPECT_NE(std::string::npos, RowText(*list, selected).find(name)) << RowText(*list, selected);
  EXPECT_EQ(list->Grid(), GetFocus());
}

// Regression: after the Lines list's Delete and a click into a box of the
// order form, the "&Form" menu stayed grey and Ctrl+D was typed into the
// box: the list kept the keyboard.
TEST_F(FormInputTest, AClickIntoTheFormTakesTheKeyboardBackFromItsList) {
  Form* form = Start("ORDFORM");
  ASSERT_NE(nullptr, form);
  ASSERT_EQ(1u, form->EmbeddedLists().size());
  ScrollForm* lines = form->EmbeddedLists()[0];
  input_.Click(lines->Grid(), POINT{40, 30});
  ASSERT_EQ(0, form->ActivePane());
  EXPECT_TRUE(FormMenuGrey());
  boxAnswer_ = IDNO;
  input_.Click(GetDlgItem(lines->Handle(), kListDeleteId));
  HWND po = BoxFor(form, "PONUMBER");
  input_.Click(po);
  EXPECT_EQ(po, GetFocus());
  EXPECT_EQ(-1, form->ActivePane());
  EXPECT_FALSE(FormMenuGrey());
  const std::string text = WindowText(po);
  const size_t asked = boxes_.size();
  input_.Ctrl('D');
  EXPECT_EQ(text, WindowText(po));
  ASSERT_EQ(asked + 1, boxes_.size());
  EXPECT_EQ("Are you sure you want to delete this record?", boxes_.back().text);
}

// Regression: End, then Delete at the end of a field, locked the record
// without changing it, the lock stayed when the user went on, and the next
// record was then edited without a lock of its own.
TEST_F(FormInputTest, ALockGoesWithItsRecordAndEachEditTakesItsOwn) {
  Form* form = Start("CUSTFORM", "RecordLocking=1\r\n");
  ASSERT_NE(nullptr, form);
  HWND name = BoxFor(form, "NAME");
  input_.Click(name);
  input_.Key(VK_END);
  input_.Key(VK_DELETE);
  EXPECT_FALSE(form->RecordChanged());
  EXPECT_TRUE(form->RecordLocked());
  EXPECT_EQ("OK - Record locked for editing", StatusMessage());
  input_.Ctrl('N');
  ASSERT_EQ(std::to_string(kFirstCustomer + 1), WindowText(BoxFor(form, "CUSTNO")));
  EXPECT_FALSE(form->RecordLocked());
  EXPECT_EQ("OK", StatusMessage());
  input_.Click(name);
  input_.Type("x");
  EXPECT_TRUE(form->RecordChanged());
  EXPECT_TRUE(form->RecordLocked());
  EXPECT_EQ("OK - Record locked for editing", StatusMessage());
  input_.Key(VK_ESCAPE);
  EXPECT_FALSE(form->RecordLocked());
}

// Regression: Enter in the open drop-down of a list's sort-key box chose
// the order and also opened the edit form.
TEST_F(FormInputTest, EnterInTheOpenSortKeyBoxOnlyChoosesTheOrder) {
  StartOnSampleShown("");
  ScrollForm* list = OpenStoredList(Frame(), "PRODLIST");
  ASSERT_NE(nullptr, list);
  Pump();
  ASSERT_TRUE(input_.Foreground(Frame()->Handle()));
  ASSERT_NE(nullptr, list->SortBox());
  ASSERT_NE(nullptr, list->EditForm());
  HWND box = list->SortBox()->Handle();
  const int index = list->View()->GetIndex();
  input_.Click(box);
  ASSERT_TRUE(SendMessageA(box, CB_GETDROPPEDSTATE, 0, 0));
  input_.Key(VK_DOWN);
  input_.Key(VK_RETURN);
  EXPECT_FALSE(SendMessageA(box, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_NE(index, list->View()->GetIndex());
  EXPECT_FALSE(IsWindowVisible(list->EditForm()->Handle()));
}

// Regression: Ctrl+Up did nothing in the edit form of a list, although the
// strip's Lookup button worked.
TEST_F(FormInputTest, CtrlUpInAListsEditFormOpensTheLookup) {
  Form* form = Start("ORDFORM");
  ASSERT_NE(nullptr, form);
  ScrollForm* lines = form->EmbeddedLists()[0];
  input_.Click(lines->Grid(), POINT{40, 30});
  input_.Click(GetDlgItem(lines->Handle(), kListEditId));
  Form* edit = lines->EditForm();
  ASSERT_NE(nullptr, edit);
  ASSERT_TRUE(IsWindowVisible(edit->Handle()));
  input_.Click(BoxFor(edit, "PRODNO"));
  input_.Ctrl(VK_UP);
  HWND lookup = FindWindowA(nullptr, "Lookup Product:");
  ASSERT_TRUE(lookup);
  EXPECT_TRUE(IsWindowVisible(lookup));
  input_.Key(VK_ESCAPE);
  EXPECT_FALSE(IsWindowVisible(lookup));
}

// Regression: after an import the form showed the last record it stored
// with the embedded list of the record shown before.
TEST_F(FormInputTest, AfterAnImportTheFormShowsTheStoredRecordWithItsOwnOrders) {
  Form* form = Start("CUSTFORM");
  ASSERT_NE(nullptr, form);
  ScrollForm* orders = form->EmbeddedLists()[0];
  input_.Click(BoxFor(form, "NAME"));
  for (int i = 0; i < 10 && RowTextsFromTop(*orders, 3).empty(); ++i) input_.Ctrl('N');
  ASSERT_FALSE(RowTextsFromTop(*orders, 3).empty()) << "a customer with orders";
  ASSERT_NE(kNoKey, SendMessageA(orders->Grid(), SWM_GETTOPKEY, 0, 0));
  const std::string line = "9001,Imported Customer,,,,,,," + Stored(kFirstCustomer, "TERMS") + ",,,\r\n";
  WriteWholeFile(HostPathOf("NEW.TXT"), std::vector<uint8_t>(line.begin(), line.end()));
  ExchangeRun run;
  run.command = CM_IMPORT;
  run.file = WindowsPathOf("NEW.TXT");
  run.editOption = IDC_DX_NO_EDITING;
  RunExchange(form, run);
  ASSERT_EQ("Imported Customer", StoredCustomerName(openDatabase, 9001));
  EXPECT_EQ("9001", WindowText(BoxFor(form, "CUSTNO")));
  // The grid shows no row: the new customer has no orders.
  EXPECT_EQ(kNoKey, SendMessageA(orders->Grid(), SWM_GETTOPKEY, 0, 0));
}

// A date chosen in the calendar on a new record, by the keyboard or by a
// double click on a day (the calendar opens under the pointer, over the
// form's embedded list): the form keeps its menu and its keyboard.
class CalendarTest : public FormInputTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CalendarTest, ADateChosenLeavesTheFormMenuAvailable) {
  const bool mouse = GetParam();
  Form* form = Start("CUSTFORM");
  ASSERT_NE(nullptr, form);
  input_.Click(BoxFor(form, "NAME"));
  input_.Key(VK_INSERT);
  ASSERT_TRUE(form->IsNewRecord());
  EXPECT_FALSE(FormMenuGrey());
  HWND since = BoxFor(form, "SINCE");
  input_.Click(since);
  // The calendar runs its own loop until it is closed.
  HWND calendar = nullptr;
  input_.During([&] {
    calendar = GetFocus();
    RECT inside;
    GetClientRect(calendar, &inside);
    if (mouse) {
      UserInput::PressTwice(calendar, POINT{inside.right / 2, inside.bottom * 3 / 4});
    } else {
      UserInput::Press(VK_RIGHT);
      UserInput::Press(VK_RETURN);
    }
  });
  input_.Ctrl(VK_UP);
  ASSERT_NE(nullptr, calendar);
  ASSERT_NE(since, calendar);
  EXPECT_FALSE(IsWindow(calendar));
  EXPECT_EQ(since, GetFocus());
  // A day of this month: its text read back as 1926 when it was written
  // with two digits of 2026.
  Date today;
  today.SetToday();
  Date shown;
  ASSERT_TRUE(shown.SetText(WindowText(since).c_str())) << WindowText(since);
  EXPECT_GE(shown.Year(), today.Year()) << WindowText(since);
  EXPECT_FALSE(FormMenuGrey());
  EXPECT_EQ(-1, form->ActivePane());
  input_.Click(BoxFor(form, "NAME"));
  EXPECT_FALSE(FormMenuGrey());
  input_.Key(VK_ESCAPE);
  EXPECT_FALSE(form->IsNewRecord());
  EXPECT_FALSE(FormMenuGrey());
}

INSTANTIATE_TEST_SUITE_P(KeysOrMouse, CalendarTest, ::testing::Bool());

// Regression: the sample's forms carried no exchange template, so Import
// and Export were grey on every one of them; and no form showed products,
// so they could not be exported at all.
class ExchangeMenuTest : public FormInputTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ExchangeMenuTest, TheSampleFormOffersImportAndExport) {
  Form* form = Start(GetParam());
  ASSERT_NE(nullptr, form);
  HMENU popup = GetSubMenu(GetMenu(Frame()->Handle()), kFormMenuPosition);
  ASSERT_TRUE(popup);
  UINT import = MF_GRAYED;
  UINT exported = MF_GRAYED;
  bool opened = false;
  input_.OpenMenu(Frame()->Handle(), kFormMenuPosition, [&] {
    opened = IsWindowVisible(FindWindowA("#32768", nullptr)) != 0;
    import = GetMenuState(popup, CM_IMPORT, MF_BYCOMMAND);
    exported = GetMenuState(popup, CM_EXPORT, MF_BYCOMMAND);
  });
  EXPECT_TRUE(opened);
  EXPECT_EQ(0u, import & MF_GRAYED);
  EXPECT_EQ(0u, exported & MF_GRAYED);
}

INSTANTIATE_TEST_SUITE_P(CustomersAndProducts, ExchangeMenuTest, ::testing::Values("CUSTFORM", "PRODFORM"));

}  // namespace
#endif
