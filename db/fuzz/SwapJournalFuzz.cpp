// Feeds arbitrary bytes to the swap journal reader as the journal beside
// CUSTOMER.DBF, and opens the database read-only, which recovers swaps.
// Whatever the journal says, LINES.DBF and the dictionary keep their bytes,
// CUSTOMER.DBF is there afterwards with its own bytes or its backup's, and a
// journal reported as foreign leaves every file as it was.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "db/dictionary/DataDictionary.h"
#include "db/dictionary/DictRecords.h"
#include "db/tables/TableSwap.h"
#include "platform/btrieve/fuzz/FuzzScratch.h"

namespace {

using Files = std::map<std::string, std::string>;

void Check(bool condition) {
  if (!condition) std::abort();
}

FuzzScratch& Scratch() {
  static FuzzScratch scratch("/dev/shm", "swap-fuzz-");  // fsync is cheap in memory
  return scratch;
}

std::string In(const std::string& name) { return Scratch().path() + "/" + name; }

void Write(const std::string& name, const std::string& bytes) {
  std::ofstream out(In(name), std::ios::binary | std::ios::trunc);
  out << bytes;
}

Files Contents() {
  Files files;
  DIR* dir = opendir(Scratch().path().c_str());
  Check(dir != nullptr);
  while (dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    std::ifstream in(In(name), std::ios::binary);
    files[name] = std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  closedir(dir);
  return files;
}

TableDef Table(const char* id, const char* file) {
  TableDef table;
  table.SetId(id);
  table.SetDescription(id);
  table.SetType(kTableTypeBtrieve);
  table.SetUserTable(1);
  table.SetRecordLength(20);
  table.SetPageSize(1024);
  table.SetFileName(file);
  return table;
}

// The dictionary, written once: CUSTOMER and LINES in the scratch folder.
const std::string& Dictionary() {
  static const std::string bytes = [] {
    DataDictionary maker(Scratch().path(), nullptr);
    maker.Clear();
    maker.Tables()->Append(Table("CUSTOMER", "CUSTOMER.DBF"));
    maker.Tables()->Append(Table("LINES", "LINES.DBF"));
    Check(maker.SaveAs(In("SHOP.DDF").c_str()) == 0);
    return Contents().at("SHOP.DDF");
  }();
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Opening a dictionary enters its folder.
  const FuzzScratch::Input input(Scratch());
  const std::string ddf = Dictionary();
  for (const auto& file : Contents()) std::remove(In(file.first).c_str());
  Write("SHOP.DDF", ddf);
  Write("CUSTOMER.DBF", "customer");
  Write("LINES.DBF", "lines");
  // An odd input also finds the backup a swap cut short leaves, and a
  // temporary file of the name the swap would choose.
  if (size % 2 == 1) Write(SwapBackupPath("CUSTOMER.DBF"), "customer, old");
  if (size % 4 == 1) Write("CUS0A1F.TMP", "customer, new");
  Write(SwapJournalPath("CUSTOMER.DBF"), std::string(reinterpret_cast<const char*>(data), size));
  const Files before = Contents();

  DataDictionary d(Scratch().path(), nullptr);
  Check(d.Open(In("SHOP.DDF").c_str(), kDdRead) == 0);
  const bool foreign = !d.ForeignSwapJournals().empty();
  d.Close(0);

  const Files after = Contents();
  if (foreign) Check(after == before);
  Check(after.count("SHOP.DDF") == 1 && after.at("SHOP.DDF") == ddf);
  Check(after.count("LINES.DBF") == 1 && after.at("LINES.DBF") == "lines");
  Check(after.count("CUSTOMER.DBF") == 1);
  const std::string& customer = after.at("CUSTOMER.DBF");
  Check(customer == "customer" || customer == "customer, old" || customer == "customer, new");
  for (const auto& file : after) Check(before.count(file.first) == 1);
  return 0;
}
