#include "tests/services/ResFile.h"

#include <fstream>
#include <sstream>

#include "base/Coding.h"

// Each entry of a .res file, DWORD-aligned:
//   0  4  data size
//   4  4  header size
//   8     type, then name: 0xFFFF and a WORD number, or a UTF-16 string
//         (then padding to a DWORD, version, flags, language, version,
//         characteristics)
//   header size: the data

namespace {

// A type or name at `pos`: its number, or -1 for a string; false past the end.
bool NameOrNumber(const std::string& res, size_t end, size_t& pos, int& number) {
  if (pos + 2 > end) return false;
  if (DecodeFixed16(res.data() + pos) == 0xFFFF) {
    if (pos + 4 > end) return false;
    number = DecodeFixed16(res.data() + pos + 2);
    pos += 4;
    return true;
  }
  number = -1;
  for (;;) {
    if (pos + 2 > end) return false;
    uint16_t unit = DecodeFixed16(res.data() + pos);
    pos += 2;
    if (unit == 0) return true;
  }
}

}  // namespace

bool FindResourceData(const std::string& res, int type, int id, std::string* data) {
  size_t entry = 0;
  while (entry + 8 <= res.size()) {
    uint32_t dataSize = DecodeFixed32(res.data() + entry);
    uint32_t headerSize = DecodeFixed32(res.data() + entry + 4);
    size_t headerEnd = entry + headerSize;
    if (headerSize < 8 || headerEnd > res.size() || dataSize > res.size() - headerEnd) return false;
    size_t pos = entry + 8;
    int entryType = 0, entryId = 0;
    if (!NameOrNumber(res, headerEnd, pos, entryType) || !NameOrNumber(res, headerEnd, pos, entryId))
      return false;
    if (entryType == type && entryId == id) {
      *data = res.substr(headerEnd, dataSize);
      return true;
    }
    entry = (headerEnd + dataSize + 3) & ~static_cast<size_t>(3);
  }
  return false;
}

std::string ReadBinaryFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}
