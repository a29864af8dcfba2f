/*
 * Checks the fields and events a report's data view starts with, and that loading a view
 * specification brings it back to that state. Both tests build the view with a null argument and
 * use no records.
 */
#include "reports/model/ReportDataView.h"

#include <gtest/gtest.h>

#include "db/views/ViewSpec.h"

namespace {

TEST(ReportDataViewTest, BuiltInFieldsAndStandardEvents) {
  ReportDataView view(nullptr);
  EXPECT_EQ(view.GetKind(), kDataViewReport);
  EXPECT_EQ(view.GetFieldListMode(), 1);
  ASSERT_EQ(view.GetFieldCount(), 3);
  struct Expected {
    const char* name;
    const char* description;
    int type, size, storage;
  };
  // The order matters, since fields are compared by index. Size and storage are separate: .Page
  // has size 4 but takes 2 bytes.
  const Expected expected[] = {{".Page", "Page Number", kFieldShort, 4, 2},
                               {".Date", "Report Date", kFieldDate, 20, 4},
                               {".Time", "Report Start Time", kFieldCharacter, 10, 10}};
  for (int i = 0; i < 3; ++i) {
    const ViewField& field = *view.GetViewField(i);
    EXPECT_STREQ(field.name.CStr(), expected[i].name);
    EXPECT_EQ(field.kind, kViewFieldBuiltIn);
    EXPECT_EQ(field.def.Description(), expected[i].description);
    EXPECT_EQ(field.def.Type(), expected[i].type);
    EXPECT_EQ(field.def.Size(), expected[i].size);
    EXPECT_EQ(field.def.StorageSize(), expected[i].storage);
  }
  ASSERT_EQ(view.GetEventCount(), 5);
  // For the standard events the id, the type and the index are the same number.
  for (int id = 0; id < 5; ++id) {
    EXPECT_EQ(view.GetEvent(id)->id, id);
    EXPECT_EQ(view.GetEvent(id)->type, id);
  }
  EXPECT_STREQ(view.GetEvent(2)->GetName().CStr(), "Next Record");
}

TEST(ReportDataViewTest, SpecResetsTheViewAndKeepsTheBuiltIns) {
  ReportDataView view(nullptr);
  // The computed field and the break give the reset something to remove.
  view.AddViewField(std::make_unique<ViewField>(kViewFieldComputed));
  view.SetBreakList(string("STATE"));
  view.SyncBreakEvents();
  // Five standard events plus two for the one break on STATE.
  ASSERT_EQ(view.GetEventCount(), 7);
  ViewSpec spec;
  spec.SetSpecId("V");
  spec.SetTableId("CUSTOMER");
  spec.SetSortList("NAME");
  view.SetFromSpec(spec);
  EXPECT_STREQ(view.GetPrimaryTable().CStr(), "CUSTOMER");
  EXPECT_STREQ(view.GetSortList().CStr(), "NAME");
  EXPECT_TRUE(view.GetBreakList().IsEmpty());
  EXPECT_EQ(view.GetFilter().Id(), "CUSTOMER");
  EXPECT_STREQ(view.GetFieldNames(-1).CStr(), ".Page,.Date,.Time");
  // The break's events are gone without another SyncBreakEvents call.
  EXPECT_EQ(view.GetEventCount(), 5);
}

}  // namespace
