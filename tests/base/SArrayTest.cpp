/*
 * Checks a growable array with a capacity, a growth step (delta) and a stream form. Appending or
 * inserting into a full array adds delta elements of room, within a byte limit and an element
 * limit, and fails with a negative code when no room can be added. Write and Read pass the array
 * through a MemoryStream and answer 1 or 0; a refused Read must leave the old contents, capacity
 * and delta as they were.
 */
#include "base/SArray.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/MemoryStream.h"

namespace {

using Pane = ByteRecord<18>;  // the status bar's pane record size

// Copies the elements out so that a whole array can be compared in one expectation.
std::vector<int16_t> Elements(const SArray<int16_t>& a) {
  std::vector<int16_t> out;
  for (int i = 0; i < a.Count(); ++i) out.push_back(*a.At(i));
  return out;
}

// Returns void because the ASSERT macros need it. A failed ASSERT leaves only Fill, and the
// calling test goes on.
void Fill(SArray<int16_t>& a, std::vector<int16_t> values) {
  for (int16_t v : values) ASSERT_GE(a.Append(v), 0);
}

// The array's stream form must fit in 1000 bytes, or Write fails here.
std::vector<uint8_t> Written(const SArray<int16_t>& a) {
  MemoryStream s(1000);
  EXPECT_EQ(1, a.Write(s));
  return std::vector<uint8_t>(s.Data(), s.Data() + s.Length());
}

}  // namespace

TEST(SArray, AppendGrowsByDeltaWhenFull) {
  // The five appends use up the first capacity, so the sixth has to grow by the delta of 1.
  SArray<int16_t> a(5, 1);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(i, a.Append(static_cast<int16_t>(i)));
  EXPECT_EQ(5, a.Capacity());
  EXPECT_EQ(5, a.Append(5));
  EXPECT_EQ(6, a.Capacity());
  EXPECT_EQ((std::vector<int16_t>{0, 1, 2, 3, 4, 5}), Elements(a));
}

TEST(SArray, FullArrayWithoutDeltaRefusesAndKeepsItsElements) {
  SArray<int16_t> a(2, 0);
  Fill(a, {7, 8});
  EXPECT_EQ(kSArrayFull, a.Append(9));
  // Insert must refuse before it shifts anything, or the elements compared below would already
  // have moved.
  EXPECT_EQ(kSArrayFull, a.Insert(0, 9));
  EXPECT_EQ((std::vector<int16_t>{7, 8}), Elements(a));
  EXPECT_EQ(2, a.Capacity());
}

TEST(SArray, BlockStaysBelowItsByteLimit) {
  // Starting close to the limit keeps the loop short: 3630 elements fit at once, then five growths
  // of one element lead up to the refusal.
  SArray<Pane> a(3630, 1);
  Pane p{};
  int last = 0;
  while ((last = a.Append(p)) >= 0) {
  }
  EXPECT_EQ(kSArrayFull, last);
  EXPECT_EQ(3635, a.Count());  // 3635 * 18 = 65430; 3636 would be 65448
  EXPECT_EQ(3635, a.Capacity());
}

TEST(SArray, CapacityStopsAt32767WhateverTheDelta) {
  SArray<uint8_t> a(32760, 100);
  // Growing by the full delta would give 32860, so the capacity is cut to 32767. One-byte elements
  // keep the byte limit out of the way.
  for (int i = 0; i < 32760; ++i) ASSERT_EQ(i, a.Append(1));
  EXPECT_EQ(32760, a.Append(1));
  EXPECT_EQ(32767, a.Capacity());
  while (a.Count() < 32767) ASSERT_GE(a.Append(2), 0);
  EXPECT_EQ(kSArrayFull, a.Append(3));
  EXPECT_EQ(32767, a.Count());
}

TEST(SArray, EmptyArrayWithoutStorageGrowsOnFirstAppend) {
  // No capacity at the start is allowed as long as the delta can supply some: 0 + 5 = 5.
  SArray<int16_t> a(0, 5);
  EXPECT_EQ(0, a.Append(42));
  EXPECT_EQ(5, a.Capacity());
}

TEST(SArray, InsertPlacesAndShifts) {
  // The answer is the index where the element ended up. Positions outside 0 to count are not
  // errors but append, so 7 and -3 both answer 3.
  struct Case {
    const char* name;
    int position;
    int answer;
    std::vector<int16_t> after;
  } cases[] = {
      {"at the front", 0, 0, {99, 10, 20, 30}},
      {"in the middle", 1, 1, {10, 99, 20, 30}},
      {"at count appends", 3, 3, {10, 20, 30, 99}},
      {"end position appends", kSArrayEnd, 3, {10, 20, 30, 99}},
      {"past the end appends", 7, 3, {10, 20, 30, 99}},
      {"other negative appends", -3, 3, {10, 20, 30, 99}},
  };
  for (const Case& c : cases) {
    SArray<int16_t> a(3, 1);
    Fill(a, {10, 20, 30});
    EXPECT_EQ(c.answer, a.Insert(c.position, 99)) << c.name;
    EXPECT_EQ(c.after, Elements(a)) << c.name;
  }
}

// Inserting an element taken from the array itself used to read it after the
// block had been moved and freed by the growth.
TEST(SArray, InsertOfOwnElementSurvivesGrowth) {
  SArray<int16_t> a(2, 1);
  Fill(a, {10, 20});
  // At() points into the array's own block, and the array is full. The value 20 must be taken
  // before the block grows and the elements shift.
  EXPECT_EQ(0, a.Insert(0, *a.At(1)));
  EXPECT_EQ((std::vector<int16_t>{20, 10, 20}), Elements(a));
}

TEST(SArray, RemoveChecksTheIndex) {
  SArray<int16_t> empty(5, 1);
  EXPECT_EQ(kSArrayBadIndex, empty.Remove(0));

  SArray<int16_t> a(5, 1);
  Fill(a, {10, 20, 30});
  // The count itself is already out of range: with three elements the last valid index is 2.
  EXPECT_EQ(kSArrayBadIndex, a.Remove(3));
  EXPECT_EQ(kSArrayBadIndex, a.Remove(-1));
  EXPECT_EQ(0, a.Remove(2));
  EXPECT_EQ((std::vector<int16_t>{10, 20}), Elements(a));
  EXPECT_EQ(0, a.Remove(0));
  EXPECT_EQ((std::vector<int16_t>{20}), Elements(a));
  // Removing elements gives no storage back.
  EXPECT_EQ(5, a.Capacity());
}

TEST(SArray, ClearKeepsTheBlock) {
  SArray<int16_t> a(2, 3);
  Fill(a, {1, 2, 3});
  a.Clear();
  EXPECT_EQ(0, a.Count());
  // The third append grew the capacity from 2 to 2 + 3 = 5, and Clear keeps that.
  EXPECT_EQ(5, a.Capacity());
}

TEST(SArray, MoveReordersOrRefuses) {
  // The target is the element's index after the move: 0 to 2 turns 10, 20, 30 into 20, 30, 10. The
  // elements between close up by one place.
  struct Case {
    int source, target, answer;
    std::vector<int16_t> after;
  } cases[] = {
      {2, 0, 0, {30, 10, 20}},
      {0, 2, 0, {20, 30, 10}},
      {1, 1, 0, {10, 20, 30}},
      {3, 0, kSArrayBadSource, {10, 20, 30}},
      {-1, 0, kSArrayBadSource, {10, 20, 30}},
      {0, 3, kSArrayBadIndex, {10, 20, 30}},
      {3, 3, kSArrayBadSource, {10, 20, 30}},  // the source is tested first
  };
  for (const Case& c : cases) {
    SArray<int16_t> a(3, 1);
    Fill(a, {10, 20, 30});
    EXPECT_EQ(c.answer, a.Move(c.source, c.target)) << c.source << "->" << c.target;
    EXPECT_EQ(c.after, Elements(a)) << c.source << "->" << c.target;
  }
}

TEST(SArray, IndexOfFindsTheFirstEqualPointer) {
  // Both values are 0, so a search that compared what the pointers point to would find y at index
  // 0.
  int x = 0, y = 0;
  SArray<int*> a(5, 1);
  a.Append(&x);
  a.Append(&y);
  a.Append(&x);
  EXPECT_EQ(0, a.IndexOf(&x));
  EXPECT_EQ(1, a.IndexOf(&y));
  EXPECT_EQ(-1, a.IndexOf(nullptr));
}

TEST(SArray, PointerArrayHasNoStreamForm) {
  SArray<int*> a(5, 1);
  MemoryStream s(100);
  // The refusal comes before the header, so the stream stays empty.
  EXPECT_EQ(0, a.Write(s));
  EXPECT_EQ(0u, s.Length());
}

TEST(SArray, WritesTheStreamForm) {
  SArray<int16_t> a(4, 2);
  Fill(a, {1, -2});
  // The eight header bytes are the tag "SA" and the words capacity 4, delta 2 and count 2. The
  // elements follow low byte first, so -2 is FE FF.
  const std::vector<uint8_t> want = {'S', 'A', 4, 0, 2, 0, 2, 0, 1, 0, 0xFE, 0xFF};
  EXPECT_EQ(want, Written(a));

  SArray<int16_t> empty(3, 0);
  const std::vector<uint8_t> header = {'S', 'A', 3, 0, 0, 0, 0, 0};
  EXPECT_EQ(header, Written(empty));
}

TEST(SArray, ReadGivesBackCapacityDeltaCountAndElements) {
  SArray<int16_t> a(6, 3);
  Fill(a, {5, 6, 7});
  std::vector<uint8_t> bytes = Written(a);

  // The target starts with another capacity, delta and element, so the checks show that Read
  // replaces all three.
  SArray<int16_t> b(1, 0);
  Fill(b, {99});
  MemoryStream in(bytes.data(), bytes.size());
  ASSERT_EQ(1, b.Read(in));
  EXPECT_EQ(6, b.Capacity());
  EXPECT_EQ(3, b.Delta());
  EXPECT_EQ((std::vector<int16_t>{5, 6, 7}), Elements(b));
  EXPECT_EQ(bytes.size(), in.Tell());
  // The growth behaviour came along too.
  Fill(b, {8, 9, 10, 11});
  // Three elements and four more make seven, one above the capacity of 6, so the array grows once
  // by 3.
  EXPECT_EQ(9, b.Capacity());
}

TEST(SArray, ByteRecordsKeepTheirBytes) {
  SArray<ByteRecord<3>> a(2, 1);
  a.Append(ByteRecord<3>{{1, 2, 3}});
  a.Append(ByteRecord<3>{{4, 5, 6}});
  MemoryStream out(100);
  ASSERT_EQ(1, a.Write(out));
  // Record bytes are stored in their own order with no padding: 8 header bytes + 2 * 3 = 14.
  const std::vector<uint8_t> want = {'S', 'A', 2, 0, 1, 0, 2, 0, 1, 2, 3, 4, 5, 6};
  EXPECT_EQ(want, std::vector<uint8_t>(out.Data(), out.Data() + out.Length()));
}

TEST(SArray, UnsoundStreamIsRefusedAndLeavesTheArrayAlone) {
  // Each entry breaks one rule of the header or its length. Capacity 0x7FF0 is 32752, which at two
  // bytes each needs 65504 bytes, even though the count is 0. A count of 3 needs six element bytes
  // where only four follow.
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"other tag", {'K', 'A', 2, 0, 1, 0, 1, 0, 7, 0}},
      {"lower-case tag", {'s', 'a', 2, 0, 1, 0, 1, 0, 7, 0}},
      {"count above capacity", {'S', 'A', 1, 0, 1, 0, 2, 0, 7, 0, 8, 0}},
      {"negative count", {'S', 'A', 2, 0, 1, 0, 0xFF, 0xFF}},
      {"negative capacity", {'S', 'A', 0xFF, 0xFF, 1, 0, 0, 0}},
      {"negative delta", {'S', 'A', 2, 0, 0xFE, 0xFF, 0, 0}},
      {"block past 65435 bytes", {'S', 'A', 0xF0, 0x7F, 1, 0, 0, 0}},
      {"elements past the end", {'S', 'A', 4, 0, 1, 0, 3, 0, 7, 0, 8, 0}},
      {"header cut", {'S', 'A', 4, 0, 1}},
      {"empty", {}},
  };
  for (const Case& c : cases) {
    SArray<int16_t> a(3, 2);
    Fill(a, {1, 2});
    MemoryStream in(c.bytes.data(), c.bytes.size());
    EXPECT_EQ(0, a.Read(in)) << c.name;
    EXPECT_EQ((std::vector<int16_t>{1, 2}), Elements(a)) << c.name;
    EXPECT_EQ(3, a.Capacity()) << c.name;
    EXPECT_EQ(2, a.Delta()) << c.name;
  }
}

TEST(SArray, EveryCutOfAWrittenStreamIsRefused) {
  SArray<int16_t> a(4, 1);
  Fill(a, {1, 2, 3});
  std::vector<uint8_t> bytes = Written(a);
  // The full form has 8 + 6 = 14 bytes, so the cuts run from 0 to 13 and fall in the tag, in the
  // header words and inside elements.
  for (size_t cut = 0; cut < bytes.size(); ++cut) {
    SArray<int16_t> b(1, 1);
    MemoryStream in(bytes.data(), cut);
    EXPECT_EQ(0, b.Read(in)) << cut;
    EXPECT_EQ(0, b.Count()) << cut;
  }
}

TEST(SArray, WriteIntoTooSmallBufferFails) {
  SArray<int16_t> a(4, 1);
  Fill(a, {1, 2, 3});
  MemoryStream small(12);  // 8 header bytes, 6 element bytes needed
  EXPECT_EQ(0, a.Write(small));
  EXPECT_EQ(kStreamFull, small.Status());
}
