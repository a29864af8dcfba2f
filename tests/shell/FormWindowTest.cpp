// Stored forms on the desktop: opened through File Open, the recent forms
// and by id, shown with their first record, titles, frames and 3-D edit
// boxes in the form's colours, with frames last in the tab order; deleted
// through the same dialog.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <functional>

#include <string>
#include <vector>

#include "controls/scrollwindow/ScrollProtocol.h"
#include "db/tables/BtrieveTable.h"
#include "db/Database.h"
#include "db/views/DatabaseView.h"
#include "db/fields/Field.h"
#include "designs/ControlDesc.h"
#include "forms/datawindow/Form.h"
#include "forms/controls/FormControl.h"
#include "designs/FormDesign.h"
#include "forms/exchange/FormExchange.h"
#include "designs/FormsRecord.h"
#include "platform/btrieve/BtrCall.h"
#include "reports/run/AttachedReport.h"
#include "reports/windows/AttachedReportDialog.h"
#include "platform/owl/Dialog.h"
#include "platform/owl/MdiClient.h"
#include "resources/ResourceIds.h"
#include "services/process/ProcessList.h"
#include "services/settings/RecentList.h"
#include "services/settings/SettingsStore.h"
#include "services/messages/ShellMessages.h"
#include "services/windows/TvMDIChild.h"
#include "shell/FMgrMain.h"
#include "shell/OpenDatabase.h"
#include "shell/TavrinApp.h"
#include "tests/db/SalesDatabase.h"
#include "tests/designs/DesignFixture.h"
#include "tests/services/ScreenImage.h"
#include "tests/reports/TestPrinter.h"
#include "tests/shell/DatabaseFixture.h"
#include "tests/shell/ScreenShot.h"
#include "tests/shell/OpenForms.h"
#include "tests/shell/SalesForms.h"

namespace {

constexpr uint32_t kTitleLeft = 0x0001;
constexpr uint32_t kBorder = 0x0020;
constexpr uint32_t kFrameLook = 0x0025;  // border, title at the top, left
constexpr COLORREF kFormColor = RGB(192, 192, 192);
constexpr COLORREF kDataBack = RGB(255, 255, 224);
constexpr COLORREF kTitleColor = RGB(0, 0, 128);

// A customer form over the sales database: the frame comes first in the
// design and must still end up last.
std::unique_ptr<FormDesign> CustomerForm() {
  auto form = std::make_unique<FormDesign>();
  form->def.id = "CUSTFORM";
  form->def.description = "Customers";
  form->def.windowStyle = WS_CHILD | WS_VISIBLE;
  form->def.viewSpec = FixtureView("CUSTOMER", "CUSTNO,NAME,CITY,REG.RNAME", nullptr);
  form->def.options = 1;
  form->def.placement = {0, 0, 240, 120};
  form->def.formColor = kFormColor;
  form->def.formColorSet = 1;
  form->def.dataBackColor = kDataBack;
  form->def.dataBackColorSet = 1;
  form->def.titleFont.color = kTitleColor;
  form->def.titleColorSet = 1;
  form->rect = {10, 10, 400, 260};
  form->controls.push_back(FixtureControl(kControlFrame, "", "Customer", 2, 2, 230, 80, kFrameLook));
  form->controls.push_back(
      FixtureControl(kControlEdit, "CUSTNO", "Number:", 60, 12, 0, 0, kTitleLeft | kBorder));
  form->controls.push_back(
      FixtureControl(kControlEdit, "NAME", "Name:", 60, 28, 200, 0, kTitleLeft | kBorder));
  // A combo box over a field the view lacks: it stays unbound and empty.
  form->controls.push_back(FixtureControl(kControlCombo, "REGION", "Region:", 60, 44, 100, 80, kTitleLeft));
  form->controls.push_back(
      FixtureControl(kControlText, "CITY", "City:", 60, 44, 200, 60, kTitleLeft | kBorder));
  form->controls.push_back(FixtureControl(kControlEdit, "REG.RNAME", "", 120, 12, 200, 0, kBorder));
  return form;
}

// A second form over the same table, for tests with two forms open.
std::unique_ptr<FormDesign> NameForm() {
  auto form = std::make_unique<FormDesign>();
  form->def.id = "NAMES";
  form->def.description = "Names";
  form->def.windowStyle = WS_CHILD | WS_VISIBLE;
  form->def.viewSpec = FixtureView("CUSTOMER", "CUSTNO,NAME", nullptr);
  form->def.options = 1;
  form->controls.push_back(
      FixtureControl(kControlEdit, "NAME", "Name:", 60, 12, 200, 0, kTitleLeft | kBorder));
  return form;
}

// The customers by city, an order that no index of the table gives.
std::unique_ptr<FormDesign> CityForm() {
  std::unique_ptr<FormDesign> form = NameForm();
  form->def.id = "CITIES";
  form->def.description = "By City";
  form->def.viewSpec = FixtureView("CUSTOMER", "CUSTNO,NAME,CITY", "CITY");
  form->controls.push_back(
      FixtureControl(kControlEdit, "CITY", "City:", 60, 28, 200, 0, kTitleLeft | kBorder));
  return form;
}

// A form whose second control names a field that neither its view nor its
// table has.
std::unique_ptr<FormDesign> BadFieldForm() {
  std::unique_ptr<FormDesign> form = NameForm();
  form->def.id = "BADFIELD";
  form->def.description = "Bad Field";
  form->controls.push_back(
      FixtureControl(kControlEdit, "NOSUCH", "Missing:", 60, 28, 200, 0, kTitleLeft | kBorder));
  return form;
}

// A form without controls: a fatal finding.
std::unique_ptr<FormDesign> EmptyForm() {
  std::unique_ptr<FormDesign> form = NameForm();
  form->def.id = "EMPTY";
  form->def.description = "Empty";
  form->controls.clear();
  return form;
}

class FormWindowTest : public DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(MakeSalesWithDesigns(
        HostPathOf("SALES"),
        {CustomerForm().get(), NameForm().get(), CityForm().get(), BadFieldForm().get(), EmptyForm().get()}));
    StartWith("[Confirmation]\r\nCloseDatabase=0\r\nUpdateRecord=1\r\n",
              WindowsPathOf("SALES\\SALES").c_str());
    ASSERT_NE(nullptr, openDatabase);
  }
  void TearDown() override {
    owl::Dialog::SetModalSeam(nullptr);
    DatabaseTest::TearDown();
  }

  // Picks the list's first row and presses OK.
  static void ChooseFirst(HWND dialog) {
    HWND list = GetDlgItem(dialog, IDC_OPEN_FORMS_LIST);
    SendMessageA(list, SWM_SELECT, 0, SendMessageA(list, SWM_GETTOPKEY, 0, 0));
    SendMessageA(dialog, WM_COMMAND, IDOK, 0);
  }
  // Picks the row of the design with the id and presses OK.
  std::function<void(HWND)> Choose(const char* id) {
    return [this, id](HWND dialog) { ChooseStoredDesign(Frame(), dialog, id); };
  }

  std::vector<TvMDIChild*> Hosts() const {
    std::vector<TvMDIChild*> hosts;
    Frame()->ForEach([&](owl::Window& child) {
      if (auto* host = dynamic_cast<TvMDIChild*>(&child))
        if (host->Handle()) hosts.push_back(host);
    });
    return hosts;
  }
  Form* OpenById(const char* id) {
    Frame()->OpenFormById(1, 0, id);
    Pump();
    return OpenForm();
  }
  std::string StoredDescription(const char* id) const {
    BtrieveTable* forms = Frame()->FormsTable();
    if (FindStoredDesign(*forms, id) != 0) return "(none)";
    return forms->FindField("FORMDESC")->TextOf();
  }
  Form* OpenForm() const {
    std::vector<TvMDIChild*> hosts = Hosts();
    return hosts.empty() ? nullptr : dynamic_cast<Form*>(hosts.back()->Client());
  }
  std::string RecentForm(int i) const {
    return ReadProfile("Recent Forms:SALES", ("E" + std::to_string(i)).c_str());
  }
  // Runs an export or import of the customer form through customers.dx
  // (the import with the editing option given); `eachPass` runs after every
  // pass of the idle steps.
  void RunExchange(Form* form, int command, int editOption, const std::function<void()>& eachPass = nullptr) {
    DxTemplate& tmpl = form->ExchangeTemplate();
    tmpl.recordFormat = 2;
    tmpl.fieldNames = "CUSTNO,NAME,CITY";
    tmpl.widths = {6, 20, 12};
    ExchangeRun run;
    run.command = command;
    run.file = WindowsPathOf("customers.dx");
    run.editOption = editOption;
    run.eachPass = eachPass;
    DatabaseTest::RunExchange(form, run);
  }
  static std::vector<std::string> CustomerNames(Form* form) {
    std::vector<std::string> all;
    BtrieveTable customers(form->GetDatabase(), "CUSTOMER");
    if (customers.Open(0) != 0) return all;
    for (int op = 12; customers.Get(op, nullptr) == 0; op = 6)
      all.push_back(customers.FindField("NAME")->TextOf());
    customers.Close();
    return all;
  }
  static void EmptyCustomers(Form* form) {
    BtrieveTable customers(form->GetDatabase(), "CUSTOMER");
    ASSERT_EQ(0, customers.Open(0));
    while (customers.Get(12, nullptr) == 0) ASSERT_EQ(0, customers.Delete());
    customers.Close();
    ASSERT_TRUE(CustomerNames(form).empty());
  }
};

TEST_F(FormWindowTest, FileOpenShowsTheFirstRecordInTheFormsControls) {
  std::string caption;
  RunDialog(CM_OPEN_FORM, [&](HWND dialog) {
    caption = WindowText(dialog);
    Choose("CUSTFORM")(dialog);
  });
  EXPECT_EQ("Open", caption);
  Form* form = OpenForm();
  ASSERT_EQ(1u, Hosts().size());
  ASSERT_NE(nullptr, form);
  EXPECT_EQ(kKindForm, SendMessageA(form->Handle(), kMsgWindowKind, 0, 0));
  EXPECT_EQ("Customers", WindowText(GetParent(form->Handle())));
  ASSERT_NE(nullptr, form->View());

  // Design order frame, number, name, combo, city, region name: the frame
  // goes behind the others.
  std::vector<std::string> shown;
  std::vector<int16_t> kinds;
  for (HWND child = GetWindow(form->Handle(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    FormControl* control = form->FindControlByHandle(child);
    ASSERT_NE(nullptr, control);
    kinds.push_back(control->GetType());
    shown.push_back(control->GetType() == kControlFrame ? "" : WindowText(child));
  }
  EXPECT_EQ((std::vector<int16_t>{kControlEdit, kControlEdit, kControlCombo, kControlText, kControlEdit,
                                  kControlFrame}),
            kinds);
  EXPECT_EQ((std::vector<std::string>{"1", "Adams", "", "Boston", "North", ""}), shown);

  const std::vector<FormControl*>& controls = form->Controls();
  ASSERT_EQ(6u, controls.size());
  // Bordered boxes have the 3-D border; the linked table's field only shows.
  EXPECT_TRUE(GetWindowLongA(controls[0]->Handle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
  EXPECT_TRUE(GetWindowLongA(controls[0]->Handle(), GWL_STYLE) & WS_TABSTOP);
  EXPECT_TRUE(controls[4]->IsDisplayOnly());
  EXPECT_FALSE(GetWindowLongA(controls[5]->Handle(), GWL_STYLE) & WS_TABSTOP);
  // The number box (a long of 4 digits and a sign at most) is sized from
  // its field; the name box from its own rectangle.
  RECT number, name;
  GetWindowRect(controls[0]->Handle(), &number);
  GetWindowRect(controls[1]->Handle(), &name);
  EXPECT_GT(name.right - name.left, number.right - number.left);
  EXPECT_EQ(number.left, name.left);
  EXPECT_LT(number.top, name.top);
  // The title lies left of its box.
  RECT title = controls[1]->GetTitleRect();
  POINT corner = {name.left, name.top};
  ScreenToClient(form->Handle(), &corner);
  EXPECT_LT(title.left, corner.x);
  // The frame keeps its own rectangle: it reaches below the city box.
  RECT frame, city;
  GetWindowRect(controls[5]->Handle(), &frame);
  GetWindowRect(controls[3]->Handle(), &city);
  EXPECT_LT(frame.left, number.left);
  EXPECT_GT(frame.bottom, city.bottom);
  EXPECT_EQ(230, controls[5]->GetDescriptor().right);
  // The focus is in the first box.
  EXPECT_EQ(controls[0]->Handle(), GetFocus());
}

TEST_F(FormWindowTest, ControlsTakeTheFormsColours) {
  RunDialog(CM_OPEN_FORM, Choose("CUSTFORM"));
  Form* form = OpenForm();
  ASSERT_NE(nullptr, form);
  const std::vector<FormControl*>& controls = form->Controls();
  ASSERT_EQ(6u, controls.size());
  HDC dc = GetDC(form->Handle());
  struct Case {
    UINT message;
    HWND window;
    COLORREF text;
    COLORREF back;
  } cases[] = {
      // A bordered edit box: the data colours.
      {WM_CTLCOLOREDIT, controls[0]->Handle(), GetSysColor(COLOR_WINDOWTEXT), kDataBack},
      // Static texts and frames: the title colour on the form colour.
      {WM_CTLCOLORSTATIC, controls[5]->Handle(), kTitleColor, kFormColor},
  };
  for (const Case& c : cases) {
    SetTextColor(dc, RGB(1, 2, 3));
    SetBkColor(dc, RGB(1, 2, 3));
    LRESULT brush = SendMessageA(form->Handle(), c.message, reinterpret_cast<WPARAM>(dc),
                                 reinterpret_cast<LPARAM>(c.window));
    EXPECT_NE(0, brush) << c.message;
    EXPECT_EQ(c.text, GetTextColor(dc)) << c.message;
    EXPECT_EQ(c.back, GetBkColor(dc)) << c.message;
  }
  ReleaseDC(form->Handle(), dc);

  // On the screen the form's background is the form colour.
  ShowWindow(Frame()->Handle(), SW_SHOW);
  RedrawWindow(Frame()->Handle(), nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Pump();
  GdiFlush();
  RECT inner;
  GetClientRect(form->Handle(), &inner);
  POINT corner = {inner.right - 3, inner.bottom - 3};
  ClientToScreen(form->Handle(), &corner);
  // Wine hands a window's drawing to the X server a little later, later
  // still on a busy machine: the picture is taken again until it shows up.
  ScreenImage image;
  for (DWORD until = GetTickCount() + 3000;;) {
    ASSERT_TRUE(image.Capture());
    if (image.At(corner.x, corner.y) == 0xC0C0C0u || GetTickCount() > until) break;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    Pump();
  }
  EXPECT_EQ(0xC0C0C0u, image.At(corner.x, corner.y));
#ifdef TAVRIN_SCREENSHOT_DIR
  image.WritePng(std::string(TAVRIN_SCREENSHOT_DIR) + "/form-screen.png");
#endif
}

// The design given back for saving used to pair the design's controls
// with the window's in tab order, where frames go last: the frame read
// first took the descriptor of the first edit box. Each keeps its own.
TEST_F(FormWindowTest, TheDesignGivenBackKeepsEachControlsOwnDescriptor) {
  Form* form = OpenById("CUSTFORM");
  ASSERT_NE(nullptr, form);
  std::unique_ptr<FormDesign> read = CustomerForm();
  const auto* current = dynamic_cast<const FormDesign*>(form->CurrentDesign());
  ASSERT_NE(nullptr, current);
  ASSERT_EQ(read->controls.size(), current->controls.size());
  for (size_t i = 0; i < read->controls.size(); ++i) {
    EXPECT_EQ(read->controls[i].desc.type, current->controls[i].desc.type) << i;
    EXPECT_EQ(read->controls[i].desc.fieldName, current->controls[i].desc.fieldName) << i;
    EXPECT_EQ(read->controls[i].desc.title, current->controls[i].desc.title) << i;
    EXPECT_EQ(read->controls[i].desc.left, current->controls[i].desc.left) << i;
  }
}

TEST_F(FormWindowTest, AClosedFormJoinsTheRecentFormsAndOpensFromThem) {
  RunDialog(CM_OPEN_FORM, Choose("CUSTFORM"));
  Form* form = OpenForm();
  ASSERT_NE(nullptr, form);
  SendMessageA(GetParent(form->Handle()), WM_CLOSE, 0, 0);
  Pump();
  EXPECT_TRUE(Hosts().empty());
  EXPECT_EQ("CUSTFORM;Customers", RecentForm(0));

  SendMessageA(Frame()->Handle(), WM_COMMAND, CM_FIRST_RECENT_FORM, 0);
  Pump();
  form = OpenForm();
  ASSERT_NE(nullptr, form);
  ASSERT_FALSE(form->Controls().empty());
  EXPECT_EQ("1", WindowText(form->Controls()[0]->Handle()));
}

TEST_F(FormWindowTest, DeleteRemovesTheRecordAndItsRecentEntry) {
  RunDialog(CM_OPEN_FORM, Choose("CUSTFORM"));
  ASSERT_NE(nullptr, OpenForm());
  SendMessageA(GetParent(OpenForm()->Handle()), WM_CLOSE, 0, 0);
  Pump();
  ASSERT_EQ("CUSTFORM;Customers", RecentForm(0));

  boxAnswer_ = IDYES;
  std::string caption;
  RunDialog(CM_DELETE_FORM, [&](HWND dialog) {
    caption = WindowText(dialog);
    Choose("CUSTFORM")(dialog);
  });
  EXPECT_EQ("Delete", caption);
  EXPECT_TRUE(Shown("Are you sure you want to delete the selected object?"));
  EXPECT_EQ("", RecentForm(0));
  EXPECT_NE(0, FindStoredDesign(*Frame()->FormsTable(), "CUSTFORM"));

  EXPECT_EQ("Names", StoredDescription("NAMES"));

  // Once the last design is gone, Open says the table is empty.
  for (const char* id : {"NAMES", "CITIES", "BADFIELD", "EMPTY"}) {
    (void)id;
    RunDialog(CM_DELETE_FORM, ChooseFirst);
  }
  for (const char* id : {"NAMES", "CITIES", "BADFIELD", "EMPTY"}) ASSERT_EQ("(none)", StoredDescription(id));
  boxes_.clear();
  SendMessageA(Frame()->Handle(), WM_COMMAND, CM_OPEN_FORM, 0);
  EXPECT_TRUE(Shown("There are no forms stored in the Forms Table."));
}

// Yes in the close question used to save the active form's design; it
// saves the closing form's own, and a save that fails keeps it open.
TEST_F(FormWindowTest, YesInTheCloseQuestionSavesTheClosingFormsOwnDesign) {
  Form* customers = OpenById("CUSTFORM");
  ASSERT_NE(nullptr, customers);
  Form* names = OpenById("NAMES");
  ASSERT_NE(nullptr, names);
  ASSERT_NE(customers, names);
  // The names form is the active one; the customer form's design changed.
  customers->SetDesignMode(true);
  customers->Def().description = "Customers 2";
  boxAnswer_ = IDYES;
  SendMessageA(GetParent(customers->Handle()), WM_CLOSE, 0, 0);
  Pump();
  EXPECT_TRUE(Shown("The design of the form \"Customers 2\" has been changed.  Do you want to save it?"));
  EXPECT_EQ("Customers 2", StoredDescription("CUSTFORM"));
  EXPECT_EQ("Names", StoredDescription("NAMES"));
  ASSERT_EQ(1u, Hosts().size());

  // A description that another design has already: the save fails and the
  // form stays.
  // The form's attributes are offered to change it; cancelled here.
  names->SetDesignMode(true);
  names->Def().description = "Customers 2";
  boxes_.clear();
  std::string offered;
  owl::Dialog::SetModalSeam([&](owl::Dialog& shown) {
    offered = WindowText(shown.Handle());
    PostMessageA(shown.Handle(), WM_COMMAND, IDCANCEL, 0);
  });
  SendMessageA(GetParent(names->Handle()), WM_CLOSE, 0, 0);
  Pump();
  owl::Dialog::SetModalSeam(nullptr);
  EXPECT_TRUE(
      Shown("There is already a form in the database with the name \"Customers 2\".  Change the "
            "description of the form you are saving."));
  EXPECT_EQ("Form Attributes", offered);
  EXPECT_EQ("Names", StoredDescription("NAMES"));
  EXPECT_EQ(1u, Hosts().size());
  // Back in run mode with its design unchanged it closes without asking.
  names->SetDesignMode(false);
}

#ifdef TAVRIN_SAMPLE_DIR
// The sample database's customer form, chosen in File Open as a user would.
TEST_F(FormWindowTest, TheSampleCustomerFormOpensThroughFileOpen) {
  ASSERT_NO_FATAL_FAILURE(OpenSampleInstead());
  RunDialog(CM_OPEN_FORM, Choose("CUSTFORM"));
  Form* form = OpenForm();
  ASSERT_NE(nullptr, form);
  EXPECT_EQ("Customers", WindowText(GetParent(form->Handle())));
  ASSERT_FALSE(form->Controls().empty());
  EXPECT_FALSE(WindowText(form->Controls()[0]->Handle()).empty());
  EXPECT_EQ(kControlFrame, form->Controls().back()->GetType());
  ShowWindow(Frame()->Handle(), SW_SHOW);
  RedrawWindow(Frame()->Handle(), nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Pump();
  KeepScreen("sample-form-screen.png");
}
// The sample customer form filtered through Filter Rules to the customers
// of one state shows only those, from the first of them on.
TEST_F(FormWindowTest, TheSampleCustomerFormFilteredToOneStateShowsOnlyItsCustomers) {
  ASSERT_NO_FATAL_FAILURE(OpenSampleInstead());
  App()->Settings()->SetInt(kFormDiagLevel, 4);
  RunDialog(CM_OPEN_FORM, Choose("CUSTFORM"));
  Form* form = OpenForm();
  ASSERT_NE(nullptr, form);
  ASSERT_NE(nullptr, form->View());
  FilterThroughRules(form->Handle(), "STATE", "OH", false);
  EXPECT_GE(form->FilterGroup(), 0);

  // The customers in Ohio, read apart from the form in its order.
  std::vector<std::string> ohio;
  {
    BtrieveTable customers(form->GetDatabase()->GetDictionary(), "CUSTOMER");
    ASSERT_EQ(0, customers.Open(0));
    int32_t position = -1;
    for (int status = customers.Get(btr::kOpGetFirst, &position); status == 0;
         status = customers.Get(btr::kOpGetNext, &position))
      if (customers.FindField("STATE")->TextOf() == "OH")
        ohio.push_back(customers.FindField("CUSTNO")->TextOf());
    customers.Close();
  }
  ASSERT_FALSE(ohio.empty());
  // The form shows the first of them; the view gives exactly them.
  EXPECT_EQ(ohio.front(), WindowText(form->Controls()[0]->Handle()));
  std::vector<std::string> shown;
  int32_t position = -1;
  for (int status = form->View()->Get(btr::kOpGetFirst, &position);
       status == 0 && shown.size() <= ohio.size(); status = form->View()->Get(btr::kOpGetNext, &position))
    shown.push_back(form->View()->FindField("CUSTNO")->TextOf());
  EXPECT_EQ(ohio, shown);
}
#endif

TEST_F(FormWindowTest, AFormWaitsForItsViewToBeSortedThenShowsTheFirstRecord) {
  Form* form = OpenById("CITIES");
  ASSERT_NE(nullptr, form);
  ASSERT_NE(nullptr, form->View());
  HWND host = GetParent(form->Handle());
  std::vector<std::string> captions = {WindowText(host)};
  for (int step = 0; step < 200 && !form->IsViewReady(); ++step) {
    app_->IdleAction();
    Pump();
    if (captions.back() != WindowText(host)) captions.push_back(WindowText(host));
  }
  ASSERT_TRUE(form->IsViewReady());
  // The poll of the sort comes every half second.
  for (DWORD until = GetTickCount() + 3000; GetTickCount() < until && WindowText(host) != "By City";) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    Pump();
  }
  captions.push_back(WindowText(host));
  EXPECT_EQ("By City - Sorting", captions.front());
  EXPECT_EQ("By City", captions.back());
  EXPECT_EQ(0, form->ProcessMode());
  // Cities sort Austin, Boston, Boston, then the customer without one.
  ASSERT_EQ(2u, form->Controls().size());
  EXPECT_EQ("Baker", WindowText(form->Controls()[0]->Handle()));
  EXPECT_EQ("Austin", WindowText(form->Controls()[1]->Handle()));
}

TEST_F(FormWindowTest, FilterRunsTheFilterRulesDialogForTheForm) {
  Form* form = OpenById("NAMES");
  ASSERT_NE(nullptr, form);
  std::string caption;
  owl::Dialog::SetModalSeam([&](owl::Dialog& dialog) {
    caption = WindowText(dialog.Handle());
    SendMessageA(dialog.Handle(), WM_COMMAND, IDCANCEL, 0);
  });
  SendMessageA(form->Handle(), WM_COMMAND, CM_FILTER, 0);
  owl::Dialog::SetModalSeam(nullptr);
  EXPECT_EQ("Filter for Names", caption);
  // Cancel installs no rules.
  EXPECT_EQ(-1, form->FilterGroup());
  EXPECT_EQ("Adams", WindowText(form->Controls()[0]->Handle()));
}

TEST_F(FormWindowTest, DiagnosticsReportAControlsMissingFieldAtTheirLevel) {
  struct Case {
    int level;
    bool shown;
  } cases[] = {{3, true}, {4, false}};
  for (const Case& c : cases) {
    App()->Settings()->SetInt(kFormDiagLevel, c.level);
    Form* form = OpenById("BADFIELD");
    ASSERT_NE(nullptr, form);
    std::string report = TakeDiagnosticsReport("Form Diagnostics: Bad Field");
    EXPECT_EQ(c.shown, report != "(none)") << c.level;
    if (c.shown) {
      EXPECT_NE(report.find("Missing:: invalid Field ID"), std::string::npos) << report;
      EXPECT_EQ(report.find("Name:"), std::string::npos) << "the sound control has no finding";
    }
    EXPECT_EQ(3, form->DiagnosticsResult()) << c.level;
    EXPECT_FALSE(form->DesignMode()) << "an error is no fatal error";
    SendMessageA(Frame()->Handle(), WM_COMMAND, CM_CLOSE_CHILD, 0);
    Pump();
  }
}

TEST_F(FormWindowTest, AFatalFindingOpensTheFormInDesignMode) {
  App()->Settings()->SetInt(kFormDiagLevel, 4);
  Form* form = OpenById("EMPTY");
  ASSERT_NE(nullptr, form);
  EXPECT_NE("(none)", TakeDiagnosticsReport("Form Diagnostics: Empty"));
  EXPECT_EQ(4, form->DiagnosticsResult());
  EXPECT_TRUE(form->DesignMode());
  EXPECT_EQ("Design Empty", WindowText(GetParent(form->Handle())));
}

TEST_F(FormWindowTest, TheTemplateCommandEditsTheFormsTemplateAndImportAsksForItsFiles) {
  Form* form = OpenById("NAMES");
  ASSERT_NE(nullptr, form);
  std::vector<std::string> captions;
  owl::Dialog::SetModalSeam([&](owl::Dialog& dialog) {
    captions.push_back(WindowText(dialog.Handle()));
    SendMessageA(dialog.Handle(), WM_COMMAND, IDCANCEL, 0);
  });
  SendMessageA(form->Handle(), WM_COMMAND, CM_DX_TEMPLATE, 0);
  SendMessageA(form->Handle(), WM_COMMAND, CM_IMPORT, 0);
  // The import's window asks for its files as soon as it exists.
  for (int i = 0; i < 50 && captions.size() < 2; ++i) {
    Pump();
    app_->Processes()->NotifyAll();
  }
  owl::Dialog::SetModalSeam(nullptr);
  EXPECT_EQ((std::vector<std::string>{"Data Exchange Template", "Data Import"}), captions);
  EXPECT_EQ(0, form->ProcessMode());
}

// Export from a form to a comma-separated file, empty the table, import the
// file back: every customer is there again.
TEST_F(FormWindowTest, AFormExportsItsRecordsAndImportsThemBack) {
  Form* form = OpenById("CUSTFORM");
  ASSERT_NE(nullptr, form);
  const std::vector<std::string> before = CustomerNames(form);
  ASSERT_FALSE(before.empty());

  RunExchange(form, CM_EXPORT, 0);
  EXPECT_EQ(0, form->ProcessMode());
  const std::vector<uint8_t> exported = ReadWholeFile(HostPathOf("customers.dx"));
  const std::string text(exported.begin(), exported.end());
  int lines = 0;
  for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++lines;
  EXPECT_EQ(static_cast<int>(before.size()), lines);
  EXPECT_EQ(0u, text.find("\"1\",\"Adams\",\"Boston\"\r\n")) << text;

  EmptyCustomers(form);
  RunExchange(form, CM_IMPORT, IDC_DX_NO_EDITING);
  EXPECT_EQ(before, CustomerNames(form));
  EXPECT_EQ(0, form->ProcessMode());
}

// With every record to be edited, each imported record comes to the form,
// which stores it on Update or drops it on Cancel; the import then goes on.
TEST_F(FormWindowTest, AnImportHandsEachRecordToTheFormToStoreOrCancel) {
  Form* form = OpenById("CUSTFORM");
  ASSERT_NE(nullptr, form);
  std::vector<std::string> expected = CustomerNames(form);
  ASSERT_GE(expected.size(), 3u);
  RunExchange(form, CM_EXPORT, 0);
  EmptyCustomers(form);

  size_t handed = 0;
  RunExchange(form, CM_IMPORT, IDC_DX_EDIT_ALL, [&] {
    if (!form->RecordChanged()) return;
    ++handed;
    EXPECT_TRUE(form->IsNewRecord()) << handed;
    SendMessageA(form->Handle(), WM_COMMAND, handed == 2 ? CM_CANCEL_RECORD : CM_UPDATE_RECORD, 0);
  });
  EXPECT_EQ(expected.size(), handed);
  expected.erase(expected.begin() + 1);
  EXPECT_EQ(expected, CustomerNames(form));
  EXPECT_EQ(0, form->ProcessMode());
  EXPECT_FALSE(form->RecordChanged());
}

TEST_F(FormWindowTest, ARecentFormThatIsGoneIsDroppedWithAMessage) {
  {
    RecentList recent(*app_->Ini(), 6, "SALES", "Forms", ';');
    recent.Add("GONE", "Gone form", false);
  }
  SendMessageA(Frame()->Handle(), WM_COMMAND, CM_FIRST_RECENT_FORM, 0);
  Pump();
  EXPECT_TRUE(Shown("The selected desktop object is no longer in the database (ID: GONE)."));
  EXPECT_TRUE(Hosts().empty());
  EXPECT_EQ("", RecentForm(0));
}

TEST_F(FormWindowTest, ANewFormWhoseAttributesAreCancelledClosesAtOnce) {
  std::vector<std::string> shown;
  owl::Dialog::SetModalSeam([&](owl::Dialog& dialog) {
    shown.push_back(WindowText(dialog.Handle()));
    // The first line of New is a form.
    SendMessageA(dialog.Handle(), WM_COMMAND, shown.size() == 1 ? IDOK : IDCANCEL, 0);
  });
  SendMessageA(Frame()->Handle(), WM_COMMAND, CM_NEW_OBJECT, 0);
  owl::Dialog::SetModalSeam(nullptr);
  Pump();
  EXPECT_EQ((std::vector<std::string>{"New", "Form Attributes"}), shown);
  EXPECT_TRUE(boxes_.empty());
  EXPECT_TRUE(Hosts().empty());
}

}  // namespace

namespace {

// The Attached Report dialog run on the open form through command 324: the
// user sets `id` and ticks the boxes given, then closes with `button`.
void RunAttachDialog(Form& form, const char* id, const std::vector<int>& ticks, int button) {
  owl::Dialog::SetModalSeam([&](owl::Dialog& dialog) {
    HWND hwnd = dialog.Handle();
    // The report chooser's answer, as Select Report leaves it.
    SetDlgItemTextA(hwnd, IDC_ATTACHED_ID, id);
    for (int box : ticks) CheckDlgButton(hwnd, box, BST_CHECKED);
    SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
  });
  SendMessageA(form.Handle(), WM_COMMAND, CM_ATTACH_REPORT, 0);
  owl::Dialog::SetModalSeam(nullptr);
}

}  // namespace

TEST_F(FormWindowTest, AttachedReportOkStoresTheChoiceInTheDesignAndCancelChangesNothing) {
  Form* form = OpenById("CUSTFORM");
  ASSERT_NE(nullptr, form);
  ASSERT_TRUE(form->Def().reportId.empty());
  RunAttachDialog(*form, "CUSTRPT", {IDC_ATTACHED_EDITS, IDC_ATTACHED_KEEP_OPEN}, IDCANCEL);
  EXPECT_TRUE(form->Def().reportId.empty());
  EXPECT_EQ(0, form->Def().reportOptions);
  EXPECT_FALSE(form->DesignChanged());

  RunAttachDialog(*form, "CUSTRPT", {IDC_ATTACHED_EDITS, IDC_ATTACHED_KEEP_OPEN}, IDOK);
  EXPECT_EQ("CUSTRPT", form->Def().reportId);
  EXPECT_EQ(kAttachedPrintEdits | kAttachedPrintKeepOpen, form->Def().reportOptions);
  EXPECT_TRUE(form->DesignChanged());
  // The design the form gives to be saved holds the choice.
  const DesignBody* design = form->CurrentDesign();
  ASSERT_NE(nullptr, design);
  EXPECT_EQ("CUSTRPT", design->def.reportId);
  EXPECT_EQ(kAttachedPrintEdits | kAttachedPrintKeepOpen, design->def.reportOptions);
}

// Print Record (F8) on the sample's customer form: its attached customer
// list prints the one record shown, as one page on the default printer.
TEST_F(FormWindowTest, TheSampleCustomerFormPrintsItsRecordThroughItsAttachedReport) {
  ASSERT_TRUE(TestPrinter::Install());
  TestPrinter::ClearJob();
  ASSERT_NO_FATAL_FAILURE(OpenSampleInstead());
  RunDialog(CM_OPEN_FORM, Choose("CUSTFORM"));
  Form* form = OpenForm();
  ASSERT_NE(nullptr, form);
  ASSERT_EQ("CUSTLIST", form->Def().reportId);
  ASSERT_GE(form->Controls().size(), 2u);
  const std::string name = WindowText(form->Controls()[1]->Handle());
  ASSERT_FALSE(name.empty());
  SendMessageA(form->Handle(), WM_COMMAND, CM_PRINT_RECORD, 0);
  Pump();
  const std::string job = TestPrinter::LastJob();
  EXPECT_NE(job.find("%%Title: Customers by State"), std::string::npos) << job.substr(0, 400);
  EXPECT_NE(job.find("%%Pages: 1"), std::string::npos);
  const std::string text = TestPrinter::JobText();
  EXPECT_NE(text.find(name), std::string::npos) << text;
  EXPECT_NE(text.find(" 1 customers"), std::string::npos) << text;
  // Printed and closed: the next print loads the report again.
  EXPECT_EQ(nullptr, form->Attached().Get());
}
