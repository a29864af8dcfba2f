// The checks of a report field's name, what a counter and a computed field
// take from their dialogs, and the Report Fields panel and start row.
#include "dbtools/reportfields/ReportFieldChecks.h"

#include <gtest/gtest.h>

#include <string>

#include "db/views/DataView.h"
#include "resources/ResourceIds.h"
#include "tests/db/SalesDatabase.h"

namespace {

// Adds a view over the sales database with database fields, one of them CUST.NAME, and a counter
// TOTAL, so that the checks meet both kinds of field.
class ReportFieldChecksTest : public SalesFixture {
 protected:
  void SetUp() override {
    // The base comes first, since the view is built on the database it sets up.
    SalesFixture::SetUp();
    view = std::make_unique<DataView>(db.get());
    view->Reset(kDataViewPlain, "ORDERS", "ORDERNO,QTY,CUST.NAME", "V");
    view->SetFieldListMode(1);
    view->AddField("TOTAL", kViewFieldCounter);
  }
  std::unique_ptr<DataView> view;
};

// The index tells whose name is checked: -1 for a new field, otherwise the field's place in the
// view. That place decides whether a name already present is the field's own or a duplicate.
TEST_F(ReportFieldChecksTest, NamesMustBeGivenPlainAndUnique) {
  const int total = view->FindField("TOTAL");
  // Added straight to the view, without the name check, to stand for a stored name that the check
  // would refuse for a new field.
  view->AddField(" OLD", kViewFieldCounter);
  const int old = view->FindField(" OLD");
  ASSERT_GE(old, 0);
  // Digits pass after the first character and an underscore passes as the first: SUM1 and _SUM are
  // accepted, 1SUM and SUM_1 are not. The leading space of " OLD" is accepted with the index of
  // that field and refused with the index of TOTAL.
  struct Case {
    const char* name;
    int index;
    int result;
  };
  const Case cases[] = {
      {"", -1, IDS_VIEW_FIELD_NO_ID},
      {"SUM1", -1, 0},
      // A new name starting with a space or punctuation was taken.
      {" SUM", -1, IDS_VIEW_FIELD_BAD_ID},
      {"#SUM", -1, IDS_VIEW_FIELD_BAD_ID},
      {",X", -1, IDS_VIEW_FIELD_BAD_ID},
      {"1SUM", -1, IDS_VIEW_FIELD_BAD_ID},
      {"_SUM", -1, 0},
      {"SUM 1", -1, IDS_VIEW_FIELD_BAD_ID},
      {"SUM_1", -1, IDS_VIEW_FIELD_BAD_ID},
      {"QTY", -1, IDS_VIEW_FIELD_DUPLICATE_ID},
      {"TOTAL", total, 0},  // a field keeps its own name
      {"QTY", total, IDS_VIEW_FIELD_DUPLICATE_ID},
      {"qty", -1, 0},    // names compare exactly
      {" OLD", old, 0},  // a stored name stays usable on its own field
      {" OLD", total, IDS_VIEW_FIELD_BAD_ID},
  };
  for (const Case& c : cases) EXPECT_EQ(CheckReportFieldName(*view, c.name, c.index), c.result) << c.name;
}

// The type of the field decides, also for one reached through another table; a name that is not in
// the view answers false and is no error.
TEST_F(ReportFieldChecksTest, OnlyNumbersAreSummed) {
  EXPECT_TRUE(CounterMayComputeOn(*view, "QTY"));
  EXPECT_TRUE(CounterMayComputeOn(*view, "ORDERNO"));
  EXPECT_FALSE(CounterMayComputeOn(*view, "CUST.NAME"));
  EXPECT_FALSE(CounterMayComputeOn(*view, "NOSUCH"));
}

// The type is a multiple of ten for the kind plus 1 when nulls count, but only where nulls matter:
// a count gives 10 + 1 = 11, while a sum stays 0 and a maximum stays 30 although the flag is set.
TEST_F(ReportFieldChecksTest, CountersTakeTheirTypeAndDefinitionFromTheButtons) {
  EXPECT_EQ(CounterTypeOfButtons(kCounterSum, true), 0) << "nulls have no effect on a sum";
  EXPECT_EQ(CounterTypeOfButtons(kCounterCount, true), 11);
  EXPECT_EQ(CounterTypeOfButtons(kCounterAverage, true), 21);
  EXPECT_EQ(CounterTypeOfButtons(kCounterMaximum, true), 30);
  EXPECT_EQ(CounterTypeOfButtons(kCounterMinimum, false), 40);

  ViewField field(kViewFieldCounter);
  ApplyCounter(*view, field, "AVG", "QTY", 21, 0);
  EXPECT_EQ(field.counterMode, 21);
  EXPECT_EQ(field.def.Type(), kFieldNumeric);
  EXPECT_EQ(field.def.Size(), 20);
  EXPECT_EQ(field.def.StorageSize(), 8);
  EXPECT_STREQ(field.sourceField.CStr(), "QTY");
  EXPECT_EQ(field.event, 0);
  // Applied to the same field on purpose: type, storage size and event must all be replaced, the
  // storage going from 8 bytes to 4 and the event from 0 to 6.
  ApplyCounter(*view, field, "AVG", "QTY", 10, 6);
  EXPECT_EQ(field.def.Type(), kFieldLong) << "a sum changed to a count becomes a long integer at once";
  EXPECT_EQ(field.def.StorageSize(), 4);
  EXPECT_EQ(field.event, 6);
}

// One field and one input serve all three steps, so what is not set again carries over;
// `required`, for example, is still true in the numeric step. The flags are built anew each time:
// kFieldVariable from the text step is gone once the type is Character.
TEST_F(ReportFieldChecksTest, ComputedFieldsTakeFlagsAndStorageFromTheirType) {
  ViewField field(kViewFieldComputed);
  ComputedInput input;
  input.name = "NOTES";
  input.expression = "QTY*2";
  input.type = kFieldText;
  input.size = 200;
  ApplyComputed(field, input);
  EXPECT_EQ(field.def.Flags(), kFieldComparable | kFieldVariable);
  EXPECT_EQ(field.def.StorageSize(), 6);
  input.type = kFieldCharacter;
  input.size = 12;
  input.required = true;
  ApplyComputed(field, input);
  EXPECT_EQ(field.def.Flags(), kFieldComparable | kFieldRequired);
  EXPECT_EQ(field.def.StorageSize(), 12);
  input.type = kFieldNumeric;
  input.decimals = 2;
  ApplyComputed(field, input);
  EXPECT_EQ(field.def.StorageSize(), 8);
  EXPECT_EQ(field.def.Decimals(), 2);
  EXPECT_STREQ(field.expression.CStr(), "QTY*2");
}

TEST_F(ReportFieldChecksTest, ThePanelDescribesEachKindOfField) {
  ViewField* total = view->GetViewField(view->FindField("TOTAL"));
  total->counterMode = 21;
  total->sourceField = "AMOUNT";
  EXPECT_EQ(ReportFieldPanel(*view, "TOTAL"), "Total Field\r\n\r\n  Average (counting nulls) of AMOUNT");
  // 5 is none of the known counter types, so the panel leaves the kind's name empty; what remains
  // is the indent of two spaces and the space before "of".
  total->counterMode = 5;
  EXPECT_EQ(ReportFieldPanel(*view, "TOTAL"), "Total Field\r\n\r\n   of AMOUNT");
  view->AddField("CALC", kViewFieldComputed);
  ViewField* calc = view->GetViewField(view->FindField("CALC"));
  calc->def.SetType(kFieldDate);
  calc->expression = "Today()";
  EXPECT_EQ(ReportFieldPanel(*view, "CALC"), "Computed Field\r\n\r\n  Date\r\n  Today()");
  // rfind from position 0 tests only whether the text starts this way; the rest of a database
  // field's panel is left open.
  EXPECT_EQ(ReportFieldPanel(*view, "QTY").rfind("Database Field\r\n\r\n  ", 0), 0u);
  EXPECT_EQ(ReportFieldPanel(*view, "NOSUCH"), "");
}

// The start is the last row plus one, back to 0 at the end: with 3 rows, 0 gives 1, and 2 gives 3,
// which wraps to 0. No earlier pick, a row below -1 and an empty list all give 0.
TEST(ReportFieldStartRowTest, EachOpeningStartsAfterTheRowPickedLast) {
  EXPECT_EQ(ReportFieldStartRow(-1, 3), 0);
  EXPECT_EQ(ReportFieldStartRow(0, 3), 1);
  EXPECT_EQ(ReportFieldStartRow(2, 3), 0) << "wraps to the top";
  EXPECT_EQ(ReportFieldStartRow(-5, 3), 0);
  EXPECT_EQ(ReportFieldStartRow(-1, 0), 0);
}

}  // namespace
