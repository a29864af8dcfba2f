// The field pairs of a link between a customer form (master) and an order
// list (dependent) over the sales database.
#include "forms/links/LinkPairs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/views/ViewSpec.h"
#include "tests/db/SalesDatabase.h"

namespace {

// Checks how LinkPairs keeps one master field for each dependent field, stores the pairs as filter
// rules and describes them in a text. A pair set by Set travels through WriteTo into a FilterDef,
// whose blob holds the master field names, and comes back when a LinkPairs is built from that
// filter. The two view specs prepared here serve the last test, which asks the dictionary which
// fields may be paired.
class LinkPairsTest : public SalesFixture {
 protected:
  void SetUp() override {
    SalesFixture::SetUp();
    master.SetTableId("CUSTOMER");
    master.SetFieldList("CUSTNO, NAME,REGION,CITY");
    dependent.SetTableId("ORDERS");
    dependent.SetFieldList("ORDERNO,CUSTNO,QTY");
  }
  ViewSpec master, dependent;
};

TEST_F(LinkPairsTest, PairsAreSetReplacedAndRemovedAndWrittenAsEqualityRules) {
  // The braces matter: with parentheses this line would declare a function instead of an object.
  LinkPairs pairs{FilterDef()};
  pairs.Set("CUSTNO", "CUSTNO");
  pairs.Set("ORDERNO", "CUSTNO");
  pairs.Set("orderno", "");  // "none" removes the pair, whatever the case
  pairs.Set("QTY", "CITY");
  // A second Set on the same dependent field replaces its partner, so the five calls leave CUSTNO
  // with CUSTNO and QTY with REGION.
  pairs.Set("QTY", "REGION");
  ASSERT_EQ(pairs.Pairs().size(), 2u);
  EXPECT_EQ(pairs.PartnerOf("qty"), "REGION");
  EXPECT_EQ(pairs.PartnerOf("ORDERNO"), "");

  FilterDef filter;
  pairs.WriteTo(filter);
  ASSERT_EQ(filter.RuleCount(), 2);
  EXPECT_EQ(filter.Rule(1).FieldName(), "QTY");
  EXPECT_EQ(filter.Rule(1).op, 0);
  EXPECT_EQ(filter.Rule(1).connector, 1);
  EXPECT_EQ(filter.Rule(1).flags, kRuleFieldValue);
  // The names lie end to end without a separator: CUSTNO takes bytes 0 to 5 and REGION 6 to 11.
  // Only each rule's offset and length tell them apart.
  EXPECT_EQ(std::string(filter.blob.begin(), filter.blob.end()), "CUSTNOREGION");
  EXPECT_EQ(filter.Rule(1).valueOffset, 6);
  EXPECT_EQ(filter.Rule(1).valueLength, 6);

  // Read back, the pairs are the same.
  LinkPairs again(filter);
  EXPECT_EQ(again.PartnerOf("CUSTNO"), "CUSTNO");
  EXPECT_EQ(again.PartnerOf("QTY"), "REGION");
  EXPECT_EQ(again.Summary("Orders", "Customers"),
            "CUSTNO in Orders matches CUSTNO in Customers\rQTY in Orders matches REGION in Customers\r");
}

TEST_F(LinkPairsTest, AValueOutsideItsAreaReadsAsNoField) {
  FilterDef filter;
  FilterRule rule;
  rule.SetFieldName("CUSTNO");
  // Offset 4 is already the end of the four-byte blob, and ten bytes from there would run to 14.
  // The pair is kept, but with an empty master field.
  rule.valueOffset = 4;
  rule.valueLength = 10;
  filter.rules.push_back(rule);
  filter.blob = {'C', 'U', 'S', 'T'};
  LinkPairs pairs(filter);
  ASSERT_EQ(pairs.Pairs().size(), 1u);
  EXPECT_EQ(pairs.Pairs()[0].parentField, "");
}

TEST_F(LinkPairsTest, TheSummaryKeepsItsLimits) {
  LinkPairs pairs{FilterDef()};
  for (int i = 0; i < 20; ++i) pairs.Set("F" + std::to_string(i), std::string(120, 'p'));
  const std::string summary = pairs.Summary("Orders", "Customers");
  EXPECT_LE(summary.size(), 500u);
  // The first line would be 154 characters: 21 up to the name, 120 for it and 13 after it. It is
  // cut to 99 plus the "\r", so five such lines fill the 500.
  EXPECT_EQ(summary.find('\r'), 99u);
}

TEST_F(LinkPairsTest, TheMasterOffersOnlyFieldsOfTheSameTypeAndSize) {
  DataDictionary& dictionary = *db->GetDictionary();
  // ITEMNO and NOTE are offered although the order list does not show them.
  EXPECT_EQ(LinkChildFields(dictionary, dependent),
            (std::vector<std::string>{"ORDERNO", "CUSTNO", "ITEMNO", "QTY", "NOTE"}));
  EXPECT_EQ(LinkMatchingFields(dictionary, master, dependent, "CUSTNO"),
            (std::vector<std::string>{"CUSTNO"}));
  // A short has no partner among the customer's fields.
  EXPECT_TRUE(LinkMatchingFields(dictionary, master, dependent, "QTY").empty());
  EXPECT_TRUE(LinkMatchingFields(dictionary, master, dependent, "NOSUCH").empty());
}

}  // namespace
