// The record cycle of a form on the sample database, driven as a user
// drives it: browsing the customers, adding one (a bad value shows its
// message by number and stores nothing), editing and storing, cancelling,
// deleting, with the status bar's texts; and the "no editing" permission
// whatever the record-locking setting.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "db/tables/BtrieveTable.h"
#include "db/notices/ChangeNotice.h"
#include "db/Database.h"
#include "db/notices/DbChangeNotifier.h"
#include "db/fields/Field.h"
#include "designs/ControlDesc.h"
#include "forms/datawindow/Form.h"
#include "forms/controls/FormControl.h"
#include "designs/FormDef.h"
#include "designs/FormDesign.h"
#include "designs/FormsRecord.h"
#include "forms/records/RecordCycle.h"
#include "platform/btrieve/BtrCall.h"
#include "platform/btrieve/TableStore.h"
#include "resources/ResourceIds.h"
#include "samples/SampleData.h"
#include "shell/FMgrMain.h"
#include "shell/OpenDatabase.h"
#include "tests/designs/DesignFixture.h"
#include "tests/reports/TestPrinter.h"
#include "tests/shell/DatabaseFixture.h"
#include "tests/shell/ScreenShot.h"
#include "tests/shell/OpenForms.h"
#include "tests/shell/SampleForms.h"

#ifdef TAVRIN_SAMPLE_DIR
namespace {

constexpr int kFirstCustomer = 1001;
constexpr int kLastCustomer = 1000 + kSampleCustomers;

class FormRecordsTest : public DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(CopySample());
    // A form that enters every required customer field, beside the sample's.
    ASSERT_NO_FATAL_FAILURE(
        StoreInSample(HostPathOf("SAMPLE"), *CustomerEntryForm("CUSTADD", "New Customers")));
  }
  Form* Open(const char* id) {
    Form* form = OpenStoredForm(Frame(), id);
    Pump();
    return form;
  }
  void Command(Form* form, int command) {
    SendMessageA(form->Handle(), WM_COMMAND, command, 0);
    Pump();
  }
  std::string Shows(Form* form, const char* field) { return WindowText(BoxFor(form, field)); }
  Database* Db() const { return openDatabase; }
};

TEST_F(FormRecordsTest, BrowsingTheCustomersShowsEachRecordAndTheEndsInTheStatusBar) {
  StartOnSampleShown("");
  Form* form = Open("CUSTFORM");
  ASSERT_NE(nullptr, form);
  ASSERT_EQ(std::to_string(kFirstCustomer), Shows(form, "CUSTNO"));
  struct Step {
    int command;
    int customer;
    const char* status;
  } steps[] = {
      {CM_NEXT_RECORD, kFirstCustomer + 1, "OK"},           {CM_NEXT_RECORD, kFirstCustomer + 2, "OK"},
      {CM_PREVIOUS_RECORD, kFirstCustomer + 1, "OK"},       {CM_LAST_RECORD, kLastCustomer, "OK"},
      {CM_NEXT_RECORD, kLastCustomer, "Last Record"},       {CM_FIRST_RECORD, kFirstCustomer, "OK"},
      {CM_PREVIOUS_RECORD, kFirstCustomer, "First Record"},
  };
  for (const Step& step : steps) {
    Command(form, step.command);
    EXPECT_EQ(std::to_string(step.customer), Shows(form, "CUSTNO")) << step.command;
    EXPECT_EQ(step.status, StatusMessage()) << step.command;
    EXPECT_EQ(StoredCustomerName(Db(), step.customer), Shows(form, "NAME")) << step.command;
  }
  // Past the last record the view stays on it: a change stores that one.
  Command(form, CM_LAST_RECORD);
  Command(form, CM_NEXT_RECORD);
  TypeInto(BoxFor(form, "NAME"), "Last Of All");
  Command(form, CM_UPDATE_RECORD);
  EXPECT_EQ("Last Of All", StoredCustomerName(Db(), kLastCustomer));
}

TEST_F(FormRecordsTest, ANewCustomerIsStoredOnlyWhenEveryValuePassesItsValidation) {
  StartOnSampleShown("");
  Form* form = Open("CUSTADD");
  ASSERT_NE(nullptr, form);
  ASSERT_TRUE(form->CanAdd());
  HWND host = GetParent(form->Handle());
  // A bad value of each kind: its message by number with the box's title,
  // the focus back on that box, and nothing stored.
  struct Case {
    const char* name;
    const char* terms;
    const char* credit;
    const char* failing;
    const char* message;
  } cases[] = {
      {"Test Company", "NET30", "90000", "CREDIT", "You entered an invalid value for Credit."},
      {"Test Company", "NET99", "500", "TERMS", "You entered an invalid value for Terms."},
      {"", "NET30", "500", "NAME", "You must enter a value for Company."},
  };
  for (const Case& c : cases) {
    Command(form, CM_NEW_RECORD);
    EXPECT_EQ("New Customers [New Record]", WindowText(host)) << c.failing;
    EXPECT_EQ("", Shows(form, "CUSTNO")) << c.failing;
    TypeInto(BoxFor(form, "CUSTNO"), "9001");
    TypeInto(BoxFor(form, "NAME"), c.name);
    TypeInto(BoxFor(form, "TERMS"), c.terms);
    TypeInto(BoxFor(form, "CREDIT"), c.credit);
    Command(form, CM_UPDATE_RECORD);
    EXPECT_EQ(c.message, StatusMessage()) << c.failing;
    EXPECT_EQ(BoxFor(form, c.failing), GetFocus()) << c.failing;
    EXPECT_TRUE(form->IsNewRecord()) << c.failing;
    EXPECT_EQ("(none)", StoredCustomerName(Db(), 9001)) << c.failing;
    Command(form, CM_CANCEL_RECORD);
    EXPECT_FALSE(form->IsNewRecord()) << c.failing;
    EXPECT_EQ(std::to_string(kFirstCustomer), Shows(form, "CUSTNO")) << c.failing;
  }

  Command(form, CM_NEW_RECORD);
  TypeInto(BoxFor(form, "CUSTNO"), "9001");
  TypeInto(BoxFor(form, "NAME"), "Test Company");
  TypeInto(BoxFor(form, "TERMS"), "net30");
  TypeInto(BoxFor(form, "CREDIT"), "500");
  Command(form, CM_UPDATE_RECORD);
  EXPECT_EQ("OK", StatusMessage());
  EXPECT_FALSE(form->IsNewRecord());
  EXPECT_EQ("New Customers", WindowText(host));
  EXPECT_EQ("Test Company", StoredCustomerName(Db(), 9001));
  // The form stays on the stored record, whose number is no longer typed.
  EXPECT_EQ("9001", Shows(form, "CUSTNO"));
  EXPECT_FALSE(GetWindowLongA(BoxFor(form, "CUSTNO"), GWL_STYLE) & WS_TABSTOP);

  // The same number again is a duplicate key: the focus goes to it.
  Command(form, CM_NEW_RECORD);
  TypeInto(BoxFor(form, "CUSTNO"), "9001");
  TypeInto(BoxFor(form, "NAME"), "Second Company");
  TypeInto(BoxFor(form, "TERMS"), "COD");
  Command(form, CM_UPDATE_RECORD);
  EXPECT_EQ("Record not inserted", StatusMessage());
  EXPECT_EQ(BoxFor(form, "CUSTNO"), GetFocus());
  EXPECT_EQ("Test Company", StoredCustomerName(Db(), 9001));
  Command(form, CM_CANCEL_RECORD);
}

TEST_F(FormRecordsTest, AnEditIsLockedStoredAndShownOnTheSampleCustomerForm) {
  StartOnSampleShown("");
  Form* form = Open("CUSTFORM");
  ASSERT_NE(nullptr, form);
  const std::string before = Shows(form, "NAME");
  TypeInto(BoxFor(form, "NAME"), "Renamed Trading");
  EXPECT_EQ("OK - Record locked for editing", StatusMessage());
  EXPECT_TRUE(form->RecordLocked());
  EXPECT_TRUE(form->RecordChanged());
  Command(form, CM_UPDATE_RECORD);
  EXPECT_EQ("OK", StatusMessage());
  EXPECT_FALSE(form->RecordLocked());
  EXPECT_FALSE(form->RecordChanged());
  EXPECT_EQ("Renamed Trading", StoredCustomerName(Db(), kFirstCustomer));
  EXPECT_NE(before, "Renamed Trading");

  // Moving on and back shows the stored value.
  Command(form, CM_NEXT_RECORD);
  Command(form, CM_PREVIOUS_RECORD);
  EXPECT_EQ("Renamed Trading", Shows(form, "NAME"));

  RedrawWindow(Frame()->Handle(), nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Pump();
  KeepScreen("sample-form-updated.png");
}

TEST_F(FormRecordsTest, CancelShowsTheStoredValuesAgainAndReleasesTheLock) {
  StartOnSampleShown("");
  Form* form = Open("CUSTFORM");
  ASSERT_NE(nullptr, form);
  const std::string stored = Shows(form, "NAME");
  TypeInto(BoxFor(form, "NAME"), "Never Stored");
  TypeInto(BoxFor(form, "CITY"), "Nowhere");
  ASSERT_TRUE(form->RecordLocked());
  Command(form, CM_CANCEL_RECORD);
  EXPECT_EQ(stored, Shows(form, "NAME"));
  EXPECT_NE("Nowhere", Shows(form, "CITY"));
  EXPECT_FALSE(form->RecordChanged());
  EXPECT_FALSE(form->RecordLocked());
  EXPECT_EQ(stored, StoredCustomerName(Db(), kFirstCustomer));
  // Nothing is pending: moving on asks nothing and stores nothing.
  Command(form, CM_NEXT_RECORD);
  EXPECT_EQ(std::to_string(kFirstCustomer + 1), Shows(form, "CUSTNO"));
}

TEST_F(FormRecordsTest, DeletingAsksFirstAndMovesToTheRecordBefore) {
  StartOnSampleShown("");
  Form* form = Open("CUSTADD");
  ASSERT_NE(nullptr, form);
  Command(form, CM_NEW_RECORD);
  TypeInto(BoxFor(form, "CUSTNO"), "9001");
  TypeInto(BoxFor(form, "NAME"), "Short Lived");
  TypeInto(BoxFor(form, "TERMS"), "COD");
  Command(form, CM_UPDATE_RECORD);
  ASSERT_EQ("Short Lived", StoredCustomerName(Db(), 9001));

  // No: the record stays.
  boxAnswer_ = IDNO;
  Command(form, CM_DELETE_RECORD);
  EXPECT_TRUE(Shown("Are you sure you want to delete this record?"));
  EXPECT_EQ("Short Lived", StoredCustomerName(Db(), 9001));
  EXPECT_EQ("9001", Shows(form, "CUSTNO"));

  // Yes: the last record goes and the form shows the one before it.
  boxAnswer_ = IDYES;
  Command(form, CM_DELETE_RECORD);
  EXPECT_EQ("(none)", StoredCustomerName(Db(), 9001));
  EXPECT_EQ(std::to_string(kLastCustomer), Shows(form, "CUSTNO"));
  EXPECT_EQ(StoredCustomerName(Db(), kLastCustomer), Shows(form, "NAME"));
}

// Without record locking another copy stores the record being edited here:
// its notice for that record drops the local edit and shows what is
// stored; a notice for the whole table leaves the edit to be stored or
// cancelled first.
TEST_F(FormRecordsTest, ANoticeForTheEditedRecordShowsTheStoredOne) {
  StartOnSampleShown("RecordLocking=0\r\n");
  Form* form = Open("CUSTFORM");
  ASSERT_NE(nullptr, form);
  const int32_t position = form->GetCurrentPosition();
  struct Case {
    int scope;
    bool keepsEdit;
  } cases[] = {{kNoticeTable, true}, {kNoticeRecord, false}};
  for (const Case& c : cases) {
    TypeInto(BoxFor(form, "NAME"), "Typed Here");
    ASSERT_TRUE(form->RecordChanged()) << c.scope;
    const std::string stored = "Stored Elsewhere " + std::to_string(c.scope);
    {
      BtrieveTable customers(Db(), "CUSTOMER");
      ASSERT_EQ(0, customers.Open(0));
      ASSERT_EQ(0, customers.GetDirect(position, 0));
      customers.FindField("NAME")->SetText(stored.c_str());
      int32_t at = position;
      ASSERT_EQ(0, customers.Update(&at));
      customers.Close();
    }
    app_->ChangeNotifier()->Broadcast(nullptr, c.scope, kNoticeUpdate, "CUSTOMER",
                                      static_cast<uint32_t>(c.scope == kNoticeRecord ? position : 0),
                                      nullptr);
    Pump();
    EXPECT_EQ(c.keepsEdit ? "Typed Here" : stored, Shows(form, "NAME")) << c.scope;
    EXPECT_EQ(c.keepsEdit, form->RecordChanged()) << c.scope;
    if (c.keepsEdit) Command(form, CM_CANCEL_RECORD);
    EXPECT_EQ(stored, Shows(form, "NAME")) << c.scope;
  }
}

// Opening a form over a large table reads the record it shows, not the
// table: TAVRIN_FORM_OPEN_RECORDS sets the customers added to the sample's.
TEST_F(FormRecordsTest, OpeningAFormOverALargeTableReadsOnlyWhatItShows) {
  const char* env = std::getenv("TAVRIN_FORM_OPEN_RECORDS");
  const long added = env ? std::max(1L, std::atol(env)) : 20000;
  {
    Database db(HostPathOf("SAMPLE/SAMPLE").c_str(), HostPathOf("SAMPLE"), nullptr);
    ASSERT_TRUE(db.IsOpen());
    BtrieveTable customers(&db, "CUSTOMER");
    ASSERT_EQ(0, customers.Open(0));
    uint8_t block[128] = {};
    uint16_t length = 0;
    ASSERT_EQ(0, BtrCall(btr::kOpBeginTransaction, block, nullptr, &length, nullptr, 0));
    for (long i = 0; i < added; ++i) {
      customers.ClearRecord();
      customers.FindField("CUSTNO")->SetText(std::to_string(100000 + i).c_str());
      customers.FindField("NAME")->SetText(("Added " + std::to_string(i)).c_str());
      int32_t at;
      ASSERT_EQ(0, customers.Insert(&at)) << i;
    }
    ASSERT_EQ(0, BtrCall(btr::kOpEndTransaction, block, nullptr, &length, nullptr, 0));
    customers.Close();
  }
  StartOnSampleShown("");
  const uint64_t before = btr::TableStore::RowCount();
  Form* form = Open("CUSTADD");
  const uint64_t rows = btr::TableStore::RowCount() - before;
  ASSERT_NE(nullptr, form);
  EXPECT_EQ(std::to_string(kFirstCustomer), Shows(form, "CUSTNO"));
  // The design's record in _FORMS and the one customer shown, read once
  // more into a buffer grown to fit it: nothing that grows with the table.
  EXPECT_GE(rows, 2u);
  EXPECT_LE(rows, 3u);
}

// The permission is checked before the setting: with record locking off a
// form that denies editing used to take the keystrokes.
class NoEditingTest : public FormRecordsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(NoEditingTest, HoldsWhateverTheRecordLockingSetting) {
  StartOnSampleShown(std::string("RecordLocking=") + GetParam() + "\r\n");
  Form* form = Open("CUSTFORM");
  ASSERT_NE(nullptr, form);
  form->Def().permissions = kDenyEditing;
  const std::string stored = Shows(form, "NAME");
  TypeInto(BoxFor(form, "NAME"), "Typed Anyway");
  EXPECT_EQ(stored, Shows(form, "NAME"));
  EXPECT_FALSE(form->RecordChanged());
  EXPECT_FALSE(form->RecordLocked());
  // Text put in by other means than typing is undone as well.
  SetWindowTextA(BoxFor(form, "NAME"), "Pasted");
  Pump();
  EXPECT_EQ(stored, Shows(form, "NAME"));
  EXPECT_FALSE(form->RecordChanged());
}

INSTANTIATE_TEST_SUITE_P(LockingOffAndOn, NoEditingTest, ::testing::Values("0", "1"));

// The sample's customer form prints through its attached customer list
// only when its report options ask for a print after an update.
TEST_F(FormRecordsTest, AFormWithAnAttachedReportPrintsTheRecordAfterAnUpdate) {
  ASSERT_TRUE(TestPrinter::Install());
  StartOnSampleShown("");
  Form* form = Open("CUSTFORM");
  ASSERT_NE(nullptr, form);
  ASSERT_EQ("CUSTLIST", form->Def().reportId);
  Command(form, CM_NEXT_RECORD);
  const struct {
    int16_t options;
    const char* name;
    bool printed;
  } cases[] = {{0, "Not Printed Inc", false}, {kPrintAfterUpdate, "Printed After Update", true}};
  for (const auto& c : cases) {
    TestPrinter::ClearJob();
    form->Def().reportOptions = c.options;
    TypeInto(BoxFor(form, "NAME"), c.name);
    Command(form, CM_UPDATE_RECORD);
    EXPECT_EQ(c.name, StoredCustomerName(Db(), kFirstCustomer + 1));
    const std::string job = TestPrinter::LastJob();
    EXPECT_EQ(c.printed, !job.empty()) << c.name;
    if (!c.printed) continue;
    EXPECT_NE(job.find("%%Pages: 1"), std::string::npos);
    const std::string text = TestPrinter::JobText();
    EXPECT_NE(text.find(c.name), std::string::npos) << text;
    EXPECT_NE(text.find(" 1 customers"), std::string::npos) << text;
  }
}

// With the customer list attached, a new customer prints once it is stored
// and a deleted one prints before it goes; an update asks for no print.
TEST_F(FormRecordsTest, AnAttachedReportPrintsAnAddedRecordAndARecordBeforeItsDelete) {
  ASSERT_TRUE(TestPrinter::Install());
  StartOnSampleShown("");
  Form* form = Open("CUSTADD");
  ASSERT_NE(nullptr, form);
  form->Def().reportId = "CUSTLIST";
  form->Def().reportOptions = kPrintAfterInsert | kPrintBeforeDelete;
  auto printed = [] {
    const std::string job = TestPrinter::LastJob();
    if (job.empty()) return std::string("(nothing)");
    EXPECT_NE(job.find("%%Pages: 1"), std::string::npos);
    return TestPrinter::JobText();
  };

  TestPrinter::ClearJob();
  Command(form, CM_NEW_RECORD);
  TypeInto(BoxFor(form, "CUSTNO"), "9001");
  TypeInto(BoxFor(form, "NAME"), "Printed When Added");
  TypeInto(BoxFor(form, "TERMS"), "COD");
  Command(form, CM_UPDATE_RECORD);
  ASSERT_EQ("Printed When Added", StoredCustomerName(Db(), 9001));
  std::string text = printed();
  EXPECT_NE(text.find("Printed When Added"), std::string::npos) << text;
  EXPECT_NE(text.find(" 1 customers"), std::string::npos) << text;

  TestPrinter::ClearJob();
  TypeInto(BoxFor(form, "NAME"), "Renamed Unprinted");
  Command(form, CM_UPDATE_RECORD);
  ASSERT_EQ("Renamed Unprinted", StoredCustomerName(Db(), 9001));
  EXPECT_EQ("(nothing)", printed());

  TestPrinter::ClearJob();
  boxAnswer_ = IDYES;
  Command(form, CM_DELETE_RECORD);
  EXPECT_EQ("(none)", StoredCustomerName(Db(), 9001));
  text = printed();
  EXPECT_NE(text.find("Renamed Unprinted"), std::string::npos) << text;
  EXPECT_NE(text.find(" 1 customers"), std::string::npos) << text;
}

}  // namespace
#endif
