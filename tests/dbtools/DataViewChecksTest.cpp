// The Data View dialog's checks of OK, in their order, and the clean-ups
// of the view's own links, over views of ORDERS.
#include "dbtools/views/DataViewChecks.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "db/views/DataView.h"
#include "resources/ResourceIds.h"
#include "tests/db/SalesDatabase.h"
#include "tests/dbtools/ReportView.h"

namespace {

class DataViewChecksTest : public SalesFixture {
 protected:
  // Adds a counter directly, without the checks a dialog would make, so that dead events and
  // unknown targets can be put into a view.
  ViewField& AddCounter(DataView& view, const char* name, const char* target, int event) {
    ViewField& counter = *view.GetViewField(view.AddField(name, kViewFieldCounter));
    counter.sourceField = target;
    counter.event = event;
    return counter;
  }
};

TEST_F(DataViewChecksTest, ThePrimaryTableAndADatabaseFieldComeFirstUnlessTheTableIsFixed) {
  DataView view(db.get());
  view.SetFieldListMode(1);
  int field = 0;
  EXPECT_EQ(CheckDataViewOk(view, false, &field), IDS_VIEW_NO_PRIMARY_TABLE);
  EXPECT_EQ(field, -1);
  // A fixed table skips both the table check and the field check, so even this empty view passes.
  EXPECT_EQ(CheckDataViewOk(view, true, &field), 0);
  view.Reset(kDataViewPlain, "ORDERS", "", "V");
  EXPECT_EQ(CheckDataViewOk(view, false, &field), IDS_VIEW_NO_FIELDS);
  view.Reset(kDataViewPlain, "ORDERS", "QTY", "V");
  EXPECT_EQ(CheckDataViewOk(view, false, &field), 0) << "a field in the comma list counts";
}

TEST_F(DataViewChecksTest, CountersNeedALiveEventAndAUsableTarget) {
  ReportView view(db.get());
  view.SetFieldListMode(1);
  view.AddField("QTY", kViewFieldDatabase);
  int field = -1;
  // Event 12 does not exist in this report. QTY is field 0 and the counter field 1, which is the
  // index the check hands back.
  AddCounter(view, "NOEVENT", "QTY", 12);
  EXPECT_EQ(CheckDataViewOk(view, false, &field), IDS_VIEW_BAD_EVENT);
  EXPECT_EQ(field, 1);
  view.GetViewField(1)->event = kEventReportHeader;
  EXPECT_EQ(CheckDataViewOk(view, false, &field), 0);

  // SyncBreakEvents gives the report events for the break field QTY, and 5 is the id of one of
  // them. Emptying the break list and syncing again removes it, and the same counter fails.
  view.SetBreakList("QTY");
  view.SyncBreakEvents();
  view.GetViewField(1)->event = 5;
  EXPECT_EQ(CheckDataViewOk(view, false, &field), 0);
  view.SetBreakList("");
  view.SyncBreakEvents();
  EXPECT_EQ(CheckDataViewOk(view, false, &field), IDS_VIEW_BAD_EVENT) << "its break field left the sort";
  // The first counter is repaired so that the following results come from the counters added next.
  view.GetViewField(1)->event = kEventReportHeader;

  AddCounter(view, "LINKED", "CUST.NAME", kEventPageHeader);
  EXPECT_EQ(CheckDataViewOk(view, false, &field), 0);
  EXPECT_GE(view.FindField("CUST.NAME"), 0) << "the target is added as a database field";
  AddCounter(view, "NOWHERE", "BOGUS", kEventPageHeader);
  EXPECT_EQ(CheckDataViewOk(view, false, &field), IDS_VIEW_BAD_COUNTER_TARGET);
  // Looked up by name, since the check has itself added CUST.NAME and positions can no longer be
  // counted from the calls here.
  EXPECT_EQ(field, view.FindField("NOWHERE"));
}

TEST_F(DataViewChecksTest, AnEquivalentFieldThatCannotBeAddedIsEmptied) {
  DataView view(db.get());
  view.Reset(kDataViewPlain, "ORDERS", "QTY", "V");
  view.SetFieldListMode(1);
  ViewField& computed = *view.GetViewField(view.AddField("CALC", kViewFieldComputed));
  // Unlike a counter's target, an unknown equivalent is not refused: the check passes and clears
  // the name.
  computed.sourceField = "BOGUS";
  int field = -1;
  EXPECT_EQ(CheckDataViewOk(view, false, &field), 0);
  EXPECT_STREQ(view.GetViewField(view.FindField("CALC"))->sourceField.CStr(), "");
}

TEST_F(DataViewChecksTest, BrokenLinksAndFieldsOfLinksThatAreGoneAreDropped) {
  DataView view(db.get());
  view.Reset(kDataViewPlain, "ORDERS", "ORDERNO,CUSTNO,QTY", "V");
  view.SetFieldListMode(1);
  // Makes a two-key link to CUSTOMER. The two names are fields of the view, so GONE, which the
  // view does not list, makes a link broken.
  auto link = [](const char* id, const char* first, const char* second) {
    auto made = std::make_unique<ViewLink>();
    made->def.SetId(id);
    made->def.SetAssociatedTable("CUSTOMER");
    made->def.SetKeyCount(2);
    made->fields[0] = first;
    made->fields[1] = second;
    return made;
  };
  view.AddLink(link("GOOD", "ORDERNO", "CUSTNO"));
  view.AddLink(link("BROKEN", "ORDERNO", "GONE"));
  DropBrokenLinks(view);
  ASSERT_EQ(view.GetLinkCount(), 1);
  EXPECT_EQ(view.GetLink(0)->def.Id(), "GOOD");

  view.AddField("CUST.NAME", kViewFieldDatabase);  // a dictionary link, not a view link
  view.AddField("BROKEN.NAME", kViewFieldComputed);
  view.AddField("GOOD.NAME", kViewFieldComputed);
  // Comes after DropBrokenLinks, which has removed the link BROKEN: a field goes when the part
  // before its dot names no link of the view, and QTY without a dot stays.
  DropUnlinkedFields(view);
  EXPECT_EQ(view.FindField("BROKEN.NAME"), -1);
  EXPECT_EQ(view.FindField("CUST.NAME"), -1) << "only the view's own links count";
  EXPECT_GE(view.FindField("GOOD.NAME"), 0);
  EXPECT_GE(view.FindField("QTY"), 0);
  // The path already ends in a dot, so the name is appended as it is.
  EXPECT_EQ(QualifiedFieldName("CUST.REG.", "RNAME"), "CUST.REG.RNAME");
}

}  // namespace
