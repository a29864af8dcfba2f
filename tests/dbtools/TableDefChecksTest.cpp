// The decisions of the table definition dialogs without windows: the marks
// indexes put on their fields and the refusals on the way, the index that
// matches a link, the split of a stored range and the digits-only filter.
#include "dbtools/dictionary/TableDefChecks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/dictionary/CodeArray.h"
#include "resources/ResourceIds.h"

namespace {

// Feeds definitions built in memory to the checks behind the table dialogs and compares their
// verdicts. Field, Index and Fields build the input; MarkIndexFields rewrites the flags of the
// fields it is given and answers with a DefCheck that carries a message, its texts, an optional
// number and the control to go to. The remaining checks match links to indexes, split ranges,
// filter characters and drop codes.
FieldDef Field(const char* id, int type, int flags) {
  FieldDef field;
  field.SetId(id);
  field.SetType(type);
  field.SetFlags(flags);
  return field;
}

IndexDef Index(int flags, const std::vector<std::string>& segments) {
  IndexDef index;
  index.SetFlags(flags);
  index.SetSegmentCount(static_cast<int>(segments.size()));
  for (size_t s = 0; s < segments.size(); ++s) index.SetSegment(static_cast<int>(s), segments[s].c_str());
  return index;
}

std::vector<FieldDef> Fields() {
  return {Field("CODE", kFieldCharacter, kFieldRequired | kFieldPrimarySegment),
          Field("NAME", kFieldCharacter, kFieldFixedSegment), Field("NOTE", kFieldText, kFieldVariable)};
}

TEST(TableDefChecksTest, IndexesMarkTheirFieldsAfreshAndTheKeyMustBeRequired) {
  std::vector<FieldDef> fields = Fields();
  // Old marks go; NAME joins a modifiable index only, "code" finds CODE.
  DefCheck check = MarkIndexFields(fields, {Index(0, {"code"}), Index(kIndexModifiable, {"NAME", "CODE"})});
  EXPECT_FALSE(check.Failed());
  // CODE keeps its required flag and is marked by index 0 as key and as fixed; index 1 may be
  // modified and adds no fixed mark.
  EXPECT_EQ(fields[0].Flags(), kFieldRequired | kFieldPrimarySegment | kFieldFixedSegment);
  // NAME started with a fixed mark, which is cleared, and its place in the modifiable index brings
  // no new one.
  EXPECT_EQ(fields[1].Flags(), 0);

  struct Case {
    const char* name;
    std::vector<IndexDef> indexes;
    int message;
    std::vector<std::string> texts;
    int number;
  };
  // The number is the position of the index at fault, counted from 0; -1 stands for no number.
  // NOTE is refused because it is variable in length, not because it is missing.
  const std::vector<Case> cases = {
      {"no segments", {Index(0, {"CODE"}), Index(0, {})}, IDS_INDEX_NO_SEGMENTS, {}, 1},
      {"no such field", {Index(0, {"CODE"}), Index(0, {"GONE"})}, IDS_INDEX_BAD_FIELD, {"GONE"}, 1},
      {"variable length", {Index(0, {"NOTE"})}, IDS_INDEX_BAD_FIELD, {"NOTE"}, 0},
      {"key not required", {Index(0, {"CODE", "NAME"})}, IDS_INDEX_KEY_NOT_REQUIRED, {"NAME"}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A run writes into the flags, so each case starts from a new set.
    fields = Fields();
    check = MarkIndexFields(fields, c.indexes);
    EXPECT_EQ(check.message, c.message);
    EXPECT_EQ(check.texts, c.texts);
    EXPECT_EQ(check.hasNumber, c.number >= 0);
    if (c.number >= 0) {
      EXPECT_EQ(check.number, c.number);
    }
    EXPECT_EQ(check.control, kTableItemList);
  }
}

TEST(TableDefChecksTest, ALinkIsMatchedByTheFirstIndexThatLeadsWithItsFields) {
  LinkDef link;
  link.SetKeyCount(2);
  link.SetKeyField(0, "NAME");
  link.SetKeyField(1, "CODE");
  const std::vector<IndexDef> indexes = {Index(0, {"CODE"}), Index(0, {"NAME"}),
                                         Index(0, {"name", "CODE", "NOTE"}), Index(0, {"NAME", "CODE"})};
  // Index 0 leads with CODE, index 1 is shorter than the link's two fields, and index 2 matches
  // whatever the case and with NOTE to spare, ahead of the exact index 3.
  EXPECT_EQ(MatchingIndex(link, indexes), 2);
  EXPECT_EQ(MatchingIndex(link, {indexes[0], indexes[1]}), -1);
  EXPECT_TRUE(KeyRequired(link, Fields())) << "CODE is required";
  // NAME alone is left as the key, and it is not required.
  link.SetKeyCount(1);
  EXPECT_FALSE(KeyRequired(link, Fields()));
}

TEST(TableDefChecksTest, AStoredRangeSplitsAtItsFirstComma) {
  struct Case {
    const char* stored;
    const char* low;
    const char* high;
  };
  // Blanks after the comma go, later commas stay in the high value, and a value with no comma is
  // the low one.
  for (const Case& c : std::vector<Case>{{",100", "", "100"},
                                         {"1,  9", "1", "9"},
                                         {"5,", "5", ""},
                                         {"a,b,c", "a", "b,c"},
                                         {"7", "7", ""}}) {
    std::string low, high;
    SplitRange(c.stored, low, high);
    EXPECT_EQ(low, c.low) << c.stored;
    EXPECT_EQ(high, c.high) << c.stored;
  }
}

TEST(TableDefChecksTest, OnlyDigitsOnlyFieldsFilterTypedCharacters) {
  for (unsigned char c : std::string("0123456789 ./+-()")) EXPECT_TRUE(FilteredEditAccepts(3, c)) << c;
  for (unsigned char c : std::string("aZ,$e")) EXPECT_FALSE(FilteredEditAccepts(3, c)) << c;
  EXPECT_TRUE(FilteredEditAccepts(3, '\b')) << "control characters are the edit's own";
  EXPECT_TRUE(FilteredEditAccepts(1, 'x'));
  EXPECT_FALSE(FilteredEditAccepts(3, 0xE9));
}

TEST(TableDefChecksTest, ValidationDialogsReplaceOnlyTheTypedEntries) {
  CodeArray codes;
  for (const char* type : {"RAN", "LKU", "SET", "EXT", "OTH"}) codes.AddCode("T", "F", type, "", "x");
  codes.AddCode("T", "G", "LKU", "A", "y");
  // The table id matches regardless of case, and all five entries of F go, OTH among them; G keeps
  // its own.
  DropFieldCodes(codes, "t", "F");
  ASSERT_EQ(codes.Count(), 1);
  EXPECT_STREQ(codes.At(0)->fieldId, "G");
  for (const char* type : {"RAN", "OTH"}) codes.AddCode("", "", type, "", "z");
  // This goes by type whatever the field: the LKU entry of G and the new RAN go, OTH stays.
  DropTypedCodes(codes);
  ASSERT_EQ(codes.Count(), 1);
  EXPECT_STREQ(codes.At(0)->recordType, "OTH");
}

}  // namespace
