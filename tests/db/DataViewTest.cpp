/*
 * Checks DataView, which defines a view by its fields, sort and break lists, filter, links and
 * report events, along with the ViewField and ViewLink objects it holds. Field names are kept as
 * one comma list in list mode 0 and as ViewField objects in list mode 1, so adding, editing and
 * removing names is tested in both. Specs go in through the constructor or ReadSpec and come out
 * through WriteSpec, and one test opens a DatabaseView from a finished definition and reads its
 * rows.
 */
#include "db/views/DataView.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/RtString.h"
#include "db/dictionary/DataDictionary.h"
#include "db/views/DatabaseView.h"
#include "db/views/ViewSpec.h"
#include "platform/btrieve/BtrCall.h"
#include "tests/db/FilterRules.h"
#include "tests/db/SalesDatabase.h"
#include "tests/db/ViewReading.h"

namespace {

using Strings = std::vector<std::string>;

// string without std:: is the class from RtString.h; as std::string its value can be compared and
// printed by the test macros.
std::string Text(const string& s) { return s.CStr(); }

ViewSpec Spec(const char* fields, const char* sort = nullptr) {
  ViewSpec spec;
  spec.SetSpecId("V1");
  spec.SetTableId("ORDERS");
  spec.SetFieldList(fields);
  spec.SetSortList(sort);
  return spec;
}

// A report view as the report engine makes one: kind 2 with the five
// standard events.
class ReportView : public DataView {
 public:
  // Reset is called from this constructor because a virtual call made during the base constructor
  // would still reach DataView::InitEvents, without the events added below.
  explicit ReportView(Database* database) : DataView(database) { Reset(kDataViewReport, "ORDERS", "", "R1"); }
  void InitEvents() override {
    DataView::InitEvents();
    // The type serves as the id too; the break events added later are expected to carry on with
    // ids 5 and 6.
    for (int type = kEventReportHeader; type <= kEventReportFooter; ++type)
      AppendEvent(std::make_unique<ReportViewEvent>(type, type, 0, ""));
  }
};

class DataViewTest : public SalesFixture {};

TEST_F(DataViewTest, ListModesConvertBothWays) {
  ViewSpec spec = Spec("ORDERNO,CUST.NAME");
  DataView view(&spec, db.get());
  EXPECT_EQ(view.GetFieldListMode(), 0);
  EXPECT_EQ(view.GetFieldCount(), 0);
  EXPECT_EQ(Text(view.GetPrimaryTable()), "ORDERS");
  // Switching carries the names over to the other form and empties the one left behind, so only
  // one is filled at a time.
  view.SetFieldListMode(1);
  ASSERT_EQ(view.GetFieldCount(), 2);
  EXPECT_EQ(view.GetViewField(0)->kind, kViewFieldDatabase);
  EXPECT_EQ(Text(view.GetViewField(1)->name), "CUST.NAME");
  EXPECT_EQ(view.GetViewField(1)->def.Id(), "NAME");
  EXPECT_EQ(Text(view.GetFieldList()), "");
  ViewSpec inMode1;
  view.WriteSpec(inMode1);
  view.SetFieldListMode(0);
  EXPECT_EQ(view.GetFieldCount(), 0);
  EXPECT_EQ(Text(view.GetFieldList()), "ORDERNO,CUST.NAME");
  ViewSpec inMode0;
  // WriteSpec gives the same comma list in both modes, so a stored spec does not show which one
  // the view was in.
  view.WriteSpec(inMode0);
  EXPECT_EQ(inMode1.FieldList(), "ORDERNO,CUST.NAME");
  EXPECT_EQ(inMode0.FieldList(), inMode1.FieldList());
  EXPECT_EQ(inMode0.TableId(), "ORDERS");
  EXPECT_EQ(inMode0.SpecId(), "V1");
}

TEST_F(DataViewTest, FieldsTheDictionaryDoesNotKnowAreDroppedInListMode1) {
  ViewSpec spec = Spec("ORDERNO,NOPE,CUST.NOPE,QTY");
  DataView view(&spec, db.get());
  // NOPE is not in ORDERS and CUST.NOPE not in CUSTOMER, so the switch drops both. List mode 0
  // takes names without asking the dictionary.
  view.SetFieldListMode(1);
  EXPECT_EQ(Text(view.GetFieldNames(kViewFieldDatabase)), "ORDERNO,QTY");
  EXPECT_EQ(view.AddField("NOPE", kViewFieldDatabase), -1);
  // Other kinds need no dictionary field.
  EXPECT_EQ(view.AddField("TOTAL", kViewFieldCounter), 2);
  EXPECT_EQ(view.GetViewField(2)->event, 0);
  // Adding a name that is already there returns its present position and adds nothing.
  EXPECT_EQ(view.AddField("TOTAL", kViewFieldCounter), 2);
  EXPECT_EQ(Text(view.GetFieldNames(-1)), "ORDERNO,QTY,TOTAL");
}

TEST_F(DataViewTest, AddingAndRemovingNamesInTheCommaList) {
  ViewSpec spec = Spec("A,B");
  DataView view(&spec, db.get());
  EXPECT_EQ(view.AddField("C", kViewFieldDatabase), kFieldAddedToList);
  EXPECT_EQ(Text(view.GetFieldList()), "A,B,C");
  EXPECT_EQ(view.AddField("A", kViewFieldDatabase), kFieldAddedToList);
  EXPECT_EQ(Text(view.GetFieldList()), "A,B,C");
  // A removed name takes the comma behind it along: B out of A,B,C leaves A,C. The last name has
  // none behind it, which is why the next removal leaves a comma at the end.
  view.RemoveField("B");
  EXPECT_EQ(Text(view.GetFieldList()), "A,C");
  view.EditFieldNames("A,B", kEditNamesSet);
  view.RemoveField("B");
  // The comma stays; every reader of the list skips the empty item.
  EXPECT_EQ(Text(view.GetFieldList()), "A,");
  // A is present and skipped. X and Y go behind the list, whose trailing comma then leaves an
  // empty item between A and X.
  view.EditFieldNames("X,A,Y", kEditNamesAddMissing);
  EXPECT_EQ(Text(view.GetFieldList()), "A,,X,Y");
  view.EditFieldNames("Z", kEditNamesAppend);
  EXPECT_EQ(Text(view.GetFieldList()), "A,,X,Y,Z");
  view.EditFieldNames("X,Z", kEditNamesRemove);
  EXPECT_EQ(Text(view.GetFieldList()), "A,,Y,");
}

TEST_F(DataViewTest, EditingNamesInListMode1WorksOnViewFields) {
  ViewSpec spec = Spec("ORDERNO");
  DataView view(&spec, db.get());
  view.SetFieldListMode(1);
  view.EditFieldNames("QTY,ORDERNO,CUST.NAME", kEditNamesAddMissing);
  EXPECT_EQ(Text(view.GetFieldNames(-1)), "ORDERNO,QTY,CUST.NAME");
  view.EditFieldNames("QTY", kEditNamesRemove);
  EXPECT_EQ(Text(view.GetFieldNames(-1)), "ORDERNO,CUST.NAME");
  view.EditFieldNames("ITEM.TITLE,CUSTNO", kEditNamesSet);
  EXPECT_EQ(Text(view.GetFieldNames(-1)), "ITEM.TITLE,CUSTNO");
  EXPECT_EQ(Text(view.GetFieldList()), "");
}

TEST_F(DataViewTest, FindFieldComparesExactlyWhateverTheCaseRuleWasLastSetTo) {
  DataView view(db.get());
  view.Reset(kDataViewPlain, "ORDERS", "", "");
  view.SetFieldListMode(1);
  view.AddField("X", kViewFieldComputed);
  view.AddField("x", kViewFieldComputed);
  for (bool caseSensitive : {false, true}) {
    // The case rule is one setting for the whole process. The call returns the old value, which is
    // put back so that other tests do not inherit this one.
    const bool previous = string::SetCaseSensitive(caseSensitive);
    EXPECT_EQ(view.FindField("x"), 1);
    EXPECT_EQ(view.FindField("X"), 0);
    EXPECT_EQ(view.FindField("y"), -1);
    string::SetCaseSensitive(previous);
  }
  EXPECT_EQ(view.GetViewField(0)->extraEvent, 0);
  // The result is the number of fields left, so an index out of range gives the unchanged 2.
  EXPECT_EQ(view.RemoveFieldAt(5), 2);
  EXPECT_EQ(view.RemoveFieldAt(0), 1);
}

TEST_F(DataViewTest, SortAndFilterFields) {
  ViewSpec spec = Spec("ORDERNO", "QTY-,CUSTNO");
  spec.Filter() = MakeFilter({{"CUST.NAME", kFilterEq, "Adams"}});
  DataView view(&spec, db.get());
  EXPECT_EQ(view.IsSortField("CUSTNO"), 1);
  // Sort items are compared whole, with the minus sign behind the name, so QTY does not match
  // QTY-.
  EXPECT_EQ(view.IsSortField("QTY"), 0);
  EXPECT_EQ(view.IsSortField("QTY-"), 1);
  EXPECT_EQ(view.IsFilterField("CUST.NAME"), 1);
  EXPECT_EQ(view.IsFilterField("NAME"), 0);
  // A stored view's filter without an id takes the primary table's.
  EXPECT_STREQ(view.GetFilter().id, "ORDERS");
}

TEST_F(DataViewTest, LookupFollowsTheViewsLinksAndTheDictionary) {
  DataView view(db.get());
  view.Reset(kDataViewPlain, "ORDERS", "", "");
  FieldDef def;
  // CUST leads from ORDERS to CUSTOMER, and REG from there to REGIONS. A name without a link is
  // looked up in the primary table, so NAME of CUSTOMER is not found below.
  EXPECT_EQ(view.LookupFieldDef("CUST.REG.RNAME", def), 1);
  EXPECT_EQ(def.TableId(), "REGIONS");
  EXPECT_EQ(view.LookupFieldDef("QTY", def), 1);
  EXPECT_EQ(view.LookupFieldDef("NAME", def), 0);
  // A link of the view itself names the table the rest starts from.
  LinkDef link;
  ASSERT_TRUE(db->GetDictionary()->FindLink("REG", link, "CUSTOMER"));
  link.SetId("MYREG");
  ASSERT_EQ(view.AddLink(std::make_unique<ViewLink>(link)), 0);
  EXPECT_EQ(view.FindLink("myreg"), 0);
  EXPECT_EQ(Text(view.GetLink(0)->fields[0]), "REGION");
  // MYREG leads straight to REGIONS although the copied link starts from CUSTOMER and the view
  // from ORDERS: a link of the view is matched by its id, not by the table it starts from.
  EXPECT_EQ(view.LookupFieldDef("MYREG.RNAME", def), 1);
  EXPECT_EQ(def.Id(), "RNAME");
  EXPECT_EQ(view.GetLink(1), nullptr);
  EXPECT_EQ(view.RemoveLinkAt(3), 1);
  EXPECT_EQ(view.RemoveLinkAt(0), 0);
  DataView without(nullptr);
  // Without a database there is no dictionary to ask, so the lookup answers 0.
  EXPECT_EQ(without.LookupFieldDef("QTY", def), 0);
}

TEST_F(DataViewTest, BreakEventsFollowTheBreakList) {
  ReportView view(db.get());
  ASSERT_EQ(view.GetKind(), kDataViewReport);
  ASSERT_EQ(view.GetEventCount(), 5);
  EXPECT_EQ(Text(view.GetEvent(0)->GetName()), "Report Header");
  view.SetBreakList("CUSTNO");
  // Works from the break list, so that is set first. Each break field gets a header and a footer
  // event.
  view.SyncBreakEvents();
  ASSERT_EQ(view.GetEventCount(), 7);
  EXPECT_EQ(view.GetEvent(5)->id, 5);
  EXPECT_EQ(Text(view.GetEvent(5)->GetName()), "Break Header: CUSTNO");
  EXPECT_EQ(view.GetEvent(6)->id, 6);
  EXPECT_EQ(view.GetEvent(6)->type, kEventBreakFooter);
  EXPECT_EQ(view.FindEvent("Break Footer: CUSTNO"), 6);
  EXPECT_EQ(view.FindEventById(6), 6);
  EXPECT_EQ(view.FindEventById(9), -1);

  view.SetBreakList("CUSTNO,ITEMNO");
  view.SyncBreakEvents();
  ASSERT_EQ(view.GetEventCount(), 9);
  EXPECT_EQ(view.GetEvent(7)->id, 7);
  EXPECT_EQ(view.GetEvent(8)->id, 8);
  EXPECT_EQ(Text(view.GetEvent(8)->breakField), "ITEMNO");

  view.SetBreakList("ITEMNO");
  // CUSTNO has left the list, but its two events are only marked stale and the count stays 9. Once
  // CUSTNO is back, the same events are used again under their old ids.
  view.SyncBreakEvents();
  EXPECT_EQ(view.GetEventCount(), 9);
  EXPECT_EQ(view.GetEvent(5)->stale, 1);
  EXPECT_EQ(view.GetEvent(6)->stale, 1);
  EXPECT_EQ(view.GetEvent(7)->stale, 0);
  view.SetBreakList("ITEMNO,CUSTNO");
  view.SyncBreakEvents();
  EXPECT_EQ(view.GetEvent(5)->stale, 0);
  EXPECT_EQ(view.GetEventCount(), 9);

  // CUSTNO's two events stale; the one still claimed stays.
  view.SetBreakList("ITEMNO");
  view.SyncBreakEvents();
  // The function tells whether an event is still claimed. Of the stale events 5 and 6 only 5 goes,
  // which takes the count from 9 to 8. A removal can shift positions but not ids, so the checks
  // below search by id.
  EXPECT_EQ(view.RemoveStaleEvents([](const ReportViewEvent& event) { return event.id == 6; }), 1);
  ASSERT_EQ(view.GetEventCount(), 8);
  EXPECT_EQ(view.FindEventById(5), -1);
  EXPECT_GE(view.FindEventById(6), 0);
  EXPECT_GE(view.FindEventById(7), 0);
  EXPECT_EQ(view.RemoveStaleEvents([](const ReportViewEvent&) { return false; }), 1);
  EXPECT_EQ(view.GetEventCount(), 7);
}

TEST_F(DataViewTest, CopiesAreDeep) {
  ViewSpec spec = Spec("ORDERNO,QTY", "QTY");
  spec.Filter() = MakeFilter({{"QTY", kFilterGt, "1"}}, "ORDERS");
  DataView view(&spec, db.get());
  view.SetFieldListMode(1);
  view.AddField("SUM", kViewFieldCounter);
  LinkDef link;
  link.SetId("L");
  view.AddLink(std::make_unique<ViewLink>(link));
  view.NamedValues().push_back(NamedValue{"N", 3});
  // The copy needs fields, links and a filter of its own, as changes made through it must not show
  // in view.
  DataView copy(view);
  copy.GetViewField(0)->name = "CHANGED";
  copy.GetLink(0)->def.SetId("M");
  copy.GetFilter().Clear();
  EXPECT_EQ(Text(view.GetViewField(0)->name), "ORDERNO");
  EXPECT_EQ(view.GetLink(0)->def.Id(), "L");
  EXPECT_EQ(view.GetFilter().RuleCount(), 1);
  EXPECT_EQ(copy.GetFieldCount(), 3);
  ASSERT_EQ(copy.NamedValues().size(), 1u);
  EXPECT_EQ(copy.GetFieldListMode(), 1);
  // The copy's empty filter id is fixed again on assignment.
  DataView assigned(db.get());
  assigned = copy;
  EXPECT_STREQ(assigned.GetFilter().id, "ORDERS");
  EXPECT_EQ(Text(assigned.GetViewField(0)->name), "CHANGED");
  EXPECT_EQ(Text(assigned.GetSortList()), "QTY");
  // Assigning an object to itself must not clear the fields before they are copied; all 3 have to
  // survive.
  assigned = assigned;
  EXPECT_EQ(assigned.GetFieldCount(), 3);
}

TEST_F(DataViewTest, ReadSpecKeepsTheListModeAndResetsTheRest) {
  DataView view(db.get());
  view.Reset(kDataViewPlain, "CUSTOMER", "NAME", "OLD");
  view.SetFieldListMode(1);
  view.SetBreakList("NAME");
  ViewSpec spec = Spec("ORDERNO,QTY", "QTY");
  // List mode 1 was set before and stays, so the comma list of the spec arrives as fields. The old
  // break list goes, since the spec sets none.
  view.ReadSpec(spec);
  EXPECT_EQ(view.GetFieldListMode(), 1);
  EXPECT_EQ(Text(view.GetFieldNames(-1)), "ORDERNO,QTY");
  EXPECT_EQ(Text(view.GetSpecId()), "V1");
  EXPECT_EQ(Text(view.GetSortList()), "QTY");
  EXPECT_EQ(Text(view.GetBreakList()), "");
  EXPECT_STREQ(view.GetFilter().id, "ORDERS");
}

TEST_F(DataViewTest, ADatabaseViewOpensFromADataView) {
  ViewSpec spec = Spec("ORDERNO,CUST.NAME", "CUSTNO");
  spec.Filter() = MakeFilter({{"QTY", kFilterGt, "3"}});
  DataView definition(&spec, db.get());
  definition.SetFieldListMode(1);
  definition.AddField("TOTAL", kViewFieldComputed);
  DatabaseView view(db.get(), &definition, 0, nullptr, nullptr, 0);
  // Only database fields reach the view; the sort list is index 1.
  ASSERT_EQ(view.GetFieldCount(), 2);
  EXPECT_EQ(view.GetIndex(), 1);
  ASSERT_EQ(view.OpenView(0, 0), 0);
  // The filter lets through quantities above 3, and index 1 puts the rows in CUSTNO order. Each
  // row is its two fields joined by a bar.
  EXPECT_EQ(Rows(view), (Strings{"101|Baker", "103|Clark", "105|Davis"}));
}

TEST(ViewFieldTest, AssignMakesADatabaseField) {
  FieldDef def;
  def.SetId("QTY");
  def.SetSize(4);
  ViewField counter(kViewFieldCounter);
  EXPECT_EQ(counter.event, 0);
  EXPECT_EQ(counter.extraEvent, -1);
  counter.sourceField = "X";
  // Assign makes a plain database field of any kind, so what belonged to the counter has to go:
  // the event becomes -1 and the source field is emptied.
  counter.Assign(def);
  EXPECT_EQ(counter.kind, kViewFieldDatabase);
  EXPECT_EQ(std::string(counter.name.CStr()), "QTY");
  EXPECT_EQ(counter.def.Size(), 4);
  EXPECT_EQ(counter.event, -1);
  EXPECT_TRUE(counter.sourceField.IsEmpty());
  // Unlike Assign, this constructor keeps the kind it is given and takes the name from the
  // definition.
  ViewField named(def, kViewFieldComputed);
  EXPECT_EQ(std::string(named.name.CStr()), "QTY");
  EXPECT_EQ(named.extraEvent, 0);
}

TEST(ViewLinkTest, SegmentNamesFollowTheDefinition) {
  LinkDef two;
  two.SetKeyCount(2);
  two.SetKeyField(0, "A");
  two.SetKeyField(1, "B");
  ViewLink link(two);
  EXPECT_EQ(std::string(link.fields[1].CStr()), "B");
  LinkDef one;
  one.SetKeyCount(1);
  one.SetKeyField(0, "C");
  // The new definition has one key field, so the second name left over from the old one must be
  // cleared.
  link.Assign(one);
  EXPECT_EQ(std::string(link.fields[0].CStr()), "C");
  EXPECT_TRUE(link.fields[1].IsEmpty());
}

}  // namespace
