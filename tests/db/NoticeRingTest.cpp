/*
 * Runs a ring of notice slots over a plain zeroed buffer in place of memory shared by several
 * processes. Write answers a sequence number, and Read given that number returns the writer's
 * process and block, or refuses. Several NoticeRing objects over one Region act as several copies,
 * since what they share lies in the bytes. Some tests set header words directly: word 1 is the
 * slot count, word 3 the last number handed out.
 */
#include "db/notices/NoticeRing.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

namespace {

// A region as the mapping gives it: word-aligned.
struct Region {
  // The extra word covers a region size that is not a multiple of 4, which the division rounds
  // down.
  std::vector<uint32_t> words = std::vector<uint32_t>(NoticeRing::kRegionSize / 4 + 1, 0);
  uint8_t* Bytes() { return reinterpret_cast<uint8_t*>(words.data()); }
};

// Bytes keep the low 8 bits: seed 7 gives 217, 218 and so on, seed 8 gives 248, 249.
void FillBlock(uint8_t* block, uint32_t seed) {
  for (size_t i = 0; i < kChangeNoticeSize; ++i) block[i] = static_cast<uint8_t>(seed * 31 + i);
}

}  // namespace

TEST(NoticeRingTest, ANoticeWrittenIsReadBackWhole) {
  Region region;
  NoticeRing ring(region.Bytes(), NoticeRing::kRegionSize);
  ASSERT_TRUE(ring.Initialise());
  uint8_t block[kChangeNoticeSize];
  FillBlock(block, 7);
  uint32_t first = ring.Write(1234, block);
  uint32_t second = ring.Write(99, block);
  EXPECT_NE(0u, first);
  EXPECT_EQ(first + 1, second);

  // Another copy maps the same bytes.
  NoticeRing other(region.Bytes(), NoticeRing::kRegionSize);
  uint8_t got[kChangeNoticeSize] = {};
  uint32_t process = 0;
  ASSERT_TRUE(other.Read(first, process, got));
  EXPECT_EQ(1234u, process);
  EXPECT_EQ(0, std::memcmp(block, got, sizeof block));
}

TEST(NoticeRingTest, StaleUnknownAndZeroNumbersAreRefused) {
  Region region;
  NoticeRing ring(region.Bytes(), NoticeRing::kRegionSize);
  ASSERT_TRUE(ring.Initialise());
  uint8_t block[kChangeNoticeSize] = {};
  uint32_t first = ring.Write(1, block);
  uint8_t got[kChangeNoticeSize];
  uint32_t process = 0;
  EXPECT_FALSE(ring.Read(0, process, got));
  EXPECT_FALSE(ring.Read(first + 1, process, got)) << "not written yet";
  // Once every slot has been refilled the first notice is gone.
  for (uint32_t i = 0; i < NoticeRing::kSlotCount; ++i) ring.Write(2, block);
  EXPECT_FALSE(ring.Read(first, process, got));
  EXPECT_TRUE(ring.Read(first + NoticeRing::kSlotCount, process, got));
}

TEST(NoticeRingTest, ARegionThatIsNoRingIsNeitherReadNorWritten) {
  Region region;
  uint8_t block[kChangeNoticeSize] = {};
  uint8_t got[kChangeNoticeSize];
  uint32_t process = 0;
  NoticeRing blank(region.Bytes(), NoticeRing::kRegionSize);
  EXPECT_FALSE(blank.IsValid());
  // 0 is the answer of a refused write, so no notice may carry it as its number.
  EXPECT_EQ(0u, blank.Write(1, block));
  EXPECT_FALSE(blank.Read(1, process, got));

  NoticeRing small(region.Bytes(), NoticeRing::kRegionSize - 1);
  EXPECT_FALSE(small.Initialise());

  NoticeRing ring(region.Bytes(), NoticeRing::kRegionSize);
  ASSERT_TRUE(ring.Initialise());
  // The same object was valid until now, so validity must be read from the region, not remembered
  // from Initialise.
  region.words[1] = 17;  // another slot count: another layout
  EXPECT_FALSE(ring.IsValid());
  EXPECT_EQ(0u, ring.Write(1, block));
}

TEST(NoticeRingTest, SequenceNumbersSkipZeroWhenTheyWrap) {
  Region region;
  NoticeRing ring(region.Bytes(), NoticeRing::kRegionSize);
  ASSERT_TRUE(ring.Initialise());
  region.words[3] = 0xFFFFFFFE;  // the last number handed out
  uint8_t block[kChangeNoticeSize] = {};
  EXPECT_EQ(0xFFFFFFFFu, ring.Write(1, block));
  uint32_t next = ring.Write(1, block);
  EXPECT_EQ(1u, next);
  uint8_t got[kChangeNoticeSize];
  uint32_t process = 0;
  EXPECT_TRUE(ring.Read(next, process, got));
}

// A reader that races writers filling the same slots keeps only whole
// notices: each accepted copy is exactly what its sequence number wrote.
TEST(NoticeRingTest, AReadRacingTheWritersNeverKeepsATornNotice) {
  Region region;
  NoticeRing ring(region.Bytes(), NoticeRing::kRegionSize);
  ASSERT_TRUE(ring.Initialise());
  std::atomic<bool> stop{false};
  std::thread writer([&] {
    NoticeRing mine(region.Bytes(), NoticeRing::kRegionSize);
    uint8_t block[kChangeNoticeSize];
    // Starting at 1 keeps i equal to the sequence number, as this thread is the only writer of a
    // fresh ring; the reader's checks rely on it.
    for (uint32_t i = 1; !stop.load(); ++i) {
      FillBlock(block, i);
      mine.Write(i, block);
    }
  });
  int accepted = 0;
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  // With L the last number handed out, even rounds ask for L - kSlotCount, whose slot L takes
  // over, and odd rounds for the number after it.
  for (uint32_t round = 0; std::chrono::steady_clock::now() < until; ++round) {
    // The oldest number still held is in the slot the writer refills now.
    uint32_t last =
        __atomic_load_n(&region.words[3], __ATOMIC_ACQUIRE) - (NoticeRing::kSlotCount - round % 2);
    uint8_t got[kChangeNoticeSize];
    uint32_t process = 0;
    if (!ring.Read(last, process, got)) continue;
    ++accepted;
    uint8_t expected[kChangeNoticeSize];
    FillBlock(expected, process);
    ASSERT_EQ(last, process) << "the slot's process is its writer's";
    ASSERT_EQ(0, std::memcmp(expected, got, sizeof got)) << "torn notice " << last;
  }
  stop = true;
  writer.join();
  // Refused reads are skipped above, so without this floor the test would pass even if no read
  // succeeded.
  EXPECT_GT(accepted, 1000);
}
