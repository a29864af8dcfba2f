// Records, positions and currency through BtrCall, one process.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "platform/btrieve/TableStore.h"
#include "tests/platform/btrieve/BtrTestSupport.h"

using namespace btr;
using namespace btrtest;

namespace {

// The cast to unsigned keeps the bit pattern, so a negative id goes to Le16 as its two's
// complement; IdOf turns it back.
std::string I16(int16_t v) { return Le16(static_cast<uint16_t>(v)); }

// A people table: length word, id (int2 at 3, unique, not modifiable), name
// (8 bytes at 5, duplicates, modifiable); 14 bytes fixed part.
class People : public ::testing::Test {
 protected:
  // Key numbers follow the order of the Key calls, so id is key 0 and name is key 1. Key positions
  // count from 1: id at 3 is record()[2]. It works on the current value of path, so a test may set
  // path anew and call it again for a fresh file.
  void MakeFile(uint16_t fileFlags) {
    ASSERT_EQ(0, Create(path, CreateBuffer(14, fileFlags)
                                  .Key({{3, 2, kTypeInteger}}, 0)
                                  .Key({{5, 8, kTypeString}}, kKeyDuplicates | kKeyModifiable)
                                  .Bytes()));
    ASSERT_EQ(0, t.Open(path));
  }
  void SetUp() override { MakeFile(0); }
  // total only fills the length word. The string itself is 2 + 2 + 8 + 2 = 14 bytes whatever total
  // says, so a caller that wants a longer record must resize it to match.
  static std::string Rec(int16_t id, const std::string& name, uint16_t total = 14) {
    return Le16(total) + I16(id) + Pad(name, 8) + Le16(0);
  }
  // The low byte must go through uint8_t, since a signed char would spread its sign over the high
  // byte: id 200 is stored as C8 00, and an uncast C8 would make the result -56. The high byte
  // needs no such cast, because the outer cast to int16_t cuts off its sign bits.
  int16_t IdOf() const {
    return static_cast<int16_t>(static_cast<uint8_t>(t.record()[2]) | t.record()[3] << 8);
  }
  // Uses EXPECT because gtest's ASSERT macros return without a value and so do not compile in a
  // function that returns one. After a failure the test therefore runs on with whatever pos holds,
  // 0 unless the call wrote to it.
  uint32_t Position() {
    uint32_t pos = 0;
    EXPECT_EQ(0, t.GetPosition(&pos));
    return pos;
  }

  // The order of these members matters: path is initialised from dir, and t is destroyed before
  // dir.
  TempDir dir;
  std::string path = dir.File("people.dat");
  Table t;
};

// The order of the calls matters. The first group needs an empty file and no current record; the
// insert then supplies a record, so that the later statuses come from the bad argument and not
// from an empty file.
TEST_F(People, StatusesOfPlainMisuse) {
  EXPECT_EQ(kStatusEndOfFile, t.Get(kOpGetFirst, 0));
  EXPECT_EQ(kStatusInvalidPositioning, t.Get(kOpGetNext, 0)) << "no currency yet";
  EXPECT_EQ(kStatusInvalidPositioning, t.Update(Rec(1, "a")));
  EXPECT_EQ(kStatusInvalidPositioning, t.Delete());
  uint32_t pos;
  EXPECT_EQ(kStatusInvalidPositioning, t.GetPosition(&pos));
  ASSERT_EQ(0, t.Insert(Rec(1, "ann")));
  EXPECT_EQ(kStatusKeyNotFound, t.Get(kOpGetEqual, 0, I16(2)));
  // The file has keys 0 and 1, so 2 is the first number past the end and -1 lies below the range.
  EXPECT_EQ(kStatusInvalidKeyNumber, t.Get(kOpGetFirst, 2));
  EXPECT_EQ(kStatusInvalidKeyNumber, t.Get(kOpGetFirst, -1));
  EXPECT_EQ(kStatusInvalidRecordAddress, t.GetDirect(0));
  EXPECT_EQ(kStatusInvalidRecordAddress, t.GetDirect(0xFFFFFFFFu));
  EXPECT_EQ(kStatusInvalidRecordAddress, t.GetDirect(987654));
  EXPECT_EQ(kStatusInvalidOperation, t.Get(kOpCreate + 100, 0));
  EXPECT_EQ(kStatusInvalidOperation, t.Get(50, 0));
  // 13 bytes is one less than the fixed part of 14, the nearest length that must be refused.
  EXPECT_EQ(kStatusDataBufferLength, t.Insert(Rec(2, "bob").substr(0, 13))) << "shorter than the fixed part";
  ASSERT_EQ(0, t.Close());
  EXPECT_EQ(kStatusFileNotOpen, t.Close());
  EXPECT_EQ(kStatusFileNotOpen, t.Get(kOpGetFirst, 0));
  // A block that no Open has filled must answer as not open. The nonzero fill makes sure that it
  // does not merely look like a cleared block.
  uint8_t garbage[128];
  std::memset(garbage, 0x5A, sizeof garbage);
  uint16_t length = 0;
  EXPECT_EQ(kStatusFileNotOpen, BtrCall(kOpGetFirst, garbage, nullptr, &length, nullptr, 0));
}

// The caller's key buffer may be just as long as the key, so a write past the key's length would
// damage the caller's memory. Filling the buffer with 0xEE makes such a write visible.
TEST_F(People, GetsWriteTheKeyInItsRealLengthOnly) {
  ASSERT_EQ(0, t.Insert(Rec(7, "grace")));
  struct Case {
    uint16_t op;
    int8_t key;
    std::string search;
    std::string expected;
  } cases[] = {{kOpGetEqual, 0, I16(7), I16(7)},
               {kOpGetFirst, 1, "", Pad("grace", 8)},
               {kOpGetGreaterOrEqual, 1, Pad("a", 8), Pad("grace", 8)}};
  for (const Case& c : cases) {
    uint8_t key[255];
    std::memset(key, 0xEE, sizeof key);
    std::memcpy(key, c.search.data(), c.search.size());
    char data[64];
    // length goes in as the room in data and comes back as the length of the record, here 64 in
    // and 14 out.
    uint16_t length = sizeof data;
    ASSERT_EQ(0, BtrCall(c.op, t.block(), data, &length, key, c.key));
    EXPECT_EQ(14, length);
    EXPECT_EQ(c.expected, std::string(reinterpret_cast<char*>(key), c.expected.size()));
    // The first byte after the key is the one watched: key[2] for the 2-byte id, key[8] for the
    // 8-byte name.
    EXPECT_EQ(0xEE, key[c.expected.size()]) << "nothing written past the key";
  }
  // Get Direct writes the key of the index it was given.
  uint8_t key[255];
  std::memset(key, 0xEE, sizeof key);
  char data[64];
  // Position() relies on the record the last case of the loop left current. Get Direct takes the
  // position from the first four bytes of data and then overwrites the same buffer with the
  // record.
  const uint32_t pos = Position();
  std::memcpy(data, &pos, 4);
  uint16_t length = sizeof data;
  ASSERT_EQ(0, BtrCall(kOpGetDirect, t.block(), data, &length, key, 1));
  EXPECT_EQ(Pad("grace", 8), std::string(reinterpret_cast<char*>(key), 8));
  EXPECT_EQ(0xEE, key[8]);
}

// Ids 1 to 5 go in one after the other, so positions[id - 1] is the position of that id throughout
// the test.
TEST_F(People, PositionsAreStableNeverZeroAndNeverReused) {
  std::vector<uint32_t> positions;
  for (int16_t id = 1; id <= 5; ++id) {
    ASSERT_EQ(0, t.Insert(Rec(id, "p" + std::to_string(id))));
    positions.push_back(Position());
  }
  for (uint32_t p : positions) {
    EXPECT_NE(0u, p);
    EXPECT_NE(0xFFFFFFFFu, p);
  }
  // An update keeps the position.
  ASSERT_EQ(0, t.Get(kOpGetEqual, 0, I16(3)));
  ASSERT_EQ(0, t.Update(Rec(3, "changed")));
  EXPECT_EQ(positions[2], Position());
  // Delete the highest and another, close, reopen: the rest keep their
  // positions and new records never get a deleted one.
  ASSERT_EQ(0, t.Get(kOpGetEqual, 0, I16(5)));
  // Id 5 holds the highest position. Deleting it is the hard case, because afterwards no living
  // record shows that the position was ever used.
  ASSERT_EQ(0, t.Delete());
  ASSERT_EQ(0, t.Get(kOpGetEqual, 0, I16(2)));
  ASSERT_EQ(0, t.Delete());
  ASSERT_EQ(0, t.Close());
  ASSERT_EQ(0, t.Open(path));
  for (int16_t id : {1, 3, 4}) {
    ASSERT_EQ(0, t.GetDirect(positions[id - 1]));
    EXPECT_EQ(id, IdOf());
  }
  EXPECT_EQ(kStatusInvalidRecordAddress, t.GetDirect(positions[4]));
  ASSERT_EQ(0, t.Insert(Rec(6, "new")));
  const uint32_t fresh = Position();
  for (uint32_t p : positions) EXPECT_NE(p, fresh);
  // Stronger than being different from each old position. If the five had positions 1 to 5, the
  // highest living one would now be 4, and counting on from it would hand out 5 again; the new
  // record must lie above 5.
  EXPECT_GT(fresh, positions[4]);
}

TEST_F(People, APositionATransactionUsedIsNotHandedOutAgainAfterIt) {
  // A write outside a transaction remembers the file's highest position and
  // mark for the next. A transaction in between inserts and deletes the
  // highest record: the delete of the record highest after it must not set
  // the mark back, nor the next insert take the transaction's position.
  ASSERT_EQ(0, t.Insert(Rec(1, "a")));
  ASSERT_EQ(0, t.Insert(Rec(2, "b")));
  const uint32_t second = Position();
  uint16_t length = 0;
  ASSERT_EQ(0, BtrCall(kOpBeginTransaction, nullptr, nullptr, &length, nullptr, 0));
  ASSERT_EQ(0, t.Insert(Rec(3, "c")));
  const uint32_t inside = Position();
  ASSERT_EQ(0, t.Delete());
  ASSERT_EQ(0, BtrCall(kOpEndTransaction, nullptr, nullptr, &length, nullptr, 0));
  // A precondition of the test: only when the transaction's position lies above the second
  // record's can a mark that was set back hand it out again.
  ASSERT_GT(inside, second);
  ASSERT_EQ(0, t.Get(kOpGetEqual, 0, I16(2)));
  ASSERT_EQ(0, t.Delete());
  ASSERT_EQ(0, t.Insert(Rec(4, "d")));
  // With positions 1, 2 and 3, the records at 3 and then 2 are gone and only 1 is left. The new
  // record must get 4 or more, neither 2 nor 3.
  EXPECT_GT(Position(), inside);
}

TEST_F(People, StepsGoInPositionOrderWhateverTheKeys) {
  // The ids go in neither rising nor falling, so a step that followed key 0 would give 10, 20, 30
  // and fail.
  for (int16_t id : {30, 10, 20}) ASSERT_EQ(0, t.Insert(Rec(id, "x")));
  std::vector<int16_t> ids;
  // The loop ends on any nonzero status, not just at the end of the file. An error in the middle
  // shows as a list that is too short.
  for (int16_t s = t.Step(kOpStepFirst); s == 0; s = t.Step(kOpStepNext)) ids.push_back(IdOf());
  EXPECT_EQ((std::vector<int16_t>{30, 10, 20}), ids);
  ids.clear();
  for (int16_t s = t.Step(kOpStepLast); s == 0; s = t.Step(kOpStepPrevious)) ids.push_back(IdOf());
  EXPECT_EQ((std::vector<int16_t>{20, 10, 30}), ids);
  // Stepping on from a deleted record.
  ASSERT_EQ(0, t.Step(kOpStepFirst));
  ASSERT_EQ(0, t.Step(kOpStepNext));
  // The current record is id 10, the second by position. Its place must outlive it, so that the
  // next step finds id 20.
  ASSERT_EQ(0, t.Delete());
  ASSERT_EQ(0, t.Step(kOpStepNext));
  EXPECT_EQ(20, IdOf());
}

// Steps read ahead without the records' keys. A keyed read after a step
// must still go on from the stepped record's place in that key, also once
// another position block has deleted the record.
TEST_F(People, KeyedReadsAfterStepsGoOnFromTheSteppedRecord) {
  const char* names[] = {"b", "a", "c", "a", "b", "a", "c", "b"};  // ids 1 to 8
  struct Case {
    int8_t key;
    uint16_t op;
    bool deleted;
    int16_t expected;  // from id 5; key 1 orders a2 a4 a6 b1 b5 b8 c3 c7
  };
  const Case cases[] = {
      {0, kOpGetNext, false, 6},     {0, kOpGetPrevious, false, 4}, {1, kOpGetNext, false, 8},
      {1, kOpGetPrevious, false, 1}, {0, kOpGetNext, true, 6},      {0, kOpGetPrevious, true, 4},
      {1, kOpGetNext, true, 8},      {1, kOpGetPrevious, true, 1},
  };
  int file = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE("key " + std::to_string(c.key) + (c.op == kOpGetNext ? " next" : " previous") +
                 (c.deleted ? ", deleted" : ""));
    // Each case gets its own file, because a case that deletes id 5 would spoil the data for the
    // next one.
    path = dir.File("steps" + std::to_string(file++) + ".dat");
    MakeFile(0);
    for (int16_t id = 1; id <= 8; ++id) ASSERT_EQ(0, t.Insert(Rec(id, names[id - 1])));
    ASSERT_EQ(0, t.Get(kOpGetFirst, c.key)) << "the steps keep this key";
    ASSERT_EQ(0, t.Step(kOpStepFirst));
    // Step First stands on id 1, and four steps more reach id 5, in the middle of both keys, so
    // that each direction has a neighbour to find.
    for (int i = 0; i < 4; ++i) ASSERT_EQ(0, t.Step(kOpStepNext));
    ASSERT_EQ(5, IdOf());
    if (c.deleted) {
      Table other;
      ASSERT_EQ(0, other.Open(path));
      ASSERT_EQ(0, other.Get(kOpGetEqual, 0, I16(5)));
      ASSERT_EQ(0, other.Delete());
    }
    // For key 1 the record is b5, between b1 and b8. Name alone does not fix that place: the read
    // must also know where id 5 stands among the equal names, even when the record is already
    // deleted.
    ASSERT_EQ(0, t.Get(c.op, c.key));
    EXPECT_EQ(c.expected, IdOf());
  }
}

TEST_F(People, GetNextAfterDeleteContinuesFromTheDeletedRecordsPlace) {
  // All names are equal, so on key 1 the records differ only by their place among the duplicates,
  // which is the order of insertion.
  for (int16_t id = 1; id <= 4; ++id) ASSERT_EQ(0, t.Insert(Rec(id, "same")));
  // By the unique key.
  ASSERT_EQ(0, t.Get(kOpGetEqual, 0, I16(2)));
  ASSERT_EQ(0, t.Delete());
  ASSERT_EQ(0, t.Get(kOpGetNext, 0));
  EXPECT_EQ(3, IdOf());
  // By the key with duplicates: place among equal keys is kept too.
  ASSERT_EQ(0, t.Get(kOpGetFirst, 1));
  // Id 2 is gone, so key 1 now holds 1, 3, 4 and this read lands on 3. Deleting 3 and going back
  // gives 1, and deleting 1 and going forward gives 4.
  ASSERT_EQ(0, t.Get(kOpGetNext, 1));
  EXPECT_EQ(3, IdOf());
  ASSERT_EQ(0, t.Delete(1));
  ASSERT_EQ(0, t.Get(kOpGetPrevious, 1));
  EXPECT_EQ(1, IdOf());
  ASSERT_EQ(0, t.Delete(1));
  // The refused delete must not lose the place either: the Get Next after it still goes on from
  // where id 1 stood.
  EXPECT_EQ(kStatusInvalidPositioning, t.Delete(1)) << "the current record is gone";
  ASSERT_EQ(0, t.Get(kOpGetNext, 1));
  EXPECT_EQ(4, IdOf());
  EXPECT_EQ(kStatusEndOfFile, t.Get(kOpGetNext, 1));
}

TEST_F(People, InsertUpdateAndGetDirectMakeTheirRecordCurrent) {
  for (int16_t id : {10, 30}) ASSERT_EQ(0, t.Insert(Rec(id, "n" + std::to_string(id))));
  // Id 20 goes in last but sorts between the others. Get Next on key 0 can give 30 only if the
  // insert itself made 20 current in that key.
  ASSERT_EQ(0, t.Insert(Rec(20, "n20")));
  const uint32_t pos20 = Position();
  ASSERT_EQ(0, t.Get(kOpGetNext, 0));
  EXPECT_EQ(30, IdOf());
  ASSERT_EQ(0, t.Get(kOpGetFirst, 0));
  // The record moves from n10, the first on key 1, to zz, the last. A Get Next from its old place
  // would find n20 instead of the end of the file.
  ASSERT_EQ(0, t.Update(Rec(10, "zz"), 1));
  EXPECT_EQ(kStatusEndOfFile, t.Get(kOpGetNext, 1)) << "update made 10 current on key 1, where it is last";
  // Get Direct with key number 1 makes key 1 the current index.
  ASSERT_EQ(0, t.GetDirect(pos20, 1));
  ASSERT_EQ(0, t.Get(kOpGetNext, 1));
  EXPECT_EQ(30, IdOf());
  ASSERT_EQ(0, t.GetDirect(pos20, 0));
  ASSERT_EQ(0, t.Get(kOpGetPrevious, 0));
  EXPECT_EQ(10, IdOf());
}

// Get Next and Step Next read rows ahead; a write through another position
// block must not leave them handing out what is no longer there.
TEST_F(People, ReadAheadSeesWritesOfOtherPositionBlocks) {
  for (int16_t id = 1; id <= 40; ++id) ASSERT_EQ(0, t.Insert(Rec(id, "r")));
  Table other;
  ASSERT_EQ(0, other.Open(path));
  // The same check runs once in key order and once in position order. The ids were inserted in
  // rising order, so both orders agree and at + 1 is the next row in either.
  for (uint16_t first : {kOpGetFirst, kOpStepFirst}) {
    const uint16_t next = first == kOpGetFirst ? kOpGetNext : kOpStepNext;
    auto read = [&](uint16_t op) { return first == kOpGetFirst ? t.Get(op, 0) : t.Step(op); };
    ASSERT_EQ(0, read(first));
    // The second pass goes beyond what the first one changed.
    for (int i = 0; i < (first == kOpGetFirst ? 3 : 10); ++i) ASSERT_EQ(0, read(next));
    const int16_t at = IdOf();
    // Both writes hit rows just ahead of t: one that it must skip, and one that it must return
    // with its new contents.
    ASSERT_EQ(0, other.Get(kOpGetEqual, 0, I16(static_cast<int16_t>(at + 1))));
    ASSERT_EQ(0, other.Delete());
    ASSERT_EQ(0, other.Get(kOpGetEqual, 0, I16(static_cast<int16_t>(at + 2))));
    ASSERT_EQ(0, other.Update(Rec(static_cast<int16_t>(at + 2), "changed")));
    ASSERT_EQ(0, read(next));
    EXPECT_EQ(at + 2, IdOf());
    EXPECT_EQ(Pad("changed", 8), t.record().substr(4, 8));
  }
}

// Get Position, Stat and Unlock move nothing, so the rows read ahead stay
// good across them. Get Position used to drop them: every Get Next of a
// reader that asks each record's position (the view sorter, lists) went
// back to SQLite. A Get Direct, which moves, shows that the count is live.
TEST_F(People, OperationsThatDoNotMoveKeepTheReadAhead) {
  for (int16_t id = 1; id <= 40; ++id) ASSERT_EQ(0, t.Insert(Rec(id, "r")));
  uint32_t pos = 0;
  std::vector<uint8_t> image;
  struct Between {
    const char* name;
    std::function<int16_t()> call;
    bool reads;  // the Get Next after it goes to SQLite
  };
  // Each call gives 0 when it succeeds. The last joins two calls with ||, so it gives 1 as soon as
  // either fails and the status itself is lost; Get Direct is not tried when Get Position fails.
  const Between cases[] = {
      {"Get Position", [&] { return t.GetPosition(&pos); }, false},
      {"Stat", [&] { return t.Stat(&image); }, false},
      {"Unlock", [&] { return t.Unlock(0); }, false},
      {"Get Direct", [&] { return t.GetPosition(&pos) || t.GetDirect(pos); }, true},
  };
  for (uint16_t first : {kOpGetFirst, kOpStepFirst}) {
    const uint16_t next = first == kOpGetFirst ? kOpGetNext : kOpStepNext;
    auto read = [&](uint16_t op) { return first == kOpGetFirst ? t.Get(op, 0) : t.Step(op); };
    for (const Between& between : cases) {
      SCOPED_TRACE(std::string(between.name) +
                   (first == kOpGetFirst ? " in key order" : " in position order"));
      ASSERT_EQ(0, read(first));
      ASSERT_EQ(0, read(next));  // reads a batch ahead
      ASSERT_EQ(0, between.call());
      // Taken after the call in between, so that reads the call makes itself do not count. The
      // counter belongs to the class and not to t, so no other table may be read between here and
      // the check.
      const uint64_t before = TableStore::ReadCount();
      ASSERT_EQ(0, read(next));
      EXPECT_EQ(between.reads, TableStore::ReadCount() != before);
      // First and Next stood on ids 1 and 2, and Get Direct goes back to the record already
      // current, so 3 follows in every case.
      EXPECT_EQ(3, IdOf());
    }
  }
}

TEST_F(People, FixedLengthFilesKeepTheirRecordLength) {
  // Bytes past the fixed part are dropped and the insert succeeds, whereas a record that is too
  // short is refused with kStatusDataBufferLength.
  ASSERT_EQ(0, t.Insert(Rec(1, "long") + "tail beyond the record"));
  ASSERT_EQ(0, t.Get(kOpGetFirst, 0));
  EXPECT_EQ(14, t.length());
  EXPECT_EQ(Rec(1, "long"), t.record());
}

class VariablePeople : public People {
 protected:
  // Replaces the base SetUp and does not call it, so the file is made once, with the same keys but
  // with records that may run past the 14 bytes.
  void SetUp() override { MakeFile(kFileVariable); }
};

TEST_F(VariablePeople, ShortBufferGets22ThePartAndKeepsTheRecordCurrent) {
  // Rec gives only 14 bytes with 600 in the length word; the resize makes the record as long as it
  // claims. The E in the last byte shows that the whole tail came back.
  std::string big = Rec(1, "big", 600);
  big.resize(600, 'v');
  big[599] = 'E';
  ASSERT_EQ(0, t.Insert(Rec(0, "small")));
  ASSERT_EQ(0, t.Insert(big));
  ASSERT_EQ(0, t.Insert(Rec(2, "after")));
  ASSERT_EQ(0, t.Get(kOpGetFirst, 0));
  // On key 0 the order is 0, 1, 2, so this read reaches the 600-byte record with room for 50. It
  // fails, and yet it fills the buffer and moves the currency.
  ASSERT_EQ(kStatusDataBufferLength, t.Get(kOpGetNext, 0, "", 50));
  EXPECT_EQ(50, t.length());
  EXPECT_EQ(big.substr(0, 50), t.record());
  // The length word lies inside the part that was delivered: 600 is stored as 58 02. A caller can
  // learn from it how much room to ask for.
  EXPECT_EQ(600, static_cast<uint8_t>(t.record()[0]) | static_cast<uint8_t>(t.record()[1]) << 8);
  // The caller re-reads the same record, grown, by position.
  const uint32_t pos = Position();
  ASSERT_EQ(0, t.GetDirect(pos, 0, 0, 600));
  EXPECT_EQ(big, t.record());
  ASSERT_EQ(kStatusDataBufferLength, t.Get(kOpGetEqual, 0, I16(1), 50));
  // Moving on to id 2 proves that the short read had made id 1 current; had it left the currency
  // alone, this would not follow from the key order.
  ASSERT_EQ(0, t.Get(kOpGetNext, 0));
  EXPECT_EQ(2, IdOf());
}

// A forward pass reads its rows in batches that grow and that stop at a
// byte limit, each batch a statement that ends before its scan does. Every
// pass must still see each record once, in its order, and inside a
// transaction a batch's early end must leave the transaction standing.
TEST_F(VariablePeople, ForwardPassesOverManyBatchesMissNothingInsideATransactionOrOut) {
  constexpr int kEach = 300;
  constexpr uint16_t kSize = 1200;  // 300 of them pass the byte limit of a batch
  struct Inserted {
    int16_t id;
    std::string name;
  };
  std::vector<Inserted> inserted;
  auto insert = [&](int16_t id) {
    // Gives just seven names, so each is shared by many records: ids 1 and 8 both get n2, as 37
    // and 296 leave 2 when divided by 7. Batches on key 1 must therefore go on correctly in the
    // middle of equal keys.
    const std::string name = "n" + std::to_string(id * 37 % 7);
    std::string rec = Rec(id, name, kSize);
    // The letter depends on the id, so the check of the last byte in pass notices a record that
    // was cut off or mixed with another.
    rec.resize(kSize, static_cast<char>('a' + id % 26));
    // The list is extended before the result of the insert is known, so callers must assert that
    // result, or the list runs ahead of the file.
    inserted.push_back({id, name});
    return t.Insert(rec);
  };
  auto pass = [&](uint16_t first, uint16_t next, int8_t keyNum) {
    std::vector<int16_t> ids;
    const bool step = first == kOpStepFirst;
    for (int16_t s = step ? t.Step(first) : t.Get(first, keyNum); s == 0;
         s = step ? t.Step(next) : t.Get(next, keyNum)) {
      EXPECT_EQ(kSize, t.length());
      EXPECT_EQ(static_cast<char>('a' + IdOf() % 26), t.record()[kSize - 1]);
      ids.push_back(IdOf());
    }
    return ids;
  };
  // Derives the three expected orders from the list of inserts: as inserted for positions, sorted
  // for key 0, and sorted by name for key 1. The last must be a stable sort, because equal names
  // have to keep the order of insertion.
  auto expectPasses = [&] {
    std::vector<int16_t> byPosition, byId, byName;
    for (const Inserted& r : inserted) byPosition.push_back(r.id);
    byId = byPosition;
    std::sort(byId.begin(), byId.end());
    std::vector<Inserted> names = inserted;
    std::stable_sort(names.begin(), names.end(),
                     [](const Inserted& a, const Inserted& b) { return a.name < b.name; });
    for (const Inserted& r : names) byName.push_back(r.id);
    EXPECT_EQ(byPosition, pass(kOpStepFirst, kOpStepNext, 0));
    EXPECT_EQ(byId, pass(kOpGetFirst, kOpGetNext, 0));
    EXPECT_EQ(byName, pass(kOpGetFirst, kOpGetNext, 1)) << "duplicates in the order of their insertion";
  };
  // 77 and 300 have no common factor, so each id from 1 to 300 comes exactly once, but scattered:
  // 1, 78, 155, 232, 9 and so on. Key order and position order thus differ.
  for (int i = 0; i < kEach; ++i) ASSERT_EQ(0, insert(static_cast<int16_t>(i * 77 % kEach + 1)));
  expectPasses();

  uint16_t length = 0;
  for (uint16_t finish : {kOpAbortTransaction, kOpEndTransaction}) {
    SCOPED_TRACE(finish == kOpAbortTransaction ? "aborted" : "ended");
    const std::vector<Inserted> committed = inserted;
    ASSERT_EQ(0, BtrCall(kOpBeginTransaction, nullptr, nullptr, &length, nullptr, 0));
    // It is 300 in both rounds, because the abort takes the list back to what was committed. The
    // same ids 301 to 601 can therefore be inserted again in the second round.
    const int16_t base = static_cast<int16_t>(inserted.size());
    for (int i = 0; i < kEach; ++i) ASSERT_EQ(0, insert(static_cast<int16_t>(base + i * 77 % kEach + 1)));
    expectPasses();
    ASSERT_EQ(0, insert(static_cast<int16_t>(base + kEach + 1))) << "the transaction still stands";
    ASSERT_EQ(0, BtrCall(finish, nullptr, nullptr, &length, nullptr, 0));
    // An abort takes the file back, so the list must follow; otherwise the count and the passes
    // below would expect records that are gone.
    if (finish == kOpAbortTransaction) inserted = committed;
    EXPECT_EQ(inserted.size(), t.Count());
    expectPasses();
  }
}

TEST(KeyOnlyFile, SortFileKeysCarryTheSourcePosition) {
  // As the view sorter makes it: a 10-byte sort value (case-insensitive)
  // followed by the 4-byte source position, the whole record being the key.
  TempDir dir;
  const std::string path = dir.File("SRT0001.TMP");
  // The key allows no duplicates, though alpha and ALPHA compare as equal. The source position in
  // the second segment keeps such entries apart.
  ASSERT_EQ(0, Create(path, CreateBuffer(14, kFileKeyOnly)
                                .Key({{1, 10, kTypeString, kKeyAltSequence}, {11, 4, kTypeUnsignedBinary}}, 0)
                                .WithUpper()
                                .Bytes()));
  Table t;
  ASSERT_EQ(0, t.Open(path, kModeAccelerated));
  const std::string values[] = {"beta", "ALPHA", "alpha", "Beta"};
  // Gives the source positions 305, 205, 105 and 5, falling while the records go in. Among equal
  // values the key order is then the reverse of the insertion order, so the one cannot pass for
  // the other.
  for (uint32_t i = 0; i < 4; ++i) ASSERT_EQ(0, t.Insert(Pad(values[i], 10) + Le32(300 - i * 100 + 5)));
  std::vector<std::string> order;
  for (int16_t s = t.Get(kOpGetFirst, 0); s == 0; s = t.Get(kOpGetNext, 0)) {
    order.push_back(t.record());
    EXPECT_EQ(14, t.length());
    // The key comes back in its stored letter case; the upper-case table affects only how values
    // compare.
    EXPECT_EQ(t.record(), t.key(14));
  }
  // Equal values come in the order of their source positions.
  EXPECT_EQ((std::vector<std::string>{Pad("alpha", 10) + Le32(105), Pad("ALPHA", 10) + Le32(205),
                                      Pad("Beta", 10) + Le32(5), Pad("beta", 10) + Le32(305)}),
            order);
  // The view maps a sort position back through Get Position / Get Direct.
  ASSERT_EQ(0, t.Get(kOpGetFirst, 0));
  uint32_t pos = 0;
  ASSERT_EQ(0, t.GetPosition(&pos));
  // Moves the currency to the other end first, so that Get Direct has to find the record by its
  // position and cannot simply return the current one.
  ASSERT_EQ(0, t.Get(kOpGetLast, 0));
  ASSERT_EQ(0, t.GetDirect(pos));
  EXPECT_EQ(Pad("alpha", 10) + Le32(105), t.record());
  EXPECT_EQ(4u, t.Count());
}

TEST(OpenFile, MissingForeignAndDamagedFilesAnswerTheirStatus) {
  TempDir dir;
  const std::string text = dir.File("readme.txt");
  FILE* f = fopen(text.c_str(), "w");
  fputs("This is no table file, though it is long enough to hold a header of one hundred bytes, yes, it is.",
        f);
  fclose(f);
  const std::string empty = dir.File("empty.dat");
  fclose(fopen(empty.c_str(), "w"));
  mkdir(dir.File("sub").c_str(), 0700);
  const std::string table = dir.File("good.dat");
  ASSERT_EQ(0, Create(table, CreateBuffer(4).Key({{1, 4, kTypeInteger}}, 0).Bytes()));
  // A directory answers like a missing file, while a file that exists but holds no table has a
  // status of its own. The last two rows use a good file, so there the mode alone decides.
  struct Case {
    std::string path;
    int8_t mode;
    int16_t status;
  } cases[] = {
      {dir.File("missing.dat"), 0, kStatusFileNotFound},
      {dir.File("nodir/missing.dat"), 0, kStatusFileNotFound},
      {dir.File("sub"), 0, kStatusFileNotFound},
      {text, 0, kStatusNotTableFile},
      {empty, 0, kStatusNotTableFile},
      {"", 0, kStatusInvalidFileName},
      {table, -5, kStatusInvalidOperation},
      {table, kModeVerify, kStatusOk},
  };
  for (const Case& c : cases) {
    Table t;
    EXPECT_EQ(c.status, t.Open(c.path, c.mode)) << c.path;
  }
}

TEST(OpenFile, ReadOnlyModeRefusesWritesWith46) {
  TempDir dir;
  const std::string path = dir.File("ro.dat");
  ASSERT_EQ(0, Create(path, CreateBuffer(4).Key({{1, 4, kTypeInteger}}, 0).Bytes()));
  Table writer;
  ASSERT_EQ(0, writer.Open(path));
  ASSERT_EQ(0, writer.Insert(Le32(1)));
  Table reader;
  ASSERT_EQ(0, reader.Open(path, kModeReadOnly));
  EXPECT_EQ(kStatusAccessDenied, reader.Insert(Le32(2)));
  // Makes a record current, so that the refusals of Update and Delete come from the mode and not
  // from a missing position. The update would also change a key that is not modifiable, and still
  // the mode's status is the one returned.
  ASSERT_EQ(0, reader.Get(kOpGetFirst, 0));
  EXPECT_EQ(kStatusAccessDenied, reader.Update(Le32(3)));
  EXPECT_EQ(kStatusAccessDenied, reader.Delete());
  EXPECT_EQ(1u, reader.Count());
}

TEST(OpenFile, ExclusiveOpenShutsOutOtherOpens) {
  TempDir dir;
  const std::string path = dir.File("x.dat");
  ASSERT_EQ(0, Create(path, CreateBuffer(4).Key({{1, 4, kTypeInteger}}, 0).Bytes()));
  Table a, b;
  ASSERT_EQ(0, a.Open(path));
  // The rule is tested from both sides: an exclusive open fails while any other open stands, and a
  // plain open fails while an exclusive one stands. The refused block can be opened later.
  EXPECT_EQ(kStatusFileInUse, b.Open(path, kModeExclusive));
  ASSERT_EQ(0, a.Close());
  ASSERT_EQ(0, b.Open(path, kModeExclusive));
  EXPECT_EQ(kStatusFileInUse, a.Open(path));
  ASSERT_EQ(0, b.Close());
  EXPECT_EQ(0, a.Open(path));
}

TEST(Locks, AnotherPositionBlockGets84UntilUnlockOrClose) {
  TempDir dir;
  const std::string path = dir.File("l.dat");
  ASSERT_EQ(0, Create(path, CreateBuffer(6).Key({{1, 2, kTypeInteger}}, 0).Bytes()));
  Table a, b;
  ASSERT_EQ(0, a.Open(path));
  ASSERT_EQ(0, b.Open(path));
  for (uint16_t id = 1; id <= 3; ++id) ASSERT_EQ(0, a.Insert(Le16(id) + Le32(0)));
  uint32_t p1, p2;
  ASSERT_EQ(0, a.Get(kOpGetEqual, 0, Le16(1)));
  ASSERT_EQ(0, a.GetPosition(&p1));
  ASSERT_EQ(0, a.Get(kOpGetEqual, 0, Le16(2)));
  ASSERT_EQ(0, a.GetPosition(&p2));

  // Multiple-record locks accumulate; a plain read still works.
  ASSERT_EQ(0, a.GetDirect(p1, 0, kBiasMultipleNoWait));
  ASSERT_EQ(0, a.GetDirect(p2, 0, kBiasMultipleNoWait));
  // The read also makes record 1 current for b, which the Update and Delete below need to get as
  // far as the lock.
  EXPECT_EQ(0, b.GetDirect(p1));
  EXPECT_EQ(kStatusRecordInUse, b.Update(Le16(1) + Le32(9)));
  EXPECT_EQ(kStatusRecordInUse, b.Delete());
  EXPECT_EQ(kStatusRecordInUse, b.GetDirect(p1, 0, kBiasSingleNoWait));
  // The kind of lock is added to the operation code. Record 2 is locked as well, which shows that
  // the lock on it did not replace the one on record 1.
  EXPECT_EQ(kStatusRecordInUse, b.Get(kOpGetEqual + kBiasMultipleNoWait, 0, Le16(2)));
  // The owner may update its locked record; the lock stays.
  ASSERT_EQ(0, a.GetDirect(p1));
  ASSERT_EQ(0, a.Update(Le16(1) + Le32(5)));
  EXPECT_EQ(kStatusRecordInUse, b.GetDirect(p1, 0, kBiasMultipleNoWait));
  ASSERT_EQ(0, a.Unlock(p1));
  EXPECT_EQ(0, b.GetDirect(p1, 0, kBiasMultipleNoWait));
  EXPECT_EQ(kStatusRecordInUse, b.GetDirect(p2, 0, kBiasMultipleNoWait)) << "Unlock freed only p1";
  ASSERT_EQ(0, a.Close());
  EXPECT_EQ(0, b.GetDirect(p2, 0, kBiasMultipleNoWait)) << "Close freed the rest";

  // A single-record lock moves with the next locked read, and Unlock with
  // key number 0 frees it.
  Table c;
  ASSERT_EQ(0, c.Open(path));
  // b still holds both records from the steps above. Without these calls c could not lock record
  // 1.
  ASSERT_EQ(0, b.Unlock(p1));
  ASSERT_EQ(0, b.Unlock(p2));
  ASSERT_EQ(0, c.Get(kOpGetEqual + kBiasSingleNoWait, 0, Le16(1)));
  EXPECT_EQ(kStatusRecordInUse, b.GetDirect(p1, 0, kBiasSingleNoWait));
  // Moves c's single lock from record 1 to record 2, so b can now lock the first and is refused
  // the second.
  ASSERT_EQ(0, c.Get(kOpGetNext + kBiasSingleNoWait, 0));
  EXPECT_EQ(0, b.GetDirect(p1, 0, kBiasSingleNoWait));
  EXPECT_EQ(kStatusRecordInUse, b.GetDirect(p2, 0, kBiasSingleNoWait));
  ASSERT_EQ(0, c.Unlock(0));
  EXPECT_EQ(0, b.GetDirect(p2, 0, kBiasSingleNoWait));
}

TEST(Locks, ALockAskedOnAReadThatEndsIn22IsTaken) {
  TempDir dir;
  const std::string path = dir.File("l22.dat");
  ASSERT_EQ(0, Create(path, CreateBuffer(6, kFileVariable).Key({{1, 2, kTypeInteger}}, 0).Bytes()));
  Table a, b;
  ASSERT_EQ(0, a.Open(path));
  ASSERT_EQ(0, b.Open(path));
  ASSERT_EQ(0, a.Insert(Le16(1) + std::string(200, 'r')));
  // The record is 202 bytes long and the buffer has room for 10, so the read fails with 22. A
  // caller that reads again with more room already holds the lock.
  ASSERT_EQ(kStatusDataBufferLength, a.Get(kOpGetFirst + kBiasMultipleNoWait, 0, "", 10));
  // Gives b a current record, without which Delete would fail for want of a position and say
  // nothing about the lock.
  ASSERT_EQ(0, b.Get(kOpGetFirst, 0));
  EXPECT_EQ(kStatusRecordInUse, b.Delete());
}

TEST(Transactions, BeginEndAndAbortStatuses) {
  uint16_t length = 0;
  EXPECT_EQ(kStatusNoTransaction, BtrCall(kOpEndTransaction, nullptr, nullptr, &length, nullptr, 0));
  EXPECT_EQ(kStatusNoTransaction, BtrCall(kOpAbortTransaction, nullptr, nullptr, &length, nullptr, 0));
  ASSERT_EQ(0, BtrCall(kOpBeginTransaction, nullptr, nullptr, &length, nullptr, 0));
  // The refused second begin neither nests nor ends the first: one End succeeds, and the next
  // finds no transaction.
  EXPECT_EQ(kStatusTransactionActive, BtrCall(kOpBeginTransaction, nullptr, nullptr, &length, nullptr, 0));
  EXPECT_EQ(0, BtrCall(kOpEndTransaction, nullptr, nullptr, &length, nullptr, 0));
  EXPECT_EQ(kStatusNoTransaction, BtrCall(kOpEndTransaction, nullptr, nullptr, &length, nullptr, 0));
}

TEST(Transactions, AbortUndoesAndEndKeepsEveryFilesChanges) {
  TempDir dir;
  std::vector<std::string> paths;
  std::vector<Table> tables(3);
  for (int i = 0; i < 3; ++i) {
    paths.push_back(dir.File("t" + std::to_string(i) + ".dat"));
    ASSERT_EQ(0, Create(paths[i], CreateBuffer(6).Key({{1, 2, kTypeInteger}}, 0).Bytes()));
    ASSERT_EQ(0, tables[i].Open(paths[i]));
    for (uint16_t id = 1; id <= 3; ++id) ASSERT_EQ(0, tables[i].Insert(Le16(id) + Le32(id)));
  }
  uint16_t length = 0;
  // Abort must come first, because it leaves the files as they were. After an End record 9 would
  // already exist, and the insert in the second round would hit a duplicate key.
  for (uint16_t finish : {kOpAbortTransaction, kOpEndTransaction}) {
    ASSERT_EQ(0, BtrCall(kOpBeginTransaction, nullptr, nullptr, &length, nullptr, 0));
    for (Table& t : tables) {
      ASSERT_EQ(0, t.Get(kOpGetFirst, 0));
      ASSERT_EQ(0, t.Delete());
      ASSERT_EQ(0, t.Get(kOpGetNext, 0)) << "the transaction sees its own delete";
      // The first two bytes are kept from the record, since the key may not be modified; only the
      // value after it changes.
      ASSERT_EQ(0, t.Update(t.record().substr(0, 2) + Le32(77)));
      ASSERT_EQ(0, t.Insert(Le16(9) + Le32(9)));
      // One record deleted and one inserted give 3 again, the same count as before the
      // transaction. The count alone cannot tell an abort from an end, so the contents are
      // compared below.
      EXPECT_EQ(3u, t.Count());
    }
    ASSERT_EQ(0, BtrCall(finish, nullptr, nullptr, &length, nullptr, 0));
    for (Table& t : tables) {
      if (finish == kOpAbortTransaction) {
        EXPECT_EQ(3u, t.Count());
        ASSERT_EQ(0, t.Get(kOpGetFirst, 0));
        EXPECT_EQ(Le16(1) + Le32(1), t.record());
        ASSERT_EQ(0, t.Get(kOpGetNext, 0));
        EXPECT_EQ(Le16(2) + Le32(2), t.record());
      } else {
        EXPECT_EQ(3u, t.Count());
        EXPECT_EQ(kStatusKeyNotFound, t.Get(kOpGetEqual, 0, Le16(1)));
        ASSERT_EQ(0, t.Get(kOpGetEqual, 0, Le16(2)));
        EXPECT_EQ(Le16(2) + Le32(77), t.record());
        EXPECT_EQ(0, t.Get(kOpGetEqual, 0, Le16(9)));
      }
    }
  }
  // The committed state is what a fresh open finds.
  for (size_t i = 0; i < tables.size(); ++i) {
    ASSERT_EQ(0, tables[i].Close());
    ASSERT_EQ(0, tables[i].Open(paths[i]));
    EXPECT_EQ(3u, tables[i].Count());
  }
}

// A second file joining replays what the transaction did so far: the
// failed insert must not be part of it.
TEST(Transactions, AFailedOperationInsideLeavesTheTransactionWhole) {
  TempDir dir;
  const std::string path = dir.File("f.dat");
  const std::string second = dir.File("g.dat");
  for (const std::string& p : {path, second}) {
    ASSERT_EQ(0, Create(p, CreateBuffer(6).Key({{1, 2, kTypeInteger}}, 0).Bytes()));
  }
  Table t, u;
  ASSERT_EQ(0, t.Open(path));
  ASSERT_EQ(0, u.Open(second));
  uint16_t length = 0;
  ASSERT_EQ(0, BtrCall(kOpBeginTransaction, nullptr, nullptr, &length, nullptr, 0));
  ASSERT_EQ(0, t.Insert(Le16(1) + Le32(1)));
  // The same key with another value: the check of the record at the end shows that value 1 stayed
  // and 2 was not written.
  EXPECT_EQ(kStatusDuplicateKey, t.Insert(Le16(1) + Le32(2)));
  ASSERT_EQ(0, t.Insert(Le16(2) + Le32(2)));
  // The second file joins only here, after the failed insert. Both files must then go on in one
  // transaction, which the further insert into the first one tests.
  ASSERT_EQ(0, u.Insert(Le16(1) + Le32(3)));
  ASSERT_EQ(0, t.Insert(Le16(3) + Le32(3)));
  ASSERT_EQ(0, BtrCall(kOpEndTransaction, nullptr, nullptr, &length, nullptr, 0));
  EXPECT_EQ(3u, t.Count());
  EXPECT_EQ(1u, u.Count());
  ASSERT_EQ(0, t.Get(kOpGetEqual, 0, Le16(1)));
  EXPECT_EQ(Le16(1) + Le32(1), t.record());
}

TEST(Init, KeepsItsOptionString) {
  BtrInit("/m:48 /p:4096 /f:125 /l:20 /n:12 /t:/tmp/x.trn");
  // Compares the text and not the pointers. The options come back exactly as given, and a later
  // BtrInit replaces them.
  EXPECT_STREQ("/m:48 /p:4096 /f:125 /l:20 /n:12 /t:/tmp/x.trn", BtrInitOptions());
  BtrInit("");
  EXPECT_STREQ("", BtrInitOptions());
}

TEST(Stop, ClosesEveryFile) {
  TempDir dir;
  const std::string path = dir.File("s.dat");
  ASSERT_EQ(0, Create(path, CreateBuffer(4).Key({{1, 4, kTypeInteger}}, 0).Bytes()));
  Table t;
  // Opened exclusively so that the last open of the test can succeed only if BtrStop really gave
  // up the file. The old block is left unclosed and must then answer as not open.
  ASSERT_EQ(0, t.Open(path, kModeExclusive));
  ASSERT_EQ(0, BtrStop());
  EXPECT_EQ(kStatusFileNotOpen, t.Get(kOpGetFirst, 0));
  Table u;
  EXPECT_EQ(0, u.Open(path, kModeExclusive));
}

}  // namespace
