// The filter rule helpers over a sales order view restricted by a link to
// a customer view: the link's rule on CUSTNO takes the customer's CUSTNO.
#include "forms/links/LinkRules.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "db/views/DatabaseView.h"
#include "db/fields/Field.h"
#include "db/filters/Filter.h"
#include "platform/btrieve/BtrCall.h"
#include "tests/db/FilterRules.h"
#include "tests/db/SalesDatabase.h"

namespace {

constexpr int kByCustomer = 1;  // CUSTNO, ORDERNO
constexpr int kByOrder = 0;     // ORDERNO

class LinkRulesTest : public SalesFixture {
 protected:
  void SetUp() override {
    SalesFixture::SetUp();
    customers = std::make_unique<DatabaseView>(db.get(), string("CUSTOMER"), string("CUSTNO,NAME"), 0);
    orders = std::make_unique<DatabaseView>(db.get(), string("ORDERS"), string("ORDERNO,CUSTNO,QTY"), 0);
    ASSERT_EQ(customers->OpenView(0, 0), 0);
    ASSERT_EQ(orders->OpenView(0, 0), 0);
    ASSERT_EQ(customers->Get(btr::kOpGetFirst, nullptr), 0);  // customer 1
    ASSERT_EQ(orders->SetIndex(kByCustomer), 0);
  }
  void TearDown() override {
    orders->Close();
    customers->Close();
  }
  // The link of the order list to its customer, as one group.
  int Link(std::initializer_list<RuleText> more = {}) {
    FilterDef link = MakeFilter({{"CUSTNO", kFilterEq, "CUSTNO", kConnectAnd, kRuleFieldValue}});
    int group = orders->AddFilterFromTable(&link, customers.get());
    for (const RuleText& rule : more) {
      FilterDef extra = MakeFilter({rule});
      orders->AddFilter(&extra, nullptr);
    }
    return group;
  }
  std::string KeyText(int size, int group, int* answer = nullptr) {
    char buffer[64] = "untouched";
    int length = GetKeyText(orders.get(), buffer, size, group);
    if (answer) *answer = length;
    return buffer;
  }

  std::unique_ptr<DatabaseView> customers;
  std::unique_ptr<DatabaseView> orders;
};

TEST_F(LinkRulesTest, FindFilterRuleMatchesTheFieldIdInTheGroupAskedFor) {
  const int link = Link({{"QTY", kFilterGt, "2"}});
  ASSERT_GE(link, 0);
  struct Case {
    const char* field;
    int group;
    int found;
  } cases[] = {
      {"CUSTNO", link, 1}, {"custno", link, 1},  {"CUSTNO", -1, 1},       {"QTY", link, 0},
      {"QTY", -1, 1},      {"QTY", link + 1, 1}, {"CUSTNO", link + 1, 0}, {"ORDERNO", -1, 0},
  };
  for (const Case& c : cases) {
    CompiledRule rule = {};
    EXPECT_EQ(FindFilterRule(orders.get(), c.field, &rule, c.group), c.found) << c.field << " " << c.group;
    if (c.found) {
      EXPECT_EQ(rule.field->GetFieldId(), std::string(c.field == std::string("QTY") ? "QTY" : "CUSTNO"));
    }
  }
  // The rule itself need not be asked for.
  EXPECT_EQ(FindFilterRule(orders.get(), "CUSTNO", nullptr, link), 1);
  EXPECT_EQ(FindFilterRule(nullptr, "CUSTNO", nullptr, -1), 0);
  // A view without rules has no filter to search.
  EXPECT_EQ(FindFilterRule(customers.get(), "CUSTNO", nullptr, -1), 0);
}

TEST_F(LinkRulesTest, KeyTextHoldsTheLeadingKeyValuesTheRulesFix) {
  const int link = Link();
  int answer = -1;
  EXPECT_EQ(KeyText(64, link, &answer), "1,");
  EXPECT_EQ(answer, 2);
  // The values are the customer's: they follow it.
  ASSERT_EQ(customers->Get(btr::kOpGetNext, nullptr), 0);
  EXPECT_EQ(KeyText(64, link), "2,");
  // Without a buffer only the length is answered.
  EXPECT_EQ(GetKeyText(orders.get(), nullptr, 0, link), 2);
  // By order number the first key field is not fixed: no text, and the
  // buffer is left alone.
  ASSERT_EQ(orders->SetIndex(kByOrder), 0);
  EXPECT_EQ(KeyText(64, link, &answer), "untouched");
  EXPECT_EQ(answer, 0);
}

TEST_F(LinkRulesTest, KeyTextStopsAtTheFirstKeyFieldThatIsNotFixedByAnEquality) {
  struct Case {
    const char* name;
    RuleText order;
    const char* text;
  } cases[] = {
      {"both key fields fixed", {"ORDERNO", kFilterEq, "104"}, "1,104,"},
      {"second only bounded", {"ORDERNO", kFilterGt, "100"}, "1,"},
  };
  for (const Case& c : cases) {
    orders->RemoveFilter(-1);
    Link({c.order});
    EXPECT_EQ(KeyText(64, -1), c.text) << c.name;
  }
  // The second rule is in a group of its own: the link's group fixes only
  // the customer.
  orders->RemoveFilter(-1);
  const int link = Link({{"ORDERNO", kFilterEq, "104"}});
  EXPECT_EQ(KeyText(64, link), "1,");
  // An inequality on the first key field fixes nothing.
  orders->RemoveFilter(-1);
  FilterDef bounded = MakeFilter({{"CUSTNO", kFilterGe, "1"}});
  orders->AddFilter(&bounded, nullptr);
  EXPECT_EQ(GetKeyText(orders.get(), nullptr, 0, -1), 0);
}

TEST_F(LinkRulesTest, KeyTextIsCutToTheBufferAndAnswersWhatWasCopied) {
  orders->RemoveFilter(-1);
  Link({{"ORDERNO", kFilterEq, "104"}});
  struct Case {
    int size;
    const char* text;
    int answer;
  } cases[] = {{7, "1,104,", 6}, {4, "1,1", 3}, {1, "", 0}};
  for (const Case& c : cases) {
    int answer = -1;
    EXPECT_EQ(KeyText(c.size, -1, &answer), c.text) << c.size;
    EXPECT_EQ(answer, c.answer) << c.size;
  }
}

TEST_F(LinkRulesTest, CopyFieldValuesGivesANewRecordTheValuesItsGroupEquates) {
  const int link = Link({{"QTY", kFilterGt, "2"}});
  ASSERT_EQ(customers->Get(btr::kOpGetLast, nullptr), 0);
  const std::string last = customers->FindField(string("CUSTNO"))->TextOf();
  Field* custno = orders->FindField(string("CUSTNO"));
  Field* qty = orders->FindField(string("QTY"));

  auto prepare = [&] {
    custno->SetLong(999);
    qty->SetLong(7);
  };
  prepare();
  CopyFieldValues(orders.get(), link + 1);
  EXPECT_EQ(custno->TextOf(), "999") << "another group leaves the link fields alone";
  EXPECT_EQ(qty->TextOf(), "7") << "a bound is no value";

  for (int group : {link, -1}) {
    prepare();
    CopyFieldValues(orders.get(), group);
    EXPECT_EQ(custno->TextOf(), last) << group;
    EXPECT_EQ(qty->TextOf(), "7") << group;
  }
  EXPECT_NE(last, "999");
}

}  // namespace
