#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "db/dictionary/CodeArray.h"
#include "db/dictionary/CodeTable.h"
#include "db/dictionary/DataDictionary.h"
#include "db/EngineStatus.h"
#include "db/fields/Field.h"
#include "db/fields/MakeField.h"
#include "db/fields/RangeText.h"
#include "db/dictionary/SystemTables.h"
#include "db/dictionary/TableBlock.h"
#include "platform/btrieve/BtrCall.h"
#include "tests/db/DictionaryFixture.h"
#include "tests/base/TempDir.h"

namespace {

struct Code {
  const char* table;
  const char* field;
  const char* type;
  const char* code;
  const char* description;
};

// A new database with ORDERS beside the system tables, open alone, with
// validation records of ORDERS.
class ValidationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    {
      DataDictionary maker(dir.Path(), nullptr);
      maker.Clear();
      maker.Tables()->Append(MakeTable("ORDERS", "ORDERS.DAT", 30));
      maker.Tables()->Append(MakeTable("OTHER", "OTHER.DAT", 30));
      ASSERT_EQ(SystemTables::Add(maker, "VAL", "", dir.Path().c_str()), 0);
    }
    ASSERT_EQ(d.Open(dir.File("VAL").c_str(), kDdReadWrite), 0);
    ASSERT_NE(d.GetCodeTable(), nullptr);
    ASSERT_EQ(0, Write({{"ORDERS", "STATUS", "LKU", "A", "Active"},
                        {"ORDERS", "STATUS", "LKU", "I", ""},
                        {"ORDERS", "AMOUNT", "RAN", "", "10,500"},
                        {"ORDERS", "LOWONLY", "RAN", "", "10,"},
                        {"ORDERS", "NOBOUNDS", "RAN", "", ""},
                        {"ORDERS", "HIGHONLY", "RAN", "", ",100"},
                        {"ORDERS", "GRADE", "SET", "C", "ABC"},
                        {"ORDERS", "LETTER", "SET", "", "xyz"},
                        {"OTHER", "KIND", "LKU", "K", "Kind"}}));
  }

  // The status of WriteCodes.
  int Write(std::initializer_list<Code> codes, const char* table = "ORDERS") {
    CodeArray list;
    for (const Code& c : codes) list.AddCode(c.table, c.field, c.type, c.code, c.description);
    return d.WriteCodes(table, list);
  }

  std::vector<std::string> Read(const char* table) {
    CodeArray list;
    d.ReadCodes(table, list);
    std::vector<std::string> out;
    for (int i = 0; i < list.Count(); ++i) {
      const DdCode& c = *list.At(i);
      out.push_back(std::string(c.fieldId) + "/" + c.recordType + "/" + c.code + "/" + c.description);
    }
    return out;
  }

  TempDir dir;
  DataDictionary d{dir.Path(), nullptr};
};

TEST_F(ValidationTest, LookupCodes) {
  char buffer[40];
  struct Case {
    const char* code;
    int size;
    int status;
    const char* text;
  } cases[] = {
      {"A", 40, 0, "Active"},    {"I", 40, 0, "I"},     {"X", 40, kDdNoCode, ""},
      {"a", 40, 0, "Active"},  // keys ignore case
      {"A", 4, kDdTooSmall, ""}, {"A", 7, 0, "Active"}, {"A", 6, kDdTooSmall, ""},
  };
  for (const Case& c : cases) {
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(d.LookupCode("ORDERS", "STATUS", c.code, buffer, c.size), c.status) << c.code << c.size;
    EXPECT_STREQ(buffer, c.text) << c.code << c.size;
  }
  EXPECT_EQ(d.LookupCode("orders", "status", "i", nullptr, 0), 0);
  EXPECT_EQ(d.LookupCode("ORDERS", "AMOUNT", "A", nullptr, 0), kDdNoCode);
}

// An import asked the code table the same questions for every line. While
// held, the answers come from memory, text, status and case flag alike, as
// the code table gave them; codes written through the dictionary are seen
// at once, and after the release the code table is read again.
TEST_F(ValidationTest, HeldLookupsAnswerFromMemoryUntilCodesChange) {
  struct Case {
    const char* code;
    int size;
    int status;
    const char* text;
  } cases[] = {{"A", 40, 0, "Active"}, {"X", 40, kDdNoCode, ""}, {"A", 4, kDdTooSmall, ""}};
  d.HoldCodeLookups();
  for (int round = 0; round < 2; ++round) {
    for (const Case& c : cases) {
      char buffer[40];
      std::memset(buffer, '#', sizeof buffer);
      EXPECT_EQ(d.LookupCode("ORDERS", "STATUS", c.code, buffer, c.size), c.status) << c.code << round;
      EXPECT_STREQ(buffer, c.text) << c.code << round;
    }
    EXPECT_EQ(d.LookupCode("ORDERS", "STATUS", "A", nullptr, 0), 0);
    char bound[20] = "#";
    EXPECT_EQ(d.GetRangeHigh("ORDERS", "AMOUNT", bound, sizeof bound), 0);
    EXPECT_STREQ(bound, "500");
    char set[20] = "";
    int caseFlag = -1;
    EXPECT_EQ(d.GetSetCodes("ORDERS", "GRADE", set, sizeof set, &caseFlag), 0);
    EXPECT_STREQ(set, "ABC");
    EXPECT_EQ(caseFlag, 1);
  }
  // Gone from the file behind the dictionary's back: still remembered.
  d.GetCodeTable()->DeleteCodes("ORDERS");
  EXPECT_EQ(d.LookupCode("ORDERS", "STATUS", "A", nullptr, 0), 0);
  char bound[20] = "#";
  EXPECT_EQ(d.GetRangeHigh("ORDERS", "AMOUNT", bound, sizeof bound), 0);
  EXPECT_STREQ(bound, "500");
  // Written through the dictionary: seen.
  ASSERT_EQ(0, Write({{"ORDERS", "STATUS", "LKU", "B", "Back"}}));
  EXPECT_EQ(d.LookupCode("ORDERS", "STATUS", "A", nullptr, 0), kDdNoCode);
  EXPECT_EQ(d.LookupCode("ORDERS", "STATUS", "B", nullptr, 0), 0);
  d.GetCodeTable()->DeleteCodes("ORDERS");
  EXPECT_EQ(d.LookupCode("ORDERS", "STATUS", "B", nullptr, 0), 0);
  d.ReleaseCodeLookups();
  EXPECT_EQ(d.LookupCode("ORDERS", "STATUS", "B", nullptr, 0), kDdNoCode);
}

// Regression: empty pieces were skipped, so a range with only a high bound
// (",100") read 100 as its low bound and refused every smaller value. The
// definition editor writes low, a comma and high, and reads them back split
// at the first comma with the spaces after it dropped; the reader agrees.
TEST_F(ValidationTest, Ranges) {
  ASSERT_EQ(0, Write({{"ORDERS", "BARE", "RAN", "", "100"},
                      {"ORDERS", "SPACED", "RAN", "", "5,  50"},
                      {"ORDERS", "COMMAS", "RAN", "", "1,2,3"}}));
  struct Case {
    const char* field;
    const char* low;
    const char* high;
  } cases[] = {{"AMOUNT", "10", "500"}, {"LOWONLY", "10", ""}, {"NOBOUNDS", "", ""},  {"HIGHONLY", "", "100"},
               {"BARE", "100", ""},     {"SPACED", "5", "50"}, {"COMMAS", "1", "2,3"}};
  for (const Case& c : cases) {
    char buffer[20] = "#";
    EXPECT_EQ(d.GetRangeLow("ORDERS", c.field, buffer, sizeof buffer), 0) << c.field;
    EXPECT_STREQ(buffer, c.low) << c.field;
    std::strcpy(buffer, "#");
    EXPECT_EQ(d.GetRangeHigh("ORDERS", c.field, buffer, sizeof buffer), 0) << c.field;
    EXPECT_STREQ(buffer, c.high) << c.field;
  }
  char small[4] = {'#', '#', '#', '#'};
  EXPECT_EQ(d.GetRangeHigh("ORDERS", "AMOUNT", small, 3), kDdTooSmall);
  EXPECT_EQ(small[3], '#');
  EXPECT_EQ(d.GetRangeHigh("ORDERS", "AMOUNT", small, 4), 0);
  EXPECT_STREQ(small, "500");
  EXPECT_EQ(d.GetRangeLow("ORDERS", "AMOUNT", nullptr, 10), kDdTooSmall);
  EXPECT_EQ(d.GetRangeLow("ORDERS", "STATUS", small, 4), kDdNoCode);

  FieldDef def = MakeField("ORDERS", "HIGHONLY", kFieldLong, 4, 0);
  def.SetValidation(kValidateRange);
  std::unique_ptr<Field> field = MakeField(def, nullptr, 1);
  ASSERT_EQ(field->SetText("3"), 0);
  EXPECT_EQ(field->Validate(d), 0);
  ASSERT_EQ(field->SetText("101"), 0);
  EXPECT_EQ(field->Validate(d), kFieldRefused);
}

// What the definition editor writes the dictionary reads back, bound for
// bound, whichever bound is empty.
TEST(RangeTextTest, WrittenRangesReadBack) {
  struct Case {
    const char* low;
    const char* high;
  } cases[] = {{"10", "500"}, {"", "500"}, {"10", ""}, {"", ""}, {"0.5", "9.5"}, {"1/1/2000", "12/31/2000"}};
  for (const Case& c : cases) {
    const std::string text = JoinRange(c.low, c.high);
    std::string low = "#", high = "#";
    SplitRange(text, low, high);
    EXPECT_EQ(low, c.low) << text;
    EXPECT_EQ(high, c.high) << text;
  }
  std::string low, high;
  SplitRange("100", low, high);
  EXPECT_EQ(low, "100");
  EXPECT_EQ(high, "");
}

TEST_F(ValidationTest, Sets) {
  char buffer[8];
  int caseFlag = -1;
  EXPECT_EQ(d.GetSetCodes("ORDERS", "GRADE", buffer, sizeof buffer, &caseFlag), 0);
  EXPECT_STREQ(buffer, "ABC");
  EXPECT_EQ(caseFlag, 1);
  EXPECT_EQ(d.GetSetCodes("ORDERS", "LETTER", buffer, sizeof buffer, &caseFlag), 0);
  EXPECT_STREQ(buffer, "xyz");
  EXPECT_EQ(caseFlag, 0);
  // Regression: a set exactly as long as the buffer was copied with its
  // terminator one byte past the caller's size.
  char exact[4] = {'#', '#', '#', '#'};
  EXPECT_EQ(d.GetSetCodes("ORDERS", "GRADE", exact, 3, &caseFlag), kDdTooSmall);
  EXPECT_EQ(exact[3], '#');
  EXPECT_EQ(d.GetSetCodes("ORDERS", "GRADE", nullptr, 0, nullptr), 0);
  // FIELDID AMOUNT sorts before GRADE, whose set record the search reaches.
  EXPECT_EQ(d.GetSetCodes("ORDERS", "AMOUNT", buffer, sizeof buffer, &caseFlag), kDdNoCode);
  EXPECT_EQ(d.GetSetCodes("ORDERS", "ZZZ", buffer, sizeof buffer, &caseFlag), kDdNoCode);
}

// Regression: CheckSet read the set into 60 bytes and took a longer set
// for no set at all, so anything passed.
TEST_F(ValidationTest, CheckSetReadsTheWholeSetHoweverLong) {
  const int lengths[] = {6, 59, 60, 61, 100, 200};
  for (int length : lengths) {
    // The characters the text needs come last.
    const std::string set = std::string(static_cast<size_t>(length) - 6, '1') + "Boston";
    const std::string field = "SET" + std::to_string(length);
    ASSERT_EQ(0, Write({{"ORDERS", field.c_str(), "SET", "", set.c_str()}}));
  }
  struct Case {
    int length;
    const char* text;
    int status;
  } cases[] = {
      {6, "Boston", 0},  {6, "Bos-ton", kFieldRefused},  {59, "Boston", 0},  {59, "Bos-ton", kFieldRefused},
      {60, "Boston", 0}, {60, "Bos-ton", kFieldRefused}, {61, "NOTSOB", 0},  {61, "Bos-ton", kFieldRefused},
      {100, "ton", 0},   {100, "x", kFieldRefused},      {200, "Boston", 0}, {200, "Bos-ton", kFieldRefused},
  };
  for (const Case& c : cases) {
    const std::string id = "SET" + std::to_string(c.length);
    FieldDef def = MakeField("ORDERS", id.c_str(), kFieldCharacter, 20, 0);
    def.SetValidation(kValidateSet);
    std::unique_ptr<Field> field = MakeField(def, nullptr, 1);
    ASSERT_EQ(field->SetText(c.text), 0);
    EXPECT_EQ(field->Validate(d), c.status) << c.length << " " << c.text;
  }
}

TEST_F(ValidationTest, ReadCodesInKeyOrder) {
  EXPECT_EQ(Read("orders"),
            (std::vector<std::string>{"AMOUNT/RAN//10,500", "GRADE/SET/C/ABC", "HIGHONLY/RAN//,100",
                                      "LETTER/SET//xyz", "LOWONLY/RAN//10,", "NOBOUNDS/RAN//",
                                      "STATUS/LKU/A/Active", "STATUS/LKU/I/"}));
  EXPECT_EQ(Read("OTHER"), (std::vector<std::string>{"KIND/LKU/K/Kind"}));
  EXPECT_TRUE(Read("NONE").empty());
}

// Regression: an insert that failed was passed over without a word, so the
// codes were silently incomplete.
TEST_F(ValidationTest, WriteKeepsExistingRecordsReportsTheFailureAndDeleteTakesOneTable) {
  EXPECT_EQ(Write({{"ORDERS", "STATUS", "LKU", "A", "Changed"}, {"ORDERS", "STATUS", "LKU", "C", "Closed"}}),
            btr::kStatusDuplicateKey);
  char buffer[20];
  EXPECT_EQ(d.LookupCode("ORDERS", "STATUS", "A", buffer, sizeof buffer), 0);
  EXPECT_STREQ(buffer, "Active");
  EXPECT_EQ(d.LookupCode("ORDERS", "STATUS", "C", buffer, sizeof buffer), 0);
  EXPECT_STREQ(buffer, "Closed");
  CodeArray list;
  EXPECT_EQ(d.WriteCodes("NOTABLE", list), kDdNotFound);
  d.DeleteCodes("ORDERS");
  EXPECT_TRUE(Read("ORDERS").empty());
  EXPECT_EQ(Read("OTHER").size(), 1u);
  // A table deleted with its codes takes them along.
  EXPECT_EQ(d.DeleteTable("OTHER", 1), 0);
  EXPECT_TRUE(Read("OTHER").empty());
}

TEST_F(ValidationTest, BlocksCarryTheCodes) {
  std::vector<uint8_t> block = d.ExportTable("ORDERS", 1);
  TableBlock decoded;
  ASSERT_TRUE(decoded.Decode(block.data(), block.size()));
  ASSERT_EQ(decoded.codes.size(), 8u);
  EXPECT_EQ(decoded.codes[7].code, "I");
  EXPECT_EQ(decoded.codes[7].description, "");
  // Each code: its four strings and their terminators, behind the header.
  size_t codeBytes = 0;
  for (const BlockCode& c : decoded.codes)
    codeBytes += c.fieldId.size() + c.recordType.size() + c.code.size() + c.description.size() + 4;
  EXPECT_EQ(block.size(), 137 + codeBytes);
  EXPECT_EQ(d.ExportTable("ORDERS", 0).size(), 137u);

  // Into another database under a new id, with and without the codes.
  TempDir other;
  DataDictionary target(other.Path(), nullptr);
  target.Clear();
  ASSERT_EQ(SystemTables::Add(target, "TGT", "", other.Path().c_str()), 0);
  ASSERT_EQ(target.Open(other.File("TGT").c_str(), kDdReadWrite), 0);
  decoded.table.SetId("COPY");
  std::vector<uint8_t> renamed = decoded.Encode();
  ASSERT_GE(target.ImportTable(renamed.data(), renamed.size(), 1), 0);
  CodeArray codes;
  target.ReadCodes("COPY", codes);
  ASSERT_EQ(codes.Count(), 8);
  EXPECT_STREQ(codes.At(0)->tableId, "COPY");
  char buffer[20];
  EXPECT_EQ(target.LookupCode("COPY", "STATUS", "I", buffer, sizeof buffer), 0);
  EXPECT_STREQ(buffer, "I");
  decoded.table.SetId("NOCODES");
  renamed = decoded.Encode();
  int codesStatus = -99;
  ASSERT_GE(target.ImportTable(renamed.data(), renamed.size(), 0, &codesStatus), 0);
  EXPECT_EQ(codesStatus, 0);
  EXPECT_EQ(target.LookupCode("NOCODES", "STATUS", "A", nullptr, 0), kDdNoCode);

  // A code that cannot be written is reported; the table and the other
  // codes are added.
  decoded.table.SetId("TWICE");
  decoded.codes.push_back(decoded.codes[0]);
  renamed = decoded.Encode();
  ASSERT_GE(target.ImportTable(renamed.data(), renamed.size(), 1, &codesStatus), 0);
  EXPECT_EQ(codesStatus, btr::kStatusDuplicateKey);
  codes.Clear();
  target.ReadCodes("TWICE", codes);
  EXPECT_EQ(codes.Count(), 8);
}

TEST_F(ValidationTest, LongDescriptionsAreReadWhole) {
  std::string longText(3000, 'x');
  ASSERT_EQ(0, Write({{"ORDERS", "NOTE", "LKU", "L", longText.c_str()}}));
  const std::string tooLong(kDbMaxRecord, 'z');
  EXPECT_EQ(Write({{"ORDERS", "NOTE", "LKU", "T", tooLong.c_str()}, {"ORDERS", "NOTE", "LKU", "U", "fits"}}),
            kDbRecordTooLong);
  EXPECT_EQ(d.LookupCode("ORDERS", "NOTE", "U", nullptr, 0), 0) << "the codes after it are written";
  std::vector<char> buffer(4000);
  EXPECT_EQ(d.LookupCode("ORDERS", "NOTE", "L", buffer.data(), 4000), 0);
  EXPECT_EQ(std::string(buffer.data()), longText);
}

TEST_F(ValidationTest, ABlockThatWouldPass64KIsNotExported) {
  std::string text(30000, 'y');
  ASSERT_EQ(0, Write({{"ORDERS", "BIG", "LKU", "1", text.c_str()},
                      {"ORDERS", "BIG", "LKU", "2", text.c_str()},
                      {"ORDERS", "BIG", "LKU", "3", text.c_str()}}));
  EXPECT_TRUE(d.ExportTable("ORDERS", 1).empty());
  EXPECT_FALSE(d.ExportTable("ORDERS", 0).empty());
}

TEST_F(ValidationTest, ReadOnlyCopyLooksUpButDoesNotWrite) {
  d.Close(0);
  ASSERT_EQ(d.Reopen(kDdRead), 0);
  ASSERT_NE(d.GetCodeTable(), nullptr);
  char buffer[20];
  EXPECT_EQ(d.LookupCode("ORDERS", "STATUS", "A", buffer, sizeof buffer), 0);
  EXPECT_EQ(Write({{"ORDERS", "STATUS", "LKU", "Z", "Zed"}}), btr::kStatusAccessDenied);
  EXPECT_EQ(d.LookupCode("ORDERS", "STATUS", "Z", nullptr, 0), kDdNoCode);
}

TEST_F(ValidationTest, WithoutCodeTableEverythingAnswersNotOpen) {
  d.CloseCodeTable(0);
  char buffer[20];
  int flag;
  EXPECT_EQ(d.LookupCode("ORDERS", "STATUS", "A", buffer, 20), kDdNotFound);
  EXPECT_EQ(d.GetRangeLow("ORDERS", "AMOUNT", buffer, 20), kDdNotFound);
  EXPECT_EQ(d.GetRangeHigh("ORDERS", "AMOUNT", buffer, 20), kDdNotFound);
  EXPECT_EQ(d.GetSetCodes("ORDERS", "GRADE", buffer, 20, &flag), kDdNotFound);
  EXPECT_TRUE(Read("ORDERS").empty());
  // A missing _DDDATA file leaves the table closed too.
  d.Close(0);
  ASSERT_EQ(std::remove(dir.File("VALD.DD").c_str()), 0);
  ASSERT_EQ(d.Reopen(kDdRead), 0);
  EXPECT_EQ(d.GetCodeTable(), nullptr);
  EXPECT_EQ(d.OpenCodeTable(kDdRead), 0);
}

TEST(CodeArrayTest, OwnsItsDescriptions) {
  std::unique_ptr<CodeArray> list = NewCodeArray();
  list->AddCode("TABLEIDLONG", "FIELD", "LKUPX", "CODE-THAT-IS-TOO-LONG", nullptr);
  list->AddCode("T", "A", "LKU", "1", "one");
  ASSERT_EQ(list->Count(), 2);
  EXPECT_STREQ(list->At(0)->fieldId, "A");  // keyed on table and field
  EXPECT_STREQ(list->At(1)->tableId, "TABLEIDL");
  EXPECT_STREQ(list->At(1)->recordType, "LKUP");
  EXPECT_STREQ(list->At(1)->code, "CODE-THAT-IS-TOO");
  EXPECT_STREQ(list->At(1)->description, "");
  EXPECT_EQ(list->Remove(0), 0);
  FreeCodeArray(list);
  EXPECT_EQ(list, nullptr);
  FreeCodeArray(list);
}

}  // namespace
