#include "db/views/DatabaseView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "base/RtString.h"
#include "db/tables/BtrieveTable.h"
#include "db/fields/Field.h"
#include "db/filters/Filter.h"
#include "db/filters/FilterDef.h"
#include "db/sorting/ViewSorter.h"
#include "db/views/ViewSpec.h"
#include "platform/btrieve/BtrCall.h"
#include "platform/btrieve/TableStore.h"
#include "tests/db/FilterRules.h"
#include "tests/db/SalesDatabase.h"
#include "tests/db/ViewReading.h"

namespace {

using Strings = std::vector<std::string>;

class DatabaseViewTest : public SalesFixture {
 protected:
  std::unique_ptr<DatabaseView> View(const char* fields, int addLookups = 0, const char* table = "ORDERS") {
    return std::make_unique<DatabaseView>(db.get(), string(table), string(fields), addLookups);
  }
};

TEST_F(DatabaseViewTest, JoinsAlongLinksAndMissingLinkedRecordsReadAsNull) {
  auto view = View("ORDERNO,CUST.NAME,CUST.REG.RNAME,ITEM.TITLE,QTY");
  ASSERT_TRUE(view->IsValid());
  EXPECT_EQ(view->IsA(), 3);
  EXPECT_STREQ(view->NameOf(), "Database View");
  EXPECT_EQ(view->GetId(), "");
  EXPECT_EQ(std::string(view->GetPrimaryTableId().CStr()), "ORDERS");
  // ORDERS, CUST, CUST.REG and ITEM.
  EXPECT_EQ(view->GetMemberCount(), 4);
  ASSERT_EQ(view->OpenView(0, 0), 0);
  EXPECT_TRUE(view->IsOpen());
  int last = 0;
  EXPECT_EQ(Rows(*view, &last), (Strings{
                                    "100|Adams|North|Tea|2", "101|Baker|South|Coffee|5",
                                    "102|||Tea|1",         // no customer 9
                                    "103|Clark|North||4",  // no item 30
                                    "104|Adams|North|Coffee|3",
                                    "105|Davis||Tea|6",  // no region W
                                }));
  EXPECT_EQ(last, btr::kStatusEndOfFile);
  // Backwards, the members follow each record as well.
  EXPECT_EQ(Rows(*view, &last, btr::kOpGetLast, btr::kOpGetPrevious).front(), "105|Davis||Tea|6");
}

// A form opens its view and shows the first record: that record read, not
// the table (a Get Next after it reads ahead). The table's records vary in
// length, so the first one is read once more into a buffer grown to fit.
TEST_F(DatabaseViewTest, OpeningAndShowingTheFirstRecordReadsOneRecord) {
  auto view = View("ORDERNO,QTY");
  const uint64_t before = btr::TableStore::RowCount();
  ASSERT_EQ(view->OpenView(0, 1), 0);
  int32_t position = -1;
  ASSERT_EQ(view->Get(btr::kOpGetFirst, &position), 0);
  EXPECT_EQ(btr::TableStore::RowCount() - before, 2u);
  ASSERT_EQ(view->Get(btr::kOpGetNext, &position), 0);
  EXPECT_GT(btr::TableStore::RowCount() - before, 3u);
}

TEST_F(DatabaseViewTest, FieldsThroughOneLinkShareOneMember) {
  auto view = View("CUST.NAME,ORDERNO,CUST.CITY");
  EXPECT_EQ(view->GetMemberCount(), 2);
  EXPECT_EQ(view->GetFieldRef(0)->member, view->GetFieldRef(2)->member);
  ASSERT_EQ(view->OpenView(0, 0), 0);
  EXPECT_EQ(Rows(*view)[1], "Baker|101|Austin");
}

TEST_F(DatabaseViewTest, UnresolvablePathsAreDroppedAndTheRestWork) {
  auto view = View("ORDERNO,NOPE.NAME,CUST.NOFIELD,,CUST.NAME,NOFIELD");
  ASSERT_TRUE(view->IsValid());
  ASSERT_EQ(view->GetFieldCount(), 2);
  EXPECT_STREQ(view->GetFieldName(0), "ORDERNO");
  EXPECT_STREQ(view->GetFieldName(1), "CUST.NAME");
  EXPECT_EQ(view->GetFieldName(2), nullptr);
  ASSERT_EQ(view->OpenView(0, 0), 0);
  EXPECT_EQ(Rows(*view)[0], "100|Adams");
}

TEST_F(DatabaseViewTest, FieldDefinitionsAndTheirStatuses) {
  auto view = View("ORDERNO,CUST.NAME");
  FieldDef def;
  int index = -1;
  EXPECT_EQ(view->FindFieldDef("CUST.NAME", &def, &index), 0);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(def.Id(), "NAME");
  EXPECT_EQ(def.Flags() & kFieldFromLink, kFieldFromLink);
  EXPECT_EQ(view->FindFieldDef("ORDERNO", &def, &index), 0);
  EXPECT_EQ(def.Flags() & kFieldFromLink, 0);
  // QTY is a field of the primary table, left out of the view.
  EXPECT_EQ(view->FindFieldDef("QTY", &def, &index), kDbNotInPrimary);
  EXPECT_EQ(view->FindFieldDef("NOWHERE", &def, &index), kDbNoField);
  EXPECT_EQ(view->GetFieldDef(2, &def), kDbNoField);
  EXPECT_EQ(view->GetFieldDef(-1, &def), kDbNoField);
  EXPECT_EQ(view->GetFieldDefs()[1].Id(), "NAME");
}

TEST_F(DatabaseViewTest, NameLookupsIgnoreCaseWhateverTheStringClassWasLastSetTo) {
  auto view = View("ORDERNO,CUST.NAME");
  ASSERT_EQ(view->OpenView(0, 0), 0);
  ASSERT_EQ(view->Get(btr::kOpGetFirst, nullptr), 0);
  for (bool caseSensitive : {true, false}) {
    const bool previous = string::SetCaseSensitive(caseSensitive);
    EXPECT_EQ(view->FindFieldIndex("cust.name"), 1);
    ASSERT_NE(view->FindField("Cust.Name"), nullptr);
    EXPECT_EQ(view->FindField("Cust.Name")->TextOf(), "Adams");
    string::SetCaseSensitive(previous);
  }
}

TEST_F(DatabaseViewTest, InsertNeedsEveryRequiredFieldOfThePrimaryTable) {
  // CUSTNO is required and missing.
  auto without = View("ORDERNO,QTY,CUST.NAME");
  EXPECT_FALSE(without->IsInsertable());
  ASSERT_EQ(without->OpenView(0, 0), 0);
  without->ClearRecord();
  EXPECT_EQ(without->Insert(nullptr), kDbCannotInsert);

  // A path that ends in CUSTNO through a link is not the primary's field.
  EXPECT_FALSE(View("ORDERNO,CUST.CUSTNO")->IsInsertable());

  auto with = View("ORDERNO,QTY,CUSTNO,CUST.NAME");
  EXPECT_TRUE(with->IsInsertable());
  ASSERT_EQ(with->OpenView(0, 0), 0);
  with->ClearRecord();
  ASSERT_EQ(with->FindField("ORDERNO")->SetText("106"), 0);
  ASSERT_EQ(with->FindField("CUSTNO")->SetText("2"), 0);
  ASSERT_EQ(with->FindField("QTY")->SetText("7"), 0);
  int32_t position = -1;
  ASSERT_EQ(with->Insert(&position), 0);
  EXPECT_NE(position, -1);
  ASSERT_EQ(with->GetDirect(position, 0), 0);
  EXPECT_EQ(Row(*with), "106|7|2|Baker");

  BtrieveTable orders(db.get(), "ORDERS");
  ASSERT_EQ(orders.Open(0), 0);
  int32_t count = 0;
  ASSERT_EQ(orders.GetRecordCount(&count), 0);
  EXPECT_EQ(count, 7);
}

TEST_F(DatabaseViewTest, UpdatesAndDeletesGoThroughThePrimaryTable) {
  auto view = View("ORDERNO,CUSTNO,QTY,CUST.NAME");
  ASSERT_EQ(view->OpenView(0, 0), 0);
  ASSERT_EQ(view->Get(btr::kOpGetFirst, nullptr), 0);
  ASSERT_EQ(view->FindField("CUSTNO")->SetText("3"), 0);
  ASSERT_EQ(view->Update(nullptr), 0);
  ASSERT_EQ(view->Get(btr::kOpGetFirst, nullptr), 0);
  EXPECT_EQ(Row(*view), "100|3|2|Clark");

  ASSERT_EQ(view->Get(btr::kOpGetNext, nullptr), 0);
  ASSERT_EQ(view->Delete(), 0);
  // The deleted record's linked fields are cleared with it.
  EXPECT_EQ(Value(*view, "CUST.NAME"), "");
  int last = 0;
  Strings rows = Rows(*view, &last);
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[1], "102|9|1|");

  BtrieveTable orders(db.get(), "ORDERS");
  ASSERT_EQ(orders.Open(0), 0);
  orders.FindKeyField("ORDERNO")->SetText("101");
  EXPECT_EQ(orders.Get(btr::kOpGetEqual, nullptr), btr::kStatusKeyNotFound);
}

TEST_F(DatabaseViewTest, GetEqualByTheViewsKeyFields) {
  auto view = View("ORDERNO,CUST.NAME,ITEM.TITLE");
  ASSERT_EQ(view->OpenView(0, 0), 0);
  ASSERT_EQ(view->GetKeyFieldCount(), 1);
  // The key field is the primary table's own, so the value reaches its key.
  EXPECT_EQ(view->GetKeyField(0), view->GetPrimaryTable()->GetKeyField(0));
  view->GetKeyField(0)->SetText("104");
  ASSERT_EQ(view->Get(btr::kOpGetEqual, nullptr), 0);
  EXPECT_EQ(Row(*view), "104|Adams|Coffee");

  ASSERT_EQ(view->SetIndex(1), 0);
  EXPECT_EQ(view->GetIndex(), 1);
  ASSERT_EQ(view->GetKeyFieldCount(), 2);
  EXPECT_EQ(Rows(*view)[1], "104|Adams|Coffee");
  EXPECT_EQ(view->SetIndex(7), kDbNoIndex);
  EXPECT_EQ(view->GetIndex(), 1);
}

TEST_F(DatabaseViewTest, LookupMembersFollowTheirKeyFields) {
  auto view = View("ORDERNO,CUSTNO,ITEMNO,CUST.NAME", 1);
  // Lookups of CUSTNO and ITEMNO; CUST is shared with CUST.NAME.
  EXPECT_EQ(view->GetMemberCount(), 3);
  const int cust = view->GetLookupMember("CUSTNO");
  EXPECT_GT(cust, 0);
  EXPECT_EQ(view->GetFieldRef(3)->member, cust);
  EXPECT_GT(view->GetLookupMember("ITEMNO"), 0);
  EXPECT_EQ(view->GetLookupMember("ORDERNO"), -1);
  EXPECT_EQ(view->GetLookupMember("NOWHERE"), -1);

  ASSERT_EQ(view->OpenView(0, 0), 0);
  ASSERT_EQ(view->Get(btr::kOpGetFirst, nullptr), 0);
  ASSERT_EQ(view->FindField("CUSTNO")->SetText("2"), 0);
  EXPECT_EQ(view->RefreshLookup(1, 1), 1);
  EXPECT_EQ(Value(*view, "CUST.NAME"), "Baker");
  // A customer that does not exist: not found, and not a key change.
  ASSERT_EQ(view->FindField("CUSTNO")->SetText("77"), 0);
  EXPECT_EQ(view->RefreshLookup(1, 0), -1);
  EXPECT_EQ(Value(*view, "CUST.NAME"), "");
  EXPECT_EQ(view->RefreshLookup(1, 1), 1);
  // No lookup for ORDERNO, and none for a linked field.
  EXPECT_EQ(view->RefreshLookup(0, 0), 0);
  EXPECT_EQ(view->RefreshLookup(3, 1), 0);

  // Without addLookups there are no lookup members.
  EXPECT_EQ(View("ORDERNO,CUSTNO,ITEMNO")->GetMemberCount(), 1);
}

// Decision: a member that cannot be opened leaves the view open over the
// other tables, its fields reading as null; the open answers 120.
TEST_F(DatabaseViewTest, AViewWhoseMemberCannotOpenOpensOverTheOthers) {
  ASSERT_EQ(std::remove(dir.File("REGIONS.DAT").c_str()), 0);
  auto view = View("ORDERNO,CUST.NAME,CUST.REG.RNAME,ITEM.TITLE");
  ASSERT_EQ(view->OpenView(0, 0), kDbMemberNotOpen);
  EXPECT_TRUE(view->IsOpen());
  for (int i = 0; i < view->GetFieldCount(); ++i) EXPECT_NE(view->GetField(i), nullptr) << i;
  EXPECT_EQ(Rows(*view)[1], "101|Baker||Coffee");
  EXPECT_TRUE(view->FindField("CUST.REG.RNAME")->IsNull());
  EXPECT_EQ(view->Close(), 0);
  EXPECT_FALSE(view->IsOpen());
}

TEST_F(DatabaseViewTest, AMissingPrimaryTableFileFailsTheOpen) {
  ASSERT_EQ(std::remove(dir.File("ORDERS.DAT").c_str()), 0);
  auto view = View("ORDERNO,CUST.NAME");
  EXPECT_NE(view->OpenView(0, 0), 0);
  EXPECT_FALSE(view->IsOpen());
  EXPECT_EQ(view->GetField(0), nullptr);
}

TEST_F(DatabaseViewTest, EngineStatuses) {
  auto view = View("ORDERNO,CUST.NAME");
  ASSERT_EQ(view->OpenView(0, 0), 0);
  EXPECT_EQ(view->OpenView(0, 0), kDbAlreadyOpen);
  EXPECT_EQ(view->SetDataLength(10), kDbNotSupported);
  EXPECT_EQ(view->Lock(150), kDbNotSupported);
  EXPECT_EQ(view->SetIndex(-1), kDbNoIndex);
  EXPECT_EQ(view->GetLinkCount(), 0);
  LinkDef link;
  EXPECT_EQ(view->FindLinkDef("CUST", &link), kDbNotSupported);
  EXPECT_EQ(view->GetLinkDef(0, &link), kDbNotSupported);
  char buffer[40];
  EXPECT_EQ(view->GetLinkTable("CUST", buffer, sizeof buffer), 0);
  EXPECT_EQ(view->GetIndexCount(), 3);
  int32_t count = 0;
  EXPECT_EQ(view->GetRecordCount(&count), 0);
  EXPECT_EQ(count, 6);
  EXPECT_TRUE(view->IsReady());

  auto invalid = View("ORDERNO", 0, "NOSUCH");
  EXPECT_FALSE(invalid->IsValid());
  EXPECT_EQ(std::string(invalid->GetPrimaryTableId().CStr()), "");
  EXPECT_EQ(invalid->OpenView(0, 0), kDbNotSupported);
  EXPECT_EQ(invalid->GetRecordCount(&count), 0);
  EXPECT_EQ(count, 0);
}

TEST_F(DatabaseViewTest, LockAndUnlockThroughThePrimaryTable) {
  auto view = View("ORDERNO,CUST.NAME");
  ASSERT_EQ(view->OpenView(0, 0), 0);
  ASSERT_EQ(view->Get(btr::kOpGetFirst, nullptr), 0);
  ASSERT_EQ(view->Lock(kLockSingleNoWait), 0);
  BtrieveTable other(db.get(), "ORDERS");
  ASSERT_EQ(other.Open(0), 0);
  ASSERT_EQ(other.Get(btr::kOpGetFirst, nullptr), 0);
  EXPECT_EQ(other.Lock(kLockSingleNoWait), btr::kStatusRecordInUse);
  ASSERT_EQ(view->Unlock(0), 0);
  EXPECT_EQ(other.Lock(kLockSingleNoWait), 0);
}

TEST_F(DatabaseViewTest, FiltersGoToThePrimaryTable) {
  auto view = View("ORDERNO,QTY,CUST.NAME");
  FilterDef def = MakeFilter({{"QTY", kFilterGt, "2"}});
  EXPECT_EQ(view->AddFilter(&def, nullptr), 0);
  ASSERT_NE(view->GetFilter(), nullptr);
  EXPECT_EQ(view->GetFilter(), view->GetPrimaryTable()->GetFilter());
  FilterDef empty;
  EXPECT_EQ(view->AddFilter(&empty, nullptr), -1);
  EXPECT_EQ(view->AddFilterFrom(nullptr, -1), -1);
  ASSERT_EQ(view->OpenView(0, 0), 0);
  EXPECT_EQ(Rows(*view), (Strings{"101|5|Baker", "103|4|Clark", "104|3|Adams", "105|6|Davis"}));
  // Get Equal on a record that fails the filter.
  view->GetKeyField(0)->SetText("100");
  EXPECT_EQ(view->Get(btr::kOpGetEqual, nullptr), kDbFiltered);
  EXPECT_EQ(view->FilterAccepts(), view->GetFilter()->Matches());
  view->EnableFilter(0);
  EXPECT_EQ(Rows(*view).size(), 6u);
  EXPECT_EQ(view->RemoveFilter(-1), 1);
  EXPECT_EQ(view->GetFilter(), nullptr);
  EXPECT_EQ(view->FilterAccepts(), 1);
}

TEST_F(DatabaseViewTest, ASortListThatIsAnIndexOrdersTheView) {
  ViewSpec spec;
  spec.SetTableId("ORDERS");
  spec.SetFieldList("ORDERNO,CUST.NAME,QTY");
  spec.SetSortList("QTY-");
  DatabaseView view(db.get(), &spec, 0, nullptr, nullptr, 0);
  EXPECT_EQ(view.GetSorter(), nullptr);
  EXPECT_EQ(view.GetIndex(), 2);
  ASSERT_EQ(view.OpenView(0, 0), 0);
  EXPECT_EQ(Rows(view).front(), "105|Davis|6");
}

TEST_F(DatabaseViewTest, ADependentViewCoversOneMemberOfItsMaster) {
  auto master = View("ORDERNO,CUST.NAME,CUST.CITY,CUST.REG.RNAME,ITEM.TITLE");
  ASSERT_EQ(master->GetMemberCount(), 4);
  const int cust = master->GetFieldRef(1)->member;
  DatabaseView dependent(master.get(), cust);
  ASSERT_TRUE(dependent.IsValid());
  EXPECT_TRUE(dependent.IsDependent());
  EXPECT_EQ(std::string(dependent.GetPrimaryTableId().CStr()), "CUSTOMER");
  // The member's other fields first, in dictionary order, then the
  // imported ones, then its child's.
  Strings names;
  for (int i = 0; i < dependent.GetFieldCount(); ++i) names.push_back(dependent.GetFieldName(i));
  EXPECT_EQ(names, (Strings{"CUSTNO", "REGION", "NAME", "CITY", "REG.RNAME"}));
  EXPECT_EQ(dependent.GetFieldRef(2)->masterIndex, 1);
  EXPECT_FALSE(dependent.IsInsertable());

  EXPECT_EQ(dependent.OpenView(0, 0), kViewNotReady);
  ASSERT_EQ(master->OpenView(0, 0), 0);
  ASSERT_EQ(dependent.OpenView(0, 0), 0);
  ASSERT_EQ(master->Get(btr::kOpGetFirst, nullptr), 0);
  // The tables are shared: the dependent view shows the master's member.
  EXPECT_EQ(Row(dependent), "1|N|Adams|Boston|North");
  EXPECT_EQ(dependent.Insert(nullptr), kDbCannotInsert);
  ASSERT_EQ(master->Get(btr::kOpGetNext, nullptr), 0);
  EXPECT_EQ(Row(dependent), "2|S|Baker|Austin|South");
  EXPECT_EQ(dependent.ReloadMasterMember(), 0);
  EXPECT_EQ(Value(dependent, "NAME"), "Baker");
  // A record read in the dependent view becomes the master's through its
  // key: the master's link field takes it, and the member's child follows.
  ASSERT_EQ(dependent.Get(btr::kOpGetFirst, nullptr), 0);
  ASSERT_EQ(dependent.Get(btr::kOpGetNext, nullptr), 0);
  ASSERT_EQ(dependent.Get(btr::kOpGetNext, nullptr), 0);
  EXPECT_EQ(Value(dependent, "NAME"), "Clark");
  EXPECT_EQ(dependent.LoadMasterKey(), 0);
  EXPECT_EQ(master->GetPrimaryTable()->FindField("CUSTNO")->TextOf(), "3");
  EXPECT_EQ(Row(dependent), "3|N|Clark|Boston|North");
  EXPECT_EQ(Value(*master, "CUST.REG.RNAME"), "North");
  // The master's link field leads the member (and its child) to a record.
  ASSERT_EQ(master->GetPrimaryTable()->FindField("CUSTNO")->SetText("77"), 0);
  EXPECT_EQ(dependent.ReloadMasterMember(), btr::kStatusKeyNotFound);
  EXPECT_EQ(Row(dependent), "||||");
  // Closing the dependent view leaves the master's tables open.
  EXPECT_EQ(dependent.Close(), 0);
  EXPECT_TRUE(master->GetMember(cust)->table->IsOpen());
  ASSERT_EQ(master->Get(btr::kOpGetNext, nullptr), 0);
  EXPECT_EQ(Value(*master, "CUST.NAME"), "");

  DatabaseView none(master.get(), 9);
  EXPECT_FALSE(none.IsValid());
}

class SortedViewTest : public DatabaseViewTest {
 protected:
  std::unique_ptr<DatabaseView> Sorted(const char* fields, const char* sortList,
                                       const FilterDef* filter = nullptr,
                                       ProcessList* processList = nullptr) {
    ViewSpec spec;
    spec.SetTableId("ORDERS");
    spec.SetFieldList(fields);
    spec.SetSortList(sortList);
    if (filter) spec.Filter() = *filter;
    return std::make_unique<DatabaseView>(db.get(), &spec, 0, processList, nullptr, 0);
  }
};

TEST_F(SortedViewTest, ASortListThatIsNoIndexReadsInSortFileOrder) {
  auto view = Sorted("ORDERNO,QTY,CUST.NAME", "CUST.NAME,ORDERNO");
  ASSERT_NE(view->GetSorter(), nullptr);
  EXPECT_EQ(view->GetIndex(), 0);
  // Without a process list the sorter runs to its end inside the open.
  ASSERT_EQ(view->OpenView(0, 0), 0);
  EXPECT_TRUE(view->IsReady());
  ASSERT_EQ(view->GetIndex(), -1);
  EXPECT_EQ(Rows(*view),
            (Strings{"102|1|", "100|2|Adams", "104|3|Adams", "101|5|Baker", "103|4|Clark", "105|6|Davis"}));
  EXPECT_EQ(view->Insert(nullptr), kDbCannotInsert);
  EXPECT_EQ(view->Delete(), kDbCannotDeleteView);

  // Back to an index and to the sort file again.
  ASSERT_EQ(view->SetIndex(0), 0);
  EXPECT_EQ(Rows(*view).front(), "100|2|Adams");
  ASSERT_EQ(view->SetIndex(-1), 0);
  EXPECT_EQ(Rows(*view).back(), "105|6|Davis");

  EXPECT_EQ(view->Close(), 0);
  EXPECT_EQ(view->GetIndex(), 0);
}

// A report reads a sorted view from start to end: each source record by its
// position, which used to be one query of the record manager per record.
// They are read in batches now, and a record changed in the middle of the
// read must still show as it is.
TEST_F(SortedViewTest, ASortedReadFetchesItsRecordsInBatchesAndSeesChanges) {
  struct Order {
    int itemNo, orderNo, qty;
  };
  std::vector<Order> orders = {{10, 100, 2}, {20, 101, 5}, {10, 102, 1},
                               {30, 103, 4}, {20, 104, 3}, {10, 105, 6}};
  {
    BtrieveTable table(db.get(), "ORDERS");
    ASSERT_EQ(table.Open(0), 0);
    for (int i = 0; i < 300; ++i) {
      const Order order{(i * 7) % 13, 1000 + i, i % 50};
      table.ClearRecord();
      ASSERT_EQ(table.FindField("ORDERNO")->SetText(std::to_string(order.orderNo).c_str()), 0);
      ASSERT_EQ(table.FindField("CUSTNO")->SetText("1"), 0);
      ASSERT_EQ(table.FindField("ITEMNO")->SetText(std::to_string(order.itemNo).c_str()), 0);
      ASSERT_EQ(table.FindField("QTY")->SetText(std::to_string(order.qty).c_str()), 0);
      ASSERT_EQ(table.Insert(nullptr), 0);
      orders.push_back(order);
    }
    ASSERT_EQ(table.Close(), 0);
  }
  std::sort(orders.begin(), orders.end(), [](const Order& a, const Order& b) {
    return a.itemNo != b.itemNo ? a.itemNo < b.itemNo : a.orderNo < b.orderNo;
  });
  auto view = Sorted("ORDERNO,ITEMNO,QTY", "ITEMNO,ORDERNO");
  ASSERT_EQ(view->OpenView(0, 0), 0);
  ASSERT_EQ(view->GetIndex(), -1);
  // Changed by another table while the view reads, ahead of where it is.
  const Order& changed = orders[200];
  BtrieveTable writer(db.get(), "ORDERS");
  ASSERT_EQ(writer.Open(0), 0);

  const uint64_t before = btr::TableStore::ReadCount();
  size_t i = 0;
  for (int status = view->Get(btr::kOpGetFirst, nullptr); status == 0;
       status = view->Get(btr::kOpGetNext, nullptr)) {
    ASSERT_LT(i, orders.size());
    if (i == 150) {
      ASSERT_EQ(writer.FindKeyField("ORDERNO")->SetText(std::to_string(changed.orderNo).c_str()), 0);
      ASSERT_EQ(writer.Get(btr::kOpGetEqual, nullptr), 0);
      ASSERT_EQ(writer.FindField("QTY")->SetText("77"), 0);
      ASSERT_EQ(writer.Update(nullptr), 0);
    }
    const Order& order = orders[i];
    const int qty = &order == &changed ? 77 : order.qty;
    EXPECT_EQ(Row(*view),
              std::to_string(order.orderNo) + "|" + std::to_string(order.itemNo) + "|" + std::to_string(qty));
    ++i;
  }
  const uint64_t queries = btr::TableStore::ReadCount() - before;
  EXPECT_EQ(i, orders.size());
  EXPECT_LT(queries, orders.size() / 4) << "each source record read alone";
  ASSERT_EQ(writer.Close(), 0);
}

// In sort-file order GetPosition and Update used to hand out the primary
// table's position, which GetDirect then took for a sort-file position and
// read some other record (or none).
// Forms and lists close and reopen their views. Regression: the sorter kept
// its stopped and finished flags from the first sort, so a reopened view
// never sorted again and never became ready; attached to a process list it
// stayed attached doing nothing.
TEST_F(SortedViewTest, AReopenedViewSortsAgain) {
  const Strings sorted = {"102|1|",      "100|2|Adams", "104|3|Adams",
                          "101|5|Baker", "103|4|Clark", "105|6|Davis"};
  ProcessList list;
  for (ProcessList* processList : {static_cast<ProcessList*>(nullptr), &list}) {
    SCOPED_TRACE(processList ? "attached to a process list" : "in its own loop");
    auto view = Sorted("ORDERNO,QTY,CUST.NAME", "CUST.NAME,ORDERNO", nullptr, processList);
    for (int open = 1; open <= 3; ++open) {
      SCOPED_TRACE("open " + std::to_string(open));
      ASSERT_EQ(view->OpenView(0, 0), 0);
      EXPECT_EQ(list.Count(), processList ? 1 : 0);
      for (int idle = 0; idle < 100 && list.Count() > 0; ++idle) list.NotifyAll();
      EXPECT_EQ(list.Count(), 0);
      ASSERT_TRUE(view->IsReady());
      ASSERT_EQ(view->GetIndex(), -1);
      EXPECT_EQ(view->GetSorter()->Sorted(), 6);
      EXPECT_EQ(Rows(*view), sorted);
      ASSERT_EQ(view->Close(), 0);
    }
  }
}

TEST_F(SortedViewTest, EveryPositionOfASortedViewIsASortFilePosition) {
  auto view = Sorted("ORDERNO,QTY,CUSTNO,CUST.NAME", "CUST.NAME,ORDERNO");
  ASSERT_EQ(view->OpenView(0, 0), 0);
  ASSERT_EQ(view->GetIndex(), -1);
  int32_t read = -1;
  ASSERT_EQ(view->Get(btr::kOpGetFirst, &read), 0);
  ASSERT_EQ(view->Get(btr::kOpGetNext, &read), 0);
  ASSERT_EQ(Row(*view), "100|2|1|Adams");
  int32_t current = -1;
  ASSERT_EQ(view->GetPosition(&current), 0);
  EXPECT_EQ(current, read);
  ASSERT_EQ(view->FindField("QTY")->SetText("9"), 0);
  int32_t updated = -1;
  ASSERT_EQ(view->Update(&updated), 0);
  EXPECT_EQ(updated, read);
  ASSERT_EQ(view->Get(btr::kOpGetLast, nullptr), 0);
  ASSERT_EQ(view->GetDirect(updated, 0), 0);
  EXPECT_EQ(Row(*view), "100|9|1|Adams");
  // A lock is taken on the source record and released through the map.
  ASSERT_EQ(view->Lock(kLockMultipleNoWait), 0);
  EXPECT_EQ(view->Unlock(updated), 0);
}

TEST_F(SortedViewTest, ThePrimaryFilterIsOffWhileSortingAndOnAfterwards) {
  FilterDef filter = MakeFilter({{"QTY", kFilterGt, "2"}});
  auto view = Sorted("ORDERNO,QTY,CUST.NAME", "CUST.NAME", &filter);
  ASSERT_EQ(view->OpenView(0, 0), 0);
  ASSERT_EQ(view->GetIndex(), -1);
  EXPECT_EQ(view->GetSorter()->Sorted(), 6);
  EXPECT_TRUE(view->GetPrimaryTable()->IsFilterEnabled());
  EXPECT_EQ(Rows(*view), (Strings{"104|3|Adams", "101|5|Baker", "103|4|Clark", "105|6|Davis"}));
  // A record the filter rejects, read by position, answers 64.
  int32_t first = -1;
  view->EnableFilter(0);
  ASSERT_EQ(view->Get(btr::kOpGetFirst, &first), 0);
  view->EnableFilter(1);
  EXPECT_EQ(view->GetDirect(first, 0), kDbFiltered);
}

TEST_F(SortedViewTest, AnEmptyViewOpensUnsortedOnIndexZero) {
  ASSERT_EQ(std::remove(dir.File("ORDERS.DAT").c_str()), 0);
  ASSERT_EQ(BtrieveTable(db.get(), "ORDERS").CreateFile(nullptr, nullptr), 0);
  auto view = Sorted("ORDERNO,CUST.NAME", "CUST.NAME");
  ASSERT_EQ(view->OpenView(0, 0), 0);
  EXPECT_EQ(view->GetIndex(), 0);
  EXPECT_TRUE(view->IsReady());
  EXPECT_EQ(view->SetIndex(-1), kDbNoIndex);
  EXPECT_EQ(view->Get(btr::kOpGetFirst, nullptr), btr::kStatusEndOfFile);
}

}  // namespace
