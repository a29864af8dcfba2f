// Feeds arbitrary bytes to the dictionary reader as a .DDF file. A file it
// takes must answer every lookup, give up each table as a block that a new
// dictionary takes back, and be written and read again.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "db/dictionary/DataDictionary.h"
#include "platform/btrieve/fuzz/FuzzScratch.h"

namespace {

FuzzScratch& Scratch() {
  static FuzzScratch scratch("/dev/shm", "ddf-fuzz-");  // fsync is cheap in memory
  return scratch;
}

const std::string& Directory() { return Scratch().path(); }

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Opening a dictionary enters its folder.
  const FuzzScratch::Input input(Scratch());
  std::string path = Directory() + "/IN.DDF";
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);

  DataDictionary d(Directory(), nullptr);
  if (d.Open(path.c_str(), kDdRead) != 0) return 0;
  DataDictionary copy(Directory(), nullptr);
  copy.Clear();
  TableDef table;
  for (int i = d.GetTable(kGetFirst, 0, table); i >= 0; i = d.GetTable(kGetNext, i, table)) {
    std::string id = table.Id();
    d.SelectTable(id.c_str());
    FieldDef field;
    LinkDef link;
    for (int f = d.GetField(kGetFirst, 0, field); f >= 0; f = d.GetField(kGetNext, f, field))
      d.FindFieldPath(("L." + field.Id()).c_str(), id.c_str(), field);
    for (int l = d.GetLink(kGetFirst, 0, link); l >= 0; l = d.GetLink(kGetNext, l, link))
      d.FindLink(link.Id().c_str(), link, id.c_str());
    char buffer[300];
    d.GetFilePath(table, buffer, sizeof buffer);
    std::vector<uint8_t> block = d.ExportTable(id.c_str(), 1);
    if (!block.empty() && DataDictionary::IsValidId(id.c_str()))
      copy.ImportTable(block.data(), block.size(), 1);
  }
  d.SelectTable(nullptr);
  Check(d.SaveAs((Directory() + "/OUT").c_str()) == 0);
  DataDictionary again(Directory(), nullptr);
  Check(again.Open((Directory() + "/OUT").c_str(), kDdRead) == 0);
  Check(again.Tables()->Count() == d.Tables()->Count());
  Check(again.Fields()->Count() == d.Fields()->Count());
  return 0;
}
