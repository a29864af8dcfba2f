// Filter rule entries read from a FilterDef and written back, the rows and
// gadgets of the rule list, the connector repairs after moves and deletes,
// the fields offered, and the checks and storing of one rule.
#include "dbtools/views/FilterRules.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/Coding.h"
#include "db/views/DataView.h"
#include "resources/ResourceIds.h"
#include "tests/db/SalesDatabase.h"

namespace {

// Appends a rule whose value is `bytes` to the filter.
void AddRule(FilterDef& filter, const char* field, int op, int connector, int flags,
             const std::vector<uint8_t>& bytes) {
  FilterRule rule;
  rule.SetFieldName(field);
  rule.op = static_cast<int16_t>(op);
  rule.connector = static_cast<int16_t>(connector);
  rule.flags = static_cast<uint16_t>(flags);
  // The offset is the size of the blob before the insert below, so it has to be taken first. After
  // a rule holding "ada", which is 4 bytes with its terminator, the next rule starts at offset 4.
  rule.valueOffset = static_cast<int16_t>(filter.blob.size());
  rule.valueLength = static_cast<int16_t>(bytes.size());
  filter.blob.insert(filter.blob.end(), bytes.begin(), bytes.end());
  filter.rules.push_back(rule);
}

// Counts the terminator as part of the value: "ada" gives 4 bytes and "" gives one zero byte, so
// an empty text still takes room in the blob.
std::vector<uint8_t> Text(const char* text) {
  return std::vector<uint8_t>(text, text + std::strlen(text) + 1);
}

// Builds the two-byte value that a rule without the text flag carries for a short field such as
// QTY.
std::vector<uint8_t> Short(int value) {
  std::vector<uint8_t> bytes(2);
  EncodeFixed16(bytes.data(), static_cast<uint16_t>(value));
  return bytes;
}

FilterRuleEntry Entry(const char* field, int op, int connector, int flags = kRuleTextValue,
                      const char* value = "1") {
  FilterRuleEntry entry;
  entry.fieldName = field;
  entry.op = op;
  entry.connector = connector;
  entry.flags = flags;
  entry.value = value;
  return entry;
}

std::vector<int> Connectors(const std::vector<FilterRuleEntry>& entries) {
  std::vector<int> connectors;
  for (const FilterRuleEntry& entry : entries) connectors.push_back(entry.connector);
  return connectors;
}

class FilterRulesTest : public SalesFixture {};

// One filter holds a text constant, a raw short, a field name and an empty text at offsets 0, 4, 6
// and 11, so a rule read at another rule's place would show.
TEST_F(FilterRulesTest, EntriesReadEveryKindOfStoredValue) {
  FilterDef filter;
  filter.SetId("ORDERS");
  AddRule(filter, "CUST.NAME", kFilterContains, kConnectAnd, kRuleTextValue, Text("ada"));
  AddRule(filter, "QTY", kFilterGe, kConnectOr, 0, Short(4));  // the field's stored form
  AddRule(filter, "ITEMNO", kFilterEq, kConnectAnd, kRuleFieldValue | kRuleNullPasses, Text("CALC"));
  AddRule(filter, "NOTE", kFilterNull, kConnectNone, kRuleTextValue, Text(""));
  std::vector<FilterRuleEntry> entries = EntriesFromFilter(filter, db.get(), "ORDERS");
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].fieldName, "CUST.NAME");
  EXPECT_EQ(entries[0].value, "ada");
  // The two raw bytes come back as decimal text. The rule has no text flag, so the conversion
  // depends on the type of QTY in the ORDERS table.
  EXPECT_EQ(entries[1].value, "4");
  EXPECT_EQ(entries[1].connector, kConnectOr);
  EXPECT_EQ(entries[2].value, "CALC");
  EXPECT_EQ(entries[2].flags, kRuleFieldValue | kRuleNullPasses);
  EXPECT_EQ(entries[3].op, kFilterNull);
  EXPECT_EQ(entries[3].value, "");
}

// Regression: a rule left in its field's stored form was written back
// without the text flag, so the filter read its text as raw bytes, and the
// blob was sized by the field instead of by what was written.
TEST_F(FilterRulesTest, WritingBackMarksEveryConstantAsTextAndSizesTheBlobExactly) {
  FilterDef filter;
  filter.SetId("ORDERS");
  AddRule(filter, "QTY", kFilterGe, kConnectAnd, 0, Short(12));
  AddRule(filter, "ITEMNO", kFilterEq, kConnectAnd, kRuleFieldValue, Text("CALC"));
  // Unlike Text(""), this rule has no bytes at all: the source blob ends at 7, 2 for the short and
  // 5 for "CALC". Written back, the rule is expected to take one byte, a terminator.
  AddRule(filter, "NOTE", kFilterNotNull, kConnectNone, 0, {});
  std::vector<FilterRuleEntry> entries = EntriesFromFilter(filter, db.get(), "ORDERS");
  FilterDef written;
  written.SetId("ORDERS");
  WriteEntriesToFilter(entries, written);
  ASSERT_EQ(written.RuleCount(), 3);
  EXPECT_EQ(written.Id(), "ORDERS");
  EXPECT_EQ(written.Rule(0).flags, kRuleTextValue);
  EXPECT_EQ(written.Rule(1).flags, kRuleFieldValue) << "a field-valued rule stays field-valued";
  EXPECT_EQ(written.Rule(2).flags, kRuleTextValue);
  // The literal's own terminator is the third rule's empty value.
  const char expected[] = "12\0CALC\0";
  // The 9 bytes are "12" with its terminator (3), "CALC" with its terminator (5) and one more zero
  // byte. The offsets below are the running sums 0, 3 and 8.
  ASSERT_EQ(written.BlobLength(), static_cast<int>(sizeof expected));
  EXPECT_EQ(std::memcmp(written.blob.data(), expected, sizeof expected), 0);
  EXPECT_EQ(written.Rule(0).valueOffset, 0);
  EXPECT_EQ(written.Rule(0).valueLength, 3);
  EXPECT_EQ(written.Rule(1).valueOffset, 3);
  EXPECT_EQ(written.Rule(1).valueLength, 5);
  EXPECT_EQ(written.Rule(2).valueOffset, 8);
  EXPECT_EQ(written.Rule(2).valueLength, 1);
  EXPECT_EQ(EntriesFromFilter(written, db.get(), "ORDERS")[0].value, "12") << "read back as written";
}

TEST_F(FilterRulesTest, NoEntriesGiveAnEmptyFilterThatKeepsItsTable) {
  FilterDef filter;
  filter.SetId("ORDERS");
  AddRule(filter, "QTY", kFilterGe, kConnectNone, kRuleTextValue, Text("3"));
  // The filter starts with one rule and a 2-byte blob, so an empty list has to clear both and not
  // just skip the writing.
  WriteEntriesToFilter({}, filter);
  EXPECT_EQ(filter.RuleCount(), 0);
  EXPECT_EQ(filter.BlobLength(), 0);
  EXPECT_EQ(filter.Id(), "ORDERS");
}

TEST_F(FilterRulesTest, ValuesOutsideTheBlobReadAsEmpty) {
  FilterDef filter;
  filter.SetId("ORDERS");
  AddRule(filter, "QTY", kFilterGe, kConnectNone, kRuleTextValue, Text("3"));
  // The blob is 2 bytes long, so offset 40 lies past its end. The text flag is set here, so this
  // is the case of a text value.
  filter.rules[0].valueOffset = 40;
  EXPECT_EQ(EntriesFromFilter(filter, db.get(), "ORDERS")[0].value, "");
  filter.rules[0].valueOffset = 0;
  filter.rules[0].flags = 0;
  // Now the start is valid, but 9 bytes are claimed out of 2, and with the flags at 0 the value
  // counts as a raw short. Start and length both matter, and either one out of range gives an
  // empty value.
  filter.rules[0].valueLength = 9;
  EXPECT_EQ(EntriesFromFilter(filter, db.get(), "ORDERS")[0].value, "");
}

TEST_F(FilterRulesTest, RowsShowTypedValuesInQuotesAndValueFieldsWithout) {
  struct Case {
    FilterRuleEntry entry;
    bool last;
    const char* text;
    bool orShown, disabled, nullPasses;
    int caseCell;
  };
  // A rule without a connector still ends in the two spaces that would come before it, and a null
  // test leaves out the value. The last case holds an "and" but is the last row, and its connector
  // is disabled all the same: position decides, not the connector.
  const Case cases[] = {
      {Entry("CUSTNO", kFilterEq, kConnectAnd, kRuleTextValue, "7"), false, "CUSTNO equals \"7\"  and", false,
       false, false, 0},
      {Entry("QTY", kFilterGt, kConnectOr, kRuleFieldValue | kRuleNullPasses, "CALC"), false,
       "QTY greater CALC  or", true, false, true, 0},
      {Entry("NOTE", kFilterNull, kConnectNone, kRuleCaseSensitive, ""), true, "NOTE null  ", false, true,
       false, 0},
      {Entry("CUST.NAME", kFilterContains, kConnectNone, kRuleTextValue | kRuleCaseSensitive, "Ad"), true,
       "CUST.NAME contains \"Ad\"  ", false, true, false, 1},
      {Entry("QTY", kFilterNe, kConnectAnd, kRuleTextValue | kRuleMonthDay, "1"), true,
       "QTY doesn't equal \"1\"  and", false, true, false, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RuleRowText(c.entry), c.text);
    RuleGadgets gadgets = RuleRowGadgets(c.entry, c.last);
    EXPECT_EQ(gadgets.orShown, c.orShown) << c.text;
    EXPECT_EQ(gadgets.connectorDisabled, c.disabled) << c.text;
    EXPECT_EQ(gadgets.nullPasses, c.nullPasses) << c.text;
    // The cell is 1 for case sensitive, 2 for month and day and 0 for neither. The null test gives
    // 0 although its case flag is set.
    EXPECT_EQ(gadgets.caseCell, c.caseCell) << c.text;
  }
}

TEST_F(FilterRulesTest, MovesAndDeletesKeepTheLastConnectorEmpty) {
  std::vector<FilterRuleEntry> entries = {Entry("A", 0, kConnectOr), Entry("B", 0, kConnectAnd),
                                          Entry("C", 0, kConnectNone)};
  // The order goes from A, B, C to C, A, B. Connectors travel with their rules and are then
  // repaired at the two places that need it, so A keeps its "or" in the middle.
  MoveFilterEntry(entries, 2, 0);
  EXPECT_EQ(entries[0].fieldName, "C");
  EXPECT_EQ(Connectors(entries), (std::vector<int>{kConnectAnd, kConnectOr, kConnectNone}))
      << "the moved last rule joins with and; the rule now last loses its connector";
  MoveFilterEntry(entries, 0, 1);
  EXPECT_EQ(Connectors(entries), (std::vector<int>{kConnectOr, kConnectAnd, kConnectNone}))
      << "nothing to repair when the last rule stays last";
  MoveFilterEntry(entries, 5, 0);
  EXPECT_EQ(entries.size(), 3u);

  // The result is the row to select next. Index 2 no longer exists once B is gone, so it falls
  // back to 1. C is now last and its "and" is cleared.
  EXPECT_EQ(DeleteFilterEntry(entries, 2), 1) << "the last row is selected";
  EXPECT_EQ(Connectors(entries), (std::vector<int>{kConnectOr, kConnectNone}));
  // C moves up into row 0 and is selected. The delete after it empties the list, and -1 says that
  // no row is left.
  EXPECT_EQ(DeleteFilterEntry(entries, 0), 0);
  EXPECT_EQ(DeleteFilterEntry(entries, 0), -1);
  EXPECT_TRUE(entries.empty());
}

TEST_F(FilterRulesTest, StoringARuleChecksItsFieldAndValue) {
  std::vector<FilterRuleEntry> entries;
  int insertAt = 0;
  RuleInput input;
  // The field is checked before the value, so an input that lacks both reports the field. The
  // first -1 adds a rule instead of editing one, the second means that no connector was chosen.
  EXPECT_EQ(StoreFilterRule(input, entries, -1, &insertAt, -1), IDS_FILTER_NO_FIELD);
  input.hasField = true;
  input.fieldName = "QTY";
  input.fieldType = kFieldShort;
  input.op = kFilterGt;
  EXPECT_EQ(StoreFilterRule(input, entries, -1, &insertAt, -1), IDS_FILTER_NO_VALUE);
  EXPECT_TRUE(entries.empty());
  input.op = kFilterNull;
  input.optionBox = true;
  input.valueText = "ignored";
  ASSERT_EQ(StoreFilterRule(input, entries, -1, &insertAt, -1), kStoreRuleOk);
  EXPECT_EQ(entries[0].flags, 0) << "a null test keeps no value and no options";
  EXPECT_EQ(entries[0].value, "");
  EXPECT_EQ(entries[0].connector, kConnectNone);
  // The insert position moves past the stored rule, from 0 to 1, so that the next rule lands after
  // it.
  EXPECT_EQ(insertAt, 1);
}

TEST_F(FilterRulesTest, StoredRulesTakeTheirFlagsFromTheFieldTypeAndTheValue) {
  struct Case {
    int type;
    bool optionBox;
    const char* valueField;
    bool ignoreIfNull;
    int flags;
  };
  // The option box depends on the type: it sets the case flag for character and text fields, the
  // month and day flag for dates, and nothing for a numeric field even when ticked.
  const Case cases[] = {
      {kFieldCharacter, true, "", false, kRuleTextValue | kRuleCaseSensitive},
      {kFieldText, true, "", false, kRuleTextValue | kRuleCaseSensitive},
      {kFieldDate, true, "", false, kRuleTextValue | kRuleMonthDay},
      {kFieldNumeric, true, "", false, kRuleTextValue},
      {kFieldShort, false, "CALC", true, kRuleFieldValue | kRuleNullPasses},
      {kFieldShort, false, "CALC", false, kRuleFieldValue},
  };
  for (const Case& c : cases) {
    std::vector<FilterRuleEntry> entries;
    RuleInput input;
    input.hasField = true;
    input.fieldName = "F";
    input.fieldType = c.type;
    input.op = kFilterEq;
    input.valueText = "x";
    // The CALC cases fill in both a value text and a value field, so the flags and value checked
    // below show that the value field wins. With an empty field name the text is used.
    input.valueField = c.valueField;
    input.optionBox = c.optionBox;
    input.ignoreIfNull = c.ignoreIfNull;
    ASSERT_EQ(StoreFilterRule(input, entries, -1, nullptr, -1), kStoreRuleOk);
    EXPECT_EQ(entries[0].flags, c.flags) << c.type << " " << c.valueField;
    EXPECT_EQ(entries[0].value, *c.valueField ? c.valueField : "x");
  }
  EXPECT_STREQ(RuleOptionLabel(kFieldDate), "&month and day only");
  EXPECT_STREQ(RuleOptionLabel(kFieldCharacter), "&case sensitive");
  EXPECT_EQ(RuleOptionLabel(kFieldNumeric), nullptr);
}

TEST_F(FilterRulesTest, ConnectorsJoinEachStoredRuleToThePreviousOne) {
  std::vector<FilterRuleEntry> entries;
  int insertAt = 0;
  RuleInput input;
  input.hasField = true;
  input.fieldName = "A";
  input.valueText = "1";
  ASSERT_EQ(StoreFilterRule(input, entries, -1, &insertAt, -1), kStoreRuleOk);
  input.fieldName = "B";
  // The chosen connector goes to the rule before the new one, not to the new one itself: A takes
  // the "or", and B, now last, has none.
  ASSERT_EQ(StoreFilterRule(input, entries, -1, &insertAt, kConnectOr), kStoreRuleOk);
  EXPECT_EQ(Connectors(entries), (std::vector<int>{kConnectOr, kConnectNone})) << "the OR button joins them";
  input.fieldName = "C";
  ASSERT_EQ(StoreFilterRule(input, entries, -1, &insertAt, -1), kStoreRuleOk);
  EXPECT_EQ(Connectors(entries), (std::vector<int>{kConnectOr, kConnectAnd, kConnectNone}));
  EXPECT_EQ(insertAt, 3);

  // Puts D between A and B. D gets an "and" because B follows it, while B and C keep what they
  // had, and the position moves on to 2.
  insertAt = 1;
  input.fieldName = "D";
  ASSERT_EQ(StoreFilterRule(input, entries, -1, &insertAt, -1), kStoreRuleOk);
  EXPECT_EQ(entries[1].fieldName, "D") << "inserted where asked";
  EXPECT_EQ(insertAt, 2);
  EXPECT_EQ(Connectors(entries), (std::vector<int>{kConnectOr, kConnectAnd, kConnectAnd, kConnectNone}))
      << "an or already there stays";

  input.fieldName = "E";
  // Index 0 edits in place, so no insert position is needed. The input carries no connector, so it
  // has to be taken over from the rule being replaced.
  ASSERT_EQ(StoreFilterRule(input, entries, 0, nullptr, -1), kStoreRuleOk);
  EXPECT_EQ(entries[0].fieldName, "E");
  EXPECT_EQ(entries.size(), 4u) << "an edited rule replaces the old one";
  EXPECT_EQ(entries[0].connector, kConnectOr) << "and keeps its connector";
}

TEST_F(FilterRulesTest, TheDialogsOfferTableFieldsAndTheViewsFieldsByKind) {
  DataView view(db.get());
  // The view ends up with a field of its own table, one reached through a link, a computed one and
  // a counter, so each kind that can be asked for has something to find.
  view.Reset(kDataViewPlain, "ORDERS", "ORDERNO,CUST.NAME", "V");
  view.SetFieldListMode(1);
  view.AddField("CALC", kViewFieldComputed);
  // CALC needs its type before NameComputedValues runs, since its value is later picked by that
  // type.
  view.GetViewField(view.FindField("CALC"))->def.SetType(kFieldShort);
  view.AddField("TOTAL", kViewFieldCounter);

  auto names = [&](int options) {
    std::vector<std::string> out;
    for (const OfferedField& field : OfferedFilterFields(*db->GetDictionary(), "ORDERS", &view, options))
      out.push_back(field.name);
    return out;
  };
  EXPECT_EQ(names(kOfferTableFields),
            (std::vector<std::string>{"ORDERNO", "CUSTNO", "ITEMNO", "QTY", "NOTE"}));
  EXPECT_EQ(names(kOfferViewDatabaseFields), (std::vector<std::string>{"ORDERNO", "CUST.NAME"}));
  EXPECT_EQ(names(kOfferViewComputedFields | kOfferViewCounterFields),
            (std::vector<std::string>{"CALC", "TOTAL"}));
  // ORDERNO is offered twice, once by the table and once by the view: 5 + 2 = 7, with no merging
  // of equal names.
  EXPECT_EQ(names(kOfferTableFields | kOfferViewDatabaseFields).size(), 7u);

  // The stale entry shows that naming rebuilds the list and does not add to it: OLD is gone and
  // CALC is the single value left. The counter TOTAL gets no entry.
  view.NamedValues().push_back(NamedValue{"OLD", kFieldLong});
  NameComputedValues(view);
  ASSERT_EQ(view.NamedValues().size(), 1u);
  EXPECT_EQ(ValueFieldsOfType(view, kFieldShort), std::vector<std::string>{"CALC"});
  EXPECT_TRUE(ValueFieldsOfType(view, kFieldLong).empty());
}

}  // namespace
