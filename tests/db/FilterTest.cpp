/*
 * Checks filters on Btrieve tables: how rules combine, how constants compile and turn back into
 * definitions, which key range an index scan takes from them, and how definitions are stored in a
 * stream. Def turns short rule specs into a FilterDef, AddFilter compiles that into a numbered
 * group on a table, and after Open the names delivered are compared with the expected ones. The
 * table tests start from the same six records, so a change to one of those records shifts many
 * expected lists. The FilterDefinitions tests at the end use no table.
 */
#include "db/filters/Filter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "db/tables/BtrieveTable.h"
#include "db/fields/Field.h"
#include "db/filters/FilterDef.h"
#include "db/fields/MakeField.h"
#include "platform/btrieve/BtrCall.h"
#include "base/MemoryStream.h"
#include "tests/db/PeopleFixture.h"
#include "tests/db/ShopDatabase.h"

namespace {

using NameList = std::vector<std::string>;

// The connector joins a rule to the one after it, so on the last rule of a group it has nothing to
// join and the cases below write 0. Specs are filled by position, so reordering these members
// would change what the cases mean.
struct RuleSpec {
  const char* field;
  int op;
  int connector;
  int flags;
  const char* value;  // stored as text, or the name of a field with kRuleFieldValue
};

// Appends the bytes to the shared blob and points the rule at them. The offset has to be taken
// before the insert, while the blob's size is still the start of the new value. Both numbers are
// 16-bit, so a blob must stay below 32768 bytes.
void AddValue(FilterDef& def, FilterRule& rule, const void* bytes, size_t n) {
  rule.valueOffset = static_cast<int16_t>(def.blob.size());
  rule.valueLength = static_cast<int16_t>(n);
  const uint8_t* at = static_cast<const uint8_t*>(bytes);
  def.blob.insert(def.blob.end(), at, at + n);
}

FilterDef Def(std::initializer_list<RuleSpec> specs) {
  FilterDef def;
  def.SetId("PEOPLE");
  for (const RuleSpec& spec : specs) {
    FilterRule rule;
    rule.SetFieldName(spec.field);
    rule.op = static_cast<int16_t>(spec.op);
    rule.connector = static_cast<int16_t>(spec.connector);
    // A value is marked as text unless the spec names a source field, so a spec with flags 0 still
    // yields kRuleTextValue. That is why a case lists just the flags it is about.
    rule.flags = static_cast<uint16_t>(spec.flags | (spec.flags & kRuleFieldValue ? 0 : kRuleTextValue));
    // The closing zero is stored with the value, which lets the tests read a value back from the
    // blob as a C string.
    AddValue(def, rule, spec.value, std::strlen(spec.value) + 1);
    def.rules.push_back(rule);
  }
  return def;
}

// A rule whose constant is stored as the field's raw bytes.
void AddRawRule(FilterDef& def, const char* field, int op, int connector, const void* bytes, size_t n) {
  // The flags are not set here, unlike in Def, so the rule is not marked as text by this helper.
  FilterRule rule;
  rule.SetFieldName(field);
  rule.op = static_cast<int16_t>(op);
  rule.connector = static_cast<int16_t>(connector);
  AddValue(def, rule, bytes, n);
  def.rules.push_back(rule);
}

// The expected lists rest on six people: Adams and Baker live in Boston, Clark in Chicago, Davis
// in Denver, Evans and Smith in Zurich. Adams is 30 and Smith 61; Davis has no SALARY and Clark no
// RATE.
class FilterTest : public PeopleFixture {
 protected:
  void SetUp() override {
    PeopleFixture::SetUp();
    InsertSix();
    table = NewTable();
  }

  // The names a table with this filter delivers on an index, forwards.
  NameList Matching(const FilterDef& def, int index = 0) {
    // A new table for each call keeps groups from piling up, since a second AddFilter on one table
    // would narrow the result further. AddFilter answers the number of the new group, or -1 when
    // nothing was compiled, so 0 and above means success.
    std::unique_ptr<BtrieveTable> t = NewTable();
    EXPECT_EQ(t->SetIndex(index), 0);
    EXPECT_GE(t->AddFilter(&def, nullptr), 0);
    EXPECT_EQ(t->Open(0), 0);
    return Names(*t);
  }

  // Not yet opened when a test body starts, so a test can add its filter first and open the table
  // afterwards.
  std::unique_ptr<BtrieveTable> table;
};

TEST_F(FilterTest, ConnectorsFoldLeftToRightWithoutPrecedence) {
  const RuleSpec boston = {"CITY", kFilterEq, kConnectAnd, 0, "Boston"};
  // Boston and over 40 leaves Baker, then the "or" lets Smith in. Binding "and" tighter than "or"
  // would give the same names here; the next case tells the two readings apart.
  EXPECT_EQ(
      Matching(Def({boston, {"AGE", kFilterGt, kConnectOr, 0, "40"}, {"NAME", kFilterEq, 0, 0, "Smith"}})),
      (NameList{"Baker", "Smith"}))
      << "(R1 and R2) or R3";
  // The fold first collects Adams, Baker, Davis and Smith, then keeps Smith. With "and" binding
  // tighter, Adams and Baker would pass on their city alone.
  EXPECT_EQ(Matching(Def({{"CITY", kFilterEq, kConnectOr, 0, "Boston"},
                          {"AGE", kFilterGt, kConnectAnd, 0, "40"},
                          {"NAME", kFilterEq, 0, 0, "Smith"}})),
            (NameList{"Smith"}))
      << "(R1 or R2) and R3, not R1 or (R2 and R3)";
  EXPECT_EQ(Matching(Def({{"CITY", kFilterEq, kConnectNone, 0, "Boston"}, {"AGE", kFilterGt, 0, 0, "50"}})),
            (NameList{"Adams", "Baker", "Davis", "Smith"}))
      << "connector 0 inside a group joins with OR";
}

TEST_F(FilterTest, GroupsAreJoinedByAnd) {
  // Regression: each stored group ends with connector 0, which joined the
  // next group with OR, so a second group widened the result.
  FilterDef city = Def({{"CITY", kFilterEq, 0, 0, "Boston"}});
  FilterDef age = Def({{"AGE", kFilterGt, 0, 0, "40"}});
  EXPECT_EQ(table->AddFilter(&city, nullptr), 0);
  // The second group gets number 1. Numbers stay with their groups: after group 0 is removed
  // below, this one is still removed as 1.
  EXPECT_EQ(table->AddFilter(&age, nullptr), 1);
  ASSERT_EQ(table->Open(0), 0);
  EXPECT_EQ(Names(*table), (NameList{"Baker"}));
  EXPECT_EQ(table->RemoveFilter(0), 0);
  EXPECT_EQ(Names(*table), (NameList{"Baker", "Davis", "Smith"}));
  // Removal answers 0 while another group remains and 1 when the last one goes. The table then has
  // no filter object left and delivers all six records.
  EXPECT_EQ(table->RemoveFilter(1), 1);
  EXPECT_EQ(table->GetFilter(), nullptr);
  EXPECT_FALSE(table->IsFilterEnabled());
  EXPECT_EQ(Names(*table).size(), 6u);
}

TEST_F(FilterTest, OperatorsOnEveryType) {
  // Text compares without case unless kRuleCaseSensitive is set. With kRuleMonthDay the year is
  // ignored, so 12/25/1990 also finds Baker, who was born before 1986. An empty constant on SALARY
  // counts as null: nothing passes the comparison unless kRuleNullPasses is set, and then
  // everybody does.
  struct Case {
    RuleSpec rule;
    NameList names;
  } cases[] = {
      {{"NAME", kFilterContains, 0, 0, "smi"}, {"Smith"}},
      {{"NAME", kFilterContains, 0, kRuleCaseSensitive, "smi"}, {}},
      {{"NAME", kFilterContains, 0, kRuleCaseSensitive, "Smi"}, {"Smith"}},
      {{"NOTES", kFilterContains, 0, 0, "smith"}, {"Clark"}},
      {{"NOTES", kFilterContains, 0, 0, ""}, {"Adams", "Baker", "Clark", "Davis", "Evans", "Smith"}},
      {{"BORN", kFilterEq, 0, kRuleMonthDay, "12/25/1990"}, {"Baker", "Clark"}},
      {{"BORN", kFilterEq, 0, 0, "12/25/1990"}, {"Clark"}},
      {{"BORN", kFilterLt, 0, 0, "1/1/1986"}, {"Baker", "Davis", "Evans"}},
      {{"SALARY", kFilterGt, 0, 0, ""}, {}},
      {{"SALARY", kFilterGt, 0, kRuleNullPasses, ""}, {"Adams", "Baker", "Clark", "Davis", "Evans", "Smith"}},
      {{"SALARY", kFilterNull, 0, 0, "ignored"}, {"Davis"}},
      {{"RATE", kFilterNotNull, 0, 0, ""}, {"Adams", "Baker", "Davis", "Evans", "Smith"}},
      {{"RATE", kFilterGe, 0, 0, "2"}, {"Baker", "Davis", "Smith"}},
      {{"RATE", kFilterLe, 0, 0, "1.5"}, {"Adams", "Evans"}},
      {{"AGE", kFilterNe, 0, 0, "30"}, {"Baker", "Clark", "Davis", "Evans", "Smith"}},
      {{"CITY", kFilterEq, 0, 0, "zurich"}, {"Evans", "Smith"}},
      {{"CITY", kFilterEq, 0, kRuleCaseSensitive, "zurich"}, {}},
      {{"AGE", 42, 0, 0, "1"}, {"Adams", "Baker", "Clark", "Davis", "Evans", "Smith"}},
  };
  // A null field fails an ordinary comparison, so Clark is in neither the RATE GE 2 list nor the
  // LE 1.5 one. The last case uses an operator number that does not exist, and such a rule lets
  // each record pass.
  for (const Case& c : cases)
    EXPECT_EQ(Matching(Def({c.rule})), c.names) << c.rule.field << " " << c.rule.op << " " << c.rule.value;
}

// Regression: a constant the field could not hold became 0 (SetText refused
// it and the zero fill stayed), or was cut to the field's width; on a Short
// field "AGE GT 70000" passed every positive age, and the definition came
// back as "AGE GT 0".
TEST_F(FilterTest, ConstantsBeyondTheirFieldKeepTheirValue) {
  {
    // Moore has an AGE of -5, which reads as 65531 in 16 bits, and a CITY of 12 letters, the full
    // length of the CITY key segment. A constant that wrapped or was cut to width would wrongly
    // match this record. The block ends the table's life before the cases open their own.
    std::unique_ptr<BtrieveTable> t = NewTable();
    ASSERT_EQ(t->Open(0), 0);
    ASSERT_EQ(Insert(*t, {"Moore", "Springfields", "-5", "-90000", "1", nullptr, nullptr}), 0);
  }
  const NameList everyone = {"Adams", "Baker", "Clark", "Davis", "Evans", "Moore", "Smith"};
  struct Case {
    RuleSpec rule;
    // Equality on an indexed field can also set a key range, so cases on index 2 and 3 check that
    // an oversized constant does not turn into the key of another value. For example,
    // "Springfieldsburg" cut to 12 letters would land on Moore's key.
    int index;
    NameList names;
  } cases[] = {
      {{"AGE", kFilterGt, 0, 0, "70000"}, 0, {}},
      {{"AGE", kFilterLt, 0, 0, "70000"}, 0, everyone},
      {{"AGE", kFilterGe, 0, 0, "32768"}, 0, {}},
      {{"AGE", kFilterLe, 0, 0, " 32767 "}, 0, everyone},
      {{"AGE", kFilterEq, 0, 0, "65537"}, 0, {}},
      {{"AGE", kFilterEq, 0, 0, "65531"}, 2, {}},  // 65531 is -5 in 16 bits; index 2 is by AGE
      {{"AGE", kFilterNe, 0, 0, "65531"}, 0, everyone},
      {{"AGE", kFilterLt, 0, 0, "-40000"}, 0, {}},
      {{"AGE", kFilterGt, 0, 0, "-40000"}, 0, everyone},
      {{"AGE", kFilterLt, 0, 0, "99999999999999999999999"}, 0, everyone},
      {{"SALARY", kFilterGt, 0, 0, "5000000000"}, 0, {}},
      {{"SALARY", kFilterLt, 0, 0, "-3000000000"}, 0, {}},
      {{"SALARY", kFilterGt, 0, 0, "-3000000000"}, 0, everyone},
      {{"RATE", kFilterLt, 0, 0, "1e999"}, 0, {"Adams", "Baker", "Davis", "Evans", "Moore", "Smith"}},
      {{"RATE", kFilterGt, 0, 0, "-1e999"}, 0, {"Adams", "Baker", "Davis", "Evans", "Moore", "Smith"}},
      {{"CITY", kFilterEq, 0, 0, "Springfieldsburg"}, 0, {}},
      {{"CITY", kFilterEq, 0, kRuleCaseSensitive, "Springfieldsburg"}, 3, {}},  // by CITY, with case
      {{"CITY", kFilterLt, 0, 0, "Springfieldsburg"}, 0, {"Adams", "Baker", "Clark", "Davis", "Moore"}},
      {{"CITY", kFilterContains, 0, 0, "fieldsb"}, 0, {}},
      {{"CITY", kFilterEq, 0, 0, "Springfields"}, 3, {"Moore"}},
  };
  for (const Case& c : cases) {
    FilterDef def = Def({c.rule});
    EXPECT_EQ(Matching(def, c.index), c.names) << c.rule.field << " " << c.rule.op << " " << c.rule.value;
    // The definition comes back as written, and so does a copy of the group.
    std::unique_ptr<BtrieveTable> t = NewTable();
    // The table is not opened: a definition can be read back from the compiled rules as soon as
    // the group is added.
    ASSERT_EQ(t->AddFilter(&def, nullptr), 0);
    FilterDef back;
    // Group -1 asks for the rules of all groups, and the answer is the number of rules written.
    // With a single rule its value starts at the front of the blob, so the next check can read
    // from there. The spaces in " 32767 " must survive too.
    ASSERT_EQ(t->GetFilter()->GetFilterDef(&back, -1), 1);
    EXPECT_STREQ(reinterpret_cast<const char*>(back.blob.data()), c.rule.value);
    std::unique_ptr<BtrieveTable> copy = NewTable();
    // Copies group 0 out of the other table's filter, without a definition in between. The copy
    // must keep the full constant, both for matching and when it is written back.
    ASSERT_EQ(copy->AddFilterFrom(t->GetFilter(), 0), 0);
    ASSERT_EQ(copy->Open(0), 0);
    EXPECT_EQ(Names(*copy), c.names) << "copied: " << c.rule.field << " " << c.rule.value;
    FilterDef copied;
    ASSERT_EQ(copy->GetFilter()->GetFilterDef(&copied, -1), 1);
    EXPECT_EQ(copied.blob, back.blob);
  }
}

TEST_F(FilterTest, RulesOnMissingFieldsAreLeftOut) {
  FilterDef ghosts = Def({{"GHOST", kFilterEq, 0, 0, "x"}, {"NOPE", kFilterGt, 0, 0, "1"}});
  EXPECT_EQ(table->AddFilter(&ghosts, nullptr), -1) << "no value can be built: nothing compiled";
  // The failed AddFilter must leave the table unfiltered, not with a filter that rejects
  // everything.
  ASSERT_EQ(table->Open(0), 0);
  EXPECT_EQ(Names(*table).size(), 6u);
  ASSERT_EQ(table->Close(), 0);

  // A field-valued rule needs no field of the owner to compile.
  std::unique_ptr<Field> limit =
      MakeField(ShopField("PEOPLE", "AGE", kFieldShort, 6, 34, kFieldComparable), "Limit", 1);
  limit->SetText("1");
  FieldList values;
  values.Add(limit.get(), 0, nullptr);
  // Regression: a first rule that is left out still lent its "or" to the
  // fold, so every record passed whatever the rule after it said.
  FilterDef def =
      Def({{"GHOST", kFilterGt, kConnectOr, kRuleFieldValue, "Limit"}, {"CITY", kFilterEq, 0, 0, "Boston"}});
  // The answer is 0 because the failed call above used up no group number. The GHOST rule compiles
  // since its value comes from Limit, and it is counted below, yet it takes no part in matching:
  // what remains is the Boston rule.
  ASSERT_EQ(table->AddFilter(&def, &values), 0);
  EXPECT_EQ(table->GetFilter()->GetRuleCount(), 2);
  ASSERT_EQ(table->Open(0), 0);
  EXPECT_EQ(Names(*table), (NameList{"Adams", "Baker"}));
}

TEST_F(FilterTest, DefinitionsRebuiltFromCompiledRulesMatchTheSame) {
  FilterDef raw;
  raw.SetId("PEOPLE");
  double rate = 1.004;
  uint8_t rateBytes[8];
  uint64_t bits;
  // The bits go through an integer so that EncodeFixed64 decides the byte order, not the machine
  // running the test.
  std::memcpy(&bits, &rate, sizeof bits);
  EncodeFixed64(rateBytes, bits);
  AddRawRule(raw, "RATE", kFilterGe, kConnectAnd, rateBytes, 8);
  // Day and month take one byte each, then the year follows with its low byte first: 0x077B is
  // 1915.
  const uint8_t born[4] = {1, 6, 0x7B, 0x07};  // 1 June 1915
  AddRawRule(raw, "BORN", kFilterGt, kConnectAnd, born, 4);
  const uint8_t age[2] = {100, 0};
  AddRawRule(raw, "AGE", kFilterLt, kConnectAnd, age, 2);
  // Six letters, five written zeros and the literal's own closing zero make the 12 bytes of the
  // field.
  AddRawRule(raw, "CITY", kFilterNe, 0, "Denver\0\0\0\0\0", 12);
  // Clark drops out for want of a RATE and Davis for living in Denver.
  NameList expected = {"Adams", "Baker", "Smith"};
  ASSERT_EQ(Matching(raw), expected);

  ASSERT_EQ(table->AddFilter(&raw, nullptr), 0);
  FilterDef rebuilt;
  EXPECT_EQ(table->GetFilter()->GetFilterDef(&rebuilt, -1), 4);
  EXPECT_EQ(rebuilt.Id(), "PEOPLE");
  // The rules went in as raw bytes but have to come back as text, whatever the type of the field.
  for (const FilterRule& rule : rebuilt.rules) EXPECT_TRUE(rule.flags & kRuleTextValue) << rule.FieldName();
  std::vector<std::string> texts;
  for (const FilterRule& rule : rebuilt.rules)
    texts.push_back(reinterpret_cast<const char*>(rebuilt.blob.data() + rule.valueOffset));
  // Regression: the values were written as the fields show them, so 1.004
  // came back as 1.00 and 1915 as 15, a year of this century.
  EXPECT_EQ(texts, (std::vector<std::string>{"1.004", "6/1/1915", "100", "Denver"}));
  // The last value must end exactly where the blob does, with no bytes left over. Laid end to end
  // with their zeros, the four texts take 6 + 9 + 4 + 7 = 26 bytes.
  EXPECT_EQ(rebuilt.rules[3].valueOffset + rebuilt.rules[3].valueLength, rebuilt.BlobLength());
  EXPECT_EQ(Matching(rebuilt), expected);
  EXPECT_EQ(table->GetFilter()->GetFilterDef(&rebuilt, 3), 0) << "no such group";
}

TEST_F(FilterTest, FieldValuedRulesReadTheirSourceWhenMatching) {
  FieldDef def = ShopField("PEOPLE", "AGE", kFieldShort, 6, 34, kFieldComparable);
  std::unique_ptr<Field> limit = MakeField(def, "Limit", 1);
  limit->SetText("40");
  FieldList values;
  values.Add(limit.get(), 0, nullptr);
  FilterDef def1 = Def({{"AGE", kFilterGt, 0, kRuleFieldValue, "Limit"}});
  ASSERT_EQ(table->AddFilter(&def1, &values), 0);
  ASSERT_EQ(table->Open(0), 0);
  EXPECT_EQ(Names(*table), (NameList{"Baker", "Davis", "Smith"}));
  // The filter is not added again: the rule holds on to the source field and reads it at match
  // time, so the next scan already compares with 55. Davis, who passed at 40, now fails.
  limit->SetText("55");
  EXPECT_EQ(Names(*table), (NameList{"Smith"}));
  FilterDef rebuilt;
  ASSERT_EQ(table->GetFilter()->GetFilterDef(&rebuilt, -1), 1);
  EXPECT_STREQ(reinterpret_cast<const char*>(rebuilt.blob.data()), "Limit")
      << "the name it is found by in a field list";
  // A rebuilt field-valued rule must keep its kind. Marked as text, "Limit" would be taken as a
  // constant instead of being looked up in the field list again, as the next AddFilter does.
  EXPECT_FALSE(rebuilt.rules[0].flags & kRuleTextValue);
  std::unique_ptr<BtrieveTable> other = NewTable();
  ASSERT_EQ(other->AddFilter(&rebuilt, &values), 0);
  ASSERT_EQ(other->Open(0), 0);
  EXPECT_EQ(Names(*other), (NameList{"Smith"}));
  FilterDef noSource = Def({{"AGE", kFilterGt, 0, kRuleFieldValue, "Limit"}});
  EXPECT_EQ(NewTable()->AddFilter(&noSource, nullptr), -1) << "no value source: nothing compiled";

  // A table as the value source, and a group copied from another filter.
  std::unique_ptr<BtrieveTable> source = NewTable();
  ASSERT_EQ(source->Open(0), 0);
  // The value comes from the source table's current record, so this read has to come before the
  // scan of the third table. AGE below 61 then leaves everyone but Smith.
  ASSERT_EQ(source->Get(btr::kOpGetLast, nullptr), 0);  // Smith, 61
  std::unique_ptr<BtrieveTable> third = NewTable();
  FilterDef byTable = Def({{"AGE", kFilterLt, 0, kRuleFieldValue, "AGE"}});
  ASSERT_EQ(third->AddFilterFromTable(&byTable, source.get()), 0);
  ASSERT_EQ(third->Open(0), 0);
  EXPECT_EQ(Names(*third).size(), 5u);
  std::unique_ptr<BtrieveTable> copy = NewTable();
  // No field list is passed: the copied group brings its link to Limit along, which still holds
  // 55.
  ASSERT_EQ(copy->AddFilterFrom(table->GetFilter(), 0), 0);
  ASSERT_EQ(copy->Open(0), 0);
  EXPECT_EQ(Names(*copy), (NameList{"Smith"}));
}

TEST_F(FilterTest, RuleGroupsOfOneFilter) {
  ASSERT_EQ(table->Open(0), 0);
  // This filter is bound to the table but not added to it. The table therefore goes on delivering
  // all records, and Matches judges whichever record is current.
  Filter filter(table.get());
  EXPECT_EQ(filter.IsA(), 15);
  EXPECT_STREQ(filter.NameOf(), "Filter");
  FilterDef city = Def({{"CITY", kFilterEq, 0, 0, "Zurich"}});
  FilterDef age = Def({{"AGE", kFilterGt, kConnectOr, 0, "50"}, {"AGE", kFilterLt, 0, 0, "29"}});
  EXPECT_EQ(filter.AddRules(&city, nullptr), 0);
  EXPECT_EQ(filter.AddRules(&age, nullptr), 1);
  EXPECT_EQ(filter.GetRuleCount(), 3);
  auto matches = [&] {
    NameList names;
    for (int s = table->Get(btr::kOpGetFirst, nullptr); s == 0; s = table->Get(btr::kOpGetNext, nullptr))
      if (filter.Matches()) names.push_back(table->FindField("NAME")->TextOf());
    return names;
  };
  // Zurich gives Evans and Smith; the second group asks for over 50 or under 29, which Evans
  // fails.
  EXPECT_EQ(matches(), (NameList{"Smith"}));
  EXPECT_EQ(filter.RemoveRules(0), 0);
  EXPECT_EQ(matches(), (NameList{"Clark", "Davis", "Smith"}));
  // Removing a group that does not exist changes nothing and answers 0, as a group is still there.
  EXPECT_EQ(filter.RemoveRules(7), 0);
  EXPECT_EQ(filter.RemoveRules(1), 1);
  // A filter without rules accepts every record.
  EXPECT_EQ(matches().size(), 6u);
  FilterDef empty;
  EXPECT_EQ(filter.AddRules(&empty, nullptr), -1);
  EXPECT_EQ(filter.AddRules(&city, nullptr), 2) << "group numbers are not reused";
  // Unbinding keeps the rule in the filter, so binding again below restores the result without
  // another AddRules.
  filter.Bind(0);
  EXPECT_EQ(matches().size(), 6u) << "an unbound rule takes no part";
  filter.Bind(1);
  EXPECT_EQ(matches(), (NameList{"Evans", "Smith"}));
}

TEST_F(FilterTest, EnablingAndDisabling) {
  FilterDef city = Def({{"CITY", kFilterEq, 0, 0, "Denver"}});
  ASSERT_EQ(table->AddFilter(&city, nullptr), 0);
  ASSERT_EQ(table->Open(0), 0);
  EXPECT_EQ(Names(*table), (NameList{"Davis"}));
  // Switching off only suspends the filter; its rules stay and work again once it is enabled.
  table->EnableFilter(0);
  EXPECT_EQ(Names(*table).size(), 6u);
  table->EnableFilter(1);
  EXPECT_EQ(Names(*table), (NameList{"Davis"}));
  FilterDef empty;
  EXPECT_EQ(table->AddFilter(&empty, nullptr), -1);
}

TEST_F(FilterTest, RejectedReadsGoBackToTheCurrentRecord) {
  FilterDef old = Def({{"AGE", kFilterGt, 0, 0, "40"}});
  ASSERT_EQ(table->AddFilter(&old, nullptr), 0);
  ASSERT_EQ(table->Open(0), 0);
  int32_t baker = 0, position = 0;
  ASSERT_EQ(table->Get(btr::kOpGetFirst, &baker), 0);
  EXPECT_EQ(Value(*table, "NAME"), "Baker");
  // Adams exists but is 30, so the equal read finds a record the filter rejects. The table must
  // then return to Baker, in the reported position as well as in the field values, or a caller
  // would see a rejected record.
  table->GetKeyField(0)->SetText("Adams");
  EXPECT_EQ(table->Get(btr::kOpGetEqual, &position), kDbFiltered);
  EXPECT_EQ(position, baker);
  EXPECT_EQ(Value(*table, "NAME"), "Baker");
  ASSERT_EQ(table->Get(btr::kOpGetLast, nullptr), 0);
  EXPECT_EQ(Value(*table, "NAME"), "Smith");
  // Smith holds the last key of the file, so no record was rejected on the way and the plain end
  // of file status comes back, not kDbFiltered.
  EXPECT_EQ(table->Get(btr::kOpGetNext, &position), btr::kStatusEndOfFile);
  EXPECT_EQ(table->GetDirect(baker, 0), 0);
  // A record the filter rejects, read directly.
  std::unique_ptr<BtrieveTable> all = NewTable();
  ASSERT_EQ(all->Open(0), 0);
  int32_t adams = 0;
  ASSERT_EQ(all->Get(btr::kOpGetFirst, &adams), 0);
  EXPECT_EQ(table->GetDirect(adams, 0), kDbFiltered);

  // Nothing in the file at all: end of file stays end of file.
  for (int s = all->Get(btr::kOpGetFirst, nullptr); s == 0; s = all->Get(btr::kOpGetFirst, nullptr))
    ASSERT_EQ(all->Delete(), 0);
  // The loop above has deleted each record through the unfiltered table. With nothing left to
  // reject, the filtered table must not answer kDbFiltered.
  EXPECT_EQ(table->Get(btr::kOpGetFirst, nullptr), btr::kStatusEndOfFile);
  EXPECT_EQ(table->Get(btr::kOpGetLast, nullptr), btr::kStatusEndOfFile);
}

TEST_F(FilterTest, KeyRangeModes) {
  struct Case {
    const char* what;
    int index;
    FilterDef def;
    // 0 means no key range, 1 a range on leading segments only, 2 one on all segments of the
    // index. In the rule list, -1 marks a segment no rule supplies; otherwise it is the rule's
    // place in the definition. Index 1 is CITY then NAME, so a definition naming NAME first gives
    // {1, 0}.
    int mode;
    std::vector<int> rules;  // per segment
  } cases[] = {
      {"leading segment", 1, Def({{"CITY", kFilterEq, 0, 0, "Chicago"}}), 1, {0, -1}},
      {"every segment",
       1,
       Def({{"NAME", kFilterEq, kConnectAnd, 0, "Baker"}, {"CITY", kFilterEq, 0, 0, "boston"}}),
       2,
       {1, 0}},
      {"a second segment alone", 1, Def({{"NAME", kFilterEq, 0, 0, "Baker"}}), 0, {-1, -1}},
      {"two rules on the field",
       1,
       Def({{"CITY", kFilterEq, kConnectAnd, 0, "Boston"}, {"CITY", kFilterNe, 0, 0, "x"}}),
       0,
       {-1, -1}},
      {"not equality", 1, Def({{"CITY", kFilterGe, 0, 0, "Boston"}}), 0, {-1, -1}},
      {"an or on another field",
       1,
       Def({{"CITY", kFilterEq, kConnectOr, 0, "Chicago"}, {"AGE", kFilterGt, 0, 0, "60"}}),
       0,
       {-1, -1}},
      {"anded with the rest",
       1,
       Def({{"CITY", kFilterEq, kConnectAnd, 0, "Zurich"}, {"AGE", kFilterGt, 0, 0, "60"}}),
       1,
       {0, -1}},
      {"an or later in the group",
       1,
       Def({{"CITY", kFilterEq, kConnectAnd, 0, "Zurich"},
            {"AGE", kFilterGt, kConnectOr, 0, "60"},
            {"NAME", kFilterEq, 0, 0, "Clark"}}),
       0,
       {-1, -1}},
      {"with case on an index without",
       1,
       Def({{"CITY", kFilterEq, 0, kRuleCaseSensitive, "Boston"}}),
       0,
       {-1, -1}},
      {"without case on an index with", 3, Def({{"CITY", kFilterEq, 0, 0, "Boston"}}), 0, {-1}},
      {"with case on an index with", 3, Def({{"CITY", kFilterEq, 0, kRuleCaseSensitive, "Boston"}}), 2, {0}},
      {"a date by month and day", 4, Def({{"BORN", kFilterEq, 0, kRuleMonthDay, "12/25/1990"}}), 0, {-1}},
      {"a whole date", 4, Def({{"BORN", kFilterEq, 0, 0, "12/25/1990"}}), 2, {0}},
      {"a number", 2, Def({{"AGE", kFilterEq, 0, 0, "45"}}), 2, {0}},
  };
  // A range is only allowed if no matching record can lie outside it. In "an or later in the
  // group" the fold is (Zurich and over 60) or Clark; Clark lives in Chicago, so a range on Zurich
  // would lose that record.
  for (const Case& c : cases) {
    std::unique_ptr<BtrieveTable> t = NewTable();
    ASSERT_EQ(t->SetIndex(c.index), 0);
    ASSERT_GE(t->AddFilter(&c.def, nullptr), 0) << c.what;
    ASSERT_EQ(t->Open(0), 0);
    EXPECT_EQ(t->GetKeyRangeMode(), c.mode) << c.what;
    std::vector<int> rules;
    for (const BtrieveTable::KeyRange& range : t->GetKeyRanges()) rules.push_back(range.rule);
    EXPECT_EQ(rules, c.rules) << c.what;
    // Whatever the mode, the records are those the filter accepts.
    std::unique_ptr<BtrieveTable> plain = NewTable();
    ASSERT_EQ(plain->SetIndex(c.index), 0);
    ASSERT_EQ(plain->Open(0), 0);
    NameList expected;
    // The expected names come from a full scan of an unfiltered table on the same index, judged by
    // a separate filter. That makes the order comparable and keeps the key range out of the
    // expectation.
    Filter filter(plain.get());
    filter.AddRules(&c.def, nullptr);
    for (int s = plain->Get(btr::kOpGetFirst, nullptr); s == 0; s = plain->Get(btr::kOpGetNext, nullptr))
      if (filter.Matches()) expected.push_back(Value(*plain, "NAME"));
    EXPECT_EQ(Names(*t), expected) << c.what;
    // A backward scan enters the range at its other end, so it must give the same names in exact
    // reverse.
    NameList backwards(expected.rbegin(), expected.rend());
    EXPECT_EQ(Names(*t, true), backwards) << c.what;
  }
  std::unique_ptr<BtrieveTable> t = NewTable();
  ASSERT_EQ(t->SetIndex(1), 0);
  ASSERT_EQ(t->Open(0), 0);
  ASSERT_EQ(t->GetKeyRanges().size(), 2u);
  // Segments are listed even without a filter. CITY fills the first 12 bytes of the key, so NAME
  // starts at offset 12.
  const BtrieveTable::KeyRange& name = t->GetKeyRanges()[1];
  EXPECT_EQ(name.fieldId, "NAME");
  EXPECT_EQ(name.type, kFieldCharacter);
  EXPECT_EQ(name.keyOffset, 12);
  EXPECT_EQ(name.length, 20);
}

TEST_F(FilterTest, KeyRangeScansFindEveryMatch) {
  // One more Zurich record sorts last in the file on every index.
  ASSERT_EQ(table->Open(0), 0);
  ASSERT_EQ(Insert(*table, {"Zeller", "Zurich", "70", nullptr, nullptr, nullptr, nullptr}), 0);
  ASSERT_EQ(table->Close(), 0);

  // Regression: Get Last in a range holding the last keys of the file
  // answered end of file, and stepped back over no rejected record.
  std::unique_ptr<BtrieveTable> exact = NewTable();
  ASSERT_EQ(exact->SetIndex(3), 0);
  FilterDef zurichYoung =
      Def({{"CITY", kFilterEq, kConnectAnd, kRuleCaseSensitive, "Zurich"}, {"AGE", kFilterLt, 0, 0, "50"}});
  ASSERT_EQ(exact->AddFilter(&zurichYoung, nullptr), 0);
  ASSERT_EQ(exact->Open(0), 0);
  ASSERT_EQ(exact->GetKeyRangeMode(), 2);
  // Zurich now holds Evans, Smith and Zeller. Zeller is 70 and Smith 61, so reading the last match
  // has to step back over both to reach Evans.
  ASSERT_EQ(exact->Get(btr::kOpGetLast, nullptr), 0);
  EXPECT_EQ(Value(*exact, "NAME"), "Evans");
  EXPECT_EQ(exact->Get(btr::kOpGetPrevious, nullptr), kDbFiltered);
  EXPECT_EQ(Value(*exact, "NAME"), "Evans") << "back on the last match";

  // Leading segments only: the last match before records the filter rejects.
  std::unique_ptr<BtrieveTable> byCity = NewTable();
  ASSERT_EQ(byCity->SetIndex(1), 0);
  FilterDef bostonYoung =
      Def({{"CITY", kFilterEq, kConnectAnd, 0, "Boston"}, {"AGE", kFilterLt, 0, 0, "40"}});
  ASSERT_EQ(byCity->AddFilter(&bostonYoung, nullptr), 0);
  ASSERT_EQ(byCity->Open(0), 0);
  ASSERT_EQ(byCity->GetKeyRangeMode(), 1);
  // The Boston range ends with Baker, who is over 40, so the read must go back one record to
  // Adams.
  ASSERT_EQ(byCity->Get(btr::kOpGetLast, nullptr), 0);
  EXPECT_EQ(Value(*byCity, "NAME"), "Adams");
  int32_t adams = 0, position = 0;
  byCity->GetPosition(&adams);
  EXPECT_EQ(byCity->Get(btr::kOpGetNext, &position), kDbFiltered) << "Baker is rejected, then the range ends";
  EXPECT_EQ(position, adams);

  // A search from a key before the range still reaches it.
  std::unique_ptr<BtrieveTable> chicago = NewTable();
  ASSERT_EQ(chicago->SetIndex(1), 0);
  FilterDef inChicago = Def({{"CITY", kFilterEq, 0, 0, "Chicago"}});
  ASSERT_EQ(chicago->AddFilter(&inChicago, nullptr), 0);
  ASSERT_EQ(chicago->Open(0), 0);
  // Clearing the key first leaves NAME empty, so the search starts ahead of the Boston records.
  // These lie before the range and are rejected, and the read must carry on to Clark instead of
  // giving up.
  chicago->ClearKey();
  chicago->GetKeyField(0)->SetText("Boston");
  ASSERT_EQ(chicago->Get(btr::kOpGetGreaterOrEqual, nullptr), 0);
  EXPECT_EQ(Value(*chicago, "NAME"), "Clark");
  EXPECT_EQ(chicago->Get(btr::kOpGetNext, nullptr), kDbFiltered);

  // A fixed rule whose null value passes sets no range start.
  std::unique_ptr<BtrieveTable> anyCity = NewTable();
  ASSERT_EQ(anyCity->SetIndex(1), 0);
  // The empty constant is null and the flag lets it pass, so all seven records match. A range
  // built on an empty CITY would hide them.
  FilterDef nullPasses = Def({{"CITY", kFilterEq, 0, kRuleNullPasses, ""}});
  ASSERT_EQ(anyCity->AddFilter(&nullPasses, nullptr), 0);
  ASSERT_EQ(anyCity->Open(0), 0);
  EXPECT_EQ(Names(*anyCity).size(), 7u);
  EXPECT_EQ(Names(*anyCity, true).size(), 7u);
}

TEST(FilterDefinitions, StreamFormRoundTrip) {
  FilterDef def =
      Def({{"CITY", kFilterEq, kConnectAnd, 0, "Boston"}, {"AGE", kFilterGt, 0, kRuleNullPasses, "40"}});
  MemoryStream out(200);
  ASSERT_TRUE(def.Write(out));
  // The stream is a 21-byte header, 75 bytes for each rule, then the blob: "Boston" and "40" with
  // their zeros take 7 + 3 = 10.
  ASSERT_EQ(out.Length(), 21u + 2 * 75 + 10);
  const uint8_t* bytes = out.Data();
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes)), "PEOPLE");
  EXPECT_EQ(DecodeFixed16(bytes + 9), 2);
  EXPECT_EQ(DecodeFixed32(bytes + 11), 0u);
  EXPECT_EQ(DecodeFixed16(bytes + 15), 10);
  // A rule record opens with 65 bytes of field name, followed by five 16-bit numbers: operator,
  // connector, flags, value offset and value length. The second value starts at 7, right behind
  // "Boston" and its zero.
  const uint8_t* second = bytes + 21 + 75;
  EXPECT_STREQ(reinterpret_cast<const char*>(second), "AGE");
  EXPECT_EQ(DecodeFixed16(second + 65), kFilterGt);
  EXPECT_EQ(DecodeFixed16(second + 67), 0);
  EXPECT_EQ(DecodeFixed16(second + 69), kRuleNullPasses | kRuleTextValue);
  EXPECT_EQ(DecodeFixed16(second + 71), 7);
  EXPECT_EQ(DecodeFixed16(second + 73), 3);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes + 21 + 150 + 7)), "40");

  MemoryStream in(out.Data(), out.Length());
  FilterDef read;
  ASSERT_TRUE(read.Read(in));
  EXPECT_EQ(read.Id(), "PEOPLE");
  ASSERT_EQ(read.RuleCount(), 2);
  EXPECT_EQ(read.Rule(1).FieldName(), "AGE");
  EXPECT_EQ(read.blob, def.blob);
  FilterDef copy;
  copy = read;
  const FilterDef& same = copy;
  // Assigns the definition to itself through a reference; its rules must survive.
  copy = same;
  EXPECT_EQ(copy.RuleCount(), 2);

  FilterDef empty;
  MemoryStream small(32);
  ASSERT_TRUE(empty.Write(small));
  EXPECT_EQ(small.Length(), 21u);
}

TEST(FilterDefinitions, DamagedStreamsAreRefused) {
  FilterDef def = Def({{"CITY", kFilterEq, 0, 0, "Boston"}});
  MemoryStream out(200);
  ASSERT_TRUE(def.Write(out));
  std::vector<uint8_t> good(out.Data(), out.Data() + out.Length());
  // The target already holds a rule, so a refused Read can be shown to leave the old definition
  // whole instead of half replaced.
  auto refuses = [&](std::vector<uint8_t> bytes, const char* what) {
    FilterDef target = Def({{"NAME", kFilterEq, 0, 0, "kept"}});
    MemoryStream in(bytes.data(), bytes.size());
    EXPECT_FALSE(target.Read(in)) << what;
    EXPECT_EQ(target.Rule(0).FieldName(), "NAME") << what << ": the definition is unchanged";
  };
  // The full stream is 21 + 75 + 7 = 103 bytes. The cuts fall inside the id, right after the
  // header, inside the rule record and one byte before the end of the blob.
  for (size_t cut : {size_t(5), size_t(21), size_t(60), good.size() - 1})
    refuses(std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(cut)), "cut short");
  std::vector<uint8_t> bad = good;
  EncodeFixed16(bad.data() + 9, 0xFFFF);
  refuses(bad, "negative rule count");
  bad = good;
  // The blob has 7 bytes and the value starts at 0, so a length of 8 reaches one byte too far.
  EncodeFixed16(bad.data() + 21 + 73, 8);
  refuses(bad, "value beyond the blob");
  bad = good;
  // All 65 bytes of the name are filled, which leaves no closing zero; the id below gets the same
  // treatment over its 9 bytes.
  std::memset(bad.data() + 21, 'x', 65);
  refuses(bad, "unterminated field name");
  bad = good;
  std::memset(bad.data(), 'x', 9);
  refuses(bad, "unterminated id");
}

TEST(FilterDefinitions, OperatorAndConnectorWords) {
  const char* codes[] = {"EQ", "GT", "LT", "NE", "GE", "LE", "CO", "NN", "NU"};
  const char* words[] = {"equals",        "greater",  "less",     "doesn't equal", "greater or equal",
                         "less or equal", "contains", "not null", "null"};
  // The place in both lists is the operator number, so new words must follow the numbering.
  // Numbers just outside 0 to 8 answer null, whereas connector 0 is valid and answers an empty
  // word.
  for (int op = 0; op < 9; ++op) {
    EXPECT_STREQ(FilterOperatorCode(op), codes[op]);
    EXPECT_STREQ(FilterOperatorName(op), words[op]);
  }
  EXPECT_EQ(FilterOperatorCode(9), nullptr);
  EXPECT_EQ(FilterOperatorName(-1), nullptr);
  EXPECT_STREQ(FilterConnectorName(0), "");
  EXPECT_STREQ(FilterConnectorName(1), "and");
  EXPECT_STREQ(FilterConnectorName(2), "or");
  EXPECT_EQ(FilterConnectorName(3), nullptr);
}

}  // namespace
