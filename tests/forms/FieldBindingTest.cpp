// Controls bound to view fields: finding the field, loading its text,
// storing a control's text, and the typing filter of digits-only fields.
#include "forms/controls/FieldBinding.h"

#include <gtest/gtest.h>

#include <memory>

#include "db/views/DatabaseView.h"
#include "db/fields/Field.h"
#include "tests/db/PeopleFixture.h"
#include "tests/db/SalesDatabase.h"

namespace {

class ShopBindingTest : public PeopleFixture {
 protected:
  void SetUp() override {
    PeopleFixture::SetUp();
    view = std::make_unique<DatabaseView>(db.get(), string("CHECKS"), string("STATUS,AMOUNT,REQ"), 0);
    ASSERT_TRUE(view->IsValid());
    // A view makes its fields when it opens.
    view->OpenView(0, 0);
    ASSERT_TRUE(view->IsOpen());
  }
  std::unique_ptr<DatabaseView> view;
};

TEST_F(ShopBindingTest, BindsByNameAndStaysUnboundOtherwise) {
  FieldBinding b;
  b.Bind(view.get(), "AMOUNT");
  ASSERT_TRUE(b.IsBound());
  EXPECT_EQ(b.GetFieldIndex(), 1);
  EXPECT_EQ(b.GetField(), view->GetField(1));
  EXPECT_EQ(b.TextLimit(), 5);  // declared size 4 and the terminator
  EXPECT_FALSE(b.IsFromLinkedTable());

  // Rebinding to a name the view does not know drops the old field.
  b.Bind(view.get(), "NOSUCH");
  EXPECT_FALSE(b.IsBound());
  EXPECT_EQ(b.GetFieldIndex(), -1);
  EXPECT_EQ(b.TextLimit(), 0);
  EXPECT_EQ(b.StoreText("12"), kStoreUnbound);
  EXPECT_EQ(b.LoadText(false, db->GetDictionary()), "");
  EXPECT_FALSE(b.Differs("anything"));

  b.Bind(nullptr, "AMOUNT");
  EXPECT_FALSE(b.IsBound());
}

TEST_F(ShopBindingTest, StoreThenLoadAndTheDirtyTest) {
  FieldBinding amount;
  amount.Bind(view.get(), "AMOUNT");
  EXPECT_EQ(amount.StoreText("42"), kStoreOk);
  EXPECT_EQ(amount.LoadText(false, db->GetDictionary()), "42");
  EXPECT_FALSE(amount.Differs("42"));
  EXPECT_TRUE(amount.Differs("43"));
  // A number the field cannot hold is refused and leaves its value.
  EXPECT_EQ(amount.StoreText("99999999999"), kStoreRefused);
  EXPECT_EQ(amount.LoadPlainText(), "42");

  FieldBinding req;
  req.Bind(view.get(), "REQ");
  EXPECT_EQ(req.StoreText("abc"), kStoreOk);
  // Case counts in the dirty test.
  EXPECT_TRUE(req.Differs("ABC"));
  EXPECT_FALSE(req.Differs("abc"));
}

TEST_F(ShopBindingTest, DisplayOnlyLookupFieldsShowTheDescription) {
  FieldBinding status;
  status.Bind(view.get(), "STATUS");
  ASSERT_EQ(status.StoreText("A"), kStoreOk);
  DataDictionary* dictionary = db->GetDictionary();
  EXPECT_EQ(status.LoadText(true, dictionary), "Active");
  // An editable box shows the code; so does the text box.
  EXPECT_EQ(status.LoadText(false, dictionary), "A");
  EXPECT_EQ(status.LoadPlainText(), "A");
  // A code without an entry shows itself.
  ASSERT_EQ(status.StoreText("Z"), kStoreOk);
  EXPECT_EQ(status.LoadText(true, dictionary), "Z");
  // Other validations are not looked up.
  FieldBinding amount;
  amount.Bind(view.get(), "AMOUNT");
  ASSERT_EQ(amount.StoreText("7"), kStoreOk);
  EXPECT_EQ(amount.LoadText(true, dictionary), "7");
}

class SalesBindingTest : public SalesFixture {};

TEST_F(SalesBindingTest, FieldsOfLinkedTablesAreDisplayOnly) {
  DatabaseView view(db.get(), string("ORDERS"), string("ORDERNO,CUST.NAME"), 0);
  ASSERT_TRUE(view.IsValid());
  view.OpenView(0, 0);
  ASSERT_TRUE(view.IsOpen());
  FieldBinding own;
  own.Bind(&view, "ORDERNO");
  FieldBinding linked;
  linked.Bind(&view, "CUST.NAME");
  ASSERT_TRUE(own.IsBound());
  ASSERT_TRUE(linked.IsBound());
  EXPECT_FALSE(own.IsFromLinkedTable());
  EXPECT_TRUE(linked.IsFromLinkedTable());
}

TEST(FieldBindingFilterTest, DigitsOnlyFieldsTakeDigitsAndPunctuation) {
  struct Case {
    int caseControl;
    unsigned char c;
    bool accepted;
  } cases[] = {
      {3, '7', true},   {3, '(', true},  {3, ')', true},  {3, ' ', true},   {3, '.', true},
      {3, '/', true},   {3, '+', true},  {3, '-', true},  {3, '\b', true},   // control characters pass
      {3, '\t', true},  {3, 'A', false}, {3, ',', false}, {3, 0xE9, false},  // an accented letter
      {3, 0x7F, false}, {0, 'A', true},  {1, 'a', true},  {0, 0xE9, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AcceptsTypedChar(c.caseControl, c.c), c.accepted) << c.caseControl << " " << int(c.c);
}

}  // namespace
