// Feeds arbitrary bytes to the table definition block importer, as the
// clipboard may hand them over. A block it takes must come out again as a
// block that decodes to the same table.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "db/dictionary/DataDictionary.h"
#include "db/dictionary/TableBlock.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DataDictionary d("/tmp", nullptr);
  d.Clear();
  int index = d.ImportTable(data, size, 1);
  if (index < 0) return 0;
  TableDef table;
  if (d.GetTable(kGetAt, index, table) != index) std::abort();
  std::vector<uint8_t> block = d.ExportTable(table.Id().c_str(), 1);
  TableBlock decoded;
  if (block.empty() || !decoded.Decode(block.data(), block.size())) std::abort();
  if (decoded.table.Id() != table.Id()) std::abort();
  return 0;
}
