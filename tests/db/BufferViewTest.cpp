/*
 * Exercises a BufferView, a view over Fields handed in by its caller, together with the
 * BufferTable that stands where a table with a data file would. The fixture builds a DataView over
 * three ORDERS fields with a link to CUSTOMER, and one null Field for each view field. Tests write
 * values straight into those Fields and read them back through the Table interface, while links
 * and lookup members come from the definition. A view has to be opened with OpenView before rows
 * are read from it.
 */
#include "db/views/BufferView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "db/tables/BufferTable.h"
#include "db/dictionary/DataDictionary.h"
#include "db/views/DataView.h"
#include "db/fields/Field.h"
#include "db/fields/MakeField.h"
#include "platform/btrieve/BtrCall.h"
#include "tests/db/SalesDatabase.h"
#include "tests/db/ViewReading.h"

namespace {

class BufferViewTest : public SalesFixture {
 protected:
  void SetUp() override {
    SalesFixture::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so without this check
    // the code below would go on with a database that was not set up.
    if (HasFatalFailure()) return;
    definition = std::make_unique<DataView>(db.get());
    definition->Reset(kDataViewPlain, "ORDERS", "ORDERNO,CUSTNO,QTY", "");
    definition->SetFieldListMode(1);
    LinkDef link;
    ASSERT_TRUE(db->GetDictionary()->FindLink("CUST", link, "ORDERS"));
    definition->AddLink(std::make_unique<ViewLink>(link));
    // Fields are made in view order, so values[0] is ORDERNO, values[1] CUSTNO and values[2] QTY.
    // The vector keeps ownership; extras receives plain pointers, which stay usable only as long
    // as values does.
    for (int i = 0; i < definition->GetFieldCount(); ++i) {
      const ViewField& field = *definition->GetViewField(i);
      values.push_back(MakeField(field.def, field.name.CStr(), 1));
      values.back()->SetNull();
      extras.Add(values.back().get(), 0, nullptr);
    }
  }

  std::unique_ptr<DataView> definition;
  std::vector<std::unique_ptr<Field>> values;
  FieldList extras;
};

TEST_F(BufferViewTest, AViewOverFieldsGivenFromOutside) {
  BufferView view(db.get(), definition.get(), &extras, 0);
  ASSERT_TRUE(view.IsValid());
  EXPECT_FALSE(view.IsOpen());
  EXPECT_EQ(view.IsA(), 3);
  ASSERT_EQ(view.GetFieldCount(), 3);
  ASSERT_EQ(view.OpenView(0, 0), 1);
  EXPECT_TRUE(view.IsOpen());
  // Only fields 0 and 2 get text. CUSTNO stays null and reads as an empty column, which is why the
  // row below is "42||7".
  ASSERT_EQ(values[0]->SetText("42"), 0);
  ASSERT_EQ(values[2]->SetText("7"), 0);
  // Through the record-source interface, like any table or view.
  Table& table = view;
  EXPECT_EQ(table.Get(btr::kOpGetFirst, nullptr), 0);
  EXPECT_EQ(Row(table), "42||7");
  EXPECT_EQ(Value(table, "QTY"), "7");
  // Compares addresses: the view must hand out the caller's own Field, not a copy, or later
  // SetText calls would not show in the view.
  EXPECT_EQ(table.GetField(1), values[1].get());
  FieldDef def;
  int index = -1;
  EXPECT_EQ(table.FindFieldDef("CUSTNO", &def, &index), 0);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(table.FindFieldDef("NOPE", &def, &index), kDbNoField);
  // Links are the definition's.
  EXPECT_EQ(table.GetLinkCount(), 1);
  char target[40];
  EXPECT_EQ(table.GetLinkTable("CUST", target, sizeof target), 1);
  EXPECT_STREQ(target, "CUSTOMER");
  LinkDef link;
  // With one link the valid index is 0, so index 1 is the first one out of range.
  EXPECT_EQ(view.GetLinkDefAt(1, &link), kDbNoLink);
  EXPECT_EQ(view.FindLinkDef("NOPE", &link), kDbNoLink);
  // Reopening does not put the Fields in twice.
  EXPECT_EQ(view.Close(), 0);
  EXPECT_EQ(view.OpenView(0, 0), 1);
  EXPECT_EQ(view.GetRootTable()->GetFieldCount(), 3);
}

TEST_F(BufferViewTest, WithoutExtraFieldsNothingOpens) {
  FieldList none;
  BufferView view(db.get(), definition.get(), &none, 0);
  // OpenView answers 1 for success and 0 for refusal, the reverse of status calls such as Get,
  // where 0 means success.
  EXPECT_EQ(view.OpenView(0, 0), 0);
  EXPECT_FALSE(view.IsOpen());
  // This definition is never Reset and so names no table. The view over it is invalid and has no
  // root table, and OpenView refuses even though extras does hold Fields.
  DataView unnamed(db.get());
  BufferView invalid(db.get(), &unnamed, &extras, 0);
  EXPECT_FALSE(invalid.IsValid());
  EXPECT_EQ(invalid.GetRootTable(), nullptr);
  EXPECT_EQ(invalid.OpenView(0, 0), 0);
}

TEST_F(BufferViewTest, LookupMembersAreBufferTablesToo) {
  // The last argument is 1 here and 0 in the other tests; with it the view also gets a member for
  // the linked table, CUSTOMER at index 1.
  BufferView view(db.get(), definition.get(), &extras, 1);
  // CUSTNO is a key field of the definition's link CUST.
  ASSERT_EQ(view.GetMemberCount(), 2);
  for (int i = 0; i < view.GetMemberCount(); ++i) {
    Table* member = view.GetMember(i)->table;
    EXPECT_EQ(member->IsA(), kClassBufferTable);
    EXPECT_STREQ(member->NameOf(), "Buffer Table");
    EXPECT_EQ(member->GetId(), "BUFFERTL");
  }
  EXPECT_EQ(static_cast<BufferTable*>(view.GetMember(1)->table)->GetMemberName(), "CUSTOMER");
  EXPECT_EQ(view.GetLookupMember("CUSTNO"), 1);
  ASSERT_EQ(view.OpenView(0, 0), 1);
  EXPECT_EQ(view.RefreshLookup(1, 1), 1);
}

TEST_F(BufferViewTest, TheBufferTable) {
  BufferView view(db.get(), definition.get(), &extras, 0);
  BufferTable table(db.get(), "ORDERS", &view);
  EXPECT_TRUE(table.IsValid());
  EXPECT_EQ(table.GetId(), "BUFFERTL");
  EXPECT_EQ(table.GetBufferSize(), 0);
  EXPECT_EQ(table.Open(0), 0);
  EXPECT_FALSE(table.IsOpen());
  // Record operations on the table succeed without doing anything. The odd starting values 12345
  // and -7 show that neither the position nor the count is written, even though GetRecordCount
  // answers 1.
  int32_t position = 12345;
  EXPECT_EQ(table.Get(btr::kOpGetFirst, &position), 0);
  EXPECT_EQ(position, 12345);
  EXPECT_EQ(table.Insert(&position), 0);
  EXPECT_EQ(table.Delete(), 0);
  EXPECT_EQ(table.Lock(kLockSingleWait), 0);
  int32_t count = -7;
  EXPECT_EQ(table.GetRecordCount(&count), 1);
  EXPECT_EQ(count, -7);
  EXPECT_EQ(table.GetIndexCount(), 0);
  IndexDef index;
  EXPECT_EQ(table.GetIndexDef(0, &index), kDbNoIndex);
  EXPECT_EQ(table.AddFilter(nullptr, nullptr), 0);

  ASSERT_EQ(table.AddField(values[0].get(), 0), 1);
  ASSERT_EQ(table.AddField(values[2].get(), 0), 1);
  EXPECT_EQ(table.GetFieldCount(), 2);
  FieldDef def;
  EXPECT_EQ(table.GetFieldDef(1, &def), 0);
  EXPECT_EQ(def.Id(), "QTY");
  EXPECT_EQ(table.GetFieldDef(2, &def), kDbNoField);
  // A name given twice removes its entry once; the Field stays alive.
  EXPECT_EQ(table.RemoveFields("QTY,QTY"), 1);
  EXPECT_EQ(table.GetFieldCount(), 1);
  EXPECT_EQ(values[2]->SetText("3"), 0);
  // extras lists three Fields, but only ORDERNO is still in the table, so the count of removed
  // entries is 1.
  EXPECT_EQ(table.RemoveFieldsOf(extras), 1);
  EXPECT_EQ(table.GetFieldCount(), 0);
  // Owned Fields go with RemoveFields(null).
  table.AddField(MakeField(def, "OWN", 1).release(), 1);
  EXPECT_EQ(table.RemoveFields(nullptr), 1);
  EXPECT_EQ(table.GetFieldCount(), 0);

  // Links through the owner view and its definition.
  string linkId;
  EXPECT_EQ(table.FindLinkOfField("CUSTNO", &linkId), 1);
  EXPECT_STREQ(linkId.CStr(), "CUST");
  EXPECT_EQ(table.FindLinkOfField("QTY", &linkId), 0);
  // The answer is CUSTNO's place in the definition, counted from 0. It does not depend on the
  // table's own fields, which have all been removed by now. Segment 1 lies past the link's single
  // segment and gives -1.
  EXPECT_EQ(table.GetLinkSegmentField("CUST", 0), 1);
  EXPECT_EQ(table.GetLinkSegmentField("CUST", 1), -1);
  EXPECT_EQ(table.GetLinkSegmentCount("CUST"), 1);
  LinkDef link;
  EXPECT_EQ(table.GetLinkDef(0, &link), 0);
  EXPECT_EQ(link.AssociatedTable(), "CUSTOMER");

  TableDef copy;
  table.GetTableDefCopy(copy);
  EXPECT_EQ(copy.Id(), "BUFFERTL");
  copy.SetId("OTHER");
  table.SetTableDef(copy);
  EXPECT_EQ(table.GetId(), "OTHER");
}

}  // namespace
