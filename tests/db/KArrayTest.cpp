/*
 * These tests cover an array that keeps its elements sorted by the key segments it is given and
 * can narrow its view to the elements of one key. While such a range is set, counts and indexes
 * refer to the range, but inserts and keyed searches still work on the whole array. The tests
 * therefore check answers through the range and contents through the plain base array. Further
 * tests compare keys by segment type and write the array to a stream and read it back, where a
 * damaged stream must leave the target as it was.
 */
#include "db/dictionary/KArray.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/dictionary/DictRecords.h"
#include "base/MemoryStream.h"

namespace {

// One segment: 9 bytes from offset 0, compared without case, with a last member of 0 because no
// further segment follows. Elements of the same table thus have equal keys whatever their field
// id.
const KeySegment kTableKey[] = {{0, 9, kKeyStringNoCase, 0}};

using Fields = KArray<FieldDef>;

FieldDef Field(const char* table, const char* id) {
  FieldDef field;
  field.SetTableId(table);
  field.SetId(id);
  return field;
}

// The id can stay empty because the key covers the table id alone.
FieldDef KeyOf(const char* table) { return Field(table, ""); }

// "table.field" of every element, whatever the range.
std::vector<std::string> Contents(const Fields& array) {
  std::vector<std::string> out;
  // The base class count is named explicitly: the array's own Count answers only for the range and
  // would hide the elements outside it.
  for (int i = 0; i < array.SArray<FieldDef>::Count(); ++i) {
    const FieldDef& f = array.Data()[i];
    out.push_back(f.TableId() + "." + f.Id());
  }
  return out;
}

using Names = std::vector<std::string>;

TEST(KArrayTest, InsertKeepsKeyOrderAndArrivalOrderWithinAKey) {
  Fields array(kTableKey, 100, 10);
  EXPECT_EQ(array.Append(Field("B", "B1")), 0);
  EXPECT_EQ(array.Append(Field("A", "A1")), 0);
  // Append answers the index where the element landed, not the old count. Here \"b\" equals \"B\"
  // without case, so it goes behind B1 at index 2.
  EXPECT_EQ(array.Append(Field("b", "B2")), 2);
  EXPECT_EQ(Contents(array), (Names{"A.A1", "B.B1", "b.B2"}));
}

TEST(KArrayTest, InsertAtAPositionStandsOnlyAmongEqualKeys) {
  Fields array(kTableKey, 100, 10);
  array.Append(Field("A", "A1"));
  array.Append(Field("B", "B1"));
  array.Append(Field("B", "B2"));
  // Position 1 holds a B: a new B goes there, before the others.
  EXPECT_EQ(array.Insert(1, Field("B", "B0")), 1);
  // Position 0 holds an A: a new C finds its own place at the end.
  EXPECT_EQ(array.Insert(0, Field("C", "C1")), 4);
  EXPECT_EQ(Contents(array), (Names{"A.A1", "B.B0", "B.B1", "B.B2", "C.C1"}));
}

class KArrayRangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The range for \"b\" covers indexes 1 and 2 of the whole array, with a neighbour on each
    // side. An index that slips out of the range would hit A1 or C1 and be noticed.
    for (auto [t, f] : {std::pair{"A", "A1"}, {"B", "B1"}, {"B", "B2"}, {"C", "C1"}})
      array.Append(Field(t, f));
    array.SetRange(KeyOf("b"));
  }
  Fields array{kTableKey, 100, 10};
};

TEST_F(KArrayRangeTest, IndexesCountFromTheRange) {
  EXPECT_EQ(array.Count(), 2);
  FieldDef out;
  EXPECT_EQ(array.Get(kGetFirst, 0, out), 0);
  EXPECT_EQ(out.Id(), "B1");
  EXPECT_EQ(array.Get(kGetLast, 0, out), 1);
  EXPECT_EQ(out.Id(), "B2");
  EXPECT_EQ(array.Get(kGetNext, 0, out), 1);
  // C1 follows in the whole array, but the range ends at B2, so there is no next element.
  EXPECT_EQ(array.Get(kGetNext, 1, out), -1);
  EXPECT_EQ(array.Get(kGetPrevious, 0, out), -1);
  EXPECT_EQ(array.Get(kGetAt, array.Count(), out), -1);
  EXPECT_EQ(array.At(1)->Id(), "B2");
  EXPECT_EQ(array.RangeData()->Id(), "B1");
}

TEST_F(KArrayRangeTest, KeyedGetsSearchEverythingButAnswerOnlyInsideTheRange) {
  // The probe works both ways: it carries the key in and receives the element found.
  FieldDef probe = KeyOf("B");
  EXPECT_EQ(array.Get(kGetEqual, 0, probe), 0);
  EXPECT_EQ(probe.Id(), "B1");
  FieldDef other = KeyOf("C");
  // C1 exists, but outside the range, so the answer is the same as for a missing key.
  EXPECT_EQ(array.Get(kGetEqual, 0, other), -1);
  FieldDef before = KeyOf("AA");
  EXPECT_EQ(array.Get(kGetGreaterOrEqual, 0, before), 0);  // lands on B1
  FieldDef after = KeyOf("BB");
  EXPECT_EQ(array.Get(kGetGreaterOrEqual, 0, after), -1);  // lands on C1
}

TEST_F(KArrayRangeTest, InsertOutsideTheRangeIsStoredAndAnswersMinusOne) {
  // The new element goes in before the range and shifts it by one, yet range index 0 must still
  // mean B1.
  EXPECT_EQ(array.Append(Field("A", "A2")), -1);
  EXPECT_EQ(array.Count(), 2);
  EXPECT_EQ(array.At(0)->Id(), "B1");
  EXPECT_EQ(Contents(array), (Names{"A.A1", "A.A2", "B.B1", "B.B2", "C.C1"}));
  // A key inside the range extends it, and the answer is again a range index.
  EXPECT_EQ(array.Append(Field("B", "B3")), 2);
}

TEST_F(KArrayRangeTest, ClearRemovesOnlyTheRange) {
  array.Clear();
  // The range stays on after clearing, now empty, so the array doesn't suddenly show the other
  // tables' elements.
  EXPECT_TRUE(array.RangeOn());
  EXPECT_EQ(array.Count(), 0);
  EXPECT_EQ(array.RangeFirst(), -1);
  EXPECT_EQ(Contents(array), (Names{"A.A1", "C.C1"}));
  FieldDef out;
  EXPECT_EQ(array.Get(kGetFirst, 0, out), -1);
}

TEST_F(KArrayRangeTest, RemoveAnswersByRangeIndexes) {
  EXPECT_EQ(array.Remove(-1), -1);
  // With two elements in the range, index 3 answers -1 but index 2, equal to Count, answers -4.
  // Neither may remove anything.
  EXPECT_EQ(array.Remove(3), -1);
  // Regression: RemoveAt(Count()) went through to the plain array and took
  // the element behind the range (C1, another table's record).
  EXPECT_EQ(array.Remove(2), -4);
  EXPECT_EQ(Contents(array).size(), 4u);
  EXPECT_EQ(array.Remove(0), 0);
  EXPECT_EQ(array.Count(), 1);
  EXPECT_EQ(Contents(array), (Names{"A.A1", "B.B2", "C.C1"}));
}

TEST_F(KArrayRangeTest, MoveStaysWithinOneKey) {
  // Moves the element at range index 1 to index 0, which is allowed because both have the key B.
  EXPECT_EQ(array.Move(1, 0), 0);
  EXPECT_EQ(Contents(array), (Names{"A.A1", "B.B2", "B.B1", "C.C1"}));
  // From here indexes count over the whole array, so 0 is A1 and 1 is the first B.
  array.LiftRange();
  EXPECT_EQ(array.Move(0, 1), -4);  // A and B
  // With four elements, index 4 as the source answers -1 and as the target -4. The order must be
  // unchanged after all three refusals.
  EXPECT_EQ(array.Move(4, 0), -1);
  EXPECT_EQ(array.Move(0, 4), -4);
  EXPECT_EQ(Contents(array), (Names{"A.A1", "B.B2", "B.B1", "C.C1"}));
}

TEST(KArrayTest, UnkeyedArrayHasNoKeyedGets) {
  // Without key segments elements stay in arrival order, and a keyed get answers -1 even though a
  // B is present.
  KArray<FieldDef> array(nullptr, 5, 1);
  array.Append(Field("B", "1"));
  array.Append(Field("A", "2"));
  EXPECT_EQ(array.KeyCount(), 0);
  FieldDef probe = KeyOf("B");
  EXPECT_EQ(array.Get(kGetEqual, 0, probe), -1);
  EXPECT_EQ(array.Get(kGetGreaterOrEqual, 0, probe), -1);
  EXPECT_EQ(array.Get(kGetFirst, 0, probe), 0);
  EXPECT_EQ(probe.TableId(), "B");  // kept in arrival order
}

// One comparison of a with b; expected is the sign from the side of a.
struct CompareCase {
  const char* what;
  KeySegment segment;
  std::vector<uint8_t> a, b;
  int expected;
};

TEST(KArrayTest, CompareKeysBySegmentType) {
  // Integers are signed with the low byte first: {0x00, 0x80} is -32768 and sorts before {0xFF,
  // 0x7F}, which is 32767. Compared as raw or unsigned bytes, these cases would come out the other
  // way. With case, 'a' (97) follows 'B' (66); without case it comes first.
  const CompareCase cases[] = {
      {"int8 signed", {0, 1, kKeyInteger, 0}, {0xFF}, {0x01}, -1},
      {"int16 signed", {0, 2, kKeyInteger, 0}, {0x00, 0x80}, {0xFF, 0x7F}, -1},
      {"int32 signed", {0, 4, kKeyInteger, 0}, {1, 0, 0, 0}, {0, 0, 0, 0x80}, 1},
      {"int of width 3 orders nothing", {0, 3, kKeyInteger, 0}, {1, 0, 0}, {2, 0, 0}, 0},
      {"descending int", {0, 2, kKeyInteger | kKeyDescending, 0}, {1, 0}, {2, 0}, 1},
      {"string stops at NUL", {0, 4, kKeyString, 0}, {'a', 0, 'x', 'x'}, {'a', 0, 'y', 'y'}, 0},
      {"string with case", {0, 2, kKeyString, 0}, {'a', 0}, {'B', 0}, 1},
      {"string without case", {0, 2, kKeyStringNoCase, 0}, {'a', 0}, {'B', 0}, -1},
      {"bytes past NUL", {0, 3, kKeyBytes, 0}, {'a', 0, 1}, {'a', 0, 2}, -1},
      {"bytes without case", {0, 2, kKeyBytesNoCase, 0}, {'a', 'b'}, {'A', 'B'}, 0},
      {"unknown type", {0, 1, 3, 0}, {1}, {2}, 0},
  };
  for (const CompareCase& c : cases) {
    KeySegment segments[] = {c.segment};
    // A nonzero value would announce another segment, and the array here holds only one.
    segments[0].more = 0;
    KArray<ByteRecord<4>> array(segments, 1, 1);
    // Zero filling brings the shorter values up to the four bytes of the record.
    uint8_t a[4] = {}, b[4] = {};
    std::copy(c.a.begin(), c.a.end(), a);
    std::copy(c.b.begin(), c.b.end(), b);
    EXPECT_EQ(array.CompareKeys(a, b, -1, false), c.expected) << c.what;
  }
}

TEST(KArrayTest, CompareKeysPackedAndBySegmentCount) {
  // Both segments are 9 bytes and adjoin, so the packed key takes 18 bytes and has the same layout
  // as the record.
  const KeySegment twoIds[] = {{0, 9, kKeyStringNoCase, 1}, {9, 9, kKeyStringNoCase, 0}};
  KArray<FieldDef> array(twoIds, 5, 1);
  FieldDef record = Field("ORDERS", "NAME");
  uint8_t key[18] = {};
  std::copy_n("orders", 6, key);
  std::copy_n("NAMF", 4, key + 9);
  // The table ids are equal without case, so NAMF against NAME decides. Limited to one segment,
  // the next comparison never gets that far and answers 0.
  EXPECT_EQ(array.CompareKeys(key, record.bytes, -1, true), 1);
  EXPECT_EQ(array.CompareKeys(key, record.bytes, 1, true), 0);
  // A packed key of short segments lies one behind the other.
  const KeySegment split[] = {{2, 2, kKeyBytes, 1}, {9, 2, kKeyBytes, 0}};
  KArray<FieldDef> shortKeys(split, 5, 1);
  uint8_t packed[4] = {'D', 'E', 'N', 'A'};
  EXPECT_EQ(shortKeys.CompareKeys(packed, record.bytes, -1, true), 0);
}

class KArrayStreamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // B goes in before A, so the stored bytes show whether key order or arrival order was written.
    source.Append(Field("B", "B1"));
    source.Append(Field("A", "A1"));
    MemoryStream out(source.StreamSize());
    ASSERT_EQ(source.Write(out), 1);
    ASSERT_EQ(out.Length(), source.StreamSize());
    stream.assign(out.Data(), out.Data() + out.Length());
  }
  Fields source{kTableKey, 7, 3};
  std::vector<uint8_t> stream;
};

TEST_F(KArrayStreamTest, WritesTheKaLayout) {
  const std::vector<uint8_t> head = {'K', 'A', 7, 0, 3, 0, 2, 0, 1, 0,  // capacity, delta, count, keys
                                     0,   0,   9, 0, 4, 0, 0, 0};       // the one key segment
  // The header is a 2-byte tag, four 16-bit numbers and 8 bytes for the segment, 18 in all. With
  // two elements of 88 bytes the stream has 194.
  ASSERT_EQ(stream.size(), head.size() + 2 * 88);
  EXPECT_EQ(std::vector<uint8_t>(stream.begin(), stream.begin() + 18), head);
  EXPECT_EQ(stream[18], 'A');  // A1 first, in key order
  EXPECT_EQ(stream[18 + 88], 'B');
}

TEST_F(KArrayStreamTest, ReadBackGivesTheSameArray) {
  // Starts without keys and with other sizes, so what is checked below can only have come from the
  // stream.
  Fields read(nullptr, 1, 0);
  MemoryStream in(stream.data(), stream.size());
  ASSERT_EQ(read.Read(in), 1);
  EXPECT_EQ(read.Capacity(), 7);
  EXPECT_EQ(read.Delta(), 3);
  ASSERT_EQ(read.KeyCount(), 1);
  EXPECT_EQ(read.Key(0).length, 9);
  EXPECT_EQ(read.Key(0).flags, kKeyStringNoCase);
  EXPECT_EQ(Contents(read), Contents(source));
  // The keys came with the stream: the read array sorts as the written one.
  EXPECT_EQ(read.Append(Field("AA", "X")), 1);
}

TEST_F(KArrayStreamTest, DamagedStreamsAreRefusedAndChangeNothing) {
  // Gives a copy of the good stream with one byte changed, so each case has a single defect. For
  // example, a segment start of 85 plus its length of 9 ends at 94, beyond the 88-byte element.
  auto with = [&](size_t at, uint8_t value) {
    std::vector<uint8_t> bytes = stream;
    bytes[at] = value;
    return bytes;
  };
  std::vector<std::pair<const char*, std::vector<uint8_t>>> cases = {
      {"SA tag", with(0, 'S')},
      {"count above capacity", with(6, 8)},
      {"negative capacity", with(3, 0x80)},
      {"key segment longer than the element", with(12, 89)},
      {"key segment starting past the element", with(10, 85)},
      {"negative key count", with(9, 0xFF)},
  };
  // Steps of 7 from 0 to 189 cut inside the header, the key segment and both elements, and never
  // reach the full 194 bytes.
  for (size_t cut = 0; cut < stream.size(); cut += 7)
    cases.push_back({"truncated", std::vector<uint8_t>(stream.begin(), stream.begin() + cut)});
  for (const auto& [what, bytes] : cases) {
    // A new target for each case, holding one element and its own capacity, so a load that failed
    // halfway would be seen in either.
    Fields target(kTableKey, 5, 1);
    target.Append(Field("Z", "Z1"));
    MemoryStream in(bytes.data(), bytes.size());
    EXPECT_EQ(target.Read(in), 0) << what;
    EXPECT_EQ(Contents(target), (Names{"Z.Z1"})) << what;
    EXPECT_EQ(target.Capacity(), 5) << what;
  }
}

}  // namespace
