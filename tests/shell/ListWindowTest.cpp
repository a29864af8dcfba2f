// Stored lists on the desktop: opened through File Open, their rows read
// through the view, sorted from the sort-key box, searched by type-ahead,
// re-read on change notices, and records deleted from them.
#include <gtest/gtest.h>

#include <algorithm>

#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "controls/toolstrip/ControlPad.h"
#include "controls/fieldlists/FieldListBox.h"
#include "controls/fieldlists/PickerDialog.h"
#include "controls/scrollwindow/ScrollProtocol.h"
#include "db/tables/BtrieveTable.h"
#include "db/notices/ChangeNotice.h"
#include "db/Database.h"
#include "db/views/DatabaseView.h"
#include "db/notices/DbChangeNotifier.h"
#include "db/fields/Field.h"
#include "db/filters/FilterDef.h"
#include "dbtools/views/DataViewDialog.h"
#include "dbtools/views/SortSpecDialog.h"
#include "forms/datawindow/DataWindowHost.h"
#include "forms/datawindow/Form.h"
#include "forms/controls/FormControl.h"
#include "designs/FormsRecord.h"
#include "designs/ListDesign.h"
#include "forms/datawindow/ScrollForm.h"
#include "platform/btrieve/BtrCall.h"
#include "platform/owl/ComboBox.h"
#include "platform/owl/Dialog.h"
#include "resources/ResourceIds.h"
#include "services/fonts/AppFont.h"
#include "services/fonts/FontSpec.h"
#include "services/windows/MenuMerge.h"
#include "services/settings/SettingsStore.h"
#include "services/messages/ShellMessages.h"
#include "services/windows/TvMDIChild.h"
#include "shell/FMgrMain.h"
#include "shell/OpenDatabase.h"
#include "shell/TavrinApp.h"
#include "tests/db/SalesDatabase.h"
#include "tests/designs/DesignFixture.h"
#include "tests/shell/DatabaseFixture.h"
#include "tests/shell/DesignSteps.h"
#include "tests/shell/ScreenShot.h"
#include "tests/shell/OpenForms.h"
#include "tests/shell/SalesForms.h"
#include "tests/services/ScreenImage.h"
#include "tests/services/InputScript.h"

namespace {

// A customer list with headings, tool strip and search bar.
std::unique_ptr<ListDesign> CustomerList() {
  // Each call builds a new design that the caller owns. SetUp passes the raw pointers of such
  // temporaries to MakeSalesWithDesigns, which works because temporaries live until the end of the
  // full expression. A pointer kept beyond that statement would dangle.
  auto list = std::make_unique<ListDesign>();
  list->def.id = "CUSTLIST";
  list->def.description = "Customer List";
  list->def.windowStyle = WS_CHILD | WS_VISIBLE;
  // The third argument is the view's own sort list. With nullptr the rows come in the order of the
  // table's index 0, so a newly opened list starts with Adams, number 1.
  list->def.viewSpec = FixtureView("CUSTOMER", "CUSTNO,NAME,CITY", nullptr);
  list->def.options = 1;
  list->def.placement = {0, 0, 420, 260};
  list->rect = {10, 10, 420, 260};
  list->list.flags = kListHeadings | kListToolStrip | kListSearchBar;
  list->list.columns = "CUSTNO,NAME,CITY";
  // A tab starts the line and another stands between headings, one heading per column in the order
  // of the columns text. Headings of more than one line use the same form, with a carriage return
  // between the lines.
  list->list.headings = "\tCUSTNO\tNAME\tCITY";
  // Three columns take four stops: the left edge of each column and the right edge of the last.
  // The widths are 36 for CUSTNO (2 to 38), 92 for NAME (38 to 130) and 60 for CITY (130 to 190).
  // The column dialog test relies on these widths when CITY moves to the front.
  list->list.tabStops = {{2, 0}, {38, 0}, {130, 0}, {190, 0}};
  return list;
}

// The customers by city and, within a city, by name: no index gives it.
std::unique_ptr<ListDesign> CityList() {
  std::unique_ptr<ListDesign> list = CustomerList();
  list->def.id = "CITYLIST";
  list->def.description = "By City";
  list->def.viewSpec = FixtureView("CUSTOMER", "CUSTNO,NAME,CITY", "CITY,NAME");
  // An index number names one of the table's own orders, counted from 0. Here -1 says that none of
  // them applies and the view's sort list gives the order. A list that gets its sort through Data
  // View ends with the same value.
  list->def.sortIndex = -1;
  return list;
}

// A list whose second column names a field the table does not have.
std::unique_ptr<ListDesign> BrokenList() {
  std::unique_ptr<ListDesign> list = CustomerList();
  list->def.id = "BROKEN";
  list->def.description = "Broken";
  // Only the columns text names NOSUCH. The view still asks for real fields, so the list can open
  // and the finding concerns the display column alone.
  list->list.columns = "CUSTNO,NOSUCH";
  return list;
}

// The frame's services, with the Fonts and Colors dialogs answered by the
// test: each writes the values it is given and answers OK.
class DesignDialogsHost : public DataWindowHost {
 public:
  // Keeps a reference to the frame's services, so the frame must outlive this object. A test that
  // installs it makes it a local variable, and TearDown therefore puts the frame back as the
  // forms' host.
  explicit DesignDialogsHost(DataWindowHost& frame) : frame_(frame) {}
  int SaveForm(DataWindow& window) override { return frame_.SaveForm(window); }
  IniFile* FormsIni() override { return frame_.FormsIni(); }
  ProcessList* Processes() override { return frame_.Processes(); }
  ReportManager* Reports() override { return frame_.Reports(); }
  DbChangeNotifier* ChangeNotifier() const override { return frame_.ChangeNotifier(); }
  HMODULE DbLibrary() override { return frame_.DbLibrary(); }
  bool EditFilterRules(owl::Window* parent, Database* database, DataView* view, FilterDef& rules,
                       const char* captionName) override {
    return frame_.EditFilterRules(parent, database, view, rules, captionName);
  }
  int RunDiagnostics(DataWindow& window, int threshold) override {
    return frame_.RunDiagnostics(window, threshold);
  }
  // The Data View dialog's OK after the user set the sort.
  bool EditDataView(owl::Window*, Database*, DataView& view, uint16_t flags) override {
    // The flags are kept so that a test can check what the list passed to the dialog. The view is
    // then changed in place and true stands for OK, so the caller goes on as after a real dialog.
    viewFlags = flags;
    view.SetSortList(string(sortList.c_str()));
    return true;
  }
  bool EditFonts(owl::Window*, int count, FontRole* roles, int maxPoints, int) override {
    // The role names are recorded before the count is checked, so a list that offers another
    // number of fonts still shows its names in a failed comparison.
    for (int i = 0; i < count; ++i) fontNames.push_back(roles[i].name);
    this->maxPoints = maxPoints;
    // The two assignments below need exactly two roles. Any other count is answered like Cancel,
    // which also keeps roles[1] from being touched when there is only one.
    if (count != 2) return false;
    *roles[0].spec = headings;
    *roles[1].spec = entries;
    return true;
  }
  bool EditFormAttributes(owl::Window* parent, Database* database, FormDef& def,
                          std::unique_ptr<DataView>& view, DxTemplate* exchange, bool& viewChanged) override {
    return frame_.EditFormAttributes(parent, database, def, view, exchange, viewChanged);
  }
  bool EditListAttributes(owl::Window* parent, FormDef& def, ListOptions& list, bool embedded) override {
    return frame_.EditListAttributes(parent, def, list, embedded);
  }
  bool EditListColumns(owl::Window* parent, Database* database, ListOptions& list,
                       std::unique_ptr<DataView>& view, uint16_t viewFlags, bool& viewChanged) override {
    return frame_.EditListColumns(parent, database, list, view, viewFlags, viewChanged);
  }
  bool EditColors(owl::Window*, int count, ColorRole* roles) override {
    // Roles beyond the end of colors get their default colour and a cleared set flag. With three
    // colours and three roles all are set; with one colour, the first is set and the other two
    // fall back to their defaults.
    for (int i = 0; i < count; ++i) {
      colorNames.push_back(roles[i].name);
      *roles[i].color =
          i < static_cast<int>(colors.size()) ? colors[static_cast<size_t>(i)] : roles[i].defaultColor;
      *roles[i].set = i < static_cast<int>(colors.size()) ? 1 : 0;
    }
    return true;
  }

  // Given to roles[0], the column headings. The next field goes to roles[1], the list entries, so
  // the order in which the list offers its roles matters here.
  FontSpec headings;
  FontSpec entries;
  std::vector<COLORREF> colors;
  // The sort that EditDataView writes into the view, as field names separated by commas. An empty
  // text is written too, so a test sets this before it runs the Data View command.
  std::string sortList;
  int viewFlags = 0;
  std::vector<std::string> fontNames;
  std::vector<std::string> colorNames;
  int maxPoints = 0;

 private:
  DataWindowHost& frame_;
};

// A timer procedure gets no pointer to the test, so it reports through this variable. The test
// clears it before starting the timer and polls it afterwards.
bool menuPictureTaken = false;

// Runs while the menu is open, since the menu's modal loop still dispatches timer messages.
// EndMenu ends that loop, and only then does the message that opened the menu return to the test.
void CALLBACK CaptureMenuAndClose(HWND, UINT, UINT_PTR id, DWORD) {
  // A timer made without a window is known by its id alone, which arrives here as the third
  // argument. It is stopped first because it would otherwise fire again at each interval, also
  // while the picture is being taken.
  KillTimer(nullptr, id);
  KeepScreen("list-menu-open-screen.png");
  menuPictureTaken = true;
  EndMenu();
}

// What a timer inside a menu's loop saw: the popup menu window, shown.
bool popupSeen = false;

void CALLBACK SeePopupAndClose(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  // "#32768" is the class name Windows gives its popup menus. The window must exist and also be
  // visible, so a menu that was created but not shown leaves popupSeen false.
  HWND popup = FindWindowA("#32768", nullptr);
  popupSeen = popup && IsWindowVisible(popup);
  KeepScreen("list-context-menu-screen.png");
  EndMenu();
}

// The id of the menu's item with the text, -1 without one.
int MenuItemOf(HMENU menu, const char* text) {
  // The whole item text must match, with its ampersand and the key name after the tab, as in "&Add
  // Record\tIns". An item that opens a submenu has no id of its own and gives -1 too, the same as
  // no match.
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    char item[128] = "";
    GetMenuStringA(menu, static_cast<UINT>(i), item, sizeof item, MF_BYPOSITION);
    if (std::string(item) == text) return static_cast<int>(GetMenuItemID(menu, i));
  }
  return -1;
}

// Each test gets a new SALES database with three stored designs and five customers: Adams, Baker,
// Clark and Davis under the numbers 1 to 4, and Aaron under 5. Tests change the list through
// window messages and then compare it with the records that Customers reads from the database
// separately.
class ListWindowTest : public DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    // By name Aaron comes first; by number Adams does.
    ASSERT_NO_FATAL_FAILURE(MakeSalesWithDesigns(HostPathOf("SALES"),
                                                 {CustomerList().get(), CityList().get(), BrokenList().get()},
                                                 [](Database& db) { AddCustomer(db, "5", "Aaron"); }));
    // Both confirmations are switched off, so deleting a record or closing the database brings up
    // no question. A test that wants the delete question turns its setting on again after the
    // start.
    StartWith("[Confirmation]\r\nCloseDatabase=0\r\nDeleteRecord=0\r\n",
              WindowsPathOf("SALES\\SALES").c_str());
    ASSERT_NE(nullptr, openDatabase);
  }
  // Runs even when a failed ASSERT left the test early. The modal seam may hold references to the
  // test's local variables, and the forms' host may be one of them, so both are reset before the
  // base class closes the frame.
  void TearDown() override {
    owl::Dialog::SetModalSeam(nullptr);
    SetFormsHost(Frame());
    DatabaseTest::TearDown();
  }

  // The ASSERT macros return only from this function, which is why it returns void. A caller that
  // must stop on a failed insert has to check for it, as SetUp does with ASSERT_NO_FATAL_FAILURE.
  static void AddCustomer(Database& db, const char* number, const char* name) {
    BtrieveTable customers(db.GetDictionary(), "CUSTOMER");
    ASSERT_EQ(0, customers.Open(0));
    // Empties the record buffer, so that fields not set below do not carry data from an earlier
    // record. The city is the same for each customer added here, which lets the tests of a
    // two-field sort tell whether the name decides within a city.
    customers.ClearRecord();
    customers.FindField("CUSTNO")->SetText(number);
    customers.FindField("NAME")->SetText(name);
    customers.FindField("CITY")->SetText("Salem");
    ASSERT_EQ(0, customers.Insert(nullptr));
    customers.Close();
  }

  // The customers' names by record position, read apart from the list.
  std::vector<std::pair<int32_t, std::string>> Customers() const {
    // Opens the database anew on each call, so the rows are those stored at that moment and not
    // the ones the list has loaded. They come by customer number, the order of index 0, and the
    // delete test compares against that order.
    std::vector<std::pair<int32_t, std::string>> rows;
    Database db(HostPathOf("SALES/SALES").c_str(), HostPathOf("SALES"), nullptr);
    BtrieveTable customers(db.GetDictionary(), "CUSTOMER");
    if (customers.Open(0) != 0) return rows;
    int32_t position = -1;
    // Stops at the first status other than 0, which is the normal end of the table as well as an
    // error. A failed read therefore shows as a shorter result.
    for (int status = customers.Get(btr::kOpGetFirst, &position); status == 0;
         status = customers.Get(btr::kOpGetNext, &position))
      rows.emplace_back(position, customers.FindField("NAME")->TextOf());
    customers.Close();
    return rows;
  }
  int32_t PositionOf(const std::string& name) const {
    // Gives the first record with the name, so a test needs distinct names. The answer -1 means
    // that no such record is stored, and tests use it to prove a deletion. Each call reads the
    // table again.
    for (const auto& row : Customers())
      if (row.second == name) return row.first;
    return -1;
  }

  ScrollForm* OpenList(const char* id = "CUSTLIST") {
    // The lambda runs once the open dialog is up and picks the design by its id. The list is then
    // looked up in the frame, so a design that did not open gives null or an earlier list; tests
    // check the pointer first.
    RunDialog(CM_OPEN_FORM, [&](HWND dialog) { ChooseStoredDesign(Frame(), dialog, id); });
    return CurrentList();
  }
  ScrollForm* OpenSampleProducts() { return OpenSampleList("PRODLIST"); }
  // A copy of the sample database opened in the frame, and its stored list
  // of the id opened through File Open.
  ScrollForm* OpenSampleList(const char* id) {
#ifdef TAVRIN_SAMPLE_DIR
    OpenSampleInstead();
    // A failed ASSERT inside OpenSampleInstead returns only from that method. Without this check
    // the list would be looked up in whatever database is open.
    if (HasFatalFailure()) return nullptr;
    return OpenList(id);
#else
    (void)id;
    return nullptr;
#endif
  }
  ScrollForm* CurrentList() const { return LastList(Frame()); }
  // Shows the frame and keeps a picture of the screen to look at.
  void Screenshot(const char* name) {
    // The frame is shown and repainted with its children before the picture. RDW_UPDATENOW paints
    // during the call instead of leaving the work to later messages, and Pump handles what the
    // painting itself posted.
    ShowWindow(Frame()->Handle(), SW_SHOW);
    RedrawWindow(Frame()->Handle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Pump();
    KeepScreen(name);
  }
  std::string ViewName(ScrollForm& list) const { return list.View()->FindField("NAME")->TextOf(); }
  // The names of the loaded rows, top to bottom, from their texts (the
  // keys of a sorted view are positions in its sort order).
  std::vector<std::string> RowNames(ScrollForm& list) const {
    std::vector<std::string> names;
    for (const std::string& text : RowTextsFromTop(list, 20)) {
      // Takes the second cell, so it only fits lists whose second column is NAME. For
      // "\t1\tAdams\tBoston\t" the search from 1 skips the leading tab and finds the tab at 2, so
      // the name starts at 3. The next tab is at 8, which gives 5 characters, "Adams".
      size_t name = text.find('\t', 1) + 1;
      names.push_back(text.substr(name, text.find('\t', name) - name));
    }
    return names;
  }
  // The popup the frame's bar shows at `position`, and its prepared state.
  HMENU BarPopup(int position) const { return GetSubMenu(GetMenu(Frame()->Handle()), position); }
  // Windows sends this message before it shows a popup, and the program greys and checks the items
  // in answer to it. State would read the settings of the last time without it, so call this
  // first, after each change of the list's state.
  void PrepareBarPopup(int position) {
    SendMessageA(Frame()->Handle(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(BarPopup(position)),
                 MAKELPARAM(position, 0));
  }
  // Leaves 0 for an item that is enabled and unchecked. A command the menu does not hold makes
  // GetMenuState return all bits set, so both flags come back, and that equals neither 0 nor a
  // single flag.
  static UINT State(HMENU menu, int command) {
    return GetMenuState(menu, static_cast<UINT>(command), MF_BYCOMMAND) & (MF_GRAYED | MF_CHECKED);
  }
  // Sends a key through the program's message loop as the keyboard would,
  // with Ctrl held when asked.
  void Key(HWND window, UINT key, bool control) {
    // The keys are posted, not sent, because accelerators are translated when the message loop
    // takes a message from the queue. A key sent straight to the window would never become a
    // command. Translation asks the thread's key state for Ctrl, which is why that is set
    // beforehand.
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_CONTROL] = control ? 0x80 : 0;
    SetKeyboardState(keys);
    PostMessageA(window, WM_KEYDOWN, key, 1);
    // The low word is the repeat count of 1. The two top bits say that the key was down before and
    // is now being released, as in a real key-up message.
    PostMessageA(window, WM_KEYUP, key, 0xC0000001);
    Pump();
    // Ctrl is released only after Pump has handled both messages. Released earlier, it would
    // already be up when the accelerator is looked up; left down, it would turn later keys into
    // Ctrl combinations.
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
  }
  // Replaces a box's text as typing does.
  void Type(HWND box, const char* text) {
    SetFocus(box);
    // Selects the whole text, so the first character replaces it. An empty text sends no character
    // and thus leaves the old content in the box.
    SendMessageA(box, EM_SETSEL, 0, -1);
    // The cast keeps characters above 127 positive. As a signed char they would be extended to a
    // negative value and reach the box as another code.
    for (const char* p = text; *p; ++p) SendMessageA(box, WM_CHAR, static_cast<unsigned char>(*p), 1);
    Pump();
  }
  // Leaves design mode, saves the design and closes the list's window,
  // which goes without a question.
  void SaveAndClose(ScrollForm& list) {
    // The order matters: the design has to be saved before the window closes, or the list would
    // ask whether to keep the changes. After this call the list is gone with its window, so
    // callers open it again and take the new pointer.
    list.SetDesignMode(false);
    SendMessageA(list.Handle(), WM_COMMAND, CM_SAVE, 0);
    Pump();
    EXPECT_FALSE(list.DesignChanged());
    // Fetched while the list still has a window. The checks after the close use this handle,
    // because the list itself may no longer be touched by then.
    HWND host = GetParent(list.Handle());
    // Forgets earlier message boxes, so the last check covers only what closing brought up.
    boxes_.clear();
    SendMessageA(host, WM_CLOSE, 0, 0);
    Pump();
    EXPECT_FALSE(IsWindow(host));
    EXPECT_TRUE(boxes_.empty()) << boxes_.front().text;
  }
  // Waits for a list's view to be sorted and its first rows read.
  void WaitUntilSorted(ScrollForm& list) {
    // ProcessMode is 0 once the list has no sort running. Each pass gives the program an idle
    // step, waits at most 20 ms for input and handles the messages. After 10 seconds the loop ends
    // without a failure, so tests that need the order check ProcessMode themselves.
    for (DWORD until = GetTickCount() + 10000; GetTickCount() < until && list.ProcessMode() != 0;) {
      app_->IdleAction();
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
      Pump();
    }
  }
};

TEST_F(ListWindowTest, FileOpenShowsTheListsRowsWithItsToolStripAndSortBox) {
  ScrollForm* list = OpenList();
  ASSERT_NE(nullptr, list);
  EXPECT_TRUE(boxes_.empty()) << boxes_.front().text;
  EXPECT_STREQ("ScrollForm", list->GetClassName());
  EXPECT_EQ(kKindList, SendMessageA(list->Handle(), kMsgWindowKind, 0, 0));
  EXPECT_EQ("Customer List", WindowText(GetParent(list->Handle())));
  ASSERT_NE(nullptr, list->View());
  ASSERT_NE(nullptr, list->Grid());
  EXPECT_EQ(3u, list->Columns().size());
  // Looks up each stored record by its position among the rows the grid has loaded. A list that
  // reads only part of the table fails here with the name of the customer it left out.
  for (const auto& row : Customers()) EXPECT_TRUE(Loaded(*list, row.first)) << row.second;
  EXPECT_EQ("\t1\tAdams\tBoston\t", RowText(*list, PositionOf("Adams")));
  // The first row (by number) is selected.
  EXPECT_EQ(PositionOf("Adams"), Selected(*list));

  ASSERT_NE(nullptr, list->Toolbar());
  ASSERT_NE(nullptr, list->SortBox());
  // The table has two indexes and the view has no sort of its own, so the box holds just those
  // two. Entry 0 is selected because the list opens on index 0.
  ASSERT_EQ(2, list->SortBox()->GetCount());
  EXPECT_EQ("by Number", list->SortBox()->GetString(0));
  EXPECT_EQ("by Name", list->SortBox()->GetString(1));
  EXPECT_EQ(0, list->SortBox()->GetSelIndex());
  ASSERT_NE(nullptr, list->SearchEdit());
  // The label beside the search box names the field of the current order, since a search goes by
  // that order. It changes when another index is chosen.
  EXPECT_EQ("CUSTNO", WindowText(GetDlgItem(list->Handle(), kSearchFieldsId)));

  // The tool strip along the top, the search bar under it, the grid below.
  RECT pad, edit, grid;
  GetWindowRect(list->Toolbar()->Handle(), &pad);
  GetWindowRect(list->SearchEdit(), &edit);
  GetWindowRect(list->Grid(), &grid);
  // Compares the bottom of each window with the top of the next in screen coordinates, so the
  // three may touch but not overlap.
  EXPECT_LE(pad.bottom, edit.top);
  EXPECT_LE(edit.bottom, grid.top);

  Screenshot("list-screen.png");
}

TEST_F(ListWindowTest, EachIndexOfTheSortBoxOrdersTheRowsAndTypeAheadFindsByIt) {
  ScrollForm* list = OpenList();
  ASSERT_NE(nullptr, list);
  struct Case {
    int index;
    const char* first;
    const char* typed;
    const char* found;
    const char* searched;
  } cases[] = {
      {1, "Aaron", "Cl", "Clark", "NAME"},
      {0, "Adams", "4", "Davis", "CUSTNO"},
  };
  // Index 1 comes first because the list opens on index 0. In this order both cases make a real
  // change, and the second one also proves the way back.
  for (const Case& c : cases) {
    list->SortBox()->SetSelIndex(c.index);
    // Selecting an entry from code sends no CBN_SELCHANGE; Windows sends it only for the user's
    // choice. The test therefore sends the tool strip's notice itself, with the control in the low
    // word and the event in the high word.
    SendMessageA(list->Handle(), CPN_NOTIFY, kListPadId, MAKELPARAM(kSortBoxId, CBN_SELCHANGE));
    Pump();
    EXPECT_EQ(c.index, list->View()->GetIndex());
    // A new order must both scroll to its first record and select it. Checking only the selection
    // would pass with the rows still starting somewhere else.
    EXPECT_EQ(PositionOf(c.first), SendMessageA(list->Grid(), SWM_GETTOPKEY, 0, 0)) << c.first;
    EXPECT_EQ(PositionOf(c.first), Selected(*list)) << c.first;
    EXPECT_EQ(c.searched, WindowText(GetDlgItem(list->Handle(), kSearchFieldsId)));
    // The characters add up to one search text. By name, "Cl" goes to Clark; by number, "4" goes
    // to Davis. The search box shows the same text afterwards.
    for (const char* p = c.typed; *p; ++p)
      SendMessageA(list->Grid(), WM_CHAR, static_cast<unsigned char>(*p), 0);
    Pump();
    EXPECT_EQ(PositionOf(c.found), Selected(*list)) << c.typed;
    EXPECT_EQ(c.typed, WindowText(list->SearchEdit()));
    // The view stands on the selected record, not on the last row read.
    EXPECT_EQ(c.found, ViewName(*list));
  }
}

TEST_F(ListWindowTest, TheSearchBarsTextFindsTheRecordWhenOkIsPressed) {
  ScrollForm* list = OpenList();
  ASSERT_NE(nullptr, list);
  SetFocus(list->SearchEdit());
  SetWindowTextA(list->SearchEdit(), "3");
  // IDOK is what the Enter key sends in a window with dialog keys. The list is ordered by number
  // at this point, so "3" means customer 3, Clark, and the focus goes back to the grid for the
  // next key.
  SendMessageA(list->Handle(), WM_COMMAND, IDOK, 0);
  Pump();
  EXPECT_EQ(PositionOf("Clark"), Selected(*list));
  EXPECT_EQ(list->Grid(), GetFocus());
}

// The grid reads every shown row through the view, so after a fetch the
// view stood on the bottom row, or on a record selected before, while
// another one was selected, and Delete removed that other record.
TEST_F(ListWindowTest, DeleteRemovesTheSelectedRecordNotTheLastRowRead) {
  ScrollForm* list = OpenList();
  ASSERT_NE(nullptr, list);
  int32_t clark = PositionOf("Clark");
  int32_t last = PositionOf("Aaron");  // number 5: the bottom row by number
  ASSERT_EQ(PositionOf("Adams"), Selected(*list));
  SendMessageA(list->Grid(), SWM_SELECT, 1, clark);
  Pump();
  // A fetch of every row leaves the view on the bottom one.
  SendMessageA(list->Grid(), SWM_REFRESH, kReloadFirst | kReloadKeepCurrent, 0);
  Pump();
  // The reload was told to keep the current row. Both must hold before the delete: the grid still
  // selects Clark, and the view has come back to him from the bottom row.
  ASSERT_EQ(clark, Selected(*list));
  EXPECT_EQ("Clark", ViewName(*list));

  SendMessageA(list->Handle(), WM_COMMAND, CM_DELETE_RECORD, 0);
  Pump();
  std::vector<std::string> names;
  for (const auto& row : Customers()) names.push_back(row.second);
  // Customers gives the rows by number, so Aaron, number 5, comes last. Had the last row read been
  // deleted, Aaron would be missing and Clark still there.
  EXPECT_EQ((std::vector<std::string>{"Adams", "Baker", "Davis", "Aaron"}), names);
  EXPECT_FALSE(Loaded(*list, clark));
  EXPECT_TRUE(Loaded(*list, last));
}

// With the delete confirmation on, the list asks first; only Yes deletes.
TEST_F(ListWindowTest, DeleteAsksWhenTheConfirmationIsOnAndNoKeepsTheRecord) {
  ScrollForm* list = OpenList();
  ASSERT_NE(nullptr, list);
  App()->Settings()->SetInt(kConfirmDeleteRecord, 1);
  struct Case {
    int answer;
    bool kept;
  } cases[] = {{IDNO, true}, {IDYES, false}};
  // Taken once, before the loop, because Clark cannot be looked up any more after the second case.
  // The No case has to run first, since Yes removes the record both cases need.
  const int32_t clark = PositionOf("Clark");
  for (const Case& c : cases) {
    SendMessageA(list->Grid(), SWM_SELECT, 1, clark);
    Pump();
    // Without this, the question of the first case would still be in the list and the second case
    // would pass without asking.
    boxes_.clear();
    boxAnswer_ = c.answer;
    SendMessageA(list->Handle(), WM_COMMAND, CM_DELETE_RECORD, 0);
    Pump();
    EXPECT_TRUE(Shown("Are you sure you want to delete this record?")) << c.answer;
    // After No the lookup still gives the old position. After Yes it gives -1, the comparison is
    // false, and that matches kept being false.
    EXPECT_EQ(c.kept, PositionOf("Clark") == clark) << c.answer;
    EXPECT_EQ(c.kept, Loaded(*list, clark)) << c.answer;
  }
}

// The selection moved up by keys after a page was fetched below it: the
// source read the bottom row last, and Delete takes the selected record.
TEST_F(ListWindowTest, DeleteAfterScrollingTheSelectionAwayFromTheRowReadLastTakesTheSelected) {
  {
    // The numbers 10 to 49 add 40 customers to the five from SetUp, so Page Down has rows to
    // fetch. The block closes this database before the list opens and reads the table.
    Database db(HostPathOf("SALES/SALES").c_str(), HostPathOf("SALES"), nullptr);
    for (int n = 10; n < 50; ++n)
      AddCustomer(db, std::to_string(n).c_str(), ("Cust " + std::to_string(n)).c_str());
  }
  ScrollForm* list = OpenList();
  ASSERT_NE(nullptr, list);
  int32_t readLast = -1;
  {
    // Watches the list's answers to the grid's row requests, so LastRead can tell which row was
    // read last. The block ends the watching before the delete, whose own reads are of no
    // interest.
    RowAnswers answers(list->Handle());
    ASSERT_TRUE(answers.Watching());
    SetFocus(list->Grid());
    // The page keys make the grid fetch rows further down, and the single steps then move the
    // selection up among rows already loaded. This leaves the selected row and the row read last
    // apart.
    for (UINT key : {VK_NEXT, VK_NEXT, VK_DOWN, VK_UP, VK_UP, VK_UP})
      SendMessageA(list->Grid(), WM_KEYDOWN, key, 1);
    Pump();
    readLast = answers.LastRead();
  }
  const int32_t selected = Selected(*list);
  ASSERT_NE(-1, selected);
  ASSERT_NE(-1, readLast);
  // If the two were the same record, the delete would look right even when it took the wrong one.
  // The test therefore stops here instead of passing without proof.
  ASSERT_NE(selected, readLast);
  ASSERT_NE(PositionOf("Adams"), selected) << "the keys did not scroll";
  std::string selectedName, readLastName;
  // Both names are taken while both records exist. After the delete the position of the removed
  // one leads to no name any more.
  for (const auto& row : Customers()) {
    if (row.first == selected) selectedName = row.second;
    if (row.first == readLast) readLastName = row.second;
  }
  EXPECT_EQ(selectedName, ViewName(*list));

  SendMessageA(list->Handle(), WM_COMMAND, CM_DELETE_RECORD, 0);
  Pump();
  EXPECT_EQ(-1, PositionOf(selectedName));
  EXPECT_EQ(readLast, PositionOf(readLastName));
  EXPECT_FALSE(Loaded(*list, selected));
  EXPECT_TRUE(Loaded(*list, readLast));
}

TEST_F(ListWindowTest, AnotherCopysInsertAppearsAndOtherTablesChangeNothing) {
  ScrollForm* list = OpenList();
  ASSERT_NE(nullptr, list);
  {
    Database db(HostPathOf("SALES/SALES").c_str(), HostPathOf("SALES"), nullptr);
    // Stored through a separate database object, so the open list has not read this record. The
    // list takes it in only when the notice for its own table arrives.
    AddCustomer(db, "6", "Evans");
  }
  int32_t evans = PositionOf("Evans");
  DbChangeNotifier* notifier = App()->ChangeNotifier();
  ASSERT_NE(nullptr, notifier);
  // Carries the position of the new customer but the name of another table. A list that looked
  // only at the position would load the row here; the next notice differs just in the table name.
  notifier->Broadcast(nullptr, kNoticeRecord, kNoticeInsert, "ORDERS", static_cast<uint32_t>(evans), nullptr);
  Pump();
  EXPECT_FALSE(Loaded(*list, evans));
  notifier->Broadcast(nullptr, kNoticeRecord, kNoticeInsert, "CUSTOMER", static_cast<uint32_t>(evans),
                      nullptr);
  Pump();
  EXPECT_TRUE(Loaded(*list, evans));
  // The new row must not move the selection, which is still on the first customer.
  EXPECT_EQ(PositionOf("Adams"), Selected(*list));
}

TEST_F(ListWindowTest, TheActiveListPutsItsMenuIntoTheFrameAndItsAcceleratorsIntoTheLoop) {
  ScrollForm* list = OpenList();
  ASSERT_NE(nullptr, list);
  ASSERT_NE(nullptr, list->RunPopup());
  ASSERT_NE(nullptr, list->DesignPopup());
  EXPECT_EQ("&List", MenuText(4));
  EXPECT_EQ(FindSubMenu(SharedDataMenu(), "ListRun", nullptr), BarPopup(4));
  // The list's own table, which holds the list's keys.
  ASSERT_NE(nullptr, list->Accelerators());
  EXPECT_EQ(list->Accelerators(), app_->Accelerators());
  ACCEL keys[64];
  int count = CopyAcceleratorTableA(list->Accelerators(), keys, 64);
  // Called with a null buffer, CopyAcceleratorTable returns the number of entries. The list's
  // table is compared with the resource by this count, not by its contents.
  EXPECT_EQ(CopyAcceleratorTableA(LoadAcceleratorsA(app_->Instance(), "ScrollFormAccel"), nullptr, 0), count);

  // Run mode: the list has no edit form and no report.
  PrepareBarPopup(4);
  // The value 0 means enabled and unchecked, so this also says that no filter is on yet.
  EXPECT_EQ(0u, State(BarPopup(4), CM_FILTER));
  EXPECT_EQ(0u, State(BarPopup(4), CM_DESIGN_MODE));
  EXPECT_EQ(static_cast<UINT>(MF_GRAYED), State(BarPopup(4), CM_PRINT_RECORD));
  EXPECT_EQ(static_cast<UINT>(MF_GRAYED), State(BarPopup(4), CM_NEW_PAGE));

  // Ctrl+F12 switches to design mode: the design popup takes the place.
  Key(list->Grid(), VK_F12, true);
  EXPECT_TRUE(list->DesignMode());
  EXPECT_EQ("Design Customer List", WindowText(GetParent(list->Handle())));
  EXPECT_EQ("&List", MenuText(4));
  EXPECT_EQ(FindSubMenu(SharedDataMenu(), "ListDes", nullptr), BarPopup(4));
  PrepareBarPopup(4);
  EXPECT_EQ(0u, State(BarPopup(4), CM_DATA_VIEW));
  // Entering design mode counts as a change: Save is offered.
  EXPECT_EQ(0u, State(BarPopup(4), CM_SAVE));
  PrepareBarPopup(0);
  EXPECT_EQ(0u, State(BarPopup(0), CM_SAVE));

  // The list's own design commands open their dialogs; Cancel changes nothing.
  for (auto [command, caption] :
       {std::pair{CM_LIST_ATTRIBUTES, "List Attributes"}, std::pair{CM_LIST_COLUMNS, "List Column Fields"}}) {
    std::string opened;
    // The seam is handed each modal dialog instead of letting it wait for the user. It notes the
    // caption and sends Cancel, so the command that opened the dialog can return.
    owl::Dialog::SetModalSeam([&](owl::Dialog& shown) {
      opened = WindowText(shown.Handle());
      SendMessageA(shown.Handle(), WM_COMMAND, IDCANCEL, 0);
    });
    boxes_.clear();
    SendMessageA(Frame()->Handle(), WM_COMMAND, command, 0);
    // Removed at once, because the lambda refers to the variable opened, which ends with this pass
    // of the loop.
    owl::Dialog::SetModalSeam(nullptr);
    EXPECT_EQ(caption, opened);
    EXPECT_TRUE(boxes_.empty());
    EXPECT_EQ("CUSTNO,NAME,CITY", list->List().columns.value_or(""));
  }
  // A list that no window links has no link to edit.
  bool dialogShown = false;
  // The handler would answer a dialog with Cancel, so a wrongly opened one makes the check below
  // fail instead of blocking the run.
  owl::Dialog::SetModalSeam([&](owl::Dialog& shown) {
    dialogShown = true;
    SendMessageA(shown.Handle(), WM_COMMAND, IDCANCEL, 0);
  });
  boxes_.clear();
  SendMessageA(Frame()->Handle(), WM_COMMAND, CM_LINK_TO_PARENT, 0);
  owl::Dialog::SetModalSeam(nullptr);
  EXPECT_FALSE(dialogShown);
  EXPECT_TRUE(boxes_.empty());

  // The design popup's own Run Mode item comes back to run mode.
  SendMessageA(Frame()->Handle(), WM_COMMAND, CM_DESIGN_MODE, 0);
  Pump();
  EXPECT_FALSE(list->DesignMode());
  EXPECT_EQ("Customer List", WindowText(GetParent(list->Handle())));
  EXPECT_EQ(FindSubMenu(SharedDataMenu(), "ListRun", nullptr), BarPopup(4));

  // Ctrl+I is the list's Filter command; Cancel there changes nothing.
  std::string caption;
  owl::Dialog::SetModalSeam([&](owl::Dialog& shown) {
    caption = WindowText(shown.Handle());
    SendMessageA(shown.Handle(), WM_COMMAND, IDCANCEL, 0);
  });
  Key(list->Grid(), 'I', true);
  owl::Dialog::SetModalSeam(nullptr);
  EXPECT_EQ("Filter for Customer List", caption);
  // The number of the filter's group in the view; -1 means that none is installed. Cancel must not
  // leave an empty group behind.
  EXPECT_EQ(-1, list->FilterGroup());

  // Closing the list (without saving the design it was given) takes its
  // popup out of the bar and gives the loop the frame's keys back.
  boxAnswer_ = IDNO;
  SendMessageA(Frame()->Handle(), WM_COMMAND, CM_CLOSE_CHILD, 0);
  Pump();
  EXPECT_EQ(nullptr, CurrentList());
  EXPECT_NE("&List", MenuText(4));
  EXPECT_NE(keys[0].cmd, 0);
  ACCEL now[64];
  // The list and its own table are gone by now, so its handle is no use for a comparison. The
  // counts are compared instead, with the number taken while the list was active.
  EXPECT_NE(count, CopyAcceleratorTableA(app_->Accelerators(), now, 64));
}

TEST_F(ListWindowTest, TheListsFilterShowsOnlyTheRecordsItKeepsAndMarksItself) {
  ScrollForm* list = OpenList();
  ASSERT_NE(nullptr, list);
  // Scroll to a record the filter leaves out: the rows must not start there.
  SendMessageA(list->Grid(), SWM_SELECT, 1, PositionOf("Davis"));
  Pump();
  std::string caption;
  FilterThroughRules(list->Handle(), "CITY", "Boston", false, &caption);
  EXPECT_EQ("Filter for Customer List", caption);
  EXPECT_GE(list->FilterGroup(), 0);
  EXPECT_EQ((std::vector<std::string>{"Adams", "Clark"}), RowNames(*list));
  // Davis was selected and does not pass the filter, so the selection has to move to the first
  // record that does.
  EXPECT_EQ(PositionOf("Adams"), Selected(*list));
  PrepareBarPopup(4);
  EXPECT_EQ(static_cast<UINT>(MF_CHECKED), State(BarPopup(4), CM_FILTER));
  ASSERT_NE(nullptr, list->Toolbar());
  int at = list->Toolbar()->FindItem(CM_FILTER);
  ASSERT_GE(at, 0);
  EXPECT_EQ(14, list->Toolbar()->Model().Item(at).image);

  // The rules edited again replace the installed group.
  FilterThroughRules(list->Handle(), "CITY", "Austin", true);
  // Baker alone proves the replacement. With both rules in force no customer could match, as none
  // has two cities, and the list would be empty.
  EXPECT_EQ((std::vector<std::string>{"Baker"}), RowNames(*list));
}

TEST_F(ListWindowTest, FontsAndColorsFromTheirDialogsReachTheRowsAndTheGrid) {
  ScrollForm* list = OpenList();
  ASSERT_NE(nullptr, list);
  DesignDialogsHost host(*Frame());
  // These values differ for headings and entries, so a mix-up of the two roles would show in the
  // checks below.
  host.headings.face = "Courier";
  host.headings.points = 10;
  host.headings.flags = kFontBold;
  host.entries.face = "Courier";
  host.entries.points = 12;
  host.colors = {RGB(0, 0, 128), RGB(128, 0, 0), RGB(255, 255, 192)};
  SetFormsHost(&host);

  SendMessageA(list->Handle(), WM_COMMAND, CM_FONTS, 0);
  Pump();
  EXPECT_EQ((std::vector<std::string>{"Column Headings", "List Entries"}), host.fontNames);
  EXPECT_EQ(24, host.maxPoints);
  EXPECT_EQ("Courier", list->Def().dataFont.face);
  EXPECT_EQ(12, list->Def().dataFont.points);
  // The checks above read the stored design, this one the font made from it. Both must change: the
  // first is what gets saved, the second is what the rows are drawn with.
  EXPECT_STREQ("Courier", list->DataFont().LogFont().lfFaceName);
  EXPECT_EQ(12, list->DataFont().Points());
  EXPECT_GE(list->TitleFont().LogFont().lfWeight, FW_BOLD);
  EXPECT_TRUE(IsWindowVisible(list->Handle()));

  SendMessageA(list->Handle(), WM_COMMAND, CM_COLORS, 0);
  Pump();
  EXPECT_EQ((std::vector<std::string>{"Titles", "List Entries", "List Background"}), host.colorNames);
  EXPECT_EQ(1, list->Def().dataColorSet);
  EXPECT_EQ(RGB(255, 255, 192), list->Def().dataBackColor);
  // The rows take the entries' colour.
  ScrollRow row;
  row.key = PositionOf("Adams");
  // Asks the list for a row the way the grid does. The key goes in with the request, and the list
  // fills in the rest of the row, its colour included.
  ASSERT_TRUE(list->HandleRequest(SWM_GETKEY, 0, &row));
  EXPECT_EQ(RGB(128, 0, 0), row.colour);
  // The grid paints on the background colour, its header in the titles'.
  HDC dc = CreateCompatibleDC(nullptr);
  // Before painting, the grid asks its parent for colours with this message. The parent sets text
  // and background colour in the device context and returns the brush, so a memory context is
  // enough to read the answer without painting.
  LRESULT brush = SendMessageA(list->Handle(), owl::Message::CtlColorMessage(CTLCOLOR_LISTBOX),
                               reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(list->Grid()));
  EXPECT_NE(0, brush);
  EXPECT_EQ(RGB(255, 255, 192), GetBkColor(dc));
  EXPECT_EQ(RGB(0, 0, 128), GetTextColor(dc));
  DeleteDC(dc);
  // The fonts kept their faces through the colour change.
  EXPECT_STREQ("Courier", list->DataFont().LogFont().lfFaceName);
  Screenshot("list-colors-screen.png");
}

TEST_F(ListWindowTest, TheRealFontsAndColorsDialogsChangeTheListOnScreenAndItsStoredDesign) {
  ScrollForm* list = OpenList();
  ASSERT_NE(nullptr, list);
  // A copy, not a reference, because the list's own definition may change while the dialogs run.
  // The later comparisons need the value from before.
  const FontSpec headings = list->Def().titleFont;
  // Cancel first: neither dialog may change the list.
  InputScript cancel;
  cancel
      .OnWindow("Fonts",
                [](HWND dialog) {
                  ClickControl(GetDlgItem(dialog, IDC_FONTS_SIZE));
                  // Home and then Shift+End mark the whole size, so the typed number replaces the
                  // old one instead of being added to it.
                  PressKey(VK_HOME);
                  PressKey(VK_END, {VK_SHIFT});
                  TypeText("20");
                })
      .OnWindow("Fonts", [](HWND dialog) { ClickControl(GetDlgItem(dialog, IDCANCEL)); });
  // The script has to run before the command is sent. The Fonts dialog is modal, so SendMessage
  // does not return until a step of the script has closed it.
  cancel.Start();
  SendMessageA(list->Handle(), WM_COMMAND, CM_FONTS, 0);
  // Waits for either end of the script, so a step whose window never appears becomes a failed
  // check and not an endless wait.
  PumpUntil([&] { return cancel.Finished() || cancel.TimedOut(); });
  cancel.Stop();
  ASSERT_FALSE(cancel.TimedOut());
  EXPECT_TRUE(list->Def().titleFont.IsEqual(headings));
  InputScript cancelColors;
  cancelColors
      .OnWindow("Colors",
                [](HWND dialog) {
                  ClickControl(GetDlgItem(dialog, IDC_COLORS_FIRST_COMBO + 2));
                  PressKey(VK_HOME);
                  PressKey(VK_DOWN);
                  PressKey(VK_RETURN);
                })
      .OnWindow("Colors", [](HWND dialog) { ClickControl(GetDlgItem(dialog, IDCANCEL)); });
  // Both the colour and its set flag are kept. Cancel must restore neither a changed colour nor
  // the mark that a colour was chosen.
  const uint32_t background = list->Def().dataBackColor;
  const int16_t backgroundSet = list->Def().dataBackColorSet;
  cancelColors.Start();
  SendMessageA(list->Handle(), WM_COMMAND, CM_COLORS, 0);
  PumpUntil([&] { return cancelColors.Finished() || cancelColors.TimedOut(); });
  cancelColors.Stop();
  ASSERT_FALSE(cancelColors.TimedOut());
  EXPECT_EQ(background, list->Def().dataBackColor);
  EXPECT_EQ(backgroundSet, list->Def().dataBackColorSet);

  // List Entries: 12 points bold, in Courier from the font chooser.
  InputScript fonts;
  fonts
      .OnWindow("Fonts",
                [](HWND dialog) {
                  // The roles are rows of a list box, and entry 1 is List Entries. Its rectangle
                  // is in the box's own coordinates, so the click goes to the middle of that row,
                  // a little inside the left edge.
                  HWND roles = GetDlgItem(dialog, IDC_FONTS_ROLES);
                  RECT item = {};
                  SendMessageA(roles, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item));
                  ClickAt(roles, item.left + 8, (item.top + item.bottom) / 2);
                })
      .OnWindow("Fonts", [](HWND dialog) { ClickControl(GetDlgItem(dialog, IDC_FONTS_SELECT)); })
      .OnWindow("Select Font for List Entries",
                [](HWND chooser) {
                  // GetComboBoxInfo fails unless cbSize is filled in first. The combo's list is a
                  // separate window, and its handle is needed to find and click an entry.
                  COMBOBOXINFO info = {};
                  info.cbSize = sizeof info;
                  GetComboBoxInfo(GetDlgItem(chooser, 1136), &info);
                  // Searching from -1 covers the list from the start, and the match must be exact,
                  // so "Courier New" is not taken. Without a match the first entry is clicked, and
                  // the check of the face further down fails.
                  const int at = static_cast<int>(SendMessageA(info.hwndList, LB_FINDSTRINGEXACT,
                                                               static_cast<WPARAM>(-1),
                                                               reinterpret_cast<LPARAM>("Courier")));
                  // Scrolls the entry into view before its rectangle is read. For an entry out of
                  // sight the rectangle lies outside the box and the click would miss it.
                  SendMessageA(info.hwndList, LB_SETTOPINDEX, static_cast<WPARAM>(at < 0 ? 0 : at), 0);
                  RECT item = {};
                  SendMessageA(info.hwndList, LB_GETITEMRECT, static_cast<WPARAM>(at < 0 ? 0 : at),
                               reinterpret_cast<LPARAM>(&item));
                  ClickAt(info.hwndList, item.left + 8, (item.top + item.bottom) / 2);
                })
      .OnWindow("Select Font for List Entries", [](HWND chooser) { ClickControl(GetDlgItem(chooser, IDOK)); })
      .OnWindow("Fonts",
                [](HWND dialog) {
                  ClickControl(GetDlgItem(dialog, IDC_FONTS_SIZE));
                  PressKey(VK_HOME);
                  PressKey(VK_END, {VK_SHIFT});
                  TypeText("12");
                  ClickControl(GetDlgItem(dialog, IDC_FONTS_BOLD));
                })
      .OnWindow("Fonts", [](HWND dialog) { ClickControl(GetDlgItem(dialog, IDOK)); });
  fonts.Start();
  SendMessageA(list->Handle(), WM_COMMAND, CM_FONTS, 0);
  PumpUntil([&] { return fonts.Finished() || fonts.TimedOut(); });
  fonts.Stop();
  ASSERT_FALSE(fonts.TimedOut()) << fonts.StepsDone();
  EXPECT_EQ("Courier", list->Def().dataFont.face);
  EXPECT_EQ(12, list->Def().dataFont.points);
  EXPECT_STREQ("Courier", list->DataFont().LogFont().lfFaceName);
  EXPECT_GE(list->DataFont().LogFont().lfWeight, FW_BOLD);
  // Only the entries were edited, so the headings must still have the font noted at the start.
  EXPECT_TRUE(list->Def().titleFont.IsEqual(headings));

  // Entries Maroon on a yellow background, picked from the combos' lists.
  InputScript colors;
  // Home goes to entry 0, and each Down moves one further, so entry 2 takes two presses whatever
  // was chosen before. Return accepts the entry and closes the combo's list.
  auto pick = [](HWND combo, int entry) {
    ClickControl(combo);
    PressKey(VK_HOME);
    for (int i = 0; i < entry; ++i) PressKey(VK_DOWN);
    PressKey(VK_RETURN);
  };
  colors.OnWindow("Colors", [&](HWND dialog) { pick(GetDlgItem(dialog, IDC_COLORS_FIRST_COMBO + 1), 2); })
      .OnWindow("Colors", [&](HWND dialog) { pick(GetDlgItem(dialog, IDC_COLORS_FIRST_COMBO + 2), 12); })
      .OnWindow("Colors", [](HWND dialog) { ClickControl(GetDlgItem(dialog, IDOK)); });
  colors.Start();
  SendMessageA(list->Handle(), WM_COMMAND, CM_COLORS, 0);
  PumpUntil([&] { return colors.Finished() || colors.TimedOut(); });
  colors.Stop();
  ASSERT_FALSE(colors.TimedOut()) << colors.StepsDone();
  EXPECT_EQ(1, list->Def().dataColorSet);
  EXPECT_EQ(RGB(128, 0, 0), list->Def().dataFont.color);
  EXPECT_EQ(1, list->Def().dataBackColorSet);
  EXPECT_EQ(RGB(255, 255, 0), list->Def().dataBackColor);
  // The first combo was never opened, so the titles must not be marked as having a colour of their
  // own.
  EXPECT_EQ(0, list->Def().titleColorSet);

  // On screen: the rows' area is yellow with maroon text.
  Screenshot("list-fonts-colors-screen.png");
  ScreenImage screen;
  ASSERT_TRUE(screen.Capture());
  RECT grid = {};
  GetWindowRect(list->Grid(), &grid);
  const auto colours = screen.Colours(grid.left, grid.top, grid.right, grid.bottom);
  // A colour that does not occur has no entry in the map and counts as 0 pixels.
  auto count = [&](uint32_t rgb) {
    auto at = colours.find(rgb);
    return at == colours.end() ? 0 : at->second;
  };
  // These colours have red in the top byte, unlike COLORREF, where RGB(128, 0, 0) is 0x000080.
  // Yellow must cover more than a quarter of the grid, which leaves room for the text and the
  // other parts of the window.
  EXPECT_GT(count(0xFFFF00), (grid.right - grid.left) * (grid.bottom - grid.top) / 4);
  EXPECT_GT(count(0x800000), 20);

  // Stored with the design: saved, closed, opened again.
  SendMessageA(list->Handle(), WM_COMMAND, CM_SAVE, 0);
  Pump();
  SendMessageA(GetParent(list->Handle()), WM_CLOSE, 0, 0);
  Pump();
  ScrollForm* again = OpenList();
  ASSERT_NE(nullptr, again);
  EXPECT_EQ("Courier", again->Def().dataFont.face);
  EXPECT_EQ(12, again->Def().dataFont.points);
  EXPECT_EQ(kFontBold, again->Def().dataFont.flags & kFontBold);
  EXPECT_EQ(RGB(255, 255, 0), again->Def().dataBackColor);
  EXPECT_EQ(1, again->Def().dataColorSet);
}

int Entries(HWND list) { return static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0)); }

TEST_F(ListWindowTest, ColumnsAndAttributesFromTheirDialogsChangeTheListAndAreStoredWithIt) {
  ScrollForm* list = OpenList();
  ASSERT_NE(nullptr, list);
  list->SetDesignMode(true);
  // Starts the script, then sends the command, which stays inside the modal dialog until the
  // script closes it. The caller checks for a timeout, so that its failure message can tell how
  // many steps were done.
  auto run = [&](InputScript& script, int command) {
    script.Start();
    SendMessageA(Frame()->Handle(), WM_COMMAND, command, 0);
    PumpUntil([&] { return script.Finished() || script.TimedOut(); });
    script.Stop();
  };
  // Looks the dialog up again on each use, since it does not exist yet when the script is put
  // together.
  auto dialog = [] { return FindThreadWindow("List Column Fields"); };
  auto label = [&] { return WindowText(GetDlgItem(dialog(), IDC_LIST_COLUMNS_FIELD)); };

  // NAME gets a heading of two lines; CITY goes and comes back in front.
  InputScript columns;
  // Box 1001 holds the chosen columns, box 1000 the fields to choose from. After each input a Then
  // step waits until the dialog shows its effect, so the next click does not come before the
  // previous one was handled.
  columns.OnWindow("List Column Fields", [](HWND shown) { ClickEntry(GetDlgItem(shown, 1001), 1); })
      .Then([&] { return label() == "NAME"; })
      .OnWindow("List Column Fields",
                [](HWND shown) {
                  HWND heading = GetDlgItem(shown, IDC_LIST_COLUMNS_HEADING);
                  ClickControl(heading);
                  PressKey(VK_HOME, {VK_CONTROL});
                  PressKey(VK_END, {VK_CONTROL, VK_SHIFT});
                  TypeText("Customer");
                  // Return starts a second line in the heading box. Going on to another column
                  // afterwards makes the dialog take over the typed heading.
                  PressKey(VK_RETURN);
                  TypeText("Name");
                  ClickEntry(GetDlgItem(shown, 1001), 2);
                })
      .Then([&] { return label() == "CITY"; })
      .OnWindow("List Column Fields", [](HWND shown) { ClickControl(GetDlgItem(shown, 133)); })
      .Then([&] { return Entries(GetDlgItem(dialog(), 1001)) == 2; })
      .OnWindow("List Column Fields", [](HWND shown) { ClickEntry(GetDlgItem(shown, 1001), 0); })
      .Then([&] { return label() == "CUSTNO"; })
      .OnWindow("List Column Fields",
                [](HWND shown) {
                  ClickEntry(GetDlgItem(shown, 1000), EntryStarting(GetDlgItem(shown, 1000), "CITY"));
                })
      .Then([&] {
        // Needs both the selected field and an enabled button, as a click on a disabled button
        // does nothing and the next wait would time out.
        HWND available = GetDlgItem(dialog(), 1000);
        return static_cast<int>(SendMessageA(available, LB_GETCURSEL, 0, 0)) ==
                   EntryStarting(available, "CITY") &&
               IsWindowEnabled(GetDlgItem(dialog(), 131));
      })
      .OnWindow("List Column Fields", [](HWND shown) { ClickControl(GetDlgItem(shown, 131)); })
      .Then([&] { return Entries(GetDlgItem(dialog(), 1001)) == 3; })
      .OnWindow("List Column Fields", [](HWND shown) {
        KeepScreen("list-column-fields-screen.png");
        ClickControl(GetDlgItem(shown, IDOK));
      });
  run(columns, CM_LIST_COLUMNS);
  ASSERT_FALSE(columns.TimedOut()) << columns.StepsDone();
  EXPECT_EQ("CITY,CUSTNO,NAME", list->List().columns.value_or(""));
  // Bottom-aligned: the one-line headings stand on the second row.
  const std::string headings = "\t \t \tCustomer\t\r\tCITY\tCUSTNO\tName\t";
  // Two lines with a carriage return between them; in each, a tab starts the line and ends each
  // cell. A heading of one line gets a blank in the upper line, so CITY and CUSTNO stand beside
  // "Name" and under nothing.
  EXPECT_EQ(headings, list->List().headings.value_or(""));
  // CITY's stop went once, and came back in front by its width.
  std::vector<int> stops;
  for (const ListTabStop& stop : list->List().tabStops) stops.push_back(stop.position);
  // CITY is 60 wide and now starts at 2, so CUSTNO begins at 62. With its width of 36, NAME begins
  // at 98, and its 92 end at 190, the same right edge as before the change.
  EXPECT_EQ((std::vector<int>{2, 62, 98, 190}), stops);
  // On screen: the rows show the cities first.
  std::vector<std::string> rows = RowTextsFromTop(*list, 4);
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ("\tBoston\t1\tAdams\t", rows[0]);

  // Add, Edit and Delete buttons without deleting.
  InputScript attributes;
  attributes
      .OnWindow("List Attributes", [](HWND shown) { ClickControl(GetDlgItem(shown, IDC_LIST_EDIT_BUTTONS)); })
      .Then([] {
        return IsDlgButtonChecked(FindThreadWindow("List Attributes"), IDC_LIST_EDIT_BUTTONS) == BST_CHECKED;
      })
      .OnWindow("List Attributes", [](HWND shown) { ClickControl(GetDlgItem(shown, IDC_LIST_ALLOW_DELETE)); })
      .Then([] {
        return IsDlgButtonChecked(FindThreadWindow("List Attributes"), IDC_LIST_ALLOW_DELETE) != BST_CHECKED;
      })
      .OnWindow("List Attributes", [](HWND shown) {
        KeepScreen("list-attributes-screen.png");
        ClickControl(GetDlgItem(shown, IDOK));
      });
  run(attributes, CM_LIST_ATTRIBUTES);
  ASSERT_FALSE(attributes.TimedOut()) << attributes.StepsDone();
  // Just the one denial is set: the buttons were switched on and only the box for deleting was
  // cleared.
  EXPECT_EQ(kDenyDeleting, list->Def().permissions);
  HWND add = GetDlgItem(list->Handle(), kListAddId);
  ASSERT_NE(nullptr, add);
  EXPECT_TRUE(IsWindowVisible(add));
  EXPECT_EQ("&Add", WindowText(add));
  Screenshot("list-designed-screen.png");

  // Back in run mode, saved, closed and opened again from File Open.
  SaveAndClose(*list);
  ScrollForm* again = OpenList();
  ASSERT_NE(nullptr, again);
  EXPECT_EQ("CITY,CUSTNO,NAME", again->List().columns.value_or(""));
  EXPECT_EQ(headings, again->List().headings.value_or(""));
  // Masks out the other list flags and looks at both button choices, so the edit buttons must be
  // stored and OK and Cancel must not be.
  EXPECT_EQ(kListEditButtons, again->List().flags & (kListEditButtons | kListOkCancel));
  EXPECT_EQ(kDenyDeleting, again->Def().permissions);
  rows = RowTextsFromTop(*again, 4);
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ("\tBoston\t1\tAdams\t", rows[0]);
}

TEST_F(ListWindowTest, FileNewListAsksForItsDesignAndIsStoredAndOpenedAgain) {
  auto dialog = [](const char* caption) { return FindThreadWindow(caption); };
  auto selected = [](HWND list) { return static_cast<int>(SendMessageA(list, LB_GETCURSEL, 0, 0)); };
  // Adds the steps for one column: select the field, wait for the selection, press the add button,
  // wait for the count. The inner lambdas copy name and columns because they run long after this
  // call has returned. The columns argument is the count expected afterwards, not a number to add.
  auto addColumn = [&](InputScript& script, const char* name, int columns) {
    script
        .OnWindow("List Column Fields",
                  [=](HWND shown) {
                    HWND available = GetDlgItem(shown, 1000);
                    ClickEntry(available, EntryStarting(available, name));
                  })
        .Then([=] {
          HWND available = GetDlgItem(dialog("List Column Fields"), 1000);
          return selected(available) == EntryStarting(available, name);
        })
        .OnWindow("List Column Fields", [](HWND shown) { ClickControl(GetDlgItem(shown, 130)); })
        .Then([=] { return Entries(GetDlgItem(dialog("List Column Fields"), 1001)) == columns; });
  };
  InputScript script;
  script.OnWindow("New", [](HWND shown) { ClickEntry(GetDlgItem(shown, IDC_NEW_OBJECT_LIST), 1); })
      .Then([&] { return selected(GetDlgItem(dialog("New"), IDC_NEW_OBJECT_LIST)) == 1; })
      .OnWindow("New", [](HWND shown) { ClickControl(GetDlgItem(shown, IDOK)); })
      .OnWindow("List Attributes",
                [](HWND shown) {
                  ClickControl(GetDlgItem(shown, IDC_LIST_NAME));
                  TypeText("Customers by City");
                  ClickControl(GetDlgItem(shown, IDC_LIST_ID));
                  // Typed in small letters on purpose. The next step waits for capitals, so the
                  // box itself has to turn the ID into the form it is stored in.
                  TypeText("citylst");
                })
      .Then([&] { return WindowText(GetDlgItem(dialog("List Attributes"), IDC_LIST_ID)) == "CITYLST"; })
      .OnWindow("List Attributes", [](HWND shown) { ClickControl(GetDlgItem(shown, IDOK)); });
  // Adds its steps to the same script, so its place matters: the view has to be settled after the
  // attributes and before the columns, which are chosen from its fields.
  ViewOverWholeTable(script, "CUSTOMER");
  addColumn(script, "NAME", 1);
  addColumn(script, "CITY", 2);
  addColumn(script, "CUSTNO", 3);
  script
      .OnWindow("List Column Fields",
                [](HWND shown) { ClickControl(GetDlgItem(shown, IDC_LIST_COLUMNS_SHOW_HEADINGS)); })
      .Then(
          [&] { return IsWindowEnabled(GetDlgItem(dialog("List Column Fields"), IDC_LIST_COLUMNS_HEADING)); })
      .OnWindow("List Column Fields", [](HWND shown) { ClickEntry(GetDlgItem(shown, 1001), 0); })
      .Then([&] {
        return WindowText(GetDlgItem(dialog("List Column Fields"), IDC_LIST_COLUMNS_FIELD)) == "NAME";
      })
      .OnWindow("List Column Fields",
                [](HWND shown) {
                  ClickControl(GetDlgItem(shown, IDC_LIST_COLUMNS_HEADING));
                  PressKey(VK_HOME, {VK_CONTROL});
                  PressKey(VK_END, {VK_CONTROL, VK_SHIFT});
                  TypeText("Customer");
                  PressKey(VK_RETURN);
                  TypeText("Name");
                  ClickEntry(GetDlgItem(shown, 1001), 1);
                })
      .Then([&] {
        return WindowText(GetDlgItem(dialog("List Column Fields"), IDC_LIST_COLUMNS_FIELD)) == "CITY";
      })
      .OnWindow("List Column Fields", [](HWND shown) { ClickControl(GetDlgItem(shown, IDOK)); });
  script.Start();
  SendMessageA(Frame()->Handle(), WM_COMMAND, CM_NEW_OBJECT, 0);
  PumpUntil([&] { return script.Finished() || script.TimedOut(); }, 20000);
  script.Stop();
  ASSERT_FALSE(script.TimedOut()) << script.StepsDone();
  Pump();
  ScrollForm* list = CurrentList();
  ASSERT_NE(nullptr, list);
  WaitUntilSorted(*list);
  EXPECT_TRUE(list->DesignMode());
  EXPECT_EQ("Design Customers by City", WindowText(GetParent(list->Handle())));
  EXPECT_EQ("NAME,CITY,CUSTNO", list->List().columns.value_or(""));
  // Only NAME has a heading of two lines here and it stands first, so "Customer" opens the upper
  // line and the other two columns have blanks there.
  const std::string headings = "\tCustomer\t \t \t\r\tName\tCITY\tCUSTNO\t";
  EXPECT_EQ(headings, list->List().headings.value_or(""));
  std::vector<std::string> rows = RowTextsFromTop(*list, 4);
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ("\tAdams\tBoston\t1\t", rows[0]);
  Screenshot("new-list-screen.png");

  // Back in run mode, stored under its ID, closed and opened again from
  // File Open.
  SaveAndClose(*list);
  // This ID was typed in the dialog and differs by one letter from CITYLIST, the design stored by
  // SetUp. A match with the wrong one would fail on the description.
  ScrollForm* again = OpenList("CITYLST");
  ASSERT_NE(nullptr, again);
  EXPECT_EQ("Customers by City", again->Def().description);
  EXPECT_EQ("NAME,CITY,CUSTNO", again->List().columns.value_or(""));
  EXPECT_EQ(headings, again->List().headings.value_or(""));
  rows = RowTextsFromTop(*again, 4);
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ("\tAdams\tBoston\t1\t", rows[0]);
  Screenshot("new-list-reopened-screen.png");
}

TEST_F(ListWindowTest, ANewListWhoseAttributesAreCancelledClosesAtOnce) {
  InputScript script;
  script.OnWindow("New", [](HWND shown) { ClickEntry(GetDlgItem(shown, IDC_NEW_OBJECT_LIST), 1); })
      .Then([] {
        return SendMessageA(GetDlgItem(FindThreadWindow("New"), IDC_NEW_OBJECT_LIST), LB_GETCURSEL, 0, 0) ==
               1;
      })
      .OnWindow("New", [](HWND shown) { ClickControl(GetDlgItem(shown, IDOK)); })
      .OnWindow("List Attributes", [](HWND shown) { ClickControl(GetDlgItem(shown, IDCANCEL)); });
  script.Start();
  SendMessageA(Frame()->Handle(), WM_COMMAND, CM_NEW_OBJECT, 0);
  PumpUntil([&] { return script.Finished() || script.TimedOut(); }, 20000);
  script.Stop();
  ASSERT_FALSE(script.TimedOut()) << script.StepsDone();
  Pump();
  // Cancel must leave neither an empty list window nor a question about saving a design that was
  // never made.
  EXPECT_EQ(nullptr, CurrentList());
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(ListWindowTest, AViewSortedOnTwoFieldsShowsThatOrderOnceSorted) {
  {
    Database db(HostPathOf("SALES/SALES").c_str(), HostPathOf("SALES"), nullptr);
    // Salem again, after Aaron by position but before him by name.
    AddCustomer(db, "6", "Aames");
  }
  ScrollForm* list = OpenList("CITYLIST");
  ASSERT_NE(nullptr, list);
  WaitUntilSorted(*list);

  ASSERT_EQ(0, list->ProcessMode());
  EXPECT_EQ("By City", WindowText(GetParent(list->Handle())));
  // The city decides first: Baker in Austin, Adams and Clark in Boston, then Davis, and last the
  // two in Salem. Aames was stored after Aaron, so only the second field puts her name before his.
  EXPECT_EQ((std::vector<std::string>{"Baker", "Adams", "Clark", "Davis", "Aames", "Aaron"}),
            RowNames(*list));
  // The own order stands first in the sort box; adding and deleting are off.
  ASSERT_NE(nullptr, list->SortBox());
  EXPECT_EQ("CITY,NAME", list->SortBox()->GetString(0));
  EXPECT_EQ(0, list->SortBox()->GetSelIndex());
  PrepareBarPopup(4);
  EXPECT_EQ(static_cast<UINT>(MF_GRAYED), State(BarPopup(4), CM_NEW_RECORD));
  EXPECT_EQ(static_cast<UINT>(MF_GRAYED), State(BarPopup(4), CM_DELETE_RECORD));
}

TEST_F(ListWindowTest, DataViewGivesTheListASortOnTwoFieldsAndTheRowsFollowIt) {
  {
    Database db(HostPathOf("SALES/SALES").c_str(), HostPathOf("SALES"), nullptr);
    AddCustomer(db, "6", "Aames");
  }
  ScrollForm* list = OpenList();
  ASSERT_NE(nullptr, list);
  // By number the two added customers come last, with Aaron before Aames. This fixes the starting
  // order, so the later comparison shows a real change.
  ASSERT_EQ((std::vector<std::string>{"Adams", "Baker", "Clark", "Davis", "Aaron", "Aames"}),
            RowNames(*list));
  DesignDialogsHost host(*Frame());
  host.sortList = "CITY,NAME";
  SetFormsHost(&host);
  SendMessageA(Frame()->Handle(), WM_COMMAND, CM_DESIGN_MODE, 0);
  Pump();
  ASSERT_TRUE(list->DesignMode());
  SendMessageA(Frame()->Handle(), WM_COMMAND, CM_DATA_VIEW, 0);
  Pump();
  EXPECT_EQ(36, host.viewFlags);
  EXPECT_EQ("CITY,NAME", list->Def().viewSpec.SortList());
  WaitUntilSorted(*list);
  ASSERT_EQ(0, list->ProcessMode());
  EXPECT_EQ((std::vector<std::string>{"Baker", "Adams", "Clark", "Davis", "Aames", "Aaron"}),
            RowNames(*list));
  ASSERT_NE(nullptr, list->SortBox());
  EXPECT_EQ("CITY,NAME", list->SortBox()->GetString(0));
  EXPECT_EQ(3u, list->Columns().size());
  EXPECT_TRUE(IsWindowVisible(list->Handle()));
  // The order stays when the list goes back to run mode.
  SendMessageA(Frame()->Handle(), WM_COMMAND, CM_DESIGN_MODE, 0);
  Pump();
  // The list has left its index for the view's own order. An index number here would bring the old
  // order back with the next opening.
  EXPECT_EQ(-1, list->Def().sortIndex);
  EXPECT_EQ((std::vector<std::string>{"Baker", "Adams", "Clark", "Davis", "Aames", "Aaron"}),
            RowNames(*list));
}

TEST_F(ListWindowTest, ARightClickOnTheRowsOpensTheListsContextMenuPrepared) {
  ScrollForm* list = OpenList();
  ASSERT_NE(nullptr, list);
  // Puts a filter on first, so the popup has a check mark that only the preparation for this list
  // can have set.
  FilterThroughRules(list->Handle(), "CITY", "Boston", false);
  ASSERT_GE(list->FilterGroup(), 0);
  popupSeen = false;
  // Started before the click, because the message that opens the menu does not return while the
  // menu is up. Only the timer can look at it and close it.
  ASSERT_NE(0u, SetTimer(nullptr, 0, 300, SeePopupAndClose));
  // As the system tells the list of a right click on its grid.
  RECT grid;
  GetWindowRect(list->Grid(), &grid);
  POINT inList = {grid.left + 20, grid.top + 30};
  // WM_PARENTNOTIFY gives the mouse position in the parent's client coordinates. The point is
  // therefore converted for the list and not for the grid that was clicked.
  ScreenToClient(list->Handle(), &inList);
  SendMessageA(list->Handle(), WM_PARENTNOTIFY, MAKEWPARAM(WM_RBUTTONDOWN, kGridId),
               MAKELPARAM(inList.x, inList.y));
  EXPECT_TRUE(popupSeen);
  // It was the run popup, prepared for the list's state.
  ASSERT_NE(nullptr, list->RunPopup());
  EXPECT_EQ(static_cast<UINT>(MF_CHECKED), State(list->RunPopup(), CM_FILTER));
  EXPECT_EQ(static_cast<UINT>(MF_GRAYED), State(list->RunPopup(), CM_PRINT_RECORD));
}

TEST_F(ListWindowTest, DiagnosticsReportADisplayFieldTheTableLacksAtTheirLevel) {
  struct Case {
    int level;
    bool shown;
  } cases[] = {{3, true}, {4, false}};
  // The finding has level 3. With the setting at 3 the report is shown, with 4 it is held back,
  // and the result stays 3 in both cases because the check still runs.
  for (const Case& c : cases) {
    App()->Settings()->SetInt(kFormDiagLevel, c.level);
    ScrollForm* list = OpenList("BROKEN");
    ASSERT_NE(nullptr, list);
    std::string report = TakeDiagnosticsReport("List Diagnostics: Broken");
    EXPECT_EQ(c.shown, report != "(none)") << c.level;
    if (c.shown) {
      EXPECT_NE(report.find("NOSUCH"), std::string::npos) << report;
      EXPECT_NE(report.find("The field is not defined in the table definition."), std::string::npos)
          << report;
    }
    EXPECT_EQ(3, list->DiagnosticsResult()) << c.level;
    // Closed after each case, so the next one opens the list again and runs the diagnostics with
    // the new setting.
    SendMessageA(Frame()->Handle(), WM_COMMAND, CM_CLOSE_CHILD, 0);
    Pump();
  }
  // A sound list opens without findings.
  App()->Settings()->SetInt(kFormDiagLevel, 0);
  ScrollForm* list = OpenList();
  ASSERT_NE(nullptr, list);
  EXPECT_NE("(none)", TakeDiagnosticsReport("List Diagnostics: Customer List")) << "level 0 shows every run";
  EXPECT_EQ(0, list->DiagnosticsResult());
}

TEST_F(ListWindowTest, TheListWithItsListMenuOpen) {
  ScrollForm* list = OpenList();
  ASSERT_NE(nullptr, list);
  Screenshot("list-menu-screen.png");
  // The frame's menu loop opens the List popup; a timer inside that loop
  // takes the picture and closes the menu again.
  menuPictureTaken = false;
  UINT_PTR timer = SetTimer(nullptr, 0, 300, CaptureMenuAndClose);
  ASSERT_NE(0u, timer);
  // Does what Alt+L does: the frame opens the menu whose title has the mnemonic L. The menu then
  // runs its own loop until the timer ends it.
  SendMessageA(Frame()->Handle(), WM_SYSCOMMAND, SC_KEYMENU, 'l');
  // Allows up to 3 seconds for the timer in case the call above has returned before it fired. The
  // loop ends as soon as the picture is taken.
  for (DWORD until = GetTickCount() + 3000; GetTickCount() < until && !menuPictureTaken;) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    Pump();
  }
  EXPECT_TRUE(menuPictureTaken);
}

#ifdef TAVRIN_SAMPLE_DIR
// The sample database's product list edits the selected product in its edit form and adds
// through the same form.
TEST_F(ListWindowTest, TheSampleProductListEditsAndAddsThroughItsEditForm) {
  ScrollForm* list = OpenSampleProducts();
  ASSERT_NE(nullptr, list);
  ASSERT_NE(nullptr, list->EditForm());
  TvMDIChild* host = list->EditFormHost();
  ASSERT_NE(nullptr, host);
  EXPECT_FALSE(IsWindowVisible(host->Handle()));
  // List and form share one view, so the form shows the record on which the list stands without
  // reading it on its own.
  EXPECT_EQ(list->View(), list->EditForm()->View());
  for (int id : {kListAddId, kListEditId, kListDeleteId})
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(list->Handle(), id)));

  int32_t top = static_cast<int32_t>(SendMessageA(list->Grid(), SWM_GETTOPKEY, 0, 0));
  BtrieveTable products(list->GetDatabase()->GetDictionary(), "PRODUCT");
  ASSERT_EQ(0, products.Open(0));
  // Goes to the list's top record to establish a place in the table, so the following read can
  // step to the next one. Editing the second row proves that the form follows the selection and
  // does not just show the first record.
  ASSERT_EQ(0, products.GetDirect(top, 0));
  int32_t next = -1;
  ASSERT_EQ(0, products.Get(btr::kOpGetNext, &next));
  std::string number = products.FindField("PRODNO")->TextOf();
  products.Close();
  SendMessageA(list->Grid(), SWM_SELECT, 1, next);
  Pump();
  SendMessageA(list->Handle(), WM_COMMAND, MAKEWPARAM(kListEditId, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(list->Handle(), kListEditId)));
  Pump();
  EXPECT_TRUE(IsWindowVisible(host->Handle()));
  EXPECT_EQ("Edit Product", WindowText(host->Handle()));
  ASSERT_FALSE(list->EditForm()->Controls().empty());
  EXPECT_EQ(number, WindowText(list->EditForm()->Controls()[0]->Handle()));

  Screenshot("sample-list-edit-screen.png");

  SendMessageA(list->Handle(), WM_COMMAND, MAKEWPARAM(kListAddId, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(list->Handle(), kListAddId)));
  Pump();
  EXPECT_TRUE(IsWindowVisible(host->Handle()));
  EXPECT_EQ("New Product", WindowText(host->Handle()));
  EXPECT_TRUE(list->EditForm()->IsNewRecord());
  // The empty new product is not kept: closing would ask to store it.
  list->EditForm()->DoRecordCommand(CM_CANCEL_RECORD, 0);
  EXPECT_FALSE(list->EditForm()->IsNewRecord());
}

// The edit form stores what was typed into it and the list shows it: an
// edited product in its row, an added one selected.
TEST_F(ListWindowTest, TheSampleProductListStoresEditedAndAddedProductsAndShowsThem) {
  ScrollForm* list = OpenSampleProducts();
  ASSERT_NE(nullptr, list);
  ASSERT_NE(nullptr, list->EditForm());
  TvMDIChild* host = list->EditFormHost();
  int32_t top = static_cast<int32_t>(SendMessageA(list->Grid(), SWM_GETTOPKEY, 0, 0));
  SendMessageA(list->Grid(), SWM_SELECT, 1, top);
  Pump();
  SendMessageA(list->Handle(), WM_COMMAND, kCmEditRecord, 0);
  Pump();
  ASSERT_TRUE(IsWindowVisible(host->Handle()));
  const std::vector<FormControl*>& controls = list->EditForm()->Controls();
  ASSERT_EQ(5u, controls.size());
  // Category and price come from a stored product. The product added further down uses them again,
  // so its values are ones the table already holds.
  std::string category = WindowText(controls[2]->Handle());
  std::string price = WindowText(controls[3]->Handle());
  Type(controls[1]->Handle(), "Edited in the list");
  // The update goes to the list and not to the form, as a command from the frame would. The list
  // has to hand it on to its edit form.
  SendMessageA(list->Handle(), WM_COMMAND, CM_UPDATE_RECORD, 0);
  Pump();
  EXPECT_FALSE(IsWindowVisible(host->Handle()));
  EXPECT_NE(RowText(*list, top).find("\tEdited in the list\t"), std::string::npos) << RowText(*list, top);
  BtrieveTable products(list->GetDatabase()->GetDictionary(), "PRODUCT");
  ASSERT_EQ(0, products.Open(0));
  ASSERT_EQ(0, products.GetDirect(top, 0));
  EXPECT_EQ("Edited in the list", products.FindField("DESCRIPT")->TextOf());

  SendMessageA(list->Handle(), WM_COMMAND, MAKEWPARAM(kListAddId, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(list->Handle(), kListAddId)));
  Pump();
  ASSERT_TRUE(IsWindowVisible(host->Handle()));
  const char* values[] = {"ZZ9", "Added in the list", category.c_str(), price.c_str(), "1"};
  for (size_t i = 0; i < 5; ++i) Type(controls[i]->Handle(), values[i]);
  SendMessageA(list->Handle(), WM_COMMAND, CM_UPDATE_RECORD, 0);
  Pump();
  EXPECT_FALSE(IsWindowVisible(host->Handle())) << (boxes_.empty() ? "" : boxes_.back().text);
  int32_t added = -1;
  int32_t position = -1;
  // Reads the stored table from its start to find the new product by number, since the form does
  // not tell the position it was given.
  for (int status = products.Get(btr::kOpGetFirst, &position); status == 0;
       status = products.Get(btr::kOpGetNext, &position))
    if (products.FindField("PRODNO")->TextOf() == "ZZ9") {
      added = position;
      EXPECT_EQ("Added in the list", products.FindField("DESCRIPT")->TextOf());
    }
  ASSERT_NE(-1, added);
  products.Close();
  EXPECT_EQ(added, Selected(*list));
  EXPECT_NE(RowText(*list, added).find("\tAdded in the list\t"), std::string::npos) << RowText(*list, added);
}

// The product list's "&List" menu in the frame's bar adds a product through
// the edit form, edits one and deletes the added one; a product that order
// lines name stays, with the reason shown.
TEST_F(ListWindowTest, TheSampleProductListAddsEditsAndDeletesFromItsListMenu) {
  ScrollForm* list = OpenSampleProducts();
  ASSERT_NE(nullptr, list);
  ASSERT_NE(nullptr, list->EditForm());
  TvMDIChild* host = list->EditFormHost();
  const std::vector<FormControl*>& controls = list->EditForm()->Controls();
  ASSERT_EQ(5u, controls.size());
  ASSERT_EQ("&List", MenuText(4));
  // Chooses an item as a user would: the popup is prepared, the item found by its text and checked
  // to be enabled, and its id sent to the frame. The ASSERT leaves only this lambda, so the checks
  // after each call have to notice a missing item.
  auto choose = [&](const char* item) {
    PrepareBarPopup(4);
    int id = MenuItemOf(BarPopup(4), item);
    ASSERT_NE(-1, id) << item;
    EXPECT_EQ(0u, State(BarPopup(4), id)) << item;
    SendMessageA(Frame()->Handle(), WM_COMMAND, static_cast<WPARAM>(id), 0);
    Pump();
  };
  BtrieveTable products(list->GetDatabase()->GetDictionary(), "PRODUCT");
  ASSERT_EQ(0, products.Open(0));
  // Searches the stored records from the first one on each call, so it sees what was added or
  // deleted in between. It uses the products table opened above, which therefore stays open to the
  // end of the test. It also leaves that table standing on the record found.
  auto positionOf = [&](const char* number) {
    int32_t position = -1;
    for (int status = products.Get(btr::kOpGetFirst, &position); status == 0;
         status = products.Get(btr::kOpGetNext, &position))
      if (products.FindField("PRODNO")->TextOf() == number) return position;
    return -1;
  };
  const int32_t first = positionOf("A5001");

  choose("&Add Record\tIns");
  ASSERT_TRUE(IsWindowVisible(host->Handle()));
  EXPECT_EQ("New Product", WindowText(host->Handle()));
  const char* values[] = {"A5005", "Added from the menu", "HAND", "9.95", "1"};
  for (size_t i = 0; i < 5; ++i) Type(controls[i]->Handle(), values[i]);
  Screenshot("sample-list-menu-add-screen.png");
  SendMessageA(list->Handle(), WM_COMMAND, CM_UPDATE_RECORD, 0);
  Pump();
  EXPECT_FALSE(IsWindowVisible(host->Handle())) << (boxes_.empty() ? "" : boxes_.back().text);
  const int32_t added = positionOf("A5005");
  ASSERT_NE(-1, added);
  EXPECT_EQ(added, Selected(*list));
  EXPECT_NE(RowText(*list, added).find("\tAdded from the menu\t"), std::string::npos)
      << RowText(*list, added);
  // The form put the focus on its first control after the insert; the list
  // took it back, so the frame's commands reach the list again.
  EXPECT_EQ(list->Grid(), GetFocus());

  SendMessageA(list->Grid(), SWM_SELECT, 1, first);
  Pump();
  choose("&Edit Record\tCtrl+E");
  ASSERT_TRUE(IsWindowVisible(host->Handle()));
  EXPECT_EQ("Edit Product", WindowText(host->Handle()));
  EXPECT_EQ("A5001", WindowText(controls[0]->Handle()));
  Type(controls[1]->Handle(), "Edited from the menu");
  SendMessageA(list->Handle(), WM_COMMAND, CM_UPDATE_RECORD, 0);
  Pump();
  EXPECT_FALSE(IsWindowVisible(host->Handle()));
  EXPECT_NE(RowText(*list, first).find("\tEdited from the menu\t"), std::string::npos)
      << RowText(*list, first);
  ASSERT_EQ(0, products.GetDirect(first, 0));
  EXPECT_EQ("Edited from the menu", products.FindField("DESCRIPT")->TextOf());

  SendMessageA(list->Grid(), SWM_SELECT, 1, added);
  Pump();
  choose("&Delete Record\tCtrl+D");
  // Gone from the table and from the grid, while the product edited before is still loaded. This
  // shows that the delete followed the selection and not the last edit.
  EXPECT_EQ(-1, positionOf("A5005"));
  EXPECT_FALSE(Loaded(*list, added));
  EXPECT_TRUE(Loaded(*list, first));
  EXPECT_TRUE(boxes_.empty()) << boxes_.front().text;

  // A product that order lines name.
  BtrieveTable lines(list->GetDatabase()->GetDictionary(), "LINES");
  ASSERT_EQ(0, lines.Open(0));
  ASSERT_EQ(0, lines.Get(btr::kOpGetFirst, nullptr));
  // Takes the number from an order line that exists, so the product is certain to have a dependent
  // record whatever the sample holds.
  const std::string ordered = lines.FindField("PRODNO")->TextOf();
  lines.Close();
  const int32_t named = positionOf(ordered.c_str());
  ASSERT_NE(-1, named);
  SendMessageA(list->Grid(), SWM_SELECT, 1, named);
  Pump();
  choose("&Delete Record\tCtrl+D");
  EXPECT_TRUE(
      Shown("The record could not be deleted because there are dependent records in the LINES table."));
  // The refused delete must leave everything in place: the record, its row in the grid and the
  // selection on it.
  EXPECT_EQ(named, positionOf(ordered.c_str()));
  EXPECT_TRUE(Loaded(*list, named));
  EXPECT_EQ(named, Selected(*list));
  products.Close();
}

// The sample database's product list: each index of its sort box orders the
// rows, and typing the start of a description finds it.
TEST_F(ListWindowTest, TheSampleProductListSortsByEachIndexAndFindsByTypeAhead) {
  ScrollForm* list = OpenSampleProducts();
  ASSERT_NE(nullptr, list);
  EXPECT_EQ("Product List", WindowText(GetParent(list->Handle())));
  ASSERT_NE(nullptr, list->SortBox());
  ASSERT_EQ(3, list->SortBox()->GetCount());

  BtrieveTable products(list->GetDatabase()->GetDictionary(), "PRODUCT");
  ASSERT_EQ(0, products.Open(0));
  // Begins with the last index, because the list opens on index 0 and each pass should be a
  // change.
  for (int index : {2, 1, 0}) {
    list->SortBox()->SetSelIndex(index);
    SendMessageA(list->Handle(), CPN_NOTIFY, kListPadId, MAKELPARAM(kSortBoxId, CBN_SELCHANGE));
    Pump();
    // Sets the separate table to the same index, so its first record gives the expected top row
    // without asking the list.
    ASSERT_EQ(0, products.SetIndex(index));
    int32_t first = -1;
    ASSERT_EQ(0, products.Get(btr::kOpGetFirst, &first));
    EXPECT_EQ(first, SendMessageA(list->Grid(), SWM_GETTOPKEY, 0, 0)) << index;
    EXPECT_EQ(first, Selected(*list)) << index;
  }
  // By description, the first word of the last one (a comma or a blank
  // would start the next key part).
  list->SortBox()->SetSelIndex(2);
  SendMessageA(list->Handle(), CPN_NOTIFY, kListPadId, MAKELPARAM(kSortBoxId, CBN_SELCHANGE));
  Pump();
  ASSERT_EQ(0, products.SetIndex(2));
  int32_t last = -1;
  ASSERT_EQ(0, products.Get(btr::kOpGetLast, &last));
  std::string description = products.FindField("DESCRIPT")->TextOf();
  products.Close();
  // A description "Saw, hand" would give "Saw". Without a comma or blank the search gives npos and
  // substr takes the whole text.
  std::string word = description.substr(0, description.find_first_of(" ,"));
  for (char c : word) SendMessageA(list->Grid(), WM_CHAR, static_cast<unsigned char>(c), 0);
  Pump();
  // Compares only the typed part, as another product may begin with the same word and come before
  // the last one.
  EXPECT_EQ(word, list->View()->FindField("DESCRIPT")->TextOf().substr(0, word.size()));
  EXPECT_TRUE(SendMessageA(list->Grid(), SWM_FINDKEY, 0, Selected(*list)) >= 0);

  Screenshot("sample-list-screen.png");
}

// The sample's customer list gets a sort on two fields through Data View
// and Sort Specification as a user sets it, and shows its rows in that
// order.
TEST_F(ListWindowTest, TheSampleCustomerListSortedOnTwoFieldsInTheViewEditorShowsThatOrder) {
  ScrollForm* list = OpenSampleList("CUSTLIST");
  ASSERT_NE(nullptr, list);
  std::vector<std::pair<std::string, std::string>> customers;
  {
    BtrieveTable table(list->GetDatabase()->GetDictionary(), "CUSTOMER");
    ASSERT_EQ(0, table.Open(0));
    for (int status = table.Get(btr::kOpGetFirst, nullptr); status == 0;
         status = table.Get(btr::kOpGetNext, nullptr))
      customers.emplace_back(table.FindField("STATE")->TextOf(), table.FindField("NAME")->TextOf());
    table.Close();
  }
  ASSERT_GE(customers.size(), 20u);
  // Pairs compare by their first part and then by their second, which is the order by state and
  // name that the view should produce.
  std::sort(customers.begin(), customers.end());
  std::vector<std::string> expected;
  for (size_t i = 0; i < 20; ++i) expected.push_back(customers[i].second);
  // Makes sure that the list does not already show the sorted order, since the check at the end
  // would then prove nothing.
  ASSERT_NE(expected, RowNames(*list)) << "the list starts in another order";

  SendMessageA(Frame()->Handle(), WM_COMMAND, CM_DESIGN_MODE, 0);
  Pump();
  ASSERT_TRUE(list->DesignMode());
  std::vector<std::string> opened;
  auto click = [](HWND d, int id) {
    SendMessageA(d, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(d, id)));
  };
  // Called once for each dialog, and the second call happens inside the first: the click on the
  // sort button opens Sort Specification before it returns. So "view" is noted before "sort", and
  // the OK for Data View comes after the sort is done.
  owl::Dialog::SetModalSeam([&](owl::Dialog& shown) {
    Pump();
    HWND d = shown.Handle();
    if (auto* sort = dynamic_cast<SortSpecDialog*>(&shown)) {
      opened.push_back("sort");
      click(d, IDC_SORT_CLEAR_ALL);
      // The order of adding is the order of the sort keys, so STATE has to go in before NAME.
      for (const char* name : {"STATE", "NAME"}) {
        FieldListBox* available = sort->AvailableList();
        for (int i = 0; i < available->GetCount(); ++i)
          if (available->GetFieldName(i) == name) available->SetSelIndex(i);
        // The add button moves the field from the list that has the focus, so the available fields
        // need it before the click.
        SetFocus(available->Handle());
        click(d, kPickerAdd);
      }
      click(d, IDOK);
    } else if (dynamic_cast<DataViewDialog*>(&shown)) {
      opened.push_back("view");
      click(d, IDC_VIEW_SORT);
      click(d, IDOK);
    }
  });
  SendMessageA(Frame()->Handle(), WM_COMMAND, CM_DATA_VIEW, 0);
  owl::Dialog::SetModalSeam(nullptr);
  Pump();
  EXPECT_EQ((std::vector<std::string>{"view", "sort"}), opened);
  EXPECT_EQ("STATE,NAME", list->Def().viewSpec.SortList());
  WaitUntilSorted(*list);
  ASSERT_EQ(0, list->ProcessMode());
  EXPECT_EQ(expected, RowNames(*list));
  Screenshot("sample-list-sorted-screen.png");
  SendMessageA(Frame()->Handle(), WM_COMMAND, CM_DESIGN_MODE, 0);
  Pump();
  // Leaving design mode must not put the list back on one of the table's indexes.
  EXPECT_EQ(expected, RowNames(*list)) << "the order stays in run mode";
}
#endif

}  // namespace
