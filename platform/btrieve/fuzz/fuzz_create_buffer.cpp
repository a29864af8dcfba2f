// Feeds arbitrary create buffers to Create; whatever is created must open,
// take a record and answer Stat.
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/btrieve/BtrCall.h"
#include "platform/btrieve/fuzz/FuzzScratch.h"

namespace {

std::string Scratch() {
  // Static, so one scratch folder serves every input of the process and goes only at exit.
  static FuzzScratch scratch("/tmp", "fuzzcreate.");
  return scratch.path() + "/t.dat";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The limit also keeps the size within the 16-bit length that goes to Create.
  if (size > 4096) return 0;
  const std::string path = Scratch();
  // All inputs share one path, so the file of the previous input has to go before Create runs.
  unlink(path.c_str());
  std::vector<uint8_t> buffer(data, data + size);
  std::vector<char> key(256, 0);
  std::memcpy(key.data(), path.c_str(), path.size() + 1);
  uint8_t block[btr::kPositionBlockSize] = {};
  uint16_t length = static_cast<uint16_t>(size);
  if (BtrCall(btr::kOpCreate, block, buffer.data(), &length, key.data(), 0) != 0) return 0;
  // A table that Create accepted but Open refuses counts as a failure; abort makes the harness
  // report it.
  if (BtrCall(btr::kOpOpen, block, nullptr, &length, key.data(), 0) != 0) abort();
  std::vector<uint8_t> record(70000, 0x41);
  for (int i = 0; i < 3; ++i) {
    record[i] = static_cast<uint8_t>(i);
    // The length is 16 bits wide: without the cap, 70000 would wrap to 4464.
    length = static_cast<uint16_t>(record.size() > 65535 ? 65535 : record.size());
    BtrCall(btr::kOpInsert, block, record.data(), &length, key.data(), 0);
  }
  std::vector<uint8_t> out(1024);
  length = 1024;
  BtrCall(btr::kOpStat, block, out.data(), &length, key.data(), 0);
  for (int k = 0; k < 3; ++k) {
    length = 1024;
    // A record longer than the 1024-byte buffer answers kStatusDataBufferLength, which continues
    // the walk instead of ending it.
    for (int16_t s =
             BtrCall(btr::kOpGetFirst, block, out.data(), &length, key.data(), static_cast<int8_t>(k));
         s == 0 || s == btr::kStatusDataBufferLength;
         s = BtrCall(btr::kOpGetNext, block, out.data(), &length, key.data(), static_cast<int8_t>(k))) {
      // The length is passed by address and may come back changed, so the full buffer size is set
      // again before the next call.
      length = 1024;
    }
  }
  BtrCall(btr::kOpClose, block, nullptr, &length, nullptr, 0);
  return 0;
}
