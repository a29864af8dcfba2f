// A database made from nothing, as a person makes one: the database from the
// File menu, a table defined in the dictionary's dialogs, then a form and
// a list designed over it through File New, stored, closed, opened again
// from File Open and used. Every step is driven by keys and clicks, and a
// picture of the whole screen is kept after each.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "db/Database.h"
#include "db/dictionary/DataDictionary.h"
#include "db/fields/Field.h"
#include "db/tables/BtrieveTable.h"
#include "platform/btrieve/BtrCall.h"
#include "designs/ControlDesc.h"
#include "designs/ListDesign.h"
#include "forms/controls/FormControl.h"
#include "forms/datawindow/Form.h"
#include "forms/datawindow/ScrollForm.h"
#include "resources/ResourceIds.h"
#include "shell/FMgrMain.h"
#include "shell/OpenDatabase.h"
#include "tests/services/InputScript.h"
#include "tests/services/UserInput.h"
#include "tests/shell/DatabaseFixture.h"
#include "tests/shell/DesignSteps.h"
#include "tests/shell/OpenForms.h"
#include "tests/shell/ScreenShot.h"

namespace {

HWND Item(const char* caption, int id) { return GetDlgItem(FindThreadWindow(caption), id); }

// Clicks into the edit of the dialog and types the text.
void TypeInField(HWND dialog, int id, const char* text) {
  ClickControl(GetDlgItem(dialog, id));
  TypeText(text);
}

// The animals of the table, "number name kind" each, in key order.
std::vector<std::string> StoredAnimals() {
  std::vector<std::string> rows;
  if (!openDatabase) return rows;
  std::unique_ptr<BtrieveTable> table = openDatabase->GetDictionary()->OpenTable("ANIMALS");
  if (!table || table->Open(0) != 0) return rows;
  for (int status = table->Get(btr::kOpGetFirst, nullptr); status == 0;
       status = table->Get(btr::kOpGetNext, nullptr))
    rows.push_back(table->FindField("PETNO")->TextOf() + " " + table->FindField("NAME")->TextOf() + " " +
                   table->FindField("KIND")->TextOf());
  table->Close();
  return rows;
}

// Steps of the Define Field dialog: id, name and length typed, then
// `more` (the validation, say) and OK.
void DefineField(InputScript& script, const char* id, const char* name, const char* length, bool required,
                 const std::function<void(InputScript&)>& more = nullptr) {
  script.OnWindow("Define Field", [=](HWND dialog) {
    TypeInField(dialog, IDC_FIELD_ID, id);
    TypeInField(dialog, IDC_FIELD_NAME, name);
    ClickControl(GetDlgItem(dialog, IDC_FIELD_LENGTH));
    PressKey(VK_HOME);
    PressKey(VK_END, {VK_SHIFT});
    TypeText(length);
    if (required) ClickControl(GetDlgItem(dialog, IDC_FIELD_REQUIRED));
  });
  script.Then([=] { return WindowText(Item("Define Field", IDC_FIELD_ID)) == id; });
  if (more) more(script);
  script.OnWindow("Define Field", [](HWND dialog) { ClickControl(GetDlgItem(dialog, IDOK)); });
}

// A code of the Validation Codes dialog, added through its Add button.
void AddCode(InputScript& script, const char* code, const char* description, int count) {
  script.OnWindow("Validation Codes", [](HWND dialog) { ClickControl(GetDlgItem(dialog, IDC_CODES_ADD)); })
      .OnWindow("Validation Code",
                [=](HWND dialog) {
                  TypeInField(dialog, IDC_CODE_VALUE, code);
                  TypeInField(dialog, IDC_CODE_DESCRIPTION, description);
                })
      .Then([=] { return WindowText(Item("Validation Code", IDC_CODE_DESCRIPTION)) == description; })
      .OnWindow("Validation Code", [](HWND dialog) { ClickControl(GetDlgItem(dialog, IDOK)); })
      .Then(
          [=] { return SendMessageA(Item("Validation Codes", IDC_CODES_LIST), LB_GETCOUNT, 0, 0) == count; });
}

// Picks the entry of a picker's list whose text starts with `name` and
// presses the button.
void PickField(InputScript& script, const char* caption, const char* name, int button, int selectedAfter) {
  script
      .OnWindow(caption,
                [=](HWND dialog) {
                  HWND available = GetDlgItem(dialog, 1000);
                  ClickEntry(available, EntryStarting(available, name));
                })
      .Then([=] {
        HWND available = Item(caption, 1000);
        return SendMessageA(available, LB_GETCURSEL, 0, 0) == EntryStarting(available, name);
      })
      .OnWindow(caption, [=](HWND dialog) { ClickControl(GetDlgItem(dialog, button)); })
      .Then([=] { return SendMessageA(Item(caption, 1001), LB_GETCOUNT, 0, 0) == selectedAfter; });
}

class ScratchDesignTest : public DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    StartWith("[Confirmation]\r\nCloseDatabase=0\r\nUpdateRecord=0\r\nDeleteRecord=1\r\n", "");
    ShowWindow(Frame()->Handle(), SW_SHOW);
    Pump();
    ASSERT_TRUE(input_.Foreground(Frame()->Handle()));
  }
  // Runs the script (whose first step makes the gesture) to its end.
  // The program's own loop dispatches, so that its accelerators see the
  // keys the script presses outside a dialog.
  void Run(InputScript& script, int ms = 30000) {
    script.Start(ms);
    for (DWORD until = GetTickCount() + static_cast<DWORD>(ms) + 5000;
         !script.Finished() && !script.TimedOut() && GetTickCount() < until;) {
      Pump();
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    script.Stop();
    Pump();
  }
  void Screen(const char* name) {
    RedrawWindow(nullptr, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    PumpUntil([] { return false; }, 200);
    KeepScreen(name);
  }
  // File Open (F2), the stored design chosen in its list.
  void OpenFromFileOpen(const char* id) {
    InputScript open;
    open.Then([] {
          PressKey(VK_F2);
          return true;
        })
        .OnWindow("Open", [=](HWND dialog) { ChooseStoredDesign(Frame(), dialog, id); });
    Run(open);
    EXPECT_FALSE(open.TimedOut()) << open.StepsDone();
  }

  UserInput input_{[this] { Pump(); }};
};

TEST_F(ScratchDesignTest, ADatabaseMadeFromNothingGetsATableAFormAndAListThatAreUsed) {
  // File, Create New Database.
  boxAnswer_ = IDYES;
  const std::string directory = WindowsPathOf("PETSHOP");
  InputScript database;
  database
      .Then([] {
        PressKey('F', {VK_MENU});
        PressKey('N');
        return true;
      })
      .OnWindow("New Database",
                [&](HWND dialog) {
                  TypeInField(dialog, IDC_NEWDB_ID, "PETS");
                  TypeInField(dialog, IDC_NEWDB_DESCRIPTION, "Pet Shop");
                  ClickControl(GetDlgItem(dialog, IDC_NEWDB_DIRECTORY));
                  PressKey(VK_HOME);
                  PressKey(VK_END, {VK_SHIFT});
                  TypeText(directory);
                })
      .Then([&] { return WindowText(Item("New Database", IDC_NEWDB_DIRECTORY)) == directory; })
      .OnWindow("New Database", [](HWND dialog) { ClickControl(GetDlgItem(dialog, IDOK)); });
  Run(database);
  ASSERT_FALSE(database.TimedOut()) << database.StepsDone();
  ASSERT_NE(nullptr, openDatabase);
  EXPECT_EQ("PETS", openDatabase->GetId());
  // The one question was whether to make the directory.
  ASSERT_EQ(1u, boxes_.size());
  boxes_.clear();
  Screen("scratch-1-new-database-screen.png");

  // Tables, New Table: ANIMALS with a number, a name and a kind that must
  // be one of two codes, and an index on the number.
  InputScript table;
  table
      .Then([] {
        PressKey('T', {VK_MENU});
        PressKey('N');
        return true;
      })
      .OnWindow("Database Table",
                [](HWND dialog) {
                  TypeInField(dialog, IDC_TABLE_ID, "ANIMALS");
                  TypeInField(dialog, IDC_TABLE_NAME, "Animals");
                })
      .Then([] { return WindowText(Item("Database Table", IDC_TABLE_NAME)) == "Animals"; })
      .OnWindow("Database Table", [](HWND dialog) { ClickControl(GetDlgItem(dialog, IDC_TABLE_ADD)); });
  DefineField(table, "PETNO", "Pet Number", "6", true);
  table.OnWindow("Database Table", [](HWND dialog) { ClickControl(GetDlgItem(dialog, IDC_TABLE_ADD)); });
  DefineField(table, "NAME", "Pet Name", "20", false);
  table.OnWindow("Database Table", [](HWND dialog) { ClickControl(GetDlgItem(dialog, IDC_TABLE_ADD)); });
  DefineField(table, "KIND", "Kind of Pet", "3", false, [](InputScript& script) {
    script.OnWindow("Define Field",
                    [](HWND dialog) { ClickControl(GetDlgItem(dialog, IDC_FIELD_VALID_LOOKUP)); });
    AddCode(script, "CAT", "Cat", 1);
    AddCode(script, "DOG", "Dog", 2);
    script.OnWindow("Validation Codes", [](HWND dialog) {
      KeepScreen("scratch-2-validation-codes-screen.png");
      ClickControl(GetDlgItem(dialog, IDOK));
    });
  });
  table.Then([] { return SendMessageA(Item("Database Table", IDC_TABLE_ITEMS), LB_GETCOUNT, 0, 0) == 3; })
      .OnWindow("Database Table",
                [](HWND dialog) { ClickControl(GetDlgItem(dialog, IDC_TABLE_SHOW_INDEXES)); })
      .OnWindow("Database Table", [](HWND dialog) { ClickControl(GetDlgItem(dialog, IDC_TABLE_ADD)); });
  PickField(table, "Define Index", "PETNO", 130, 1);
  table.OnWindow("Define Index", [](HWND dialog) { ClickControl(GetDlgItem(dialog, IDOK)); })
      .Then([] { return SendMessageA(Item("Database Table", IDC_TABLE_ITEMS), LB_GETCOUNT, 0, 0) == 1; })
      .OnWindow("Database Table", [](HWND dialog) {
        KeepScreen("scratch-3-table-screen.png");
        ClickControl(GetDlgItem(dialog, IDOK));
      });
  Run(table, 60000);
  ASSERT_FALSE(table.TimedOut()) << table.StepsDone();
  EXPECT_TRUE(boxes_.empty()) << boxes_.front().text;
  TableDef animals;
  ASSERT_GE(openDatabase->GetDictionary()->FindTable("ANIMALS", animals), 0);
  EXPECT_EQ(5, openDatabase->GetTableCount());
  Screen("scratch-4-tables-window-screen.png");

  // File New Form: attributes, the view over the whole table, Quick
  // Layout of the number and the name.
  InputScript form;
  form.Then([] {
        PressKey(VK_F2, {VK_SHIFT});
        return true;
      })
      .OnWindow("New", [](HWND dialog) { ClickControl(GetDlgItem(dialog, IDOK)); })
      .OnWindow("Form Attributes",
                [](HWND dialog) {
                  TypeInField(dialog, IDC_FORM_NAME, "Pets");
                  TypeInField(dialog, IDC_FORM_ID, "petform");
                })
      .Then([] { return WindowText(Item("Form Attributes", IDC_FORM_ID)) == "PETFORM"; })
      .OnWindow("Form Attributes", [](HWND dialog) { ClickControl(GetDlgItem(dialog, IDOK)); });
  ViewOverWholeTable(form, "ANIMALS");
  PickField(form, "Quick Form Layout", "PETNO", 130, 1);
  PickField(form, "Quick Form Layout", "NAME", 130, 2);
  // Boxes with a border, the last style of the list.
  form.OnWindow("Quick Form Layout", [](HWND dialog) { ClickControl(GetDlgItem(dialog, IDC_LAYOUT_BORDER)); })
      .Then([] {
        return SendMessageA(Item("Quick Form Layout", IDC_LAYOUT_BORDER), CB_GETDROPPEDSTATE, 0, 0) != 0;
      })
      .OnWindow("Quick Form Layout",
                [](HWND) {
                  PressKey(VK_END);
                  PressKey(VK_RETURN);
                })
      .Then([] {
        HWND border = Item("Quick Form Layout", IDC_LAYOUT_BORDER);
        return !SendMessageA(border, CB_GETDROPPEDSTATE, 0, 0) && WindowText(border) == "Border";
      });
  form.OnWindow("Quick Form Layout", [](HWND dialog) {
    KeepScreen("scratch-5-quick-layout-screen.png");
    ClickControl(GetDlgItem(dialog, IDOK));
  });
  Run(form);
  ASSERT_FALSE(form.TimedOut()) << form.StepsDone();
  EXPECT_TRUE(boxes_.empty()) << boxes_.front().text;
  Form* pets = LastForm(Frame());
  ASSERT_NE(nullptr, pets);
  ASSERT_TRUE(pets->DesignMode());
  ASSERT_EQ(2u, pets->Controls().size());
  EXPECT_EQ("Pet Number", ControlFor(pets, "PETNO")->GetDescriptor().title);
  EXPECT_EQ("Pet Name", ControlFor(pets, "NAME")->GetDescriptor().title);
  EXPECT_EQ(0x0021u, ControlFor(pets, "NAME")->GetDescriptor().flags);

  // A combo box for the kind (the only field with a lookup list, so the
  // one offered) and a Next button, each placed by a click.
  RECT name;
  GetWindowRect(BoxFor(pets, "NAME"), &name);
  MapWindowPoints(nullptr, pets->Handle(), reinterpret_cast<POINT*>(&name), 2);
  std::string comboField;
  InputScript combo;
  combo
      .Then([&] {
        PostMessageA(Frame()->Handle(), WM_COMMAND, CM_NEW_COMBO_BOX, 0);
        return true;
      })
      .OnWindow("Combo Box Attributes",
                [&](HWND dialog) {
                  comboField = WindowText(GetDlgItem(dialog, IDC_CTL_FIELD));
                  ClickControl(GetDlgItem(dialog, 116));
                })
      .Then([] { return IsDlgButtonChecked(FindThreadWindow("Combo Box Attributes"), 116) == BST_CHECKED; })
      .OnWindow("Combo Box Attributes", [](HWND dialog) { ClickControl(GetDlgItem(dialog, IDOK)); });
  Run(combo);
  ASSERT_FALSE(combo.TimedOut()) << combo.StepsDone();
  EXPECT_NE(std::string::npos, comboField.find("KIND")) << comboField;
  input_.Click(pets->Handle(), POINT{name.left, name.bottom + 16});
  InputScript button;
  button.Then([&] {
    PostMessageA(Frame()->Handle(), WM_COMMAND, CM_NEW_BUTTON, 0);
    return true;
  });
  ChooseButtonCommand(button, 2);
  button.OnWindow("Button Attributes", [](HWND dialog) { ClickControl(GetDlgItem(dialog, IDOK)); });
  Run(button);
  ASSERT_FALSE(button.TimedOut()) << button.StepsDone();
  input_.Click(pets->Handle(), POINT{name.left, name.bottom + 56});
  ASSERT_EQ(4u, pets->Controls().size());
  FormControl* kind = ControlFor(pets, "KIND");
  ASSERT_NE(nullptr, kind);
  EXPECT_EQ(kControlCombo, kind->GetType());
  Screen("scratch-6-form-designed-screen.png");

  // Stored with F4, run mode, closed with F3; opened again from File Open.
  input_.Key(VK_F4);
  EXPECT_FALSE(pets->DesignChanged());
  input_.Ctrl(VK_F12);
  ASSERT_FALSE(pets->DesignMode());
  HWND window = pets->Handle();
  input_.Key(VK_F3);
  ASSERT_FALSE(IsWindow(window));
  EXPECT_TRUE(boxes_.empty()) << boxes_.front().text;
  OpenFromFileOpen("PETFORM");
  pets = LastForm(Frame());
  ASSERT_NE(nullptr, pets);
  ASSERT_TRUE(input_.Foreground(Frame()->Handle()));
  ASSERT_EQ(4u, pets->Controls().size());
  FormControl* next = nullptr;
  for (FormControl* control : pets->Controls())
    if (control->GetType() == kControlButton) next = control;
  ASSERT_NE(nullptr, next);
  EXPECT_EQ("Next", WindowText(next->Handle()));
  HWND kindBox = ControlFor(pets, "KIND")->Handle();

  // Used: two animals added with Ins and Enter, their kinds chosen from
  // the combo's list by keys.
  auto typeOver = [&](const char* field, const char* text) {
    input_.Click(BoxFor(pets, field));
    input_.Key(VK_HOME);
    input_.Shift(VK_END);
    input_.Type(text);
  };
  auto add = [&](const char* number, const char* petName, int kindEntry) {
    input_.Click(BoxFor(pets, "PETNO"));
    input_.Key(VK_INSERT);
    ASSERT_TRUE(pets->IsNewRecord());
    typeOver("PETNO", number);
    typeOver("NAME", petName);
    // The click drops the list down; Enter takes the entry and closes it.
    input_.Click(kindBox);
    input_.Key(VK_HOME);
    for (int i = 0; i < kindEntry; ++i) input_.Key(VK_DOWN);
    input_.Key(VK_RETURN);
    if (pets->IsNewRecord()) input_.Key(VK_RETURN);
    EXPECT_FALSE(pets->IsNewRecord()) << (boxes_.empty() ? "" : boxes_.front().text);
  };
  // The list: an empty entry (the kind is not required), then the codes.
  add("1", "Rex", 2);
  add("2", "Tom", 1);
  Screen("scratch-7-records-added-screen.png");
  EXPECT_EQ((std::vector<std::string>{"1 Rex DOG", "2 Tom CAT"}), StoredAnimals());

  // Edited: the first animal renamed; then the second deleted with Ctrl+D.
  SendMessageA(pets->Handle(), WM_COMMAND, CM_FIRST_RECORD, 0);
  Pump();
  ASSERT_EQ("1", WindowText(BoxFor(pets, "PETNO")));
  typeOver("NAME", "Rexford");
  input_.Key(VK_RETURN);
  EXPECT_FALSE(pets->RecordChanged());
  input_.Click(next->Handle());
  ASSERT_EQ("2", WindowText(BoxFor(pets, "PETNO")));
  input_.Click(BoxFor(pets, "NAME"));
  input_.Ctrl('D');
  ASSERT_EQ(1u, boxes_.size());
  EXPECT_EQ("Are you sure you want to delete this record?", boxes_.front().text);
  boxes_.clear();
  EXPECT_EQ((std::vector<std::string>{"1 Rexford DOG"}), StoredAnimals());
  EXPECT_EQ("1", WindowText(BoxFor(pets, "PETNO")));
  Screen("scratch-8-records-edited-screen.png");
  window = pets->Handle();
  input_.Key(VK_F3);
  ASSERT_FALSE(IsWindow(window));

  // File New List: three columns, the name's heading on two lines.
  InputScript list;
  list.Then([] {
        PressKey(VK_F2, {VK_SHIFT});
        return true;
      })
      .OnWindow("New", [](HWND dialog) { ClickEntry(GetDlgItem(dialog, IDC_NEW_OBJECT_LIST), 1); })
      .Then([] { return SendMessageA(Item("New", IDC_NEW_OBJECT_LIST), LB_GETCURSEL, 0, 0) == 1; })
      .OnWindow("New", [](HWND dialog) { ClickControl(GetDlgItem(dialog, IDOK)); })
      .OnWindow("List Attributes",
                [](HWND dialog) {
                  TypeInField(dialog, IDC_LIST_NAME, "Pet List");
                  TypeInField(dialog, IDC_LIST_ID, "petlist");
                })
      .Then([] { return WindowText(Item("List Attributes", IDC_LIST_ID)) == "PETLIST"; })
      .OnWindow("List Attributes", [](HWND dialog) { ClickControl(GetDlgItem(dialog, IDOK)); });
  ViewOverWholeTable(list, "ANIMALS");
  PickField(list, "List Column Fields", "NAME", 130, 1);
  PickField(list, "List Column Fields", "KIND", 130, 2);
  PickField(list, "List Column Fields", "PETNO", 130, 3);
  list.OnWindow("List Column Fields",
                [](HWND dialog) { ClickControl(GetDlgItem(dialog, IDC_LIST_COLUMNS_SHOW_HEADINGS)); })
      .Then([] { return IsWindowEnabled(Item("List Column Fields", IDC_LIST_COLUMNS_HEADING)) != 0; })
      .OnWindow("List Column Fields", [](HWND dialog) { ClickEntry(GetDlgItem(dialog, 1001), 0); })
      .Then([] { return WindowText(Item("List Column Fields", IDC_LIST_COLUMNS_FIELD)) == "NAME"; })
      .OnWindow("List Column Fields",
                [](HWND dialog) {
                  ClickControl(GetDlgItem(dialog, IDC_LIST_COLUMNS_HEADING));
                  PressKey(VK_HOME, {VK_CONTROL});
                  PressKey(VK_END, {VK_CONTROL, VK_SHIFT});
                  TypeText("Pet");
                  PressKey(VK_RETURN);
                  TypeText("Name");
                  ClickEntry(GetDlgItem(dialog, 1001), 1);
                })
      .Then([] { return WindowText(Item("List Column Fields", IDC_LIST_COLUMNS_FIELD)) == "KIND"; })
      .OnWindow("List Column Fields", [](HWND dialog) {
        KeepScreen("scratch-9-list-columns-screen.png");
        ClickControl(GetDlgItem(dialog, IDOK));
      });
  Run(list);
  ASSERT_FALSE(list.TimedOut()) << list.StepsDone();
  EXPECT_TRUE(boxes_.empty()) << boxes_.front().text;
  ScrollForm* petList = LastList(Frame());
  ASSERT_NE(nullptr, petList);
  EXPECT_TRUE(petList->DesignMode());
  // Each column is headed by its field's description unless another is typed.
  const std::string headings = "\tPet\t \t \t\r\tName\tKind of Pet\tPet Number\t";
  EXPECT_EQ("NAME,KIND,PETNO", petList->List().columns.value_or(""));
  EXPECT_EQ(headings, petList->List().headings.value_or(""));
  Screen("scratch-10-new-list-screen.png");

  // Run mode, stored with F4, closed with F3 and opened from File Open.
  input_.Ctrl(VK_F12);
  ASSERT_FALSE(petList->DesignMode());
  input_.Key(VK_F4);
  EXPECT_FALSE(petList->DesignChanged());
  window = petList->Handle();
  input_.Key(VK_F3);
  ASSERT_FALSE(IsWindow(window));
  EXPECT_TRUE(boxes_.empty()) << boxes_.front().text;
  OpenFromFileOpen("PETLIST");
  petList = LastList(Frame());
  ASSERT_NE(nullptr, petList);
  EXPECT_EQ("Pet List", petList->Def().description);
  EXPECT_EQ("NAME,KIND,PETNO", petList->List().columns.value_or(""));
  EXPECT_EQ(headings, petList->List().headings.value_or(""));
  PumpUntil([&] { return !RowTextsFromTop(*petList, 2).empty(); }, 5000);
  EXPECT_EQ((std::vector<std::string>{"\tRexford\tDOG\t1\t"}), RowTextsFromTop(*petList, 2));
  Screen("scratch-11-list-reopened-screen.png");
}

}  // namespace
