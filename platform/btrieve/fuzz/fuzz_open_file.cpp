// Writes arbitrary bytes as a table file and opens and reads it: the record
// manager must answer statuses, never crash. The seed corpus should hold a
// real table file (the tests make plenty).
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/btrieve/BtrCall.h"
#include "platform/btrieve/fuzz/FuzzScratch.h"

namespace {

std::string Scratch() {
  static FuzzScratch scratch("/tmp", "fuzzopen.");
  return scratch.path() + "/t.dat";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = Scratch();
  // The path is the same for every input, so a journal left by an earlier one must not be found
  // beside the new bytes. The table file needs no such step, as "wb" truncates it.
  unlink((path + "-journal").c_str());
  FILE* f = fopen(path.c_str(), "wb");
  if (f == nullptr) return 0;
  fwrite(data, 1, size, f);
  fclose(f);
  std::vector<char> key(256, 0);
  std::memcpy(key.data(), path.c_str(), path.size() + 1);
  uint8_t block[btr::kPositionBlockSize] = {};
  uint16_t length = 0;
  // A refusal is a proper answer to arbitrary bytes, so it ends the input without an abort.
  if (BtrCall(btr::kOpOpen, block, nullptr, &length, key.data(), 0) != 0) return 0;
  std::vector<uint8_t> out(1024);
  for (int k = 0; k < 4; ++k) {
    // Damaged bytes could lead the walk round in a circle, so each index stops after 200 records.
    int guard = 0;
    length = 1024;
    for (int16_t s =
             BtrCall(btr::kOpGetFirst, block, out.data(), &length, key.data(), static_cast<int8_t>(k));
         (s == 0 || s == btr::kStatusDataBufferLength) && guard < 200;
         s = BtrCall(btr::kOpGetNext, block, out.data(), &length, key.data(), static_cast<int8_t>(k))) {
      length = 1024;
      ++guard;
    }
  }
  int guard = 0;
  length = 1024;
  // The step operations follow the physical order of the records, not an index, so this pass can
  // reach records that the key walks above missed.
  for (int16_t s = BtrCall(btr::kOpStepFirst, block, out.data(), &length, key.data(), 0);
       (s == 0 || s == btr::kStatusDataBufferLength) && guard < 200;
       s = BtrCall(btr::kOpStepNext, block, out.data(), &length, key.data(), 0)) {
    length = 1024;
    ++guard;
  }
  length = 1024;
  BtrCall(btr::kOpStat, block, out.data(), &length, key.data(), 0);
  std::vector<uint8_t> record(64, 0x42);
  length = 64;
  // The status is dropped: the insert is there to run the write path on a damaged file, and either
  // answer will do.
  BtrCall(btr::kOpInsert, block, record.data(), &length, key.data(), 0);
  BtrCall(btr::kOpClose, block, nullptr, &length, nullptr, 0);
  return 0;
}
