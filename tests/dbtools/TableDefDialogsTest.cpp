// The table definition editor and its field, index, link, validation and
// table option dialogs, run modally over the sales database: each check of
// OK shows its message with the focus on the offending control, and an
// accepted definition comes back as a block with its codes.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "db/dictionary/CodeArray.h"
#include "db/dictionary/DataDictionary.h"
#include "db/dictionary/TableBlock.h"
#include "controls/fieldlists/PickerDialog.h"
#include "dbtools/dictionary/DatabaseTableDialog.h"
#include "dbtools/dictionary/TableDefChecks.h"
#include "dbtools/dictionary/TableLayout.h"
#include "dbtools/dictionary/TableLinkDialog.h"
#include "dbtools/dictionary/TableOptionsDialog.h"
#include "dbtools/dictionary/ValidationDialogs.h"
#include "platform/owl/Dialog.h"
#include "resources/ResourceIds.h"
#include "services/messages/MessageBoxes.h"
#include "tests/db/SalesDatabase.h"
#include "tests/dbtools/ViewDialogsWinSupport.h"
#include "tests/services/DialogLayout.h"
#include "tests/services/ListBoxRows.h"
#include "tests/services/SentInput.h"
#include "tests/services/ScreenImage.h"

namespace {

using Script = std::function<void(HWND)>;

// Plays a user at the table editor and the dialogs it opens. A Script works one dialog; the
// fixture keeps scripts in a queue, and its modal seam hands the front one to whichever dialog
// comes up next. An inner dialog therefore gets its script pushed to the front before the click
// that opens it, and ends before that click returns. The scripts note texts, messages and focus,
// and the tests check these and the TableEditRequest afterwards. FieldScript and IndexScript
// supply the usual scripts, and RunTable runs the editor itself.
std::string Text(HWND dialog, int id) {
  char text[256] = "";
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

// As typed: the edit counts as modified.
void Type(HWND dialog, int id, const std::string& text) {
  SetDlgItemTextA(dialog, id, text.c_str());
  // Set after the text, because a text set by the program does not mark the edit as modified.
  SendDlgItemMessageA(dialog, id, EM_SETMODIFY, TRUE, 0);
}

void Choose(HWND dialog, int id, int row) {
  SendDlgItemMessageA(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
  // CB_SETCURSEL does not notify the parent, so the dialog is told by hand that the selection
  // changed.
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

void Check(HWND dialog, int id) {
  CheckDlgButton(dialog, id, BST_CHECKED);
  // CheckDlgButton alone leaves the dialog unaware, so the click is reported to it as well.
  ClickButton(dialog, id);
}

// A radio button of the group from `first` to `last` clicked.
void ChooseRadio(HWND dialog, int first, int last, int id) {
  CheckRadioButton(dialog, first, last, id);
  ClickButton(dialog, id);
}

// Losing the focus makes the editor fill in the file name from the id, as PETS gives PETS.DBF.
void LeaveIdEdit(HWND dialog) {
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_TABLE_ID, EN_KILLFOCUS),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDC_TABLE_ID)));
}

// The id of the control that has the focus once the posted moves are done.
int FocusedId(HWND dialog) {
  PumpMessages();
  // The focus can lie on the edit inside a combo box, so the search climbs to the dialog's direct
  // child; it gives 0 when the focus is nowhere or outside the dialog.
  HWND focus = GetFocus();
  while (focus && GetParent(focus) != dialog) focus = GetParent(focus);
  return focus ? GetDlgCtrlID(focus) : 0;
}

// A field dialog filled as a user fills it, then OK.
Script FieldScript(const std::string& id, int type, const std::string& length, bool required = false,
                   Script more = nullptr) {
  // The arguments are copied into the script, since it runs after this function has returned.
  return [=](HWND d) {
    Type(d, IDC_FIELD_ID, id);
    // The type comes before the length, as choosing one can fill in a length, for example 1000 for
    // Text.
    Choose(d, IDC_FIELD_TYPE, type);
    if (!length.empty()) Type(d, IDC_FIELD_LENGTH, length);
    if (required) CheckDlgButton(d, IDC_FIELD_REQUIRED, BST_CHECKED);
    // Runs with the field complete but the dialog still open, for steps that open a further
    // dialog.
    if (more) more(d);
    ClickButton(d, IDOK);
  };
}

// An index of the table's fields at those places of the field list.
Script IndexScript(const std::vector<int>& fields, bool duplicates) {
  return [=](HWND d) {
    // A place counts from 0 in the field list; its row must be selected before Add can take it.
    for (int field : fields) {
      SendDlgItemMessageA(d, kPickerAvailableId, LB_SETCURSEL, static_cast<WPARAM>(field), 0);
      ClickButton(d, kPickerAdd);
    }
    if (duplicates) CheckDlgButton(d, IDC_INDEX_DUPLICATES, BST_CHECKED);
    ClickButton(d, IDOK);
  };
}

// The dictionary comes from the database of the base fixture; the codes belong to this one and
// outlast the dialogs that edit them. OkAndNote leaves the messages and the focus of the last OK
// in shown and focused.
class TableDefDialogsTest : public SalesFixture {
 protected:
  void SetUp() override {
    SalesFixture::SetUp();
    dictionary = db->GetDictionary();
    codes = NewCodeArray();
    // Drops messages left from before, so a test sees its own.
    TakeShownMessages();
    owl::Dialog::SetModalSeam([this](owl::Dialog& shown) {
      PumpMessages();
      // A dialog with no script waiting is cancelled, so one that comes up unexpectedly does not
      // wait for a user.
      if (scripts.empty()) return ClickButton(shown.Handle(), IDCANCEL);
      Script script = scripts.front();
      // Taken off the queue before it runs: the script may push more and open an inner dialog,
      // which must find its own script in front.
      scripts.pop_front();
      HWND dialog = shown.Handle();
      script(dialog);
      // A dialog the script left open would wait forever; an ended one
      // leaves its loop before it would read this.
      PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    });
  }
  void TearDown() override {
    // The seam refers to this fixture, so it goes before the fixture does.
    owl::Dialog::SetModalSeam(nullptr);
    QueueAnswers({});
  }

  int RunTable(TableEditRequest& request) {
    request.codes = codes.get();
    DatabaseTableDialog dialog(&MainWindow(), IDD_DATABASE_TABLE, dictionary, &request);
    return dialog.Execute();
  }

  // Adds through the editor's Add button on the list on display.
  void Add(HWND d, int display, Script itemScript) {
    ClickButton(d, display);
    // Pushed before the click, because the item's dialog opens and runs inside the click. In
    // front, because scripts for later dialogs may already wait.
    scripts.push_front(std::move(itemScript));
    ClickButton(d, IDC_TABLE_ADD);
  }

  // Clicks OK and notes what was shown and where the focus went.
  void OkAndNote(HWND d) {
    ClickButton(d, IDOK);
    shown = TakeShownMessages();
    focused = FocusedId(d);
  }

  DataDictionary* dictionary = nullptr;
  std::unique_ptr<CodeArray> codes;
  std::deque<Script> scripts;
  std::vector<std::string> shown;
  int focused = 0;
};

// A focus of 0 means that the focus is not checked.
struct TableCheckCase {
  const char* name;
  Script fill;
  const char* message;
  int focus;
};

TEST_F(TableDefDialogsTest, EachTableCheckShowsItsMessageWithTheFocusOnItsControl) {
  const Script field = FieldScript("CODE", kFieldCharacter, "6", true);
  // A case fills in what the checks before its own ask for: the file is missed once the id is
  // good, the index once the file is there.
  const std::vector<TableCheckCase> cases = {
      {"no id", [](HWND) {}, "MSG1537", IDC_TABLE_ID},
      {"bad id", [](HWND d) { Type(d, IDC_TABLE_ID, "9LIVES"); }, "MSG1593", IDC_TABLE_ID},
      {"taken id", [](HWND d) { Type(d, IDC_TABLE_ID, "orders"); }, "MSG1538", IDC_TABLE_ID},
      {"no file", [](HWND d) { Type(d, IDC_TABLE_ID, "NEWT"); }, "MSG1540", IDC_TABLE_FILE},
      {"no index",
       [](HWND d) {
         Type(d, IDC_TABLE_ID, "NEWT");
         Type(d, IDC_TABLE_FILE, "NEWT.DBF");
       },
       "MSG1541", IDC_TABLE_ITEMS},
      {"key not required",
       [&](HWND d) {
         Type(d, IDC_TABLE_ID, "NEWT");
         Type(d, IDC_TABLE_FILE, "NEWT.DBF");
         Add(d, IDC_TABLE_SHOW_FIELDS, FieldScript("CODE", kFieldCharacter, "6", false));
         Add(d, IDC_TABLE_SHOW_INDEXES, IndexScript({0}, false));
       },
       "MSG1573", IDC_TABLE_ITEMS},
      {"variable-length key",
       [&](HWND d) {
         Type(d, IDC_TABLE_ID, "NEWT");
         Type(d, IDC_TABLE_FILE, "NEWT.DBF");
         Add(d, IDC_TABLE_SHOW_FIELDS, FieldScript("MEMO", kFieldText, ""));
         Add(d, IDC_TABLE_SHOW_INDEXES, IndexScript({0}, false));
       },
       "MSG1572", IDC_TABLE_ITEMS},
      {"record too long for any page",
       [&](HWND d) {
         Type(d, IDC_TABLE_ID, "NEWT");
         Type(d, IDC_TABLE_FILE, "NEWT.DBF");
         // 4095 bytes and the 2 in front of the first field come to 4097, one more than 4096.
         Add(d, IDC_TABLE_SHOW_FIELDS, FieldScript("BIG", kFieldCharacter, "4095", true));
         Add(d, IDC_TABLE_SHOW_INDEXES, IndexScript({0}, false));
       },
       "MSG1553", 0},
      {"bad directory",
       [&](HWND d) {
         Type(d, IDC_TABLE_ID, "NEWT");
         Type(d, IDC_TABLE_FILE, "NEWT.DBF");
         Type(d, IDC_TABLE_DIRECTORY, "NO\\SUCH\\DIR");
         Add(d, IDC_TABLE_SHOW_FIELDS, field);
         Add(d, IDC_TABLE_SHOW_INDEXES, IndexScript({0}, false));
       },
       "MSG1600", IDC_TABLE_FILE},
  };
  for (const TableCheckCase& c : cases) {
    SCOPED_TRACE(c.name);
    TableEditRequest request;
    scripts.push_back([&](HWND d) {
      c.fill(d);
      // Messages from filling in are dropped, so what is left comes from OK.
      TakeShownMessages();
      OkAndNote(d);
      ClickButton(d, IDCANCEL);
    });
    EXPECT_EQ(RunTable(request), IDCANCEL);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], c.message);
    if (c.focus != 0) {
      EXPECT_EQ(focused, c.focus);
    }
    EXPECT_TRUE(request.block.empty());
  }
}

TEST_F(TableDefDialogsTest, ANewTableComesBackAsABlockWithItsCodes) {
  TableEditRequest request;
  std::string fileName;
  scripts.push_back([&](HWND d) {
    Type(d, IDC_TABLE_ID, "PETS");
    LeaveIdEdit(d);
    fileName = Text(d, IDC_TABLE_FILE);
    Type(d, IDC_TABLE_NAME, "Pets");
    Add(d, IDC_TABLE_SHOW_FIELDS, FieldScript("CUSTNO", kFieldLong, "", true));
    Add(d, IDC_TABLE_SHOW_FIELDS, FieldScript("NAME", kFieldCharacter, "15"));
    Add(d, IDC_TABLE_SHOW_FIELDS, FieldScript("SHORT", kFieldShort, ""));
    Add(d, IDC_TABLE_SHOW_FIELDS, FieldScript("WEIGHT", kFieldNumeric, "", false, [this](HWND f) {
          // The range dialog opens within the field dialog, so its script goes in from there, in
          // front of the rest.
          scripts.push_front([](HWND range) {
            Type(range, IDC_RANGE_LOW, "1");
            Type(range, IDC_RANGE_HIGH, "100");
            ClickButton(range, IDOK);
          });
          ChooseRadio(f, IDC_FIELD_VALID_NONE, IDC_FIELD_VALID_SET, IDC_FIELD_VALID_RANGE);
          PumpMessages();  // the posted Edit Validation Values opens the range
        }));
    Add(d, IDC_TABLE_SHOW_FIELDS, FieldScript("BORN", kFieldDate, ""));
    Add(d, IDC_TABLE_SHOW_FIELDS, FieldScript("NOTES", kFieldText, ""));
    // Index 0 is the table's key, so it takes the required CUSTNO; a field not required would end
    // in MSG1573.
    Add(d, IDC_TABLE_SHOW_INDEXES, IndexScript({0}, false));
    Add(d, IDC_TABLE_SHOW_INDEXES, IndexScript({1}, true));
    Add(d, IDC_TABLE_SHOW_LINKS, [](HWND link) {
      // The row is looked up by name, with -1 to search from the top, so the script does not
      // depend on the order of the tables.
      const int row = static_cast<int>(SendDlgItemMessageA(link, IDC_LINK_TABLE, CB_FINDSTRINGEXACT,
                                                           static_cast<WPARAM>(-1),
                                                           reinterpret_cast<LPARAM>("CUSTOMER")));
      Choose(link, IDC_LINK_TABLE, row);
      ClickButton(link, IDOK);
    });
    ClickButton(d, IDOK);
  });
  ASSERT_EQ(RunTable(request), IDOK);
  EXPECT_EQ(TakeShownMessages(), std::vector<std::string>{});
  EXPECT_EQ(fileName, "PETS.DBF");
  EXPECT_EQ(request.TableId(), "PETS");
  EXPECT_EQ(request.changed, 1);
  // A new table has no records in an old layout, so no rebuild is asked for.
  EXPECT_EQ(request.needsRebuild, 0);
  EXPECT_EQ(request.codesChanged, 1);

  TableBlock block;
  ASSERT_TRUE(block.Decode(request.block.data(), request.block.size()));
  EXPECT_EQ(block.table.Id(), "PETS");
  EXPECT_EQ(block.table.UserTable(), 1);
  EXPECT_EQ(block.table.FileName(), "PETS.DBF");
  EXPECT_EQ(block.table.FileFlags() & kLayoutVariable, kLayoutVariable);
  struct Expected {
    const char* id;
    int type, offset, storage;
  };
  // Offsets start at 2 and grow by the storage sizes: 2 + 4 = 6, + 15 = 21, + 2 = 23, + 8 = 31, +
  // 4 = 35. NOTES takes 6 bytes of the record although its largest size is 1000.
  const std::vector<Expected> expected = {{"CUSTNO", kFieldLong, 2, 4},  {"NAME", kFieldCharacter, 6, 15},
                                          {"SHORT", kFieldShort, 21, 2}, {"WEIGHT", kFieldNumeric, 23, 8},
                                          {"BORN", kFieldDate, 31, 4},   {"NOTES", kFieldText, 35, 6}};
  ASSERT_EQ(block.fields.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].id);
    EXPECT_EQ(block.fields[i].Id(), expected[i].id);
    EXPECT_EQ(block.fields[i].TableId(), "PETS");
    EXPECT_EQ(block.fields[i].Type(), expected[i].type);
    EXPECT_EQ(block.fields[i].Offset(), expected[i].offset);
    EXPECT_EQ(block.fields[i].StorageSize(), expected[i].storage);
  }
  EXPECT_EQ(block.table.RecordLength(), 42) << "2 + 39 rounded up to even";
  // Index 0 is the key and cannot be modified, so its field carries both marks.
  EXPECT_EQ(block.fields[0].Flags() & (kFieldPrimarySegment | kFieldFixedSegment),
            kFieldPrimarySegment | kFieldFixedSegment);
  EXPECT_EQ(block.fields[5].Size(), 1000);
  ASSERT_EQ(block.indexes.size(), 2u);
  EXPECT_EQ(block.indexes[0].Flags(), 0);
  EXPECT_EQ(block.indexes[1].Flags(), kIndexDuplicates);
  EXPECT_EQ(block.indexes[1].Segment(0), "NAME");
  EXPECT_EQ(block.indexes[1].SegmentFlags(0), kSegmentNoCase);
  ASSERT_EQ(block.links.size(), 1u);
  // The script typed neither an id nor a key: the dialog made the id and chose CUSTNO.
  EXPECT_EQ(block.links[0].Id(), "CUSTOLNK");
  EXPECT_EQ(block.links[0].AssociatedTable(), "CUSTOMER");
  EXPECT_EQ(block.links[0].KeyField(0), "CUSTNO");
  ASSERT_NE(request.codes, nullptr);
  ASSERT_EQ(request.codes->Count(), 1);
  const DdCode& range = *request.codes->At(0);
  // The code comes back under the ids of its table and field, with the two ends joined by a comma
  // as SplitRange expects.
  EXPECT_STREQ(range.tableId, "PETS");
  EXPECT_STREQ(range.fieldId, "WEIGHT");
  EXPECT_STREQ(range.recordType, "RAN");
  EXPECT_STREQ(range.description, "1,100");
}

// The rows of ink of a line of text in the rectangle of the screen, each
// the columns that hold dark pixels.
std::vector<std::vector<int>> InkLines(const ScreenImage& screen, const RECT& r) {
  std::vector<std::vector<int>> lines;
  bool inLine = false;
  for (int y = r.top; y < r.bottom; ++y) {
    std::vector<int> columns;
    for (int x = r.left; x < r.right; ++x)
      if ((screen.At(x, y) & 0xFF) < 0x60) columns.push_back(x);
    if (columns.empty()) {
      inLine = false;
      continue;
    }
    if (!inLine) lines.emplace_back();
    inLine = true;
    std::vector<int>& line = lines.back();
    // The pixel rows of one line of text add up, so a column comes in once for each row with ink
    // in it: rows {3, 4} and {4, 5} give 3, 4, 4, 5 until the pass below sorts and thins them to
    // 3, 4, 5.
    line.insert(line.end(), columns.begin(), columns.end());
  }
  for (std::vector<int>& line : lines) {
    std::sort(line.begin(), line.end());
    line.erase(std::unique(line.begin(), line.end()), line.end());
  }
  return lines;
}

// The widest run of empty columns between the ink of a line.
int WidestGap(const std::vector<int>& columns) {
  int widest = 0;
  // Columns 3, 4 and 9 leave 9 - 4 - 1 = 4 empty ones. No column or a single one gives 0.
  for (size_t i = 1; i < columns.size(); ++i) widest = std::max(widest, columns[i] - columns[i - 1] - 1);
  return widest;
}

// Regression: the row of an added item was taken from an insert into a
// vector that could move, so after Add the Fields list stayed empty and
// the details blank though "Fields:" counted the field, and an added index
// got a wrong selection. The details showed "Length6": the tab after the
// label ended right at it.
TEST_F(TableDefDialogsTest, AddedItemsShowInTheListWithTheirDetails) {
  TableEditRequest request;
  std::vector<std::string> fieldRows, insertedRows, indexRows, linkRows;
  int fieldSelected = -1, insertedSelected = -1, indexSelected = -1, linkSelected = -1;
  std::string details, fieldCount, indexDetails;
  std::vector<std::vector<int>> detailLines;
  scripts.push_back([&](HWND d) {
    Type(d, IDC_TABLE_ID, "NEWT");
    // The image is taken from the screen, so a window in front would be captured in place of the
    // editor.
    BringToFront(d);
    for (Script field : {FieldScript("CODE", kFieldCharacter, "6", true),
                         FieldScript("NAME", kFieldCharacter, "20"), FieldScript("CUSTNO", kFieldLong, "")}) {
      scripts.push_front(field);
      ClickControl(d, IDC_TABLE_ADD);
    }
    fieldRows = ListBoxRows(d, IDC_TABLE_ITEMS);
    fieldSelected = static_cast<int>(SendDlgItemMessageA(d, IDC_TABLE_ITEMS, LB_GETCURSEL, 0, 0));
    details = Text(d, IDC_TABLE_DETAILS);
    fieldCount = Text(d, IDC_TABLE_FIELD_COUNT);
    // The dialog is drawn now, not at some later paint message, and GdiFlush sends out what GDI
    // has batched before the pixels are read.
    RedrawWindow(d, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    PumpMessages();
    GdiFlush();
    ScreenImage screen;
    // If the screen cannot be captured, detailLines stays empty and the count asserted at the end
    // fails.
    if (screen.Capture()) {
      screen.WritePng(std::string(TAVRIN_SCREENSHOT_DIR) + "/table-editor-after-add.png");
      RECT r;
      GetClientRect(GetDlgItem(d, IDC_TABLE_DETAILS), &r);
      // Brings both corners of the client area to screen coordinates, in which the image is read.
      MapWindowPoints(GetDlgItem(d, IDC_TABLE_DETAILS), nullptr, reinterpret_cast<POINT*>(&r), 2);
      // Two pixels less on each side keep a border from counting as ink.
      InflateRect(&r, -2, -2);
      detailLines = InkLines(screen, r);
    }
    // Row 1 is NAME; Insert puts FIRST in its place and moves NAME and CUSTNO down.
    SendDlgItemMessageA(d, IDC_TABLE_ITEMS, LB_SETCURSEL, 1, 0);
    scripts.push_front(FieldScript("FIRST", kFieldCharacter, "2"));
    ClickControl(d, IDC_TABLE_INSERT);
    insertedRows = ListBoxRows(d, IDC_TABLE_ITEMS);
    insertedSelected = static_cast<int>(SendDlgItemMessageA(d, IDC_TABLE_ITEMS, LB_GETCURSEL, 0, 0));
    ClickControl(d, IDC_TABLE_SHOW_INDEXES);
    // Places count after the insert, so 2 is NAME; that is the segment the details show.
    for (Script index : {IndexScript({0}, false), IndexScript({2}, true)}) {
      scripts.push_front(index);
      ClickControl(d, IDC_TABLE_ADD);
    }
    indexRows = ListBoxRows(d, IDC_TABLE_ITEMS);
    indexSelected = static_cast<int>(SendDlgItemMessageA(d, IDC_TABLE_ITEMS, LB_GETCURSEL, 0, 0));
    indexDetails = Text(d, IDC_TABLE_DETAILS);
    ClickControl(d, IDC_TABLE_SHOW_LINKS);
    scripts.push_front([](HWND link) {
      const int row = static_cast<int>(SendDlgItemMessageA(link, IDC_LINK_TABLE, CB_FINDSTRINGEXACT,
                                                           static_cast<WPARAM>(-1),
                                                           reinterpret_cast<LPARAM>("CUSTOMER")));
      Choose(link, IDC_LINK_TABLE, row);
      ClickButton(link, IDOK);
    });
    ClickControl(d, IDC_TABLE_ADD);
    linkRows = ListBoxRows(d, IDC_TABLE_ITEMS);
    linkSelected = static_cast<int>(SendDlgItemMessageA(d, IDC_TABLE_ITEMS, LB_GETCURSEL, 0, 0));
    ClickButton(d, IDCANCEL);
  });
  EXPECT_EQ(RunTable(request), IDCANCEL);
  EXPECT_EQ(fieldRows, (std::vector<std::string>{"CODE\t", "NAME\t", "CUSTNO\t"}));
  EXPECT_EQ(fieldSelected, 2);
  EXPECT_EQ(fieldCount, "3");
  // CUSTNO comes third, behind 6 and 20 bytes: 2 + 6 + 20 = 28 is its position.
  EXPECT_EQ(details, " Pos\t28\n\r  Size\t4\n\r  Long Integer\n\r\n\r  Length\t 10\n\r  \n\r\n\r  ");
  EXPECT_EQ(insertedRows, (std::vector<std::string>{"CODE\t", "FIRST\t", "NAME\t", "CUSTNO\t"}));
  EXPECT_EQ(insertedSelected, 1);
  EXPECT_EQ(indexRows, (std::vector<std::string>{"0\t", "1\t"}));
  EXPECT_EQ(indexSelected, 1) << "the index just added";
  EXPECT_EQ(indexDetails, " Segments:\n\r    NAME  (+)\n\r");
  EXPECT_EQ(linkRows, (std::vector<std::string>{"CUSTOLNK\tLink to CUSTOMER"}));
  EXPECT_EQ(linkSelected, 0);
  // Lines with ink: the position, the size, the type and the length.
  ASSERT_GE(detailLines.size(), 4u) << "the details were drawn";
  EXPECT_GE(WidestGap(detailLines[3]), 6) << "a space between \"Length\" and its value";
}

// Handles no message, so the templates appear as they are laid out, without the dialog classes at
// work.
INT_PTR CALLBACK PlainDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// Labels clipped by their neighbours: the Sort dialog's "Sort Fields" under
// "Descending", the Link Name edit under the Help button.
TEST_F(TableDefDialogsTest, TheDialogsShowTheirControlsWhole) {
  for (int id : {IDD_DATABASE_TABLE, IDD_SORT_SPEC, IDD_VIEW_LINK}) {
    SCOPED_TRACE(id);
    HWND dialog = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id), MainWindow().Handle(),
                                     PlainDialogProc, 0);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(OverlappingControls(dialog), std::vector<std::string>{});
    EXPECT_EQ(ClippedLabels(dialog), std::vector<std::string>{});
    DestroyWindow(dialog);
  }
}

TEST_F(TableDefDialogsTest, AModifiablePrimaryKeyIsKeptOnlyWhenTheUserAgrees) {
  for (int answer : {kAnswerNo, kAnswerYes}) {
    SCOPED_TRACE(answer);
    TableEditRequest request;
    scripts.push_back([&](HWND d) {
      Type(d, IDC_TABLE_ID, "NEWT");
      // Fills in the file name, without which OK would stop at MSG1540.
      LeaveIdEdit(d);
      Add(d, IDC_TABLE_SHOW_FIELDS, FieldScript("CODE", kFieldCharacter, "6", true));
      // The first index is the key, and this one allows duplicates; OK asks about it with MSG1602.
      Add(d, IDC_TABLE_SHOW_INDEXES, IndexScript({0}, true));
      TakeShownMessages();
      // Queued before the click, because the question is asked and answered inside it.
      QueueAnswers({answer});
      ClickButton(d, IDOK);
      shown = TakeShownMessages();
    });
    // After No the editor stays open with its script done, and the cancel posted by the seam ends
    // it.
    EXPECT_EQ(RunTable(request), answer == kAnswerYes ? IDOK : IDCANCEL);
    EXPECT_EQ(shown, std::vector<std::string>{"MSG1602"});
  }
}

TEST_F(TableDefDialogsTest, EditingLayoutAsksForARebuildAndEditingNamesDoesNot) {
  struct EditCase {
    const char* name;
    Script edit;
    int rebuild;
  };
  const std::vector<EditCase> cases = {
      {"a description", [](HWND d) { Type(d, IDC_TABLE_NAME, "Orders"); }, 0},
      {"a link",
       [this](HWND d) {
         ClickButton(d, IDC_TABLE_SHOW_LINKS);
         scripts.push_front([](HWND link) {
           Type(link, IDC_LINK_NAME, "Customer of the order");
           ClickButton(link, IDOK);
         });
         ClickButton(d, IDC_TABLE_EDIT);
       },
       0},
      {"the largest size of a text",
       [this](HWND d) {
         SendDlgItemMessageA(d, IDC_TABLE_ITEMS, LB_SETCURSEL, 4, 0);  // NOTE
         scripts.push_front([](HWND field) {
           // The text itself is not kept in the fixed part of the record: NOTES of the new table
           // takes 6 bytes at a size of 1000. A new largest size therefore moves no field.
           Type(field, IDC_FIELD_LENGTH, "3000");
           ClickButton(field, IDOK);
         });
         ClickButton(d, IDC_TABLE_EDIT);
       },
       0},
      {"a field's type",
       [this](HWND d) {
         SendDlgItemMessageA(d, IDC_TABLE_ITEMS, LB_SETCURSEL, 2, 0);  // ITEMNO
         scripts.push_front([](HWND field) {
           // A new type changes how the record stores the field, so records written before no
           // longer fit.
           Choose(field, IDC_FIELD_TYPE, kFieldLong);
           ClickButton(field, IDOK);
         });
         ClickButton(d, IDC_TABLE_EDIT);
       },
       1},
  };
  // The stored layout is the one this program computes for ORDERS.
  TableDef stored;
  const int position = dictionary->FindTable("ORDERS", stored);
  ASSERT_GE(position, 0);
  const std::vector<uint8_t> exported = dictionary->ExportTable("ORDERS", 0);
  TableBlock orders;
  ASSERT_TRUE(orders.Decode(exported.data(), exported.size()));
  // A difference left between the stored layout and the computed one could count as a change and
  // make the cases that expect 0 ask for a rebuild.
  ASSERT_EQ(ComputeRecordLayout(*dictionary->Tables()->At(position), orders.fields, orders.indexes),
            kLayoutOk);
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    TableEditRequest request;
    request.mode = TableEditRequest::kEdit;
    request.SetTableId("ORDERS");
    bool idEnabled = true;
    scripts.push_back([&](HWND d) {
      idEnabled = IsWindowEnabled(GetDlgItem(d, IDC_TABLE_ID));
      c.edit(d);
      ClickButton(d, IDOK);
    });
    ASSERT_EQ(RunTable(request), IDOK);
    // An existing table keeps its id, so the edit is closed to the user.
    EXPECT_FALSE(idEnabled);
    EXPECT_EQ(request.changed, 1);
    EXPECT_EQ(request.needsRebuild, c.rebuild);
    TableBlock block;
    ASSERT_TRUE(block.Decode(request.block.data(), request.block.size()));
    EXPECT_EQ(block.table.Id(), "ORDERS");
    // The parts a case did not touch come back in the block too, 5 fields and 2 links.
    EXPECT_EQ(block.fields.size(), 5u);
    EXPECT_EQ(block.links.size(), 2u);
  }
}

struct FieldCheckCase {
  const char* name;
  Script fill;
  const char* message;
  int focus;
};

TEST_F(TableDefDialogsTest, FieldChecksRefuseWithTheFocusOnTheirEdit) {
  // The table is CUSTOMER, which already has a field NAME, and "name" is refused regardless of
  // case. 70000 is more than the 65535 of a 16-bit word.
  const std::vector<FieldCheckCase> cases = {
      {"no id", [](HWND) {}, "MSG1563", IDC_FIELD_ID},
      {"bad id", [](HWND d) { Type(d, IDC_FIELD_ID, "2ND"); }, "MSG1593", IDC_FIELD_ID},
      {"taken id", [](HWND d) { Type(d, IDC_FIELD_ID, "name"); }, "MSG1549", IDC_FIELD_ID},
      {"no length", [](HWND d) { Type(d, IDC_FIELD_ID, "CODE"); }, "MSG1550", IDC_FIELD_LENGTH},
      {"length past its word",
       [](HWND d) {
         Type(d, IDC_FIELD_ID, "CODE");
         Type(d, IDC_FIELD_LENGTH, "70000");
       },
       "MSG4060", IDC_FIELD_LENGTH},
  };
  for (const FieldCheckCase& c : cases) {
    SCOPED_TRACE(c.name);
    TableEditRequest request;
    request.mode = TableEditRequest::kEdit;
    request.SetTableId("CUSTOMER");
    scripts.push_back([&](HWND d) {
      scripts.push_front([&](HWND field) {
        c.fill(field);
        TakeShownMessages();
        OkAndNote(field);
        ClickButton(field, IDCANCEL);
      });
      ClickButton(d, IDC_TABLE_ADD);
      // The refused field leaves the editor without a change, so both dialogs end by Cancel and
      // the result is not looked at.
      ClickButton(d, IDCANCEL);
    });
    RunTable(request);
    EXPECT_EQ(shown, std::vector<std::string>{c.message});
    EXPECT_EQ(focused, c.focus);
  }
}

TEST_F(TableDefDialogsTest, AFieldOfTextGetsItsMaximumSizeAndALabelOfItsOwn) {
  TableEditRequest request;
  std::string label, length;
  bool decimalsShown = true;
  scripts.push_back([&](HWND d) {
    Type(d, IDC_TABLE_ID, "NEWT");
    scripts.push_front([&](HWND field) {
      Type(field, IDC_FIELD_ID, "MEMO");
      // Choosing the type alone switches the dialog over; label, length and decimals are read
      // before anything else is typed.
      Choose(field, IDC_FIELD_TYPE, kFieldText);
      label = Text(field, IDC_FIELD_LENGTH_LABEL);
      length = Text(field, IDC_FIELD_LENGTH);
      decimalsShown = IsWindowVisible(GetDlgItem(field, IDC_FIELD_DECIMALS));
      ClickButton(field, IDOK);
    });
    ClickButton(d, IDC_TABLE_ADD);
    ClickButton(d, IDCANCEL);
  });
  RunTable(request);
  EXPECT_EQ(label, "Max Si&ze");
  EXPECT_EQ(length, "1000");
  EXPECT_FALSE(decimalsShown);
}

TEST_F(TableDefDialogsTest, ARangeOfOnlyAHighValueIsStoredAndShownAgain) {
  CodeArray fieldCodes;
  int16_t changed = 0;
  FieldDef field;
  field.SetType(kFieldLong);
  field.SetSize(10);
  scripts.push_back([](HWND d) {
    // Refused with MSG1576; the dialog stays open and the script goes on with the high value.
    ClickButton(d, IDOK);  // both empty
    Type(d, IDC_RANGE_HIGH, "100");
    ClickButton(d, IDOK);
  });
  // The x shows that the second run did read the edit, as an empty text is expected.
  std::string low = "x", high;
  scripts.push_back([&](HWND d) {
    low = Text(d, IDC_RANGE_LOW);
    high = Text(d, IDC_RANGE_HIGH);
    ClickButton(d, IDCANCEL);
  });
  // Both runs edit the same codes, so the second dialog shows what the first one stored.
  for (int run = 0; run < 2; ++run) {
    ValidationRangeDialog dialog(&MainWindow(), IDD_VALIDATION_RANGE, &fieldCodes, &changed, field);
    dialog.Execute();
  }
  EXPECT_EQ(TakeShownMessages(), std::vector<std::string>{"MSG1576"});
  ASSERT_EQ(fieldCodes.Count(), 1);
  // An empty low value keeps its place before the comma; without the comma 100 would read back as
  // the low one.
  EXPECT_STREQ(fieldCodes.At(0)->description, ",100");
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(low, "");
  EXPECT_EQ(high, "100");
}

TEST_F(TableDefDialogsTest, ACodeDifferingOnlyInCaseIsRefused) {
  CodeArray fieldCodes;
  fieldCodes.AddCode("", "", "LKU", "ABC", "First");
  fieldCodes.AddCode("", "", "SET", "", "XYZ");
  int16_t changed = 0;
  FieldDef field;
  field.SetSize(8);
  scripts.push_back([this](HWND d) {
    scripts.push_front([this](HWND code) {
      // The stored ABC makes the dialog refuse "abc"; it stays open and DEF is typed over it.
      Type(code, IDC_CODE_VALUE, "abc");
      TakeShownMessages();
      OkAndNote(code);
      Type(code, IDC_CODE_VALUE, "DEF");
      ClickButton(code, IDOK);
    });
    ClickButton(d, IDC_CODES_ADD);
    ClickButton(d, IDOK);
  });
  ValidationCodesDialog dialog(&MainWindow(), IDD_VALIDATION_CODES, &fieldCodes, &changed, field);
  ASSERT_EQ(dialog.Execute(), IDOK);
  EXPECT_EQ(shown, std::vector<std::string>{"MSG1571"});
  EXPECT_EQ(focused, IDC_CODE_VALUE);
  // Two entries, plus DEF, less the SET entry, which a list of codes replaces.
  ASSERT_EQ(fieldCodes.Count(), 2) << "the set entry goes, both codes stay";
  EXPECT_STREQ(fieldCodes.At(0)->code, "ABC");
  EXPECT_STREQ(fieldCodes.At(1)->code, "DEF");
  EXPECT_STREQ(fieldCodes.At(1)->description, "");
  EXPECT_EQ(changed, 1);
}

TEST_F(TableDefDialogsTest, ADigitsOnlyValueEditRefusesLettersButTakesPastedText) {
  CodeArray fieldCodes;
  int16_t changed = 0;
  FieldDef field;
  field.SetSize(6);
  // 3 makes the edits accept digits and their punctuation, as FilteredEditAccepts does for that
  // value.
  field.SetCaseControl(3);
  std::string typed, pasted;
  scripts.push_back([&](HWND d) {
    HWND low = GetDlgItem(d, IDC_RANGE_LOW);
    // Each character arrives as a keystroke, so the filter sees it: x is dropped and 12- remains.
    for (char c : std::string("1x2-"))
      SendMessageA(low, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(c)), 0);
    typed = Text(d, IDC_RANGE_LOW);
    // Replacing the selection sends no WM_CHAR, so the letters pass the filter, as pasted text
    // does.
    SendMessageA(low, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("ab"));
    pasted = Text(d, IDC_RANGE_LOW);
    ClickButton(d, IDCANCEL);
  });
  ValidationRangeDialog dialog(&MainWindow(), IDD_VALIDATION_RANGE, &fieldCodes, &changed, field);
  dialog.Execute();
  EXPECT_EQ(typed, "12-");
  EXPECT_EQ(pasted, "12-ab");
  EXPECT_EQ(fieldCodes.Count(), 0) << "Cancel changes nothing";
}

TEST_F(TableDefDialogsTest, TableOptionsRefuseBadHandSetLayoutsAndShowTheAutomaticOne) {
  std::vector<FieldDef> fields(3);
  const int sizes[] = {5, 10, 4};
  for (int i = 0; i < 3; ++i) {
    fields[static_cast<size_t>(i)].SetId(("F" + std::to_string(i)).c_str());
    fields[static_cast<size_t>(i)].SetSize(sizes[i]);
    fields[static_cast<size_t>(i)].SetStorageSize(sizes[i]);
  }
  // Sizes 5, 10 and 4 behind the first 2 bytes put the fields at 2, 7 and 17, with the end at 21.
  AssignOffsets(fields);
  std::vector<IndexDef> indexes;
  TableDef table;
  table.SetType(kTableTypeBtrieve);
  table.SetFileFlags(kLayoutSetByHand);
  table.SetRecordLength(100);
  table.SetPageSize(1024);
  std::vector<std::string> refusals;
  std::string automatic;
  bool lengthEnabled = true;
  scripts.push_back([&](HWND d) {
    // Each refusal leaves the dialog open for the next length. 23 would hold the 21 bytes of the
    // fields but is odd.
    for (const char* length : {"23", "70000", "0"}) {
      Type(d, IDC_OPTIONS_RECORD_LENGTH, length);
      ClickButton(d, IDOK);
    }
    refusals = TakeShownMessages();
    // The box starts ticked through kLayoutSetByHand; clearing it gives the length back to the
    // program, which closes the edit and rounds 21 up to 22.
    CheckDlgButton(d, IDC_OPTIONS_OVERRIDE, BST_UNCHECKED);
    ClickButton(d, IDC_OPTIONS_OVERRIDE);
    automatic = Text(d, IDC_OPTIONS_RECORD_LENGTH);
    lengthEnabled = IsWindowEnabled(GetDlgItem(d, IDC_OPTIONS_RECORD_LENGTH));
    ClickButton(d, IDOK);
  });
  TableOptionsDialog dialog(&MainWindow(), IDD_TABLE_OPTIONS, &table, fields, indexes);
  ASSERT_EQ(dialog.Execute(), IDOK);
  EXPECT_EQ(refusals, (std::vector<std::string>{"MSG1551", "MSG4060", "MSG1551"}))
      << "odd, past 16 bits, below the fields";
  EXPECT_EQ(automatic, "22");
  EXPECT_FALSE(lengthEnabled);
  EXPECT_EQ(table.RecordLength(), 22);
  EXPECT_EQ(table.FileFlags() & kLayoutSetByHand, 0);
}

TEST_F(TableDefDialogsTest, ALinkNeedsATableAndARequiredKeyCannotBeSetToNull) {
  // A single Text field can match no key of another table, so the table list is empty.
  std::vector<FieldDef> noMatch(1);
  noMatch[0].SetId("MEMO");
  noMatch[0].SetType(kFieldText);
  noMatch[0].SetStorageSize(6);
  std::vector<LinkDef> links;
  std::vector<IndexDef> indexes;
  int16_t changed = 0;
  LinkDef link;
  int tables = -1;
  scripts.push_back([&](HWND d) {
    tables = static_cast<int>(SendDlgItemMessageA(d, IDC_LINK_TABLE, CB_GETCOUNT, 0, 0));
    TakeShownMessages();
    OkAndNote(d);
    ClickButton(d, IDCANCEL);
  });
  {
    TableLinkDialog dialog(&MainWindow(), dictionary, &link, "NEWT", noMatch, links, true, &changed, indexes);
    EXPECT_EQ(dialog.Execute(), IDCANCEL);
  }
  EXPECT_EQ(tables, 0);
  EXPECT_EQ(shown, std::vector<std::string>{"MSG1556"});
  EXPECT_EQ(focused, IDC_LINK_TABLE);
  EXPECT_EQ(changed, 0);

  // ORDERS joins CUSTOMER on its required CUSTNO, which leads index 1.
  std::vector<FieldDef> fields;
  FieldDef field;
  // GetField and GetIndex walk the selected table, so it is selected first and released after both
  // loops; a negative position ends a walk.
  dictionary->SelectTable("ORDERS");
  for (int i = dictionary->GetField(kGetFirst, 0, field); i >= 0;
       i = dictionary->GetField(kGetNext, i, field))
    fields.push_back(field);
  IndexDef index;
  for (int i = dictionary->GetIndex(kGetFirst, 0, index); i >= 0;
       i = dictionary->GetIndex(kGetNext, i, index))
    indexes.push_back(index);
  dictionary->SelectTable("");
  LinkDef customer;
  customer.SetAssociatedTable("CUSTOMER");
  customer.SetKeyCount(1);
  customer.SetKeyField(0, "CUSTNO");
  // Set to null is stored although CUSTNO is required, so the dialog must open on Leave with the
  // prompt closed.
  customer.SetIntegrity(kLinkSetNull | kLinkAsk);
  bool nullEnabled = true, leaveChecked = false, promptEnabled = true;
  std::string note;
  scripts.push_back([&](HWND d) {
    nullEnabled = IsWindowEnabled(GetDlgItem(d, IDC_LINKOPT_NULL));
    leaveChecked = IsDlgButtonChecked(d, IDC_LINKOPT_LEAVE);
    promptEnabled = IsWindowEnabled(GetDlgItem(d, IDC_LINKOPT_PROMPT));
    note = Text(d, IDC_LINKOPT_NOTE);
    // Delete is chosen before the prompt box is ticked, because the prompt is closed while Leave
    // is chosen.
    ChooseRadio(d, IDC_LINKOPT_LEAVE, IDC_LINKOPT_CANCEL, IDC_LINKOPT_DELETE);
    Check(d, IDC_LINKOPT_PROMPT);
    ClickButton(d, IDOK);
  });
  LinkOptionsDialog options(&MainWindow(), &customer, indexes, fields);
  ASSERT_EQ(options.Execute(), IDOK);
  EXPECT_FALSE(nullEnabled);
  EXPECT_TRUE(leaveChecked) << "a required key cannot be set to null";
  EXPECT_FALSE(promptEnabled);
  EXPECT_EQ(note, "MSG1621");
  EXPECT_EQ(customer.Integrity(), kLinkDelete | kLinkAsk);
}

}  // namespace
