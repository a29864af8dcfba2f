// Feeds arbitrary bytes to the readers of _DDDATA as its records, which any
// program that writes the file may have left there: the input is a run of
// records, each a 16-bit little-endian length and that many bytes, put into
// the file as they are. Every lookup of each record's own table, field and
// code then answers within its buffer, and a table's code list holds no
// more entries than the file has records.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/Coding.h"
#include "db/dictionary/CodeArray.h"
#include "db/dictionary/DataDictionary.h"
#include "db/dictionary/SystemTables.h"
#include "platform/btrieve/BtrCall.h"
#include "platform/btrieve/PathKey.h"
#include "platform/btrieve/fuzz/FuzzScratch.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

FuzzScratch& Scratch() {
  static FuzzScratch scratch("/dev/shm", "ddd-fuzz-");  // fsync is cheap in memory
  return scratch;
}

// The database, made once: the system tables alone, open alone.
DataDictionary& Database() {
  static std::unique_ptr<DataDictionary> d = [] {
    const std::string folder = Scratch().path();
    {
      DataDictionary maker(folder, nullptr);
      maker.Clear();
      Check(SystemTables::Add(maker, "FZ", "Fuzz", folder.c_str()) == 0);
    }
    auto opened = std::make_unique<DataDictionary>(folder, nullptr);
    Check(opened->Open((folder + "/FZ").c_str(), kDdReadWrite) == 0);
    Check(opened->GetCodeTable() != nullptr);
    return opened;
  }();
  return *d;
}

std::string Text(const std::vector<uint8_t>& record, size_t offset, size_t width) {
  if (record.size() < offset + width) return std::string();
  const char* at = reinterpret_cast<const char*>(record.data() + offset);
  return std::string(at, strnlen(at, width));
}

// True when a lookup that answered 0 left a terminated text in the buffer.
bool Terminated(int status, const char* buffer, int size) {
  return status != 0 || strnlen(buffer, static_cast<size_t>(size)) < static_cast<size_t>(size);
}

// A position block of its own on _DDDATA, open for as long as the harness
// runs, through which each input replaces every record.
uint8_t* Block() {
  static std::vector<uint8_t> block = [] {
    std::vector<uint8_t> opened(btr::kPositionBlockSize, 0);
    TableDef codes;
    Check(Database().FindTable("_DDDATA", codes) >= 0);
    std::vector<char> key = btr::PathKey(Database().FilePath(codes));
    uint16_t none = 0;
    Check(BtrCall(btr::kOpOpen, opened.data(), nullptr, &none, key.data(), btr::kModeNormal) == 0);
    return opened;
  }();
  return block.data();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Opening a dictionary enters its folder.
  const FuzzScratch::Input input(Scratch());
  DataDictionary& d = Database();
  std::vector<uint8_t> buffer(0xFFFF);
  std::vector<uint8_t> key(btr::kMaxKeyLength, 0);
  // One transaction: a commit for each record would make each input slow.
  uint16_t none = 0;
  Check(BtrCall(btr::kOpBeginTransaction, nullptr, nullptr, &none, nullptr, 0) == 0);
  for (;;) {
    uint16_t length = static_cast<uint16_t>(buffer.size());
    if (BtrCall(btr::kOpStepFirst, Block(), buffer.data(), &length, key.data(), 0) != 0) break;
    Check(BtrCall(btr::kOpDelete, Block(), buffer.data(), &length, key.data(), 0) == 0);
  }

  std::vector<std::vector<uint8_t>> records;
  for (size_t at = 0; at + 2 <= size;) {
    const size_t length = DecodeFixed16(data + at);
    at += 2;
    if (length > size - at) break;
    records.emplace_back(data + at, data + at + length);
    at += length;
  }
  for (const std::vector<uint8_t>& record : records) {
    std::vector<uint8_t> copy = record;
    copy.resize(std::max<size_t>(copy.size(), 1));
    uint16_t length = static_cast<uint16_t>(record.size());
    BtrCall(btr::kOpInsert, Block(), copy.data(), &length, key.data(), 0);
  }
  Check(BtrCall(btr::kOpEndTransaction, nullptr, nullptr, &none, nullptr, 0) == 0);
  for (const std::vector<uint8_t>& record : records) {
    const std::string table = Text(record, 2, 8);
    const std::string field = Text(record, 10, 8);
    const std::string code = Text(record, 22, 16);
    char small[4];
    char large[1024];
    Check(Terminated(d.LookupCode(table.c_str(), field.c_str(), code.c_str(), small, sizeof small), small,
                     sizeof small));
    Check(Terminated(d.LookupCode(table.c_str(), field.c_str(), code.c_str(), large, sizeof large), large,
                     sizeof large));
    d.LookupCode(table.c_str(), field.c_str(), code.c_str(), nullptr, 0);
    Check(Terminated(d.GetRangeLow(table.c_str(), field.c_str(), small, sizeof small), small, sizeof small));
    Check(Terminated(d.GetRangeHigh(table.c_str(), field.c_str(), large, sizeof large), large, sizeof large));
    int caseFlag = -1;
    Check(Terminated(d.GetSetCodes(table.c_str(), field.c_str(), large, sizeof large, &caseFlag), large,
                     sizeof large));
    CodeArray list;
    d.ReadCodes(table.c_str(), list);
    Check(list.Count() <= static_cast<int>(records.size()));
    for (int i = 0; i < list.Count(); ++i) Check(list.At(i)->description != nullptr);
  }
  return 0;
}
