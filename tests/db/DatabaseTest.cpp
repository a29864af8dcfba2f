/*
 * Exercises an open database through its dictionary: looking up table definitions, making typed
 * fields over a caller's buffer, building tables, and validating field values. The first group of
 * tests checks that lookups and constructors report failure by status or null pointer and that a
 * failed open leaves a closed, empty database. The second group sets a field's text in a shared
 * buffer and compares the status of its validation with a table of cases. That validation takes
 * the dictionary as an argument, so its result also depends on whether the dictionary's code table
 * is still open.
 */
#include "db/Database.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "base/Date.h"
#include "db/tables/BtrieveTable.h"
#include "db/dictionary/DataDictionary.h"
#include "db/fields/Field.h"
#include "services/files/FileChooser.h"
#include "tests/db/PeopleFixture.h"
#include "tests/db/ShopDatabase.h"

namespace {

// A user who cancels every file dialog.
class CancellingChooser : public FileChooser {
 public:
  // Returns a nonzero status and leaves the path argument unwritten, so the caller gets no file
  // name to open.
  int ChooseOpen(const char*, const char*, const char*, std::string&) override {
    ++asked;
    return -3;
  }
  int ChooseSaveAs(const char*, const char*, const char*, std::string&) override { return -3; }
  void ReportOpenError(int, const char*) override {}
  // Counts open dialogs only; the save dialog leaves it alone.
  int asked = 0;
};

class DatabaseTest : public PeopleFixture {};

TEST_F(DatabaseTest, OpensADatabaseDirectory) {
  EXPECT_EQ(db->IsA(), 1);
  EXPECT_STREQ(db->NameOf(), "Database");
  EXPECT_EQ(db->GetId(), "SHOP");
  EXPECT_EQ(db->OpenStatus(), 0);
  ASSERT_NE(db->GetHeader(), nullptr);
  EXPECT_EQ(db->GetHeader(), &db->GetDictionary()->Header()) << "the dictionary's own header";
  EXPECT_EQ(db->GetHeader()->Version(), kDictionaryVersion);
  EXPECT_EQ(db->GetTableCount(), 6) << "PEOPLE, CHECKS and four system tables";
  TableDef table;
  EXPECT_EQ(db->GetTableDef("people", table), 0);
  EXPECT_EQ(table.Id(), "PEOPLE");
  EXPECT_EQ(table.RecordLength(), 64);
  EXPECT_EQ(db->GetTableDef("NOPE", table), 1);
  EXPECT_EQ(db->GetTableDefAt(0, table), 0);
  // Valid positions run from 0 to count - 1, here 0 to 5. The count itself and -1 both answer 1,
  // the same status as an unknown id.
  EXPECT_EQ(db->GetTableDefAt(db->GetTableCount(), table), 1);
  EXPECT_EQ(db->GetTableDefAt(-1, table), 1);
}

TEST_F(DatabaseTest, AFileThatIsNoDictionaryLeavesItClosed) {
  std::string path = dir.File("JUNK.DDF");
  // The file exists and can be read, so the failed open comes from its contents and not from a
  // missing file.
  WriteWholeFile(path, std::vector<uint8_t>(100, 'j'));
  Database junk(path.c_str(), dir.Path(), nullptr);
  EXPECT_FALSE(junk.IsOpen());
  EXPECT_EQ(junk.OpenStatus(), kDdBadFile);
  EXPECT_EQ(junk.GetId(), "");
  CancellingChooser chooser;
  Database cancelled("", dir.Path(), &chooser);
  EXPECT_EQ(chooser.asked, 1) << "an empty path asks for the file";
  EXPECT_FALSE(cancelled.IsOpen());
  EXPECT_EQ(cancelled.GetTableCount(), 0);
}

TEST_F(DatabaseTest, MakesEveryFieldType) {
  struct Case {
    const char* field;
    int classId;
  } cases[] = {{"NAME", 8},  {"AGE", 9},    {"SALARY", 9}, {"RATE", 10},
               {"BORN", 11}, {"NOTES", 12}, {"PHOTO", 13}};
  uint8_t buffer[64] = {};
  for (const Case& c : cases) {
    // The last argument places the field in the caller's buffer. Each field must report 20 as its
    // offset, wherever it lies in a PEOPLE record.
    std::unique_ptr<Field> field = db->CreateField("PEOPLE", c.field, buffer, 20);
    ASSERT_NE(field, nullptr) << c.field;
    EXPECT_EQ(field->IsA(), c.classId) << c.field;
    EXPECT_EQ(field->GetFieldDef().Offset(), 20) << c.field;
  }
  // An unknown field, an unknown table and a missing buffer each give a null pointer, so callers
  // must test the result before using it.
  EXPECT_EQ(db->CreateField("PEOPLE", "NOPE", buffer, 0), nullptr);
  EXPECT_EQ(db->CreateField("NOPE", "NAME", buffer, 0), nullptr);
  EXPECT_EQ(db->CreateField("PEOPLE", "NAME", nullptr, 0), nullptr);

  // A date at offset 10 of the caller's buffer, whatever its offset in
  // its table (48).
  db->GetDictionary()->SelectTable("CHECKS");
  std::unique_ptr<Field> date = db->CreateField("PEOPLE", "BORN", buffer, 10);
  EXPECT_EQ(db->GetDictionary()->SelectedTable(), "PEOPLE") << "the selection stays on the table";
  // The stored date is day, month, then a two-byte year with the low byte first: 0xB2 + 0x07 * 256
  // = 178 + 1792 = 1970.
  buffer[10] = 4, buffer[11] = 7, buffer[12] = 0xB2, buffer[13] = 0x07;
  Date value;
  EXPECT_EQ(date->GetDate(value), 0);
  EXPECT_EQ(value.Year(), 1970);
  EXPECT_EQ(value.Month(), 7);
  EXPECT_EQ(value.Day(), 4);
  // Text is read month first, so the day byte at offset 10 becomes 31. Byte 48 still holds its
  // initial zero, which shows that the write did not go to the field's offset in the table.
  date->SetText("12/31/1999");
  EXPECT_EQ(buffer[10], 31);
  EXPECT_EQ(buffer[48], 0);
}

TEST_F(DatabaseTest, TablesComeFromTheDatabase) {
  BtrieveTable table(db.get(), "PEOPLE");
  EXPECT_EQ(table.GetDatabase(), db.get());
  EXPECT_EQ(table.GetDictionary(), db->GetDictionary());
  ASSERT_EQ(table.Open(0), 0);
  ASSERT_EQ(Insert(table, {"Adams", "Boston", "30", nullptr, nullptr, nullptr, nullptr}), 0);
  int32_t count = 0;
  EXPECT_EQ(table.GetRecordCount(&count), 0);
  EXPECT_EQ(count, 1);
  BtrieveTable system(db.get(), "_FORMS");
  EXPECT_TRUE(system.IsValid());
  EXPECT_EQ(system.Open(0), 0) << "the system tables have their files";
}

TEST_F(DatabaseTest, TheDictionaryMakesUnopenedTablesOfItsOwnTablesOnly) {
  DataDictionary* dictionary = db->GetDictionary();
  std::unique_ptr<BtrieveTable> table = dictionary->OpenTable("people");
  ASSERT_NE(table, nullptr) << "ids compare without regard to case";
  EXPECT_EQ(table->GetId(), "PEOPLE");
  // The table object arrives unopened, so it must be opened before a record can be inserted.
  ASSERT_EQ(table->Open(0), 0);
  EXPECT_EQ(Insert(*table, {"Adams", "Boston", "30", nullptr, nullptr, nullptr, nullptr}), 0);
  EXPECT_EQ(dictionary->OpenTable("NOSUCH"), nullptr);
  EXPECT_EQ(dictionary->OpenTable(nullptr), nullptr);
}

// The validation statuses against the rules kept in _DDDATA.
class FieldValidationTest : public PeopleFixture {
 protected:
  int Check(const char* fieldId, const char* text) {
    std::unique_ptr<Field> field = db->CreateField("CHECKS", fieldId, buffer, 0);
    // A failed expectation does not leave the function, so the null check below is still needed
    // before the field is used.
    EXPECT_NE(field, nullptr) << fieldId;
    if (!field) return -1;
    // Cases in one test share the buffer. Clearing the field first keeps the previous case's text
    // from being validated again, and a case with null text stays null.
    field->SetNull();
    if (text) {
      EXPECT_EQ(field->SetText(text), 0) << fieldId << " " << text;
    }
    return field->Validate(*db->GetDictionary());
  }
  uint8_t buffer[40] = {};
};

// Range limits are inclusive: AMOUNT takes 10 and 500 but refuses 9 and 501. A null is reported as
// missing for REQ, while GRADE and AMOUNT accept it.
TEST_F(FieldValidationTest, Statuses) {
  struct Case {
    const char* field;
    const char* text;
    int status;
  } cases[] = {
      {"REQ", nullptr, kFieldMissing},
      {"REQ", "x", 0},
      {"GRADE", "cab", 0},
      {"GRADE", "abd", kFieldRefused},
      {"GRADE", nullptr, 0},
      {"STATUS", "A", 0},
      {"STATUS", "i", 0},
      {"STATUS", "X", kFieldRefused},
      {"AMOUNT", "10", 0},
      {"AMOUNT", "500", 0},
      {"AMOUNT", "9", kFieldRefused},
      {"AMOUNT", "501", kFieldRefused},
      {"AMOUNT", nullptr, 0},
      {"HIGH", "99", kFieldRefused},
      {"HIGH", "100000", 0},
      {"PRICE", "1.5", 0},
      {"PRICE", "1.49", kFieldRefused},
      {"PRICE", "9.76", kFieldRefused},
      {"DUE", "1/1/1900", 0},
      {"DUE", "1/1/2000", kFieldRefused},
      {"LABEL", "cat", 0},
      {"LABEL", "Mouse", kFieldRefused},
      {"LABEL", "apple", kFieldRefused},
      {"LABEL", "B", 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Check(c.field, c.text), c.status) << c.field << " " << (c.text ? c.text : "(null)");
}

TEST_F(FieldValidationTest, WithoutTheCodeTable) {
  // A required null value answers without reading the dictionary.
  std::unique_ptr<Field> required = db->CreateField("CHECKS", "REQ", buffer, 0);
  // The fields sit at offsets 0, 10 and 20 of one buffer, so each keeps its own value.
  std::unique_ptr<Field> lookup = db->CreateField("CHECKS", "STATUS", buffer, 10);
  lookup->SetText("A");
  // STATUS accepts "A" while the code table is open, so the different answer below comes from
  // closing it. The status is kFieldWrongType and not kFieldRefused, which separates a rule that
  // could not be read from a value that broke one.
  db->GetDictionary()->CloseCodeTable(0);
  required->SetNull();
  EXPECT_EQ(required->Validate(*db->GetDictionary()), kFieldMissing);
  EXPECT_EQ(lookup->Validate(*db->GetDictionary()), kFieldWrongType) << "_DDDATA is not open";
  std::unique_ptr<Field> set = db->CreateField("CHECKS", "GRADE", buffer, 20);
  set->SetText("zzz");
  EXPECT_EQ(set->Validate(*db->GetDictionary()), kFieldWrongType)
      << "a set that cannot be read allows nothing: as for a lookup, _DDDATA is not open";
}

}  // namespace
