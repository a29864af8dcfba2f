/*
 * These tests check that a view over joined tables delivers the same orders whether a filter rule
 * is tested by the primary table or by the view itself. A test builds a filter from rule texts,
 * adds it as one group, opens the view and walks it from end to end, comparing order numbers. A
 * group that names primary fields alone is handed down to the primary table, while a group with a
 * linked field stays whole in the view filter. Filters go in before the view is opened in nearly
 * all cases, and a later change shows on the next walk. The last tests store a view filter to a
 * stream and load it back.
 */
#include "db/views/FilteredView.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "base/RtString.h"
#include "db/fields/Field.h"
#include "db/filters/Filter.h"
#include "db/fields/MakeField.h"
#include "db/sorting/ViewSorter.h"
#include "db/views/ViewSpec.h"
#include "platform/btrieve/BtrCall.h"
#include "base/Coding.h"
#include "base/MemoryStream.h"
#include "tests/db/FilterRules.h"
#include "tests/db/SalesDatabase.h"
#include "tests/db/ViewReading.h"

namespace {

using Strings = std::vector<std::string>;

// One primary key field, one plain primary field, and fields reached through one link (CUST) or
// two (CUST.REG). The key must stay in the list because the walks below read ORDERNO from the
// view.
constexpr const char* kFields = "ORDERNO,QTY,CUST.NAME,CUST.CITY,CUST.REG.RNAME";

class FilteredViewTest : public SalesFixture {
 protected:
  // Each call gives a fresh, unopened view on the fixture's database, so filters can be added
  // before OpenView and two views in one test keep separate filters.
  std::unique_ptr<FilteredView> View(const char* fields = kFields) {
    return std::make_unique<FilteredView>(db.get(), string("ORDERS"), string(fields), 0);
  }
  // The ORDERNO of every record a view delivers, first to last.
  static Strings Orders(Table& view, int* lastStatus = nullptr, bool backwards = false) {
    // Walks with the public Get calls, so the result reflects both the primary table's filter and
    // the view's own.
    Strings orders;
    const int first = backwards ? btr::kOpGetLast : btr::kOpGetFirst;
    const int next = backwards ? btr::kOpGetPrevious : btr::kOpGetNext;
    int status = view.Get(first, nullptr);
    // The guard ends the walk after 100 records, so a view that keeps answering 0 fails the
    // comparison instead of hanging the run. In that case the reported status is still 0.
    for (int guard = 0; status == 0 && guard < 100; ++guard) {
      orders.push_back(Value(view, "ORDERNO"));
      status = view.Get(next, nullptr);
    }
    if (lastStatus) *lastStatus = status;
    return orders;
  }
};

TEST_F(FilteredViewTest, ARuleOnALinkedFieldStaysInTheViewFilter) {
  auto view = View();
  FilterDef def = MakeFilter({{"CUST.NAME", kFilterEq, "Adams"}});
  EXPECT_EQ(view->AddFilter(&def, nullptr), 0);
  // A rule on a linked field can't be tested by the primary table, so that table gets no filter at
  // all and the view's GetFilter answers the view filter instead.
  EXPECT_TRUE(view->HasViewFilter());
  EXPECT_EQ(view->GetPrimaryTable()->GetFilter(), nullptr);
  EXPECT_EQ(view->GetFilter(), view->GetViewFilter());
  EXPECT_EQ(view->IsA(), 3);
  ASSERT_EQ(view->OpenView(0, 0), 0);
  int last = 0;
  // Order 102 has no customer: its null name fails the equality.
  EXPECT_EQ(Orders(*view, &last), (Strings{"100", "104"}));
  EXPECT_EQ(last, btr::kStatusEndOfFile);
  EXPECT_EQ(Orders(*view, nullptr, true), (Strings{"104", "100"}));

  // Reads by key or by position answer 64 for a record the filter rejects.
  view->GetKeyField(0)->SetText("101");
  EXPECT_EQ(view->Get(btr::kOpGetEqual, nullptr), kDbFiltered);
  view->GetKeyField(0)->SetText("104");
  ASSERT_EQ(view->Get(btr::kOpGetEqual, nullptr), 0);
  int32_t adams = -1;
  // The position of order 104 is kept so that the same record can be read directly later, without
  // its key.
  ASSERT_EQ(view->GetPosition(&adams), 0);
  // Disabling keeps the rules but stops the view from testing them: HasViewFilter turns false and
  // all six orders come back until the filter is enabled again.
  view->EnableFilter(0);
  EXPECT_FALSE(view->HasViewFilter());
  EXPECT_EQ(Orders(*view).size(), 6u);
  int32_t baker = -1;
  view->GetKeyField(0)->SetText("101");
  // The second argument receives the record's position. This read has to happen while the filter
  // is off, since order 101 belongs to Baker and would be rejected otherwise.
  ASSERT_EQ(view->Get(btr::kOpGetEqual, &baker), 0);
  // A disabled filter accepts every record.
  EXPECT_EQ(view->FilterAccepts(), 1);
  view->EnableFilter(1);
  // FilterAccepts judges the record now loaded, which is still order 101, so enabling the filter
  // changes the answer from 1 to 0 without a new read.
  EXPECT_EQ(view->FilterAccepts(), 0);
  EXPECT_EQ(view->GetDirect(baker, 0), kDbFiltered);
  // The rejected record stays loaded.
  EXPECT_EQ(Value(*view, "CUST.NAME"), "Baker");
  EXPECT_EQ(view->GetDirect(adams, 0), 0);
  EXPECT_EQ(view->FilterAccepts(), 1);
}

// Regression: a constant beyond its field's width became 0 in the view
// filter too, so "ITEM.ITEMNO GT 70000" passed every order with an item.
TEST_F(FilteredViewTest, LinkedConstantsBeyondTheirFieldKeepTheirValue) {
  const Strings all = {"100", "101", "102", "103", "104", "105"};
  // The field linked tells where the rule must end up: true for the view filter, false for the
  // primary table. The QTY cases thus run the same constants through the other path and must agree
  // with it.
  struct Case {
    RuleText rule;
    bool linked;
    Strings orders;
  } cases[] = {
      {{"ITEM.ITEMNO", kFilterGt, "70000"}, true, {}},
      {{"ITEM.ITEMNO", kFilterLt, "70000"}, true, all},
      {{"ITEM.ITEMNO", kFilterEq, "65546"}, true, {}},  // 10 in 16 bits
      {{"CUST.CUSTNO", kFilterGt, "5000000000"}, true, {}},
      {{"CUST.CUSTNO", kFilterLt, "-5000000000"}, true, {}},
      {{"QTY", kFilterGt, "70000"}, false, {}},
      {{"QTY", kFilterLt, "70000"}, false, all},
  };
  // A fresh view for each case, since groups added to one view would add up.
  for (const Case& c : cases) {
    auto view = View("ORDERNO,QTY,ITEM.ITEMNO,CUST.CUSTNO");
    FilterDef def = MakeFilter({c.rule});
    ASSERT_EQ(view->AddFilter(&def, nullptr), 0);
    EXPECT_EQ(view->HasViewFilter(), c.linked) << c.rule.field;
    ASSERT_EQ(view->OpenView(0, 0), 0);
    EXPECT_EQ(Orders(*view), c.orders) << c.rule.field << " " << c.rule.op << " " << c.rule.value;
    // Reading the rules back, with -1 for all groups, must give the constant as it was written. A
    // value cut to the field's width would show here even if the walk happened to give the right
    // orders.
    FilterDef back;
    ASSERT_EQ(view->GetViewFilter()->GetFilterDef(&back, -1), 1);
    EXPECT_STREQ(reinterpret_cast<const char*>(back.blob.data()), c.rule.value);
  }
}

TEST_F(FilteredViewTest, AFilterOnPrimaryFieldsIsPushedDownWhole) {
  auto view = View();
  FilterDef def = MakeFilter({{"QTY", kFilterGe, "3", kConnectAnd}, {"ORDERNO", kFilterLt, "105"}});
  EXPECT_EQ(view->AddFilter(&def, nullptr), 0);
  // HasViewFilter says whether the view itself still has rules to test, not whether a view filter
  // object exists. After a full push-down the object remains and keeps the rules, but the primary
  // table does the testing.
  EXPECT_FALSE(view->HasViewFilter());
  ASSERT_NE(view->GetViewFilter(), nullptr);
  EXPECT_EQ(view->GetViewFilter()->GetState(), 1);
  ASSERT_NE(view->GetPrimaryTable()->GetFilter(), nullptr);
  EXPECT_EQ(view->GetPrimaryTable()->GetFilter()->GetRuleCount(), 2);
  ASSERT_EQ(view->OpenView(0, 0), 0);
  // QTY GE 3 alone would pass 101, 103, 104 and 105; the second rule then drops 105.
  EXPECT_EQ(Orders(*view), (Strings{"101", "103", "104"}));
}

TEST_F(FilteredViewTest, PushedDownOrNotTheSameRecordsPass) {
  auto view = View();
  // Two separate groups, so the first can go down to the primary table while the second stays
  // behind. AddFilter answers the index of the new group, hence 0 and then 1.
  FilterDef primary = MakeFilter({{"QTY", kFilterGt, "1"}});
  FilterDef linked =
      MakeFilter({{"CUST.CITY", kFilterEq, "Boston", kConnectOr}, {"CUST.REG.RNAME", kFilterEq, "South"}});
  ASSERT_EQ(view->AddFilter(&primary, nullptr), 0);
  ASSERT_EQ(view->AddFilter(&linked, nullptr), 1);
  ASSERT_EQ(view->OpenView(0, 0), 0);
  const Strings pushed = Orders(*view);
  // Order 101 is in Austin and passes only by the second half of the OR, its region being South.
  EXPECT_EQ(pushed, (Strings{"100", "101", "103", "104"}));

  // The same rules tested by the view filter alone.
  view->GetViewFilter()->PushDown(nullptr, 0, nullptr);
  EXPECT_EQ(view->GetPrimaryTable()->GetFilter(), nullptr);
  EXPECT_TRUE(view->HasViewFilter());
  EXPECT_EQ(Orders(*view), pushed);

  // And what a scan of every record and the predicate written out give.
  auto all = View();
  ASSERT_EQ(all->OpenView(0, 0), 0);
  Strings expected;
  for (int status = all->Get(btr::kOpGetFirst, nullptr); status == 0;
       status = all->Get(btr::kOpGetNext, nullptr)) {
    // The predicate is written out in plain C++ over an unfiltered view, so the expected list
    // doesn't depend on any filter code.
    const bool city = Value(*all, "CUST.CITY") == "Boston" || Value(*all, "CUST.REG.RNAME") == "South";
    if (std::stoi(Value(*all, "QTY")) > 1 && city) expected.push_back(Value(*all, "ORDERNO"));
  }
  EXPECT_EQ(pushed, expected);
}

// A primary table whose own filtered read answers 64 has already looked
// past every remaining record; the view used to ask it again and again.
TEST_F(FilteredViewTest, SteppingEndsWhenThePrimaryTableFindsNoFurtherRecord) {
  auto view = View();
  // The primary table passes 100, 101 and 102, and of these only 100 belongs to Adams. After 102
  // its own filter finds nothing more below 103.
  FilterDef primary = MakeFilter({{"ORDERNO", kFilterLt, "103"}});
  FilterDef linked = MakeFilter({{"CUST.NAME", kFilterEq, "Adams"}});
  ASSERT_EQ(view->AddFilter(&primary, nullptr), 0);
  ASSERT_EQ(view->AddFilter(&linked, nullptr), 1);
  ASSERT_EQ(view->OpenView(0, 0), 0);
  int last = 0;
  EXPECT_EQ(Orders(*view, &last), (Strings{"100"}));
  // Forwards the walk ends with the primary table's 64, not with end of file, so a caller must
  // treat any status but 0 as the end.
  EXPECT_EQ(last, kDbFiltered);
  EXPECT_EQ(Orders(*view, &last, true), (Strings{"100"}));
  // Backwards only a nonzero status is required; the test leaves open which one.
  EXPECT_NE(last, 0);
}

TEST_F(FilteredViewTest, RemovingOneGroupLeavesTheOther) {
  auto view = View();
  FilterDef primary = MakeFilter({{"QTY", kFilterGt, "3"}});
  FilterDef linked = MakeFilter({{"CUST.NAME", kFilterEq, "Davis"}});
  ASSERT_EQ(view->AddFilter(&primary, nullptr), 0);
  ASSERT_EQ(view->AddFilter(&linked, nullptr), 1);
  ASSERT_EQ(view->OpenView(0, 0), 0);
  // QTY GT 3 passes 101, 103 and 105, and only 105 is an order of Davis.
  EXPECT_EQ(Orders(*view), (Strings{"105"}));
  // Removing the linked group leaves nothing for the view to test, while the pushed group keeps
  // working in the primary table.
  EXPECT_EQ(view->RemoveFilter(1), 0);
  EXPECT_FALSE(view->HasViewFilter());
  EXPECT_EQ(Orders(*view), (Strings{"101", "103", "105"}));
  // Removing the last group answers 1 instead of 0. The view filter object is gone afterwards, so
  // a pointer taken from GetViewFilter earlier must not be used.
  EXPECT_EQ(view->RemoveFilter(0), 1);
  EXPECT_EQ(view->GetViewFilter(), nullptr);
  EXPECT_EQ(view->GetPrimaryTable()->GetFilter(), nullptr);
  EXPECT_EQ(Orders(*view).size(), 6u);
  // A null source and a definition without rules both answer -1.
  EXPECT_EQ(view->AddFilterFrom(nullptr, -1), -1);
  FilterDef empty;
  EXPECT_EQ(view->AddFilter(&empty, nullptr), -1);
}

TEST_F(FilteredViewTest, AViewBuiltFromASpecTakesItsRulesBackFromThePrimaryTable) {
  ViewSpec spec;
  spec.SetTableId("ORDERS");
  spec.SetFieldList(kFields);
  // The QTY rule could be tested by the primary table, but it shares a group with a linked rule,
  // and a group is pushed down whole or not at all.
  spec.Filter() = MakeFilter({{"QTY", kFilterGt, "1", kConnectAnd}, {"CUST.CITY", kFilterEq, "Boston"}});
  FilteredView view(db.get(), &spec, 0, nullptr, nullptr, 0);
  // One group naming a linked field: nothing is pushed down.
  EXPECT_EQ(view.GetPrimaryTable()->GetFilter(), nullptr);
  EXPECT_TRUE(view.HasViewFilter());
  ASSERT_EQ(view.OpenView(0, 0), 0);
  EXPECT_EQ(Orders(view), (Strings{"100", "103", "104"}));
}

TEST_F(FilteredViewTest, ASortWithoutTheFilterReceivesEveryRecord) {
  ViewSpec spec;
  spec.SetTableId("ORDERS");
  spec.SetFieldList(kFields);
  spec.SetSortList("QTY");
  spec.Filter() = MakeFilter({{"CUST.REG.RNAME", kFilterEq, "North"}});
  FilteredView view(db.get(), &spec, 0, nullptr, nullptr, 0);
  ASSERT_NE(view.GetSorter(), nullptr);
  ASSERT_EQ(view.OpenView(0, 0), 0);
  ASSERT_EQ(view.GetIndex(), -1);
  // The sorter holds all six orders although the filter passes three: the view filter is applied
  // when records are read, not when they are sorted.
  EXPECT_EQ(view.GetSorter()->Sorted(), 6);
  EXPECT_TRUE(view.HasViewFilter());
  // The order follows QTY, not ORDERNO: order 100 has less than 3, order 104 exactly 3 and order
  // 103 more.
  EXPECT_EQ(Orders(view), (Strings{"100", "104", "103"}));
}

TEST_F(FilteredViewTest, AFieldValuedRuleComparesWithAFieldOfTheValueList) {
  FieldDef def;
  auto probe = View();
  // The probe view only supplies the definition of CUST.CITY, so that the value field has the same
  // type and size as the field it is compared with.
  ASSERT_EQ(probe->FindFieldDef("CUST.CITY", &def, nullptr), 0);
  std::unique_ptr<Field> city = MakeField(def, "CITYVAL", 1);
  ASSERT_EQ(city->SetText("Boston"), 0);
  FieldList values;
  // The list gets a plain pointer and city stays with its unique_ptr. Both are declared before the
  // filtered view and so outlive it, which matters because the rule keeps reading the field.
  values.Add(city.get(), 0, nullptr);

  auto view = View();
  // With kRuleFieldValue the value text is the name of a field in the list, not a constant.
  FilterDef filter = MakeFilter({{"CUST.CITY", kFilterEq, "CITYVAL", kConnectNone, kRuleFieldValue}});
  ASSERT_EQ(view->AddFilter(&filter, &values), 0);
  ASSERT_EQ(view->OpenView(0, 0), 0);
  EXPECT_EQ(Orders(*view), (Strings{"100", "103", "104"}));
  // The rule reads the field anew for each walk, so a new value takes effect without adding the
  // filter again.
  ASSERT_EQ(city->SetText("Austin"), 0);
  EXPECT_EQ(Orders(*view), (Strings{"101"}));
}

// A constant stored as the field's bytes (no text flag) used to reach the
// view filter as an empty text, so that once any rule had to be tested by
// the view, that rule rejected every record.
TEST_F(FilteredViewTest, AConstantStoredAsBytesKeepsItsValue) {
  // Built by hand so that the flags stay 0: the constant is the four bytes at offset 0 of the
  // blob, in the form ORDERNO itself is stored.
  FilterDef raw;
  FilterRule rule;
  std::snprintf(rule.fieldName, sizeof rule.fieldName, "ORDERNO");
  rule.op = kFilterEq;
  rule.valueOffset = 0;
  rule.valueLength = 4;
  raw.rules.push_back(rule);
  raw.blob.resize(4);
  EncodeFixed32(raw.blob.data(), 104);
  auto view = View();
  ASSERT_EQ(view->AddFilter(&raw, nullptr), 0);
  // A linked rule forces the view to do some testing, which is when the byte constant has to be
  // usable there too.
  FilterDef linked = MakeFilter({{"CUST.NAME", kFilterNotNull, ""}});
  ASSERT_EQ(view->AddFilter(&linked, nullptr), 1);
  ASSERT_EQ(view->OpenView(0, 0), 0);
  EXPECT_EQ(Orders(*view), (Strings{"104"}));
  // Not pushed down, the view filter alone finds the same.
  view->GetViewFilter()->PushDown(nullptr, 0, nullptr);
  EXPECT_EQ(Orders(*view), (Strings{"104"}));
  FilterDef back;
  // Index 0 asks for the first group alone, so one rule comes back and not two. Flags and bytes
  // must be unchanged, with no turn into text on the way.
  ASSERT_EQ(view->GetViewFilter()->GetFilterDef(&back, 0), 1);
  EXPECT_EQ(back.rules[0].flags, 0);
  EXPECT_EQ(back.blob, raw.blob);
}

TEST_F(FilteredViewTest, RulesOfAMemberThatCannotOpenSeeNullValues) {
  // The file has to go before the view is opened. The check on the result also proves that it was
  // there, so the test can't pass on a wrong name.
  ASSERT_EQ(std::remove(dir.File("REGIONS.DAT").c_str()), 0);
  auto view = View();
  FilterDef north = MakeFilter({{"CUST.REG.RNAME", kFilterEq, "North"}});
  ASSERT_EQ(view->AddFilter(&north, nullptr), 0);
  // The open reports the missing member, yet the view can still be read; fields of that member
  // count as null.
  ASSERT_EQ(view->OpenView(0, 0), kDbMemberNotOpen);
  EXPECT_TRUE(Orders(*view).empty());
  // The index -1 removes all groups. The next filter is added to an already open view and applies
  // to the following walk.
  view->RemoveFilter(-1);
  FilterDef null = MakeFilter({{"CUST.REG.RNAME", kFilterNull, ""}});
  ASSERT_EQ(view->AddFilter(&null, nullptr), 0);
  EXPECT_EQ(Orders(*view).size(), 6u);
}

TEST_F(FilteredViewTest, AViewFilterIsCopiedOnlyIntoAViewWithoutOne) {
  auto source = View();
  FilterDef primary = MakeFilter({{"QTY", kFilterLt, "4"}});
  FilterDef linked = MakeFilter({{"CUST.NAME", kFilterEq, "Adams"}});
  ASSERT_EQ(source->AddFilter(&primary, nullptr), 0);
  ASSERT_EQ(source->AddFilter(&linked, nullptr), 1);
  auto target = View();
  // The second argument picks the group to copy, here the linked one.
  EXPECT_EQ(target->AddViewFilterFrom(source->GetViewFilter(), 1), 0);
  // The target now has a view filter, so a further copy is refused with -1 and the first one stays
  // in force.
  EXPECT_EQ(target->AddViewFilterFrom(source->GetViewFilter(), 0), -1);
  ASSERT_EQ(target->OpenView(0, 0), 0);
  EXPECT_EQ(Orders(*target), (Strings{"100", "104"}));
  EXPECT_EQ(View()->AddViewFilterFrom(nullptr, -1), -1);
}

// Adds nothing to its base; it only gives the stream tests a suite name of their own.
class ViewFilterStreamTest : public FilteredViewTest {};

TEST_F(ViewFilterStreamTest, StoreAndLoadGiveTheSameRules) {
  auto view = View();
  FilterDef first =
      MakeFilter({{"QTY", kFilterGt, "2", kConnectAnd},
                  {"CUST.NAME", kFilterContains, "a", kConnectNone, kRuleTextValue | kRuleCaseSensitive}});
  FilterDef second = MakeFilter({{"CUST.CITY", kFilterNe, "Boston"}});
  ASSERT_EQ(view->AddFilter(&first, nullptr), 0);
  ASSERT_EQ(view->AddFilter(&second, nullptr), 1);
  MemoryStream out(1000);
  // Store answers the number of bytes written, which must match what the stream received.
  const int written = view->GetViewFilter()->Store(out);
  ASSERT_GT(written, 0);
  EXPECT_EQ(static_cast<size_t>(written), out.Length());

  auto other = View();
  // The loading view starts with a pushed-down filter, so the test also shows that Load replaces
  // old rules and takes them back from the primary table.
  FilterDef unrelated = MakeFilter({{"ORDERNO", kFilterEq, "1"}});
  ASSERT_EQ(other->AddFilter(&unrelated, nullptr), 0);
  MemoryStream in(out.Data(), out.Length());
  ViewFilter* filter = other->GetViewFilter();
  EXPECT_EQ(filter->Load(in, 1), 1);
  ASSERT_EQ(filter->GetRuleCount(), 3);
  // The old group went back from the primary table with its rules.
  EXPECT_EQ(other->GetPrimaryTable()->GetFilter(), nullptr);
  FilterDef before;
  FilterDef after;
  // Both groups together hold three rules, and -1 exports them as one definition, so the two sides
  // can be compared rule by rule.
  ASSERT_EQ(view->GetViewFilter()->GetFilterDef(&before, -1), 3);
  ASSERT_EQ(filter->GetFilterDef(&after, -1), 3);
  EXPECT_EQ(after.blob, before.blob);
  for (int i = 0; i < 3; ++i) {
    EXPECT_STREQ(after.rules[i].fieldName, before.rules[i].fieldName);
    EXPECT_EQ(after.rules[i].op, before.rules[i].op);
    EXPECT_EQ(after.rules[i].connector, before.rules[i].connector);
    EXPECT_EQ(after.rules[i].flags, before.rules[i].flags);
    EXPECT_EQ(after.rules[i].flags & kRuleTextValue, kRuleTextValue);
  }
  EXPECT_EQ(after.rules[1].flags & kRuleCaseSensitive, kRuleCaseSensitive);
}

TEST_F(ViewFilterStreamTest, ADamagedStreamIsRefusedAndChangesNothing) {
  auto view = View();
  FilterDef def = MakeFilter({{"CUST.NAME", kFilterEq, "Adams"}, {"QTY", kFilterGt, "1"}});
  ASSERT_EQ(view->AddFilter(&def, nullptr), 0);
  MemoryStream out(1000);
  ASSERT_GT(view->GetViewFilter()->Store(out), 0);
  const std::vector<uint8_t> good(out.Data(), out.Data() + out.Length());
  ViewFilter* filter = view->GetViewFilter();
  // Each proper prefix of the stream is tried, the empty one included, on the same filter object.
  // A refused load must therefore leave it fit for the next attempt.
  for (size_t cut = 0; cut < good.size(); ++cut) {
    MemoryStream in(good.data(), cut);
    EXPECT_EQ(filter->Load(in, 1), kViewFilterBadData) << cut;
  }
  std::vector<uint8_t> badOffset = good;
  // The first rule's value offset, pointed past the blob.
  EncodeFixed16(badOffset.data() + kFilterDefSize + 71, 500);
  MemoryStream in(badOffset.data(), badOffset.size());
  EXPECT_EQ(filter->Load(in, 1), kViewFilterBadData);
  // After all the refused loads the filter still has its two original rules.
  EXPECT_EQ(filter->GetRuleCount(), 2);
}

}  // namespace
