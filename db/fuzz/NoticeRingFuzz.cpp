// Feeds arbitrary bytes to the change-notice ring as the memory that every
// running copy maps, which any of them may have scribbled on, followed by
// the sequence numbers the messages carry: the first 4 bytes of the input
// are the count of numbers, the next ones the numbers (little-endian), the
// rest the region. A notice that is read must decode, or be refused, from
// its block alone; whatever the region held, a notice written is read back
// whole, and the ring's header is left as a ring's.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/Coding.h"
#include "db/notices/ChangeNotice.h"
#include "db/notices/NoticeRing.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  size_t at = 0;
  const uint32_t count = size >= 4 ? DecodeFixed32(data) % 64 : 0;
  at = size >= 4 ? 4 : size;
  std::vector<uint32_t> numbers;
  for (uint32_t i = 0; i < count && at + 4 <= size; ++i, at += 4) numbers.push_back(DecodeFixed32(data + at));
  // 4-byte aligned, as the mapping is.
  std::vector<uint32_t> words((NoticeRing::kRegionSize + 3) / 4, 0);
  uint8_t* region = reinterpret_cast<uint8_t*>(words.data());
  std::memcpy(region, data + at, std::min(size - at, NoticeRing::kRegionSize));

  NoticeRing ring(region, NoticeRing::kRegionSize);
  const bool valid = ring.IsValid();
  for (uint32_t sequence : numbers) {
    uint32_t process = 0;
    uint8_t block[kChangeNoticeSize];
    const bool read = ring.Read(sequence, process, block);
    Check(!read || valid);
    if (read) {
      ChangeNotice notice;
      if (DecodeChangeNotice(block, sizeof block, notice)) {
        Check(notice.scope == kNoticeTable || notice.scope == kNoticeRecord);
        Check(notice.databaseId.size() <= 8 && notice.tableId.size() <= 8 && notice.secondId.size() <= 8);
      }
    }
  }
  if (!valid) {
    uint8_t block[kChangeNoticeSize] = {};
    Check(ring.Write(1, block) == 0);
    return 0;
  }
  ChangeNotice sent;
  sent.databaseId = "SAMPLE";
  sent.scope = kNoticeRecord;
  sent.kind = kNoticeUpdate;
  sent.tableId = "CUSTOMER";
  sent.position = 42;
  uint8_t block[kChangeNoticeSize];
  EncodeChangeNotice(sent, block);
  const uint32_t sequence = ring.Write(77, block);
  Check(sequence != 0);
  uint32_t process = 0;
  uint8_t got[kChangeNoticeSize];
  Check(ring.Read(sequence, process, got));
  Check(process == 77 && std::memcmp(got, block, sizeof block) == 0);
  Check(!ring.Overrun(sequence));
  Check(ring.IsValid());
  return 0;
}
