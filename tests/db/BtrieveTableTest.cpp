/*
 * Exercises BtrieveTable on real table files: buffer sizes, packed records, reads, locks, file
 * creation, indexes and dictionary lookups. A definition in the dictionary comes first, then a
 * table object made for its id, then a file, and Open builds the fields on the record buffer.
 * Values set through fields are packed by Insert or Update and come back through Get, Step or
 * GetDirect. Several tests put two table objects on one file, so that what one wrote is read from
 * the file by the other and not from the writer's own buffer. Most helpers add definitions to the
 * in-memory dictionary, which must happen before the table is made.
 */
#include "db/tables/BtrieveTable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "db/dictionary/BuiltinData.h"
#include "db/dictionary/DataDictionary.h"
#include "db/dictionary/DictPaths.h"
#include "db/fields/Field.h"
#include "platform/btrieve/BtrCall.h"
#include "tests/db/PeopleFixture.h"
#include "tests/db/ShopDatabase.h"

namespace {

class BtrieveTableTest : public PeopleFixture {
 protected:
  DataDictionary& Dictionary() { return *db->GetDictionary(); }

  // Adds a table of the dictionary in memory only.
  void AddTable(const char* id, const char* file, int recordLength, int fileFlags = kFileVariableLength) {
    TableDef table;
    table.SetId(id);
    table.SetType(kTableTypeBtrieve);
    table.SetFileFlags(fileFlags);
    table.SetUserTable(1);
    table.SetRecordLength(recordLength);
    table.SetPageSize(1024);
    table.SetFileName(file);
    Dictionary().SelectTable(nullptr);
    ASSERT_GE(Dictionary().Tables()->Append(table), 0);
  }
  void AddField(const FieldDef& field) {
    Dictionary().SelectTable(nullptr);
    ASSERT_GE(Dictionary().Fields()->Append(field), 0);
  }
  // The order of the segments is the order of the key's parts, and the same flags go to each of
  // them.
  void AddIndex(const char* table, std::initializer_list<const char*> segments, int segmentFlags) {
    IndexDef index;
    index.SetTableId(table);
    index.SetName("index");
    index.SetSegmentCount(static_cast<int>(segments.size()));
    int i = 0;
    for (const char* segment : segments) {
      index.SetSegment(i, segment);
      index.SetSegmentFlags(i++, segmentFlags);
    }
    Dictionary().SelectTable(nullptr);
    ASSERT_GE(Dictionary().Indexes()->Append(index), 0);
  }
  // The link always starts from PEOPLE, and the keys name the fields of PEOPLE that lead to the
  // associated table.
  void AddLink(const char* id, const char* associated, std::initializer_list<const char*> keys) {
    LinkDef link;
    link.SetTableId("PEOPLE");
    link.SetId(id);
    link.SetAssociatedTable(associated);
    link.SetKeyCount(static_cast<int>(keys.size()));
    int i = 0;
    for (const char* key : keys) link.SetKeyField(i++, key);
    Dictionary().SelectTable(nullptr);
    ASSERT_GE(Dictionary().Links()->Append(link), 0);
  }

  // Returns a copy, so bytes taken before an operation can be compared with the buffer after it.
  static std::vector<uint8_t> RecordBytes(const BtrieveTable& table, int from, int n) {
    const uint8_t* at = table.GetRecordBuffer() + from;
    return std::vector<uint8_t>(at, at + n);
  }

  static int32_t Count(BtrieveTable& table) {
    // Starting at -1 keeps a failed call from passing for an empty table. EXPECT is used because
    // the ASSERT macros need a function that returns void.
    int32_t count = -1;
    EXPECT_EQ(table.GetRecordCount(&count), 0);
    return count;
  }
};

const Person kAdams = {"Adams", "Boston", "30", "50000", "1.5", "3/12/1990", "hello world"};

TEST_F(BtrieveTableTest, ConstructionAndBufferSizes) {
  // An empty id gives a valid table without a file, while an unknown id gives an invalid one. Both
  // have a buffer size of 0.
  std::unique_ptr<BtrieveTable> blank = NewTable("");
  EXPECT_TRUE(blank->IsValid());
  EXPECT_EQ(blank->GetBufferSize(), 0);
  EXPECT_EQ(blank->Open(0), kDbNoFile) << "no file name";
  std::unique_ptr<BtrieveTable> missing = NewTable("NOPE");
  EXPECT_FALSE(missing->IsValid());
  EXPECT_EQ(missing->GetBufferSize(), 0);
  EXPECT_EQ(missing->GetRecordBuffer(), nullptr);

  // The odd record length of 49 is rounded up to a 50-byte buffer by default. A size set by hand
  // is taken as it is, as long as it holds the 49 bytes of the record.
  AddTable("ODD", "ODD.DAT", 49);
  std::unique_ptr<BtrieveTable> odd = NewTable("odd");
  EXPECT_TRUE(odd->IsValid()) << "table ids ignore case";
  EXPECT_EQ(odd->GetBufferSize(), 50);
  EXPECT_EQ(odd->GetDataLength(), 50);
  EXPECT_EQ(odd->SetBufferSize(48), kDbBufferTooSmall);
  EXPECT_EQ(odd->SetBufferSize(49), 0);
  EXPECT_EQ(odd->GetBufferSize(), 49);

  std::unique_ptr<BtrieveTable> people = NewTable();
  EXPECT_EQ(people->IsA(), 6);
  EXPECT_STREQ(people->NameOf(), "Btrieve Table");
  EXPECT_EQ(people->GetId(), "PEOPLE");
  ASSERT_EQ(people->Open(0), 0);
  EXPECT_EQ(people->Open(0), kDbAlreadyOpen);
  EXPECT_EQ(people->SetBufferSize(200), kDbAlreadyOpen);
  EXPECT_EQ(people->GetFieldCount(), 8);
  EXPECT_EQ(people->GetField(7)->GetFieldId(), "PHOTO");
  EXPECT_EQ(people->GetField(8), nullptr);
  EXPECT_EQ(people->Close(), 0);
  EXPECT_FALSE(people->IsOpen());
  EXPECT_EQ(people->GetField(0), nullptr) << "Fields die with Close";
}

TEST_F(BtrieveTableTest, ClearRecordWritesEveryNullValue) {
  std::unique_ptr<BtrieveTable> table = NewTable();
  ASSERT_EQ(table->Open(0), 0);
  // Filling the buffer with 0x55 first exposes any byte that ClearRecord fails to write.
  std::memset(table->GetRecordBuffer(), 0x55, table->GetBufferSize());
  table->ClearRecord();
  std::vector<uint8_t> expected(64, 0);
  // The record starts with its own length as a 16-bit number, low byte first, so 64 is stored as
  // 64, 0. The null values below are stored the same way, which puts the 0x80 of AGE in the second
  // of its two bytes and that of SALARY in the last of its four.
  expected[0] = 64;
  expected[35] = 0x80;                       // AGE 0x8000
  expected[39] = 0x80;                       // SALARY 0x80000000
  expected[46] = 0xF8, expected[47] = 0x7F;  // RATE: the NaN
  EXPECT_EQ(RecordBytes(*table, 0, 64), expected);
}

TEST_F(BtrieveTableTest, InsertUpdateDeleteWithValuesPastTheFixedPart) {
  std::unique_ptr<BtrieveTable> writer = NewTable();
  ASSERT_EQ(writer->Open(0), 0);
  writer->ClearRecord();
  // The zero in the middle shows that a picture is kept by its length and does not end at a zero
  // byte, as text would.
  const uint8_t photo[3] = {9, 0, 7};
  int32_t position = 0;
  // PHOTO is set before NOTES but packed after it, so the order of setting does not decide the
  // order in the record.
  writer->FindField("PHOTO")->SetBytes(photo, 3);
  ASSERT_EQ(writer->FindField("NOTES")->SetText("hello world"), 0);
  const char* values[][2] = {{"NAME", "Adams"}, {"CITY", "Boston"}, {"AGE", "7"},
                             {"SALARY", "-8"},  {"RATE", "9.25"},   {"BORN", "3/12/1990"}};
  for (auto& value : values) ASSERT_EQ(writer->FindField(value[0])->SetText(value[1]), 0);
  ASSERT_EQ(writer->Insert(&position), 0);
  EXPECT_GT(position, 0);
  // The packed record: 64 fixed bytes, then the text with its terminator
  // and the picture, each named by its reference.
  EXPECT_EQ(writer->GetBufferSize(), 64 + 12 + 3);
  EXPECT_EQ(DecodeFixed16(writer->GetRecordBuffer()), 79);
  // Each reference is a 4-byte offset followed by a 2-byte length. NOTES starts right behind the
  // fixed part at 64 and takes 12 bytes, so PHOTO starts at 64 + 12 = 76 and takes 3.
  EXPECT_EQ(RecordBytes(*writer, 52, 12), (std::vector<uint8_t>{64, 0, 0, 0, 12, 0, 76, 0, 0, 0, 3, 0}));
  EXPECT_EQ(RecordBytes(*writer, 64, 15),
            (std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', 0, 9, 0, 7}));
  // After the insert the value lies in the record buffer, and the field no longer holds a copy
  // apart from it.
  EXPECT_FALSE(writer->FindField("NOTES")->HasDetachedData());

  std::unique_ptr<BtrieveTable> reader = NewTable();
  ASSERT_EQ(reader->Open(0), 0);
  int32_t read = 0;
  ASSERT_EQ(reader->Get(btr::kOpGetFirst, &read), 0);
  EXPECT_EQ(read, position);
  EXPECT_EQ(Value(*reader, "NAME"), "Adams");
  EXPECT_EQ(Value(*reader, "AGE"), "7");
  EXPECT_EQ(Value(*reader, "CITY"), "Boston");
  EXPECT_EQ(Value(*reader, "SALARY"), "-8");
  EXPECT_EQ(Value(*reader, "RATE"), "9.25");
  EXPECT_EQ(Value(*reader, "BORN"), " 3/12/90");
  EXPECT_EQ(Value(*reader, "NOTES"), "hello world");
  EXPECT_EQ(reader->FindField("PHOTO")->GetDataLength(), 3);

  // A change of fixed fields only rewrites the record with its own length.
  reader->FindField("AGE")->SetText("31");
  ASSERT_EQ(reader->Update(nullptr), 0);
  ASSERT_EQ(writer->Get(btr::kOpGetFirst, nullptr), 0);
  EXPECT_EQ(Value(*writer, "AGE"), "31");
  EXPECT_EQ(Value(*writer, "NOTES"), "hello world");
  EXPECT_EQ(writer->FindField("PHOTO")->GetDataLength(), 3);

  // The longer text takes 301 bytes with its terminator, so PHOTO has to move behind it and the
  // record grows to 64 + 301 + 3 = 368 bytes.
  std::string longer(300, 'x');
  writer->FindField("NOTES")->SetText(longer.c_str());
  ASSERT_EQ(writer->Update(nullptr), 0);
  ASSERT_EQ(reader->Get(btr::kOpGetFirst, nullptr), 0);
  EXPECT_EQ(Value(*reader, "NOTES"), longer);
  EXPECT_EQ(DecodeFixed16(reader->GetRecordBuffer()), 64 + 301 + 3);

  // A null text gives up its bytes in the variable part, and the picture behind it must survive
  // the move.
  reader->FindField("NOTES")->SetNull();
  ASSERT_EQ(reader->Update(nullptr), 0);
  ASSERT_EQ(writer->Get(btr::kOpGetFirst, nullptr), 0);
  EXPECT_TRUE(writer->FindField("NOTES")->IsNull());
  EXPECT_EQ(writer->FindField("PHOTO")->GetDataLength(), 3);

  EXPECT_EQ(Count(*writer), 1);
  ASSERT_EQ(writer->Delete(), 0);
  EXPECT_EQ(Value(*writer, "NAME"), "") << "a deleted record is cleared";
  EXPECT_EQ(writer->Get(btr::kOpGetFirst, nullptr), btr::kStatusEndOfFile);
  EXPECT_EQ(Count(*writer), 0);
}

TEST_F(BtrieveTableTest, ReadsPendingValuesNeverLeakIntoTheNextRecord) {
  // Regression: an unfiltered read kept a Text value set before it, which
  // hid the record read and was written into it by the next update.
  std::unique_ptr<BtrieveTable> table = NewTable();
  ASSERT_EQ(table->Open(0), 0);
  ASSERT_EQ(Insert(*table, {"Adams", nullptr, nullptr, nullptr, nullptr, nullptr, "first"}), 0);
  ASSERT_EQ(Insert(*table, {"Baker", nullptr, nullptr, nullptr, nullptr, nullptr, "second"}), 0);
  ASSERT_EQ(table->Get(btr::kOpGetFirst, nullptr), 0);
  table->FindField("NOTES")->SetText("never saved");
  ASSERT_EQ(table->Get(btr::kOpGetNext, nullptr), 0);
  EXPECT_EQ(Value(*table, "NOTES"), "second");
  // Baker's record is written back with no value set since it was read, so "second" read from the
  // file afterwards proves that Adams's pending text did not reach it.
  ASSERT_EQ(table->Update(nullptr), 0);
  ASSERT_EQ(table->Get(btr::kOpGetLast, nullptr), 0);
  EXPECT_EQ(Value(*table, "NOTES"), "second");
}

TEST_F(BtrieveTableTest, RecordsLongerThanTheBufferAreReadIntoAGrownOne) {
  std::string text(600, 'n');
  {
    std::unique_ptr<BtrieveTable> writer = NewTable();
    ASSERT_EQ(writer->Open(0), 0);
    // Aaron goes in first and also sorts first, so the long record of Zed is the last one both in
    // the file and by name.
    ASSERT_EQ(Insert(*writer, {"Aaron", nullptr, nullptr, nullptr, nullptr, nullptr, "short"}), 0);
    ASSERT_EQ(Insert(*writer, {"Zed", nullptr, nullptr, nullptr, nullptr, nullptr, text.c_str()}), 0);
  }
  struct Case {
    const char* name;
    int (*read)(BtrieveTable&);
  } cases[] = {
      {"Get Last", [](BtrieveTable& t) { return t.Get(btr::kOpGetLast, nullptr); }},
      {"Get Equal",
       [](BtrieveTable& t) {
         // The stored name is "Zed"; finding it by "ZED" shows that the name index folds case.
         t.GetKeyField(0)->SetText("ZED");
         return t.Get(btr::kOpGetEqual, nullptr);
       }},
      {"Step Last", [](BtrieveTable& t) { return t.Step(btr::kOpStepLast, nullptr); }},
      {"Step Next",
       [](BtrieveTable& t) {
         // Step moves through the records as they lie in the file, without an index. Step First
         // reaches the short record, so it is Step Next that meets the long one.
         int status = t.Step(btr::kOpStepFirst, nullptr);
         return status == 0 ? t.Step(btr::kOpStepNext, nullptr) : status;
       }},
      {"Get Direct",
       [](BtrieveTable& t) {
         int32_t position = 0;
         int status = t.Get(btr::kOpGetLast, &position);
         t.Close();
         // Get Last has already grown the buffer. Closing the table and setting it back to 64
         // bytes makes GetDirect meet the long record with a small buffer, and the position found
         // before the Close still names the record.
         t.SetBufferSize(64);
         t.Open(0);
         return status == 0 ? t.GetDirect(position, 0) : status;
       }},
  };
  for (const Case& c : cases) {
    std::unique_ptr<BtrieveTable> reader = NewTable();
    ASSERT_EQ(reader->Open(0), 0);
    // A fresh table has room for just the fixed 64 bytes, so each read has to grow the buffer to
    // 64 + 601 = 665.
    ASSERT_EQ(reader->GetBufferSize(), 64);
    EXPECT_EQ(c.read(*reader), 0) << c.name;
    EXPECT_EQ(reader->GetBufferSize(), 64 + 601) << c.name;
    EXPECT_EQ(Value(*reader, "NAME"), "Zed") << c.name;
    EXPECT_EQ(Value(*reader, "NOTES"), text) << c.name;
  }
  // Step First onto the long record.
  std::unique_ptr<BtrieveTable> table = NewTable();
  ASSERT_EQ(table->Open(0), 0);
  // Aaron is removed so that the long record becomes the first one in the file.
  ASSERT_EQ(table->Get(btr::kOpGetFirst, nullptr), 0);
  ASSERT_EQ(table->Delete(), 0);
  std::unique_ptr<BtrieveTable> reader = NewTable();
  ASSERT_EQ(reader->Open(0), 0);
  EXPECT_EQ(reader->Step(btr::kOpStepFirst, nullptr), 0);
  EXPECT_EQ(Value(*reader, "NOTES"), text);
}

TEST_F(BtrieveTableTest, APackedRecordAbove55296BytesIsRefused) {
  std::unique_ptr<BtrieveTable> table = NewTable();
  ASSERT_EQ(table->Open(0), 0);
  ASSERT_EQ(Insert(*table, kAdams), 0);
  // The text has 55296 - 64 = 55232 characters, so the record would need 64 + 55232 + 1 = 55297
  // bytes.
  std::string huge(kDbMaxRecord - 64, 'h');  // with its terminator one byte too many
  table->FindField("NOTES")->SetText(huge.c_str());
  // Taken after SetText, so the comparison covers what the refused Update and Insert do to the
  // buffer.
  std::vector<uint8_t> before = RecordBytes(*table, 0, table->GetBufferSize());
  EXPECT_EQ(table->Update(nullptr), kDbRecordTooLong);
  EXPECT_EQ(table->Insert(nullptr), kDbRecordTooLong);
  EXPECT_EQ(RecordBytes(*table, 0, table->GetBufferSize()), before) << "the buffer stays as it was";
  EXPECT_EQ(Count(*table), 1);
  // Reading the record again drops the pending text and shows that the file still holds the old
  // one.
  ASSERT_EQ(table->Get(btr::kOpGetFirst, nullptr), 0);
  EXPECT_EQ(Value(*table, "NOTES"), "hello world");

  // One character less makes 64 + 55231 + 1 = 55296 bytes, the largest record allowed.
  huge.pop_back();
  table->FindField("NOTES")->SetText(huge.c_str());
  EXPECT_EQ(table->Update(nullptr), 0) << "exactly 55296 bytes";
  EXPECT_EQ(table->GetBufferSize(), kDbMaxRecord);
}

TEST_F(BtrieveTableTest, RecordCountOfOpenAndClosedTables) {
  std::unique_ptr<BtrieveTable> table = NewTable();
  EXPECT_EQ(Count(*table), 0);
  EXPECT_FALSE(table->IsOpen());
  ASSERT_EQ(table->Open(0), 0);
  ASSERT_EQ(Insert(*table, kAdams), 0);
  // The same person goes in twice, so the indexes of PEOPLE accept duplicate keys.
  ASSERT_EQ(Insert(*table, kAdams), 0);
  EXPECT_EQ(Count(*table), 2);
  std::unique_ptr<BtrieveTable> closed = NewTable();
  EXPECT_EQ(Count(*closed), 2);
  EXPECT_FALSE(closed->IsOpen()) << "the file was opened only for the Stat";
  ASSERT_EQ(table->Close(), 0);
  EXPECT_EQ(closed->DeleteFile(), 0);
  int32_t count = 0;
  // Counting a closed table has to open its file, so the missing file is reported with the status
  // of that open.
  EXPECT_EQ(closed->GetRecordCount(&count), btr::kStatusFileNotFound);
}

TEST_F(BtrieveTableTest, LocksBetweenTwoTables) {
  InsertSix();
  std::unique_ptr<BtrieveTable> a = NewTable();
  std::unique_ptr<BtrieveTable> b = NewTable();
  ASSERT_EQ(a->Open(0), 0);
  ASSERT_EQ(b->Open(0), 0);
  // A number that is no lock mode is refused before any record has been read.
  EXPECT_EQ(a->Lock(150), kDbNotSupported);
  int32_t first = 0, second = 0;
  ASSERT_EQ(a->Get(btr::kOpGetFirst, &first), 0);
  // Lock takes the current record, which is why a Get comes before it. Each table object owns its
  // locks, so b is refused although both belong to the same test.
  ASSERT_EQ(a->Lock(kLockSingleNoWait), 0);
  ASSERT_EQ(b->Get(btr::kOpGetFirst, nullptr), 0);
  EXPECT_EQ(b->Lock(kLockSingleNoWait), btr::kStatusRecordInUse);
  EXPECT_EQ(a->Unlock(0), 0);
  EXPECT_EQ(b->Lock(kLockSingleNoWait), 0);
  EXPECT_EQ(b->Unlock(0), 0);

  // Multiple-record locks add up: the lock on the first record stays when a moves to the second
  // and locks that one too.
  ASSERT_EQ(a->Lock(kLockMultipleNoWait), 0);
  ASSERT_EQ(a->Get(btr::kOpGetNext, &second), 0);
  ASSERT_EQ(a->Lock(kLockMultipleNoWait), 0);
  EXPECT_EQ(b->GetDirect(first, kLockSingleNoWait), btr::kStatusRecordInUse);
  EXPECT_EQ(b->GetDirect(second, kLockSingleNoWait), btr::kStatusRecordInUse);
  // Given a position, Unlock frees that one record, so the second stays locked for b.
  EXPECT_EQ(a->Unlock(first), 0) << "one record's multiple-record lock";
  EXPECT_EQ(b->GetDirect(first, kLockSingleNoWait), 0);
  EXPECT_EQ(b->GetDirect(second, kLockSingleNoWait), btr::kStatusRecordInUse);
}

TEST_F(BtrieveTableTest, DeleteFile) {
  std::unique_ptr<BtrieveTable> table = NewTable();
  EXPECT_TRUE(table->FileExists());
  EXPECT_EQ(table->DeleteFile(), 0);
  EXPECT_FALSE(table->FileExists());
  // The two calls report the missing file in different ways: DeleteFile answers the table's own
  // kDbNoFile, and Open passes on the Btrieve status.
  EXPECT_EQ(table->DeleteFile(), kDbNoFile);
  EXPECT_EQ(table->Open(0), btr::kStatusFileNotFound);
  EXPECT_FALSE(table->IsOpen());
  EXPECT_EQ(table->GetRecordBuffer(), nullptr) << "a failed Open releases everything";
}

TEST_F(BtrieveTableTest, CreateFileOfASystemTableIsExact) {
  std::unique_ptr<BtrieveTable> forms = NewTable("_FORMS");
  ASSERT_EQ(forms->DeleteFile(), 0);
  ASSERT_EQ(forms->CreateFile(nullptr, kUpperCollation), 0);
  // _FORMS: record length 50, page size 2048, two indexes, variable-length
  // records; FORMID at 2 (8 bytes) and FORMDESC at 10 (32 bytes, a
  // modifiable key), both folding case through "UPPER".
  std::vector<uint8_t> expected = {50, 0, 0x00, 0x08, 2,    0,    0, 0, 0, 0, 1, 0, 0, 0, 0, 0,
                                   3,  0, 8,    0,    0x20, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                   11, 0, 32,   0,    0x22, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  // The collating sequence follows the last key specification. Key positions in the block above
  // count from 1, so FORMID at offset 2 is written as 3 and FORMDESC at offset 10 as 11.
  expected.insert(expected.end(), kUpperCollation, kUpperCollation + kUpperCollationSize);
  // The record manager's Stat answers the create buffer it keeps, with the
  // record count at offset 6.
  std::vector<uint8_t> position(btr::kPositionBlockSize, 0);
  std::vector<char> key(256, 0);
  // Btrieve's Open takes the file name in the key buffer, so the path is written there.
  ASSERT_EQ(forms->GetFilePath(key.data(), 256), 0);
  std::vector<uint8_t> stat(1024, 0);
  uint16_t length = 0;
  ASSERT_EQ(BtrCall(btr::kOpOpen, position.data(), stat.data(), &length, key.data(), 0), 0);
  // The length goes in as the size of the data buffer and comes back as the size of the answer, so
  // it is set again before the Stat.
  length = 1024;
  ASSERT_EQ(BtrCall(btr::kOpStat, position.data(), stat.data(), &length, key.data(), 0), 0);
  length = 0;
  BtrCall(btr::kOpClose, position.data(), stat.data(), &length, key.data(), 0);
  // The answer is cut to the length of the create buffer, since the rest of the 1024 bytes is not
  // part of it.
  stat.resize(expected.size());
  EXPECT_EQ(stat, expected);

  // A path given replaces the dictionary's.
  std::string other = dir.File("OTHER.DD");
  EXPECT_EQ(forms->CreateFile(other.c_str(), kUpperCollation), 0);
  EXPECT_TRUE(forms->FileExists());
  char path[256];
  ASSERT_EQ(forms->GetFilePath(path, sizeof path), 0);
  EXPECT_EQ(path, other);
  // A buffer of exactly size() bytes has no room for the terminator, so it counts as too small.
  EXPECT_EQ(forms->GetFilePath(path, static_cast<int>(other.size())), kDbBufferTooSmall);
  // A null path removes the one given to CreateFile, and the path of the dictionary applies again.
  forms->SetFilePath(nullptr);
  ASSERT_EQ(forms->GetFilePath(path, sizeof path), 0);
  EXPECT_NE(path, other);
}

TEST_F(BtrieveTableTest, CreateFileRefusesIndexesItCannotKeep) {
  AddTable("BAD", "BAD.DAT", 20);
  AddField(ShopField("BAD", "MEMO", kFieldText, 99, 2, kFieldVariable));
  AddField(ShopField("BAD", "CODE", kFieldCharacter, 8, 8, kFieldComparable));
  // MEMO is a text kept in the variable part of the record, which cannot serve as a key, so the
  // create stops before a file exists.
  AddIndex("BAD", {"MEMO"}, 0);
  std::unique_ptr<BtrieveTable> bad = NewTable("BAD");
  EXPECT_EQ(bad->CreateFile(nullptr, kUpperCollation), kDbBadKeyType);
  EXPECT_FALSE(bad->FileExists());

  std::unique_ptr<BtrieveTable> people = NewTable();
  // The indexes of PEOPLE fold case through a collating sequence, so creating the file without one
  // is refused.
  EXPECT_EQ(people->CreateFile(dir.File("P2.DAT").c_str(), nullptr), kDbNoSequence);
  EXPECT_FALSE(FileExists(dir.File("P2.DAT"))) << "nothing is created";

  AddTable("NOFLD", "NOFLD.DAT", 20);
  // The index names a field that the table does not have, and the create answers kDbNoIndex.
  AddIndex("NOFLD", {"GHOST"}, 0);
  EXPECT_EQ(NewTable("NOFLD")->CreateFile(nullptr, kUpperCollation), kDbNoIndex);

  // Regression: a key longer than the key buffer was created, and reading
  // it wrote the key past the buffer.
  AddTable("WIDE", "WIDE.DAT", 302);
  AddField(ShopField("WIDE", "A", kFieldCharacter, 150, 2, kFieldComparable));
  AddField(ShopField("WIDE", "B", kFieldCharacter, 150, 152, kFieldComparable));
  AddIndex("WIDE", {"A", "B"}, 0);
  std::unique_ptr<BtrieveTable> wide = NewTable("WIDE");
  // The two segments of 150 bytes make a key of 300, above the 255 bytes Btrieve allows, although
  // the record of 302 bytes holds both fields.
  EXPECT_EQ(wide->CreateFile(nullptr, kUpperCollation), btr::kStatusKeyLength);
  EXPECT_FALSE(wide->FileExists());
}

TEST_F(BtrieveTableTest, KeyBufferHoldsKeysLongerThan128Bytes) {
  AddTable("LONG", "LONG.DAT", 202);
  AddField(ShopField("LONG", "A", kFieldCharacter, 100, 2, kFieldComparable));
  AddField(ShopField("LONG", "B", kFieldCharacter, 100, 102, kFieldComparable));
  AddIndex("LONG", {"A", "B"}, 0);
  std::unique_ptr<BtrieveTable> table = NewTable("LONG");
  ASSERT_EQ(table->CreateFile(nullptr, kUpperCollation), 0);
  ASSERT_EQ(table->Open(0), 0);
  // Two segments of 100 bytes give 200, so the second one lies across the 128-byte mark.
  EXPECT_EQ(table->GetKeyLength(), 200);
  table->ClearRecord();
  std::string a(100, 'a'), b(100, 'b');
  table->FindField("A")->SetText(a.c_str());
  table->FindField("B")->SetText(b.c_str());
  ASSERT_EQ(table->Insert(nullptr), 0);
  // Record and key are both wiped after the insert, so the B checked below can only come from the
  // read.
  table->ClearRecord();
  table->ClearKey();
  ASSERT_EQ(table->Get(btr::kOpGetFirst, nullptr), 0);
  EXPECT_EQ(table->GetKeyField(1)->TextOf(), b) << "the key of the record read";
}

TEST_F(BtrieveTableTest, IndexesAndKeyFields) {
  InsertSix();
  std::unique_ptr<BtrieveTable> table = NewTable();
  EXPECT_EQ(table->SetIndex(1), 0);
  EXPECT_EQ(table->GetIndex(), 1);
  EXPECT_EQ(table->GetKeyFieldCount(), 0) << "key fields are made at Open";
  // The five indexes are numbered 0 to 4. Refusing number 5 leaves index 1 in force, as the CITY
  // key field after Open shows.
  EXPECT_EQ(table->SetIndex(5), kDbNoIndex);
  ASSERT_EQ(table->Open(0), 0);
  // A short key still gets a buffer of 128 bytes; the key itself fits in a 64-byte record.
  EXPECT_EQ(table->GetKeyLength(), 128);
  ASSERT_EQ(table->GetKeyFieldCount(), 2);
  EXPECT_EQ(table->GetKeyField(0)->GetFieldId(), "CITY");
  // The offset of a key field counts from the start of the key, not of the record: NAME follows
  // the 12 bytes of CITY.
  EXPECT_EQ(table->GetKeyField(1)->GetFieldDef().Offset(), 12);
  EXPECT_EQ(table->FindKeyField("NAME"), table->GetKeyField(1));
  EXPECT_EQ(table->GetKeyField(2), nullptr);

  ASSERT_EQ(table->Get(btr::kOpGetFirst, nullptr), 0);
  EXPECT_EQ(Value(*table, "NAME"), "Adams");
  EXPECT_EQ(table->GetKeyField(0)->TextOf(), "Boston");
  // Changing the index of an open table keeps the current record, so Get Next continues from Adams
  // in the order of names.
  ASSERT_EQ(table->SetIndex(0), 0);
  ASSERT_EQ(table->Get(btr::kOpGetNext, nullptr), 0);
  EXPECT_EQ(Value(*table, "NAME"), "Baker") << "next follows the new index";
  ASSERT_EQ(table->SetIndex(2), 0);
  ASSERT_EQ(table->Get(btr::kOpGetNext, nullptr), 0);
  EXPECT_EQ(Value(*table, "NAME"), "Davis") << "45 then 52";

  std::vector<std::unique_ptr<Field>> fields;
  // Answers 1 for success and 0 for failure, and builds the fields of any index asked for, here 1
  // while 2 is the current one. A failure empties the list, so the fields of the earlier call do
  // not linger.
  EXPECT_EQ(table->BuildIndexKeyFields(1, fields), 1);
  ASSERT_EQ(fields.size(), 2u);
  EXPECT_EQ(fields[1]->GetFieldId(), "NAME");
  EXPECT_EQ(table->BuildIndexKeyFields(7, fields), 0);
  EXPECT_TRUE(fields.empty());
}

TEST_F(BtrieveTableTest, DictionaryQueriesAndLinks) {
  AddLink("HOME", "CITIES", {"CITY"});
  AddLink("BOSS", "PEOPLE", {"NAME", "CITY"});
  std::unique_ptr<BtrieveTable> table = NewTable();
  FieldDef field;
  int index = -1;
  // Field ids ignore case, and the index counts the fields of the table from 0: NAME, CITY, AGE.
  EXPECT_EQ(table->FindFieldDef("age", &field, &index), 0);
  EXPECT_EQ(index, 2);
  EXPECT_EQ(table->FindFieldDef("NOPE", &field, nullptr), kDbNoField);
  EXPECT_EQ(field.Id(), "") << "zeroed on failure";
  EXPECT_EQ(table->GetFieldDef(8, &field), kDbNoField);
  EXPECT_EQ(table->GetIndexCount(), 5);
  IndexDef indexDef;
  EXPECT_EQ(table->GetIndexDef(5, &indexDef), kDbNoIndex);
  EXPECT_EQ(table->GetLinkCount(), 2);
  LinkDef link;
  EXPECT_EQ(table->FindLinkDef("NOPE", &link), kDbNoLink);
  EXPECT_EQ(table->GetLinkDef(2, &link), kDbNoLink);

  char small[9];
  std::memset(small, '#', sizeof small);
  // "CITIES" needs 7 bytes with its terminator. A buffer of 5 gets the answer 0 and no shortened
  // name, which the '#' filling proves.
  EXPECT_EQ(table->GetLinkTable("HOME", small, 5), 0);
  EXPECT_EQ(small[0], '#') << "nothing written";
  EXPECT_EQ(table->GetLinkTable("HOME", small, 9), 1);
  EXPECT_STREQ(small, "CITIES");
  EXPECT_EQ(table->GetLinkTable("NOPE", small, 9), 0);
  EXPECT_EQ(table->GetLinkSegmentCount("BOSS"), 2);
  EXPECT_EQ(table->GetLinkSegmentCount("NOPE"), 0);
  // The answer is the number of the field in the table: the second key of BOSS is CITY, field 1. A
  // segment that does not exist gives -1, because 0 would mean NAME.
  EXPECT_EQ(table->GetLinkSegmentField("BOSS", 1), 1);
  EXPECT_EQ(table->GetLinkSegmentField("BOSS", 2), -1);
  string linkId;
  EXPECT_EQ(table->FindLinkOfField("CITY", &linkId), 1);
  EXPECT_STREQ(linkId.CStr(), "HOME") << "the first of the two links in GetLinkDef order";
  EXPECT_EQ(table->FindLinkOfField("AGE", &linkId), 0);
}

TEST_F(BtrieveTableTest, AFieldOutsideTheRecordIsRefusedAtOpen) {
  // A damaged dictionary must not let a Field read past the record buffer.
  AddField(ShopField("PEOPLE", "LATE", kFieldLong, 4, 62, kFieldComparable));
  std::unique_ptr<BtrieveTable> table = NewTable();
  // LATE takes 4 bytes from offset 62 and so would end at 66, two bytes past the 64-byte record.
  EXPECT_EQ(table->Open(0), kDbNoField);
  EXPECT_FALSE(table->IsOpen());
}

TEST_F(BtrieveTableTest, OperationsOfAClosedTableAnswerFileNotOpen) {
  std::unique_ptr<BtrieveTable> table = NewTable();
  // The 5 must turn into -1, so a caller never takes an old position for the record of a failed
  // Get.
  int32_t position = 5;
  EXPECT_EQ(table->Get(btr::kOpGetFirst, &position), btr::kStatusFileNotOpen);
  EXPECT_EQ(position, -1);
  EXPECT_EQ(table->GetDirect(1, 0), btr::kStatusFileNotOpen);
  EXPECT_EQ(table->Insert(nullptr), btr::kStatusFileNotOpen);
  EXPECT_EQ(table->Step(btr::kOpStepFirst, nullptr), btr::kStatusFileNotOpen);
  // Closing a table that is not open counts as success, so Close can be called without asking
  // IsOpen first.
  EXPECT_EQ(table->Close(), 0);
}

}  // namespace
