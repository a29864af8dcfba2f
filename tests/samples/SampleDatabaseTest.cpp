// The sample database as the generator makes it: the dictionary opens with
// its system and sample tables, every table file holds its records, every
// order names an existing customer and every line an existing order and
// product, and every value passes the validation codes of its field.
#include "samples/SampleDatabase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "db/dictionary/DataDictionary.h"
#include "db/dictionary/DictPaths.h"
#include "platform/btrieve/BtrCall.h"
#include "base/Coding.h"
#include "samples/SampleData.h"
#include "tests/base/TempDir.h"
#include "tests/samples/SampleDir.h"

namespace {

// Every record of a table file, in the order of its first index.
std::vector<std::vector<uint8_t>> ReadAll(const std::string& path) {
  // Stays empty when the table cannot be opened, so a missing file looks like an empty table here
  // and shows up in the tests that count records.
  std::vector<std::vector<uint8_t>> records;
  std::vector<uint8_t> position(btr::kPositionBlockSize, 0);
  std::vector<uint8_t> key(btr::kMaxKeyLength, 0);
  // Open takes the file name through the key buffer. The zero fill supplies the ending NUL, so the
  // path must be shorter than the buffer.
  std::memcpy(key.data(), path.c_str(), path.size());
  uint16_t length = 0;
  if (BtrCall(btr::kOpOpen, position.data(), nullptr, &length, key.data(), btr::kModeReadOnly) != 0)
    return records;
  // Room for the longest record expected, its variable part included.
  std::vector<uint8_t> data(4096);
  uint16_t op = btr::kOpGetFirst;
  for (;;) {
    // The length goes both ways: the room in the buffer on the way in, the record's size on the
    // way out. Without the reset, a long record after a short one would not fit.
    length = static_cast<uint16_t>(data.size());
    // The end of the file is reported as a non-zero status too, so this is the normal way out of
    // the loop.
    if (BtrCall(op, position.data(), data.data(), &length, key.data(), 0) != 0) break;
    records.emplace_back(data.begin(), data.begin() + length);
    // Get Next goes on from the place kept in the position block, which is why the same block and
    // key buffer are passed throughout.
    op = btr::kOpGetNext;
  }
  BtrCall(btr::kOpClose, position.data(), nullptr, &length, nullptr, 0);
  return records;
}

// A field's value as text, the way the validation codes compare it;
// empty for a null value.
std::string ValueText(const FieldDef& field, const std::vector<uint8_t>& record) {
  const uint8_t* at = record.data() + field.Offset();
  char text[64] = "";
  switch (field.Type()) {
    case kFieldCharacter:
      // Text that fills its whole field has no NUL, so the search is bounded by the storage size.
      return std::string(reinterpret_cast<const char*>(at),
                         strnlen(reinterpret_cast<const char*>(at), field.StorageSize()));
    case kFieldShort:
      // The lowest 16-bit value, -32768, marks a null; the long field below uses the lowest 32-bit
      // value in the same way.
      if (DecodeFixed16(at) == 0x8000) return "";
      std::snprintf(text, sizeof text, "%d", DecodeSigned16(at));
      return text;
    case kFieldLong:
      if (DecodeFixed32(at) == 0x80000000u) return "";
      std::snprintf(text, sizeof text, "%d", DecodeSigned32(at));
      return text;
    case kFieldNumeric: {
      uint64_t bits = DecodeFixed64(at);
      double value;
      // Copies the bits rather than casting the pointer, as a field may lie at an odd offset in
      // the record.
      std::memcpy(&value, &bits, sizeof value);
      // A null number is stored as a NaN, which has to be caught before it is printed as text.
      if (std::isnan(value)) return "";
      std::snprintf(text, sizeof text, "%.2f", value);
      return text;
    }
    case kFieldDate:
      if (DecodeFixed32(at) == 0) return "";
      // The first byte is printed second: bytes 5 and 3 followed by the word 1996 give "3/5/1996".
      std::snprintf(text, sizeof text, "%d/%d/%d", at[1], at[0], DecodeFixed16(at + 2));
      return text;
    default:
      // Not empty, so a field of a type not handled above does not pass for a null value.
      return "?";
  }
}

// The database is made once and shared by all tests of the suite, since building it and reading
// its tables is the slow part. The tests must leave the directory, the dictionary and the records
// as they found them.
class SampleDatabaseTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    sample_ = new SampleDir();
    ASSERT_EQ(0, sample_->Status());
    dictionary_ = new DataDictionary(sample_->Path(), nullptr);
    ASSERT_EQ(0, dictionary_->Open(sample_->Dictionary().c_str(), kDdRead));
    TableDef table;
    // GetTable returns the index of the table found, which the next call continues from, and a
    // negative value when there are no more.
    for (int i = dictionary_->GetTable(kGetFirst, 0, table); i >= 0;
         i = dictionary_->GetTable(kGetNext, i, table)) {
      records_[table.Id()] = ReadAll(dictionary_->FilePath(table));
    }
  }
  static void TearDownTestSuite() {
    // The dictionary goes first, as it has a file open in the directory that the sample object
    // stands for.
    delete dictionary_;
    delete sample_;
  }

  static std::vector<FieldDef> Fields(const char* tableId) {
    std::vector<FieldDef> fields;
    // GetField walks the selected table, so the selection has to come before the loop; it is
    // cleared afterwards so that later calls do not depend on it.
    dictionary_->SelectTable(tableId);
    FieldDef field;
    for (int i = dictionary_->GetField(kGetFirst, 0, field); i >= 0;
         i = dictionary_->GetField(kGetNext, i, field))
      fields.push_back(field);
    dictionary_->SelectTable(nullptr);
    return fields;
  }
  static FieldDef FieldOf(const char* tableId, const char* fieldId) {
    for (const FieldDef& field : Fields(tableId))
      if (SameId(field.Id(), fieldId)) return field;
    // Reports the unknown field but cannot stop the test from here, so an empty definition is
    // returned and the caller goes on.
    ADD_FAILURE() << tableId << "." << fieldId;
    return FieldDef();
  }
  // The distinct values of one field over all records of a table; being sets, two results can be
  // compared or searched whatever the record order.
  static std::set<std::string> Values(const char* tableId, const char* fieldId) {
    FieldDef field = FieldOf(tableId, fieldId);
    std::set<std::string> values;
    for (const auto& record : records_[tableId]) values.insert(ValueText(field, record));
    return values;
  }

  // Static because googletest makes a new fixture object for each test. The records are keyed by
  // table id, and looking up an unknown id adds an empty list.
  static SampleDir* sample_;
  static DataDictionary* dictionary_;
  static std::map<std::string, std::vector<std::vector<uint8_t>>> records_;
};

SampleDir* SampleDatabaseTest::sample_ = nullptr;
DataDictionary* SampleDatabaseTest::dictionary_ = nullptr;
std::map<std::string, std::vector<std::vector<uint8_t>>> SampleDatabaseTest::records_;

TEST_F(SampleDatabaseTest, TheDictionaryHoldsTheSystemAndSampleTables) {
  EXPECT_EQ("SAMPLE", dictionary_->Header().DatabaseId());
  EXPECT_EQ("Sample Order Entry", dictionary_->Header().Description());
  EXPECT_EQ(kDictionaryVersion, dictionary_->Header().Version());
  // Comparing whole maps catches a missing table, an extra one and a wrong user word at once.
  std::map<std::string, int> userWord;
  TableDef table;
  for (int i = dictionary_->GetTable(kGetFirst, 0, table); i >= 0;
       i = dictionary_->GetTable(kGetNext, i, table)) {
    userWord[table.Id()] = table.UserTable();
    EXPECT_TRUE(FileExists(dictionary_->FilePath(table))) << table.Id();
  }
  std::map<std::string, int> expected = {{"_DDDATA", 0},  {"_FORMS", 0},  {"_REPORTS", 0}, {"_STYLES", 0},
                                         {"CUSTOMER", 1}, {"PRODUCT", 1}, {"ORDERS", 1},   {"LINES", 1}};
  EXPECT_EQ(expected, userWord);
  EXPECT_TRUE(FileExists(sample_->Path() + "/_STYLES.DBF")) << "in the program's directory";
}

TEST_F(SampleDatabaseTest, EveryTableHoldsItsRecords) {
  EXPECT_EQ(static_cast<size_t>(kSampleCustomers), records_["CUSTOMER"].size());
  EXPECT_EQ(static_cast<size_t>(kSampleProducts), records_["PRODUCT"].size());
  EXPECT_EQ(static_cast<size_t>(kSampleOrders), records_["ORDERS"].size());
  size_t lines = records_["LINES"].size();
  // The number of lines varies by order, so the total is held between one and four per order on
  // average.
  EXPECT_GE(lines, static_cast<size_t>(kSampleOrders));
  EXPECT_LE(lines, static_cast<size_t>(4 * kSampleOrders));
  TableDef customer;
  ASSERT_GE(dictionary_->FindTable("CUSTOMER", customer), 0);
  // Customer records vary in length: the first word gives the full size, and whatever exceeds the
  // fixed length in the dictionary is notes. At least one record must have some, or the variable
  // part would go untested.
  int withNotes = 0;
  for (const auto& record : records_["CUSTOMER"]) {
    EXPECT_EQ(record.size(), DecodeFixed16(record.data())) << "the length word";
    EXPECT_GE(record.size(), static_cast<size_t>(customer.RecordLength()));
    if (record.size() > static_cast<size_t>(customer.RecordLength())) ++withNotes;
  }
  EXPECT_GT(withNotes, 0) << "notes behind the fixed part";
}

TEST_F(SampleDatabaseTest, EveryLinkLeadsToAnExistingRecord) {
  struct Link {
    const char* table;
    const char* field;
    const char* target;
    const char* key;
  };
  for (const Link& link :
       {Link{"ORDERS", "CUSTNO", "CUSTOMER", "CUSTNO"}, Link{"LINES", "ORDERNO", "ORDERS", "ORDERNO"},
        Link{"LINES", "PRODNO", "PRODUCT", "PRODNO"}}) {
    // Both sides are turned into text by ValueText, so the keys compare as strings. A null link
    // gives "" and fails unless the target has an empty key too.
    std::set<std::string> keys = Values(link.target, link.key);
    for (const std::string& value : Values(link.table, link.field))
      EXPECT_TRUE(keys.count(value)) << link.table << "." << link.field << " " << value;
  }
  // Every order has lines, and the links are in the dictionary.
  EXPECT_EQ(Values("ORDERS", "ORDERNO"), Values("LINES", "ORDERNO"));
  LinkDef link;
  EXPECT_EQ(1, dictionary_->FindLink("CUST", link, "ORDERS"));
  EXPECT_EQ("CUSTOMER", link.AssociatedTable());
  EXPECT_EQ(1, dictionary_->FindLink("PROD", link, "LINES"));
  EXPECT_EQ("PRODUCT", link.AssociatedTable());
}

TEST_F(SampleDatabaseTest, EveryValuePassesItsFieldsValidation) {
  // Counts the values that really reach a check, so that the test cannot pass merely because no
  // records or codes were read.
  int checked = 0;
  for (const char* tableId : {"CUSTOMER", "PRODUCT", "ORDERS", "LINES"}) {
    for (const FieldDef& field : Fields(tableId)) {
      for (const auto& record : records_[tableId]) {
        std::string text = ValueText(field, record);
        // Stands before the skip below, which would otherwise let an empty required field through.
        if (field.Flags() & kFieldRequired) {
          EXPECT_FALSE(text.empty()) << tableId << "." << field.Id();
        }
        if (text.empty() || field.Validation() == kValidateNone) continue;
        // Keeps the id alive in a local string, as `id` points into it for the calls below.
        std::string fieldId = field.Id();
        const char* id = fieldId.c_str();
        ++checked;
        char buffer[100];
        if (field.Validation() == kValidateLookup) {
          // A result of 0 means that the dictionary found the value among the field's codes.
          EXPECT_EQ(0, dictionary_->LookupCode(tableId, id, text.c_str(), buffer, sizeof buffer))
              << tableId << "." << id << " " << text;
        } else if (field.Validation() == kValidateRange) {
          ASSERT_EQ(0, dictionary_->GetRangeLow(tableId, id, buffer, sizeof buffer)) << id;
          // Converted at once, because the call for the upper bound writes into the same buffer.
          double low = std::atof(buffer);
          ASSERT_EQ(0, dictionary_->GetRangeHigh(tableId, id, buffer, sizeof buffer)) << id;
          double high = std::atof(buffer);
          double value = std::atof(text.c_str());
          EXPECT_TRUE(value >= low && value <= high) << tableId << "." << id << " " << text;
        } else if (field.Validation() == kValidateSet) {
          int caseFlag = 0;
          ASSERT_EQ(0, dictionary_->GetSetCodes(tableId, id, buffer, sizeof buffer, &caseFlag));
          // The buffer is a set of permitted characters, not a list of words: with "ABC" the text
          // "CAB" passes and "AD" fails.
          EXPECT_EQ(std::string::npos, text.find_first_not_of(buffer)) << id << " " << text;
        }
      }
    }
  }
  EXPECT_GT(checked, 500);
}

TEST_F(SampleDatabaseTest, ASecondRunOverTheSameDirectoryMakesTheSameDatabase) {
  TempDir again;
  // The second call meets the files of the first. Comparing with the suite's own database, made in
  // another directory, shows that neither leftovers nor the location change the result.
  ASSERT_EQ(0, MakeSampleDatabase(again.File("SAMPLE"), again.Path()));
  ASSERT_EQ(0, MakeSampleDatabase(again.File("SAMPLE"), again.Path()));
  EXPECT_EQ(ReadWholeFile(sample_->Dictionary()), ReadWholeFile(again.File("SAMPLE/SAMPLE.DDF")));
  // Compares the records in index order rather than the raw bytes of the table file, unlike the
  // dictionary above.
  EXPECT_EQ(records_["LINES"], ReadAll(again.File("SAMPLE/LINES.DBF")));
}

}  // namespace
