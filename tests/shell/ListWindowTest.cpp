// Stored lists on the desktop: opened through File Open, their rows read
// through the view, sorted from the sort-key box, searched by type-ahead,
// re-read on change notices, and records deleted from them.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "controls/ControlPad.h"
#include "controls/ScrollProtocol.h"
#include "db/BtrieveTable.h"
#include "db/ChangeNotice.h"
#include "db/Database.h"
#include "db/DbChangeNotifier.h"
#include "db/DatabaseView.h"
#include "db/Field.h"
#include "forms/Form.h"
#include "forms/FormControl.h"
#include "forms/FormsRecord.h"
#include "forms/ListDesign.h"
#include "forms/ScrollForm.h"
#include "platform/btrieve/BtrCall.h"
#include "platform/owl/ComboBox.h"
#include "platform/owl/Dialog.h"
#include "resources/ResourceIds.h"
#include "services/ShellMessages.h"
#include "services/TvMDIChild.h"
#include "shell/FMgrMain.h"
#include "shell/OpenDatabase.h"
#include "shell/TavrinApp.h"
#include "tests/db/SalesDatabase.h"
#include "tests/forms/DesignFixture.h"
#include "tests/services/ScreenImage.h"
#include "tests/shell/DatabaseFixture.h"

namespace {

// A customer list with headings, tool strip and search bar.
std::unique_ptr<ListDesign> CustomerList() {
  auto list = std::make_unique<ListDesign>();
  list->def.id = "CUSTLIST";
  list->def.description = "Customer List";
  list->def.windowStyle = WS_CHILD | WS_VISIBLE;
  list->def.viewSpec = FixtureView("CUSTOMER", "CUSTNO,NAME,CITY", nullptr);
  list->def.options = 1;
  list->def.placement = {0, 0, 420, 260};
  list->rect = {10, 10, 420, 260};
  list->list.flags = kListHeadings | kListToolStrip | kListSearchBar;
  list->list.columns = "CUSTNO,NAME,CITY";
  list->list.headings = "\tCUSTNO\tNAME\tCITY";
  list->list.tabStops = {{2, 0}, {38, 0}, {130, 0}, {190, 0}};
  return list;
}

class ListWindowTest : public DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    mkdir(HostPathOf("SALES").c_str(), 0777);
    MakeSalesDatabase(HostPathOf("SALES"));
    ASSERT_FALSE(HasFatalFailure());
    {
      Database db(HostPathOf("SALES/SALES").c_str(), HostPathOf("SALES"), nullptr);
      ASSERT_TRUE(db.IsOpen());
      // By name Aaron comes first; by number Adams does.
      AddCustomer(db, "5", "Aaron");
      BtrieveTable forms(db.GetDictionary(), "_FORMS");
      ASSERT_EQ(0, forms.Open(0));
      ASSERT_EQ(0, StoreDesign(forms, *CustomerList(), "SALES", nullptr));
      forms.Close();
    }
    StartWith("[Confirmation]\r\nCloseDatabase=0\r\nDeleteRecord=0\r\n", WindowsPathOf("SALES\\SALES").c_str());
    ASSERT_NE(nullptr, openDatabase);
  }
  void TearDown() override {
    owl::Dialog::SetModalSeam(nullptr);
    DatabaseTest::TearDown();
  }

  static void AddCustomer(Database& db, const char* number, const char* name) {
    BtrieveTable customers(db.GetDictionary(), "CUSTOMER");
    ASSERT_EQ(0, customers.Open(0));
    customers.ClearRecord();
    customers.FindField("CUSTNO")->SetText(number);
    customers.FindField("NAME")->SetText(name);
    customers.FindField("CITY")->SetText("Salem");
    ASSERT_EQ(0, customers.Insert(nullptr));
    customers.Close();
  }

  // The customers' names by record position, read apart from the list.
  std::vector<std::pair<int32_t, std::string>> Customers() const {
    std::vector<std::pair<int32_t, std::string>> rows;
    Database db(HostPathOf("SALES/SALES").c_str(), HostPathOf("SALES"), nullptr);
    BtrieveTable customers(db.GetDictionary(), "CUSTOMER");
    if (customers.Open(0) != 0) return rows;
    int32_t position = -1;
    for (int status = customers.Get(btr::kOpGetFirst, &position); status == 0;
         status = customers.Get(btr::kOpGetNext, &position))
      rows.emplace_back(position, customers.FindField("NAME")->TextOf());
    customers.Close();
    return rows;
  }
  int32_t PositionOf(const std::string& name) const {
    for (const auto& row : Customers())
      if (row.second == name) return row.first;
    return -1;
  }

  ScrollForm* OpenList() {
    owl::Dialog::SetModalSeam([&](owl::Dialog& dialog) {
      HWND rows = GetDlgItem(dialog.Handle(), IDC_OPEN_FORMS_LIST);
      SendMessageA(rows, SWM_SELECT, 0, SendMessageA(rows, SWM_GETTOPKEY, 0, 0));
      SendMessageA(dialog.Handle(), WM_COMMAND, IDOK, 0);
    });
    SendMessageA(Frame()->Handle(), WM_COMMAND, CM_OPEN_FORM, 0);
    owl::Dialog::SetModalSeam(nullptr);
    Pump();
    return CurrentList();
  }
  // The text the list gives the row of the record.
  static std::string RowText(ScrollForm& list, int32_t key) {
    ScrollRow row;
    row.key = key;
    if (!list.HandleRequest(SWM_GETKEY, 0, &row) || !row.text) return "(none)";
    return row.text;
  }
  static bool Loaded(ScrollForm& list, int32_t key) {
    return SendMessageA(list.Grid(), SWM_FINDKEY, 0, key) >= 0;
  }
  static int32_t Selected(ScrollForm& list) {
    return static_cast<int32_t>(SendMessageA(list.Grid(), SWM_GETCURKEY, 0, 0));
  }
  static std::string Text(HWND window) {
    char text[256] = "";
    GetWindowTextA(window, text, sizeof text);
    return text;
  }
  ScrollForm* OpenSampleProducts() {
#ifdef TAVRIN_SAMPLE_DIR
    std::string sample = HostPathOf("SAMPLE");
    if (system(("cp -r '" + std::string(TAVRIN_SAMPLE_DIR) + "' '" + sample + "'").c_str()) != 0) return nullptr;
    if (Frame()->CloseDatabase(false) != 1) return nullptr;
    if (!Frame()->OpenDatabaseAt(WindowsPathOf("SAMPLE\\SAMPLE.DDF").c_str(), true)) return nullptr;
    owl::Dialog::SetModalSeam([&](owl::Dialog& dialog) {
      BtrieveTable* forms = Frame()->FormsTable();
      int32_t position = -1;
      if (FindStoredDesign(*forms, "PRODLIST") == 0) forms->GetPosition(&position);
      SendMessageA(GetDlgItem(dialog.Handle(), IDC_OPEN_FORMS_LIST), SWM_SELECT, 0, position);
      SendMessageA(dialog.Handle(), WM_COMMAND, IDOK, 0);
    });
    SendMessageA(Frame()->Handle(), WM_COMMAND, CM_OPEN_FORM, 0);
    owl::Dialog::SetModalSeam(nullptr);
    Pump();
    return CurrentList();
#else
    return nullptr;
#endif
  }
  ScrollForm* CurrentList() const {
    ScrollForm* found = nullptr;
    Frame()->ForEach([&](owl::Window& child) {
      if (auto* host = dynamic_cast<TvMDIChild*>(&child))
        if (host->Handle())
          if (auto* list = dynamic_cast<ScrollForm*>(host->Client())) found = list;
    });
    return found;
  }
  // Shows the frame and keeps a picture of the screen to look at.
  void Screenshot(const char* name) {
    ShowWindow(Frame()->Handle(), SW_SHOW);
    RedrawWindow(Frame()->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Pump();
    GdiFlush();
#ifdef TAVRIN_SCREENSHOT_DIR
    ScreenImage image;
    if (image.Capture()) image.WritePng(std::string(TAVRIN_SCREENSHOT_DIR) + "/" + name);
#else
    (void)name;
#endif
  }
  std::string ViewName(ScrollForm& list) const { return list.View()->FindField("NAME")->TextOf(); }
};

TEST_F(ListWindowTest, FileOpenShowsTheListsRowsWithItsToolStripAndSortBox) {
  ScrollForm* list = OpenList();
  ASSERT_NE(nullptr, list);
  EXPECT_TRUE(boxes_.empty()) << boxes_.front().text;
  EXPECT_STREQ("ScrollForm", list->GetClassName());
  EXPECT_EQ(kKindList, SendMessageA(list->Handle(), kMsgWindowKind, 0, 0));
  EXPECT_EQ("Customer List", Text(GetParent(list->Handle())));
  ASSERT_NE(nullptr, list->View());
  ASSERT_NE(nullptr, list->Grid());
  EXPECT_EQ(3u, list->Columns().size());
  for (const auto& row : Customers()) EXPECT_TRUE(Loaded(*list, row.first)) << row.second;
  EXPECT_EQ("\t1\tAdams\tBoston\t", RowText(*list, PositionOf("Adams")));
  // The first row (by number) is selected.
  EXPECT_EQ(PositionOf("Adams"), Selected(*list));

  ASSERT_NE(nullptr, list->Toolbar());
  ASSERT_NE(nullptr, list->SortBox());
  ASSERT_EQ(2, list->SortBox()->GetCount());
  EXPECT_EQ("by Number", list->SortBox()->GetString(0));
  EXPECT_EQ("by Name", list->SortBox()->GetString(1));
  EXPECT_EQ(0, list->SortBox()->GetSelIndex());
  ASSERT_NE(nullptr, list->SearchEdit());
  EXPECT_EQ("CUSTNO", Text(GetDlgItem(list->Handle(), kSearchFieldsId)));

  // The tool strip along the top, the search bar under it, the grid below.
  RECT pad, edit, grid;
  GetWindowRect(list->Toolbar()->Handle(), &pad);
  GetWindowRect(list->SearchEdit(), &edit);
  GetWindowRect(list->Grid(), &grid);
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
  for (const Case& c : cases) {
    list->SortBox()->SetSelIndex(c.index);
    SendMessageA(list->Handle(), CPN_NOTIFY, kListPadId, MAKELPARAM(kSortBoxId, CBN_SELCHANGE));
    Pump();
    EXPECT_EQ(c.index, list->View()->GetIndex());
    EXPECT_EQ(PositionOf(c.first), SendMessageA(list->Grid(), SWM_GETTOPKEY, 0, 0)) << c.first;
    EXPECT_EQ(PositionOf(c.first), Selected(*list)) << c.first;
    EXPECT_EQ(c.searched, Text(GetDlgItem(list->Handle(), kSearchFieldsId)));
    for (const char* p = c.typed; *p; ++p) SendMessageA(list->Grid(), WM_CHAR, static_cast<unsigned char>(*p), 0);
    Pump();
    EXPECT_EQ(PositionOf(c.found), Selected(*list)) << c.typed;
    EXPECT_EQ(c.typed, Text(list->SearchEdit()));
    // The view stands on the selected record, not on the last row read.
    EXPECT_EQ(c.found, ViewName(*list));
  }
}

TEST_F(ListWindowTest, TheSearchBarsTextFindsTheRecordWhenOkIsPressed) {
  ScrollForm* list = OpenList();
  ASSERT_NE(nullptr, list);
  SetFocus(list->SearchEdit());
  SetWindowTextA(list->SearchEdit(), "3");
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
  ASSERT_EQ(clark, Selected(*list));
  EXPECT_EQ("Clark", ViewName(*list));

  SendMessageA(list->Handle(), WM_COMMAND, CM_DELETE_RECORD, 0);
  Pump();
  std::vector<std::string> names;
  for (const auto& row : Customers()) names.push_back(row.second);
  EXPECT_EQ((std::vector<std::string>{"Adams", "Baker", "Davis", "Aaron"}), names);
  EXPECT_FALSE(Loaded(*list, clark));
  EXPECT_TRUE(Loaded(*list, last));
}

TEST_F(ListWindowTest, AnotherCopysInsertAppearsAndOtherTablesChangeNothing) {
  ScrollForm* list = OpenList();
  ASSERT_NE(nullptr, list);
  {
    Database db(HostPathOf("SALES/SALES").c_str(), HostPathOf("SALES"), nullptr);
    AddCustomer(db, "6", "Evans");
  }
  int32_t evans = PositionOf("Evans");
  DbChangeNotifier* notifier = App()->ChangeNotifier();
  ASSERT_NE(nullptr, notifier);
  notifier->Broadcast(nullptr, kNoticeRecord, kNoticeInsert, "ORDERS", static_cast<uint32_t>(evans), nullptr);
  Pump();
  EXPECT_FALSE(Loaded(*list, evans));
  notifier->Broadcast(nullptr, kNoticeRecord, kNoticeInsert, "CUSTOMER", static_cast<uint32_t>(evans), nullptr);
  Pump();
  EXPECT_TRUE(Loaded(*list, evans));
  EXPECT_EQ(PositionOf("Adams"), Selected(*list));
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
  EXPECT_EQ(list->View(), list->EditForm()->View());
  for (int id : {kListAddId, kListEditId, kListDeleteId}) EXPECT_TRUE(IsWindowEnabled(GetDlgItem(list->Handle(), id)));

  int32_t top = static_cast<int32_t>(SendMessageA(list->Grid(), SWM_GETTOPKEY, 0, 0));
  BtrieveTable products(list->GetDatabase()->GetDictionary(), "PRODUCT");
  ASSERT_EQ(0, products.Open(0));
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
  EXPECT_EQ("Edit Product", Text(host->Handle()));
  ASSERT_FALSE(list->EditForm()->Controls().empty());
  EXPECT_EQ(number, Text(list->EditForm()->Controls()[0]->Handle()));

  Screenshot("sample-list-edit-screen.png");

  SendMessageA(list->Handle(), WM_COMMAND, MAKEWPARAM(kListAddId, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(list->Handle(), kListAddId)));
  Pump();
  EXPECT_TRUE(IsWindowVisible(host->Handle()));
  EXPECT_EQ("New Product", Text(host->Handle()));
  EXPECT_TRUE(list->EditForm()->IsNewRecord());
  // The empty new product is not kept: closing would ask to store it.
  list->EditForm()->DoRecordCommand(CM_CANCEL_RECORD, 0);
  EXPECT_FALSE(list->EditForm()->IsNewRecord());
}

// The sample database's product list: each index of its sort box orders the
// rows, and typing the start of a description finds it.
TEST_F(ListWindowTest, TheSampleProductListSortsByEachIndexAndFindsByTypeAhead) {
  ScrollForm* list = OpenSampleProducts();
  ASSERT_NE(nullptr, list);
  EXPECT_EQ("Product List", Text(GetParent(list->Handle())));
  ASSERT_NE(nullptr, list->SortBox());
  ASSERT_EQ(3, list->SortBox()->GetCount());

  BtrieveTable products(list->GetDatabase()->GetDictionary(), "PRODUCT");
  ASSERT_EQ(0, products.Open(0));
  for (int index : {2, 1, 0}) {
    list->SortBox()->SetSelIndex(index);
    SendMessageA(list->Handle(), CPN_NOTIFY, kListPadId, MAKELPARAM(kSortBoxId, CBN_SELCHANGE));
    Pump();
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
  std::string word = description.substr(0, description.find_first_of(" ,"));
  for (char c : word) SendMessageA(list->Grid(), WM_CHAR, static_cast<unsigned char>(c), 0);
  Pump();
  EXPECT_EQ(word, list->View()->FindField("DESCRIPT")->TextOf().substr(0, word.size()));
  EXPECT_TRUE(SendMessageA(list->Grid(), SWM_FINDKEY, 0, Selected(*list)) >= 0);

  Screenshot("sample-list-screen.png");
}
#endif

}  // namespace
