// The order in which each key type comes back through Get First / Next and
// Get Last / Previous, and duplicates, null keys and modifiable keys.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/platform/btrieve/BtrTestSupport.h"

using namespace btr;
using namespace btrtest;

namespace {

// Builds small files in a temporary directory and checks which record a get, insert or update ends
// up on, by status and by record and key bytes. OrderCase rows feed one parameterized test; the
// other tests spell out their own records and expected results. Records begin with a 2-byte number
// and segment positions count from 1, so the key of an OrderCase starts at 3. Order matters inside
// a test: an Update works on the record the last successful Get reached.
struct OrderCase {
  const char* name;
  Segment segment;
  std::vector<std::string> ascending;  // key images in expected order
};

// The casts to unsigned keep the two's complement bits, so I16(-1) becomes two 0xFF bytes.
std::string I8(int8_t v) { return std::string(1, static_cast<char>(v)); }
std::string I16(int16_t v) { return Le16(static_cast<uint16_t>(v)); }
std::string I32(int32_t v) { return Le32(static_cast<uint32_t>(v)); }
std::string I64(int64_t v) { return Le64(static_cast<uint64_t>(v)); }

const double kInf = std::numeric_limits<double>::infinity();

// Rows hold values that a wrong comparison would misplace. Stored low byte first, 255 is FF 00 and
// 256 is 00 01, so a plain byte compare would swap them. 28 January before 1 February shows that
// the month outweighs the day, and 0xFFFFFFFF comes last only if it isn't read as -1.
std::vector<OrderCase> OrderCases() {
  return {
      {"int1", {3, 1, kTypeInteger}, {I8(-128), I8(-1), I8(0), I8(1), I8(127)}},
      {"int2",
       {3, 2, kTypeInteger},
       {I16(-32768), I16(-300), I16(-1), I16(0), I16(1), I16(255), I16(256), I16(32767)}},
      {"int4",
       {3, 4, kTypeInteger},
       {I32(std::numeric_limits<int32_t>::min()), I32(-65536), I32(-1), I32(0), I32(1), I32(65536),
        I32(std::numeric_limits<int32_t>::max())}},
      {"int8",
       {3, 8, kTypeInteger},
       {I64(std::numeric_limits<int64_t>::min()), I64(-(int64_t{1} << 40)), I64(-1), I64(0), I64(1),
        I64(int64_t{1} << 40), I64(std::numeric_limits<int64_t>::max())}},
      {"float8 with NaN lowest",
       {3, 8, kTypeFloat},
       {F64(std::nan("")), F64(-kInf), F64(-1e300), F64(-2.5), F64(-1e-300), F64(0.0), F64(1e-300), F64(2.5),
        F64(1e300), F64(kInf)}},
      {"float4 with NaN lowest",
       {3, 4, kTypeFloat},
       {F32(std::nanf("")), F32(-static_cast<float>(kInf)), F32(-3.5f), F32(0.0f), F32(3.5f),
        F32(static_cast<float>(kInf))}},
      {"date year first",
       {3, 4, kTypeDate},
       {Date(0, 0, 0), Date(31, 12, 1999), Date(1, 1, 2000), Date(28, 1, 2000), Date(1, 2, 2000),
        Date(15, 6, 2000), Date(1, 1, 2100)}},
      {"string bytes unsigned",
       {3, 3, kTypeString},
       {"ABC", "Abc", "abc", std::string("z\0\0", 3), std::string("\xE9\0\0", 3)}},
      {"string UPPER folds case",
       {3, 6, kTypeString, kKeyAltSequence},
       {Pad("apple", 6), Pad("Banana", 6), Pad("cherry", 6)}},
      {"descending int2", {3, 2, kTypeInteger, kKeyDescending}, {I16(300), I16(5), I16(-1), I16(-7)}},
      {"unsigned binary",
       {3, 4, kTypeUnsignedBinary},
       {Le32(1), Le32(255), Le32(256), Le32(65536), Le32(0xFFFFFFFFu)}},
  };
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// OrderCase; a failure then shows the case name instead of raw bytes.
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class KeyOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(KeyOrder, FirstNextAndLastPreviousFollowTheKeyOrder) {
  const OrderCase& c = GetParam();
  TempDir dir;
  const std::string path = dir.File("order.dat");
  // Two bytes for the record's number, then the key alone, which is why substr(2) below yields
  // exactly the key image.
  CreateBuffer cb(static_cast<uint16_t>(2 + c.segment.length));
  cb.Key({c.segment}, kKeyModifiable);
  if (c.segment.extraFlags & kKeyAltSequence) cb.WithUpper();
  ASSERT_EQ(0, Create(path, cb.Bytes()));
  Table t;
  ASSERT_EQ(0, t.Open(path));
  // Insert in an interleaved order so that neither insertion nor reverse
  // insertion order can pass for key order.
  const size_t n = c.ascending.size();
  for (size_t i = 0; i < n; ++i) {
    // Takes from the end and the start in turn: with n = 5 the picks are 4, 0, 3, 1, 2, so each
    // index is inserted once.
    const size_t pick = (i % 2 == 0) ? n - 1 - i / 2 : i / 2;
    ASSERT_EQ(0, t.Insert(Le16(static_cast<uint16_t>(pick)) + c.ascending[pick])) << pick;
  }
  std::vector<std::string> forward;
  // The loop ends at any nonzero status; a walk that broke off early shows up as a short list in
  // the comparison below.
  for (int16_t s = t.Get(kOpGetFirst, 0); s == 0; s = t.Get(kOpGetNext, 0)) {
    forward.push_back(t.record().substr(2));
    EXPECT_EQ(t.record().substr(2), t.key(c.segment.length)) << "key buffer holds the record's key";
  }
  EXPECT_EQ(c.ascending, forward);
  std::vector<std::string> backward;
  for (int16_t s = t.Get(kOpGetLast, 0); s == 0; s = t.Get(kOpGetPrevious, 0)) {
    // Inserting at the front turns the backward walk around, so the same ascending list serves for
    // both directions.
    backward.insert(backward.begin(), t.record().substr(2));
  }
  EXPECT_EQ(c.ascending, backward);

  // Relative gets around the middle value.
  const size_t mid = n / 2;
  // Greater and less mean later and earlier in key order, not in value. For the descending row mid
  // is 2, the value -1: Get Greater must give -7 and Get Less 5. A row needs at least three values
  // so that mid - 1 and mid + 1 both exist.
  struct Relative {
    uint16_t op;
    int expected;  // index in ascending, -1 for end of file
  } relatives[] = {{kOpGetEqual, static_cast<int>(mid)},
                   {kOpGetGreater, static_cast<int>(mid + 1)},
                   {kOpGetGreaterOrEqual, static_cast<int>(mid)},
                   {kOpGetLess, static_cast<int>(mid - 1)},
                   {kOpGetLessOrEqual, static_cast<int>(mid)}};
  for (const Relative& r : relatives) {
    ASSERT_EQ(0, t.Get(r.op, 0, c.ascending[mid])) << r.op;
    EXPECT_EQ(c.ascending[r.expected], t.record().substr(2)) << r.op;
  }
  EXPECT_EQ(kStatusEndOfFile, t.Get(kOpGetGreater, 0, c.ascending[n - 1]));
  EXPECT_EQ(kStatusEndOfFile, t.Get(kOpGetLess, 0, c.ascending[0]));
}

INSTANTIATE_TEST_SUITE_P(Types, KeyOrder, ::testing::ValuesIn(OrderCases()),
                         [](const ::testing::TestParamInfo<OrderCase>& info) {
                           std::string name = info.param.name;
                           for (char& ch : name) {
                             // GoogleTest accepts only letters, digits and underscores here, so
                             // "date year first" becomes "date_year_first". The cast matters
                             // because isalnum is undefined for negative char values.
                             if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return name;
                         });

// Values that differ only where the key type makes them equal.
TEST(KeyEquality, EqualUnderTheKeyTypeMeansDuplicate) {
  struct Case {
    const char* name;
    Segment segment;
    std::string first, second;
    bool upper;
  } cases[] = {
      {"UPPER folds case", {3, 3, kTypeString, kKeyAltSequence}, "abc", "ABC", true},
      {"minus zero equals zero", {3, 8, kTypeFloat}, F64(0.0), F64(-0.0), false},
      {"NaN equals NaN", {3, 8, kTypeFloat}, F64(std::nan("")), F64(-std::nan("1")), false},
  };
  for (const Case& c : cases) {
    TempDir dir;
    CreateBuffer cb(static_cast<uint16_t>(2 + c.segment.length));
    cb.Key({c.segment}, kKeyModifiable);
    if (c.upper) cb.WithUpper();
    ASSERT_EQ(0, Create(dir.File("eq.dat"), cb.Bytes())) << c.name;
    Table t;
    ASSERT_EQ(0, t.Open(dir.File("eq.dat")));
    ASSERT_EQ(0, t.Insert(Le16(1) + c.first)) << c.name;
    // The key is created without kKeyDuplicates, so this status shows that the two different byte
    // images compare as equal.
    EXPECT_EQ(kStatusDuplicateKey, t.Insert(Le16(2) + c.second)) << c.name;
    ASSERT_EQ(0, t.Get(kOpGetEqual, 0, c.second)) << c.name;
    // The lookup used the second image but must return the first one's bytes: folding applies to
    // comparison, not to what is stored.
    EXPECT_EQ(c.first, t.record().substr(2)) << c.name;
  }
}

// Record: id (2 bytes at 1), name (6 bytes at 3, UPPER), amount (int2 at 9).
// Key 0 (name, amount descending) unique, key 1 amount with duplicates,
// key 2 the id, not modifiable.
class SegmentedKeys : public ::testing::Test {
 protected:
  // The 10 bytes are 2 for id, 6 for name and 2 for amount. Key 1 covers the same bytes as the
  // second segment of key 0, so a changed amount moves a record in both indexes. A failed ASSERT
  // here keeps the test body from running.
  void SetUp() override {
    CreateBuffer cb(10);
    cb.Key({{3, 6, kTypeString, kKeyAltSequence}, {9, 2, kTypeInteger, kKeyDescending}}, kKeyModifiable);
    cb.Key({{9, 2, kTypeInteger}}, kKeyDuplicates | kKeyModifiable);
    cb.Key({{1, 2, kTypeInteger}}, 0);
    cb.WithUpper();
    ASSERT_EQ(0, Create(dir.File("seg.dat"), cb.Bytes()));
    ASSERT_EQ(0, t.Open(dir.File("seg.dat")));
  }
  static std::string Rec(uint16_t id, const std::string& name, int16_t amount) {
    return Le16(id) + Pad(name, 6) + I16(amount);
  }
  // Declared before the table, so the table is destroyed first, while the directory that holds its
  // file still exists.
  TempDir dir;
  Table t;
};

TEST_F(SegmentedKeys, SegmentsCompareInOrderEachWithItsOwnDirection) {
  ASSERT_EQ(0, t.Insert(Rec(1, "smith", 10)));
  ASSERT_EQ(0, t.Insert(Rec(2, "Jones", 5)));
  ASSERT_EQ(0, t.Insert(Rec(3, "SMITH", 20)));
  ASSERT_EQ(0, t.Insert(Rec(4, "jones", 7)));
  std::vector<uint16_t> ids;
  for (int16_t s = t.Get(kOpGetFirst, 0); s == 0; s = t.Get(kOpGetNext, 0)) {
    // Reads only the low byte of the id, enough for ids below 256; the inner cast prevents sign
    // extension.
    ids.push_back(static_cast<uint16_t>(static_cast<uint8_t>(t.record()[0])));
  }
  // Names compare first, without case: jones has 7 (id 4) before 5 (id 2), then smith has 20 (id
  // 3) before 10 (id 1).
  EXPECT_EQ((std::vector<uint16_t>{4, 2, 3, 1}), ids);
  // The key buffer gets the whole segmented key as stored, 8 bytes.
  ASSERT_EQ(0, t.Get(kOpGetEqual, 0, Pad("SMITH", 6) + I16(10)));
  EXPECT_EQ(Pad("smith", 6) + I16(10), t.key(8));
}

TEST_F(SegmentedKeys, DuplicatesComeInInsertionOrderAndAChangedKeyGoesLast) {
  // The names differ so that equal amounts don't collide in the unique key 0.
  ASSERT_EQ(0, t.Insert(Rec(1, "a", 5)));
  ASSERT_EQ(0, t.Insert(Rec(2, "b", 5)));
  ASSERT_EQ(0, t.Insert(Rec(3, "c", 7)));
  ASSERT_EQ(0, t.Insert(Rec(4, "d", 5)));
  // Record 3 joins the fives: it goes behind the three already there.
  ASSERT_EQ(0, t.Get(kOpGetEqual, 1, I16(7)));
  ASSERT_EQ(0, t.Update(Rec(3, "c", 5), 1));
  // Record 1 is rewritten with its key unchanged: it keeps its place.
  ASSERT_EQ(0, t.Get(kOpGetEqual, 1, I16(5)));
  // Get Equal must land on the first of the equal keys, or the update below would rewrite another
  // record.
  ASSERT_EQ(1, t.record()[0]);
  ASSERT_EQ(0, t.Update(Rec(1, "a", 5), 1));
  std::vector<int> ids;
  for (int16_t s = t.Get(kOpGetFirst, 1); s == 0; s = t.Get(kOpGetNext, 1)) ids.push_back(t.record()[0]);
  // Had the unchanged rewrite moved record 1 to the end, this would read 2, 4, 3, 1.
  EXPECT_EQ((std::vector<int>{1, 2, 4, 3}), ids);
  ids.clear();
  for (int16_t s = t.Get(kOpGetLast, 1); s == 0; s = t.Get(kOpGetPrevious, 1)) ids.push_back(t.record()[0]);
  EXPECT_EQ((std::vector<int>{3, 4, 2, 1}), ids);
}

TEST_F(SegmentedKeys, UniqueKeyRefusesDuplicatesOnInsertAndUpdate) {
  ASSERT_EQ(0, t.Insert(Rec(1, "smith", 10)));
  EXPECT_EQ(kStatusDuplicateKey, t.Insert(Rec(2, "SMITH", 10)));
  // Id 2 was also in the refused insert. Key 2 is unique, so this succeeds only if that attempt
  // left no entry there.
  ASSERT_EQ(0, t.Insert(Rec(2, "smith", 11)));
  EXPECT_EQ(2u, t.Count());
  ASSERT_EQ(0, t.Get(kOpGetEqual, 0, Pad("smith", 6) + I16(11)));
  // Amount 11 becomes 10, which meets record 1 once case is folded.
  EXPECT_EQ(kStatusDuplicateKey, t.Update(Rec(2, "Smith", 10)));
  // Fails for the id alone, since key 2 lacks kKeyModifiable. No new Get is needed: the refused
  // update above left the position on the record.
  EXPECT_EQ(kStatusModifiableKey, t.Update(Rec(3, "smith", 11)));
  ASSERT_EQ(0, t.Get(kOpGetEqual, 0, Pad("smith", 6) + I16(11)));
  EXPECT_EQ(Rec(2, "smith", 11), t.record()) << "a refused update changes nothing";
  // The record's own key in another case is no duplicate of itself.
  ASSERT_EQ(0, t.Update(Rec(2, "SMITH", 11)));
  ASSERT_EQ(0, t.Get(kOpGetEqual, 0, Pad("smith", 6) + I16(11)));
  EXPECT_EQ(Rec(2, "SMITH", 11), t.record());
}

TEST(ModifiableKey, UpdateMayChangeItButNotIntoAnotherRecordsUniqueKey) {
  TempDir dir;
  CreateBuffer cb(6);
  cb.Key({{1, 2, kTypeInteger}}, 0);
  cb.Key({{3, 4, kTypeInteger}}, kKeyModifiable);
  ASSERT_EQ(0, Create(dir.File("m.dat"), cb.Bytes()));
  Table t;
  ASSERT_EQ(0, t.Open(dir.File("m.dat")));
  ASSERT_EQ(0, t.Insert(I16(1) + I32(100)));
  ASSERT_EQ(0, t.Insert(I16(2) + I32(200)));
  ASSERT_EQ(0, t.Get(kOpGetEqual, 0, I16(2)));
  EXPECT_EQ(kStatusDuplicateKey, t.Update(I16(2) + I32(100)));
  ASSERT_EQ(0, t.Update(I16(2) + I32(50)));
  // Key 1 must now hold 50 for record 2; with its old entry of 200, record 1 with 100 would come
  // first.
  ASSERT_EQ(0, t.Get(kOpGetFirst, 1));
  EXPECT_EQ(I16(2) + I32(50), t.record());
}

TEST(NullKey, RecordsWithANullKeyAreLeftOutOfThatIndexOnly) {
  TempDir dir;
  CreateBuffer cb(8);
  cb.Key({{1, 2, kTypeInteger}}, 0);
  cb.Key({{3, 4, kTypeString}, {7, 2, kTypeInteger}}, kKeyNull | kKeyDuplicates | kKeyModifiable);
  ASSERT_EQ(0, Create(dir.File("n.dat"), cb.Bytes()));
  Table t;
  ASSERT_EQ(0, t.Open(dir.File("n.dat")));
  ASSERT_EQ(0, t.Insert(I16(1) + Pad("", 4) + I16(0)));    // null: every segment zero
  ASSERT_EQ(0, t.Insert(I16(2) + Pad("ab", 4) + I16(0)));  // one segment zero: indexed
  ASSERT_EQ(0, t.Insert(I16(3) + Pad("", 4) + I16(0)));    // null again, no duplicate clash
  std::vector<int> ids;
  for (int16_t s = t.Get(kOpGetFirst, 1); s == 0; s = t.Get(kOpGetNext, 1)) ids.push_back(t.record()[0]);
  // Only record 2 is indexed: a single segment with a value is enough to keep a key from being
  // null.
  EXPECT_EQ(std::vector<int>{2}, ids);
  EXPECT_EQ(kStatusKeyNotFound, t.Get(kOpGetEqual, 1, Pad("", 4) + I16(0)));
  // Count covers the records in the file, including the two that key 1 leaves out.
  EXPECT_EQ(3u, t.Count());
  // Giving record 1 a value puts it into the index.
  ASSERT_EQ(0, t.Get(kOpGetEqual, 0, I16(1)));
  // "zz" sorts after the "ab" of record 2, so Get Last on key 1 must reach record 1.
  ASSERT_EQ(0, t.Update(I16(1) + Pad("zz", 4) + I16(0)));
  EXPECT_EQ(0, t.Get(kOpGetLast, 1));
  EXPECT_EQ(1, t.record()[0]);
}

}  // namespace
