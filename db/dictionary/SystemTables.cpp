/*
 * Brings the built-in table definitions into a dictionary and creates the table files that are
 * missing. Add does the work in a fixed order: arrays, import, version, the optional save under a
 * new name, then the files. Convert wraps Add for an older dictionary, which it must reopen for
 * writing first and save itself, because Add without an id writes no dictionary.
 */
#include "db/dictionary/SystemTables.h"

#include <cstring>
#include <string>
#include <vector>

#include "db/dictionary/BuiltinData.h"
#include "db/tables/CreateBuffer.h"
#include "db/dictionary/DataDictionary.h"
#include "db/dictionary/DictPaths.h"
#include "db/dictionary/TableBlock.h"
#include "platform/btrieve/BtrCall.h"
#include "platform/btrieve/PathKey.h"
#include "base/Coding.h"

namespace {

void ImportBuiltinTables(DataDictionary& dictionary) {
  if (kSystemTableBlocksSize < 2) return;
  size_t count = DecodeFixed16(kSystemTableBlocks);
  size_t at = 2;
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* block = kSystemTableBlocks + at;
    size_t size = TableBlock::StoredSize(block, kSystemTableBlocksSize - at);
    // A block's start is known only from the size of the one before it, so a bad size ends the
    // import; tables already imported stay.
    if (size == 0 || size > kSystemTableBlocksSize - at) return;
    int index = dictionary.ImportTable(block, size, 1);
    if (index >= 0) dictionary.Tables()->At(index)->SetUserTable(0);
    at += size;
  }
}

// Creates the table's file; the record manager's status (ignored by the
// caller, as a table without a file shows itself when it is opened).
int CreateTableFile(DataDictionary& dictionary, const TableDef& table, const std::string& path) {
  std::vector<uint8_t> buffer;
  int status = BuildCreateBuffer(dictionary, table.Id().c_str(), kUpperCollation, buffer);
  if (status != 0) return status;
  std::vector<char> key = btr::PathKey(path);
  std::vector<uint8_t> position(btr::kPositionBlockSize, 0);
  uint16_t length = static_cast<uint16_t>(buffer.size());
  return BtrCall(btr::kOpCreate, position.data(), buffer.data(), &length, key.data(), 0);
}

}  // namespace

void SystemTables::CreateMissingFiles(DataDictionary& dictionary) {
  TableDef table;
  // GetTable answers the index it found, which is the starting point for the next step; a negative
  // answer ends the walk, at once for an empty dictionary.
  for (int i = dictionary.GetTable(kGetFirst, 0, table); i >= 0;
       i = dictionary.GetTable(kGetNext, i, table)) {
    if (table.Type() != kTableTypeBtrieve || table.FileName().empty()) continue;
    std::string path = dictionary.FilePath(table);
    if (!FileExists(path)) CreateTableFile(dictionary, table, path);
  }
}

int SystemTables::Add(DataDictionary& dictionary, const char* id, const char* description,
                      const char* directory) {
  if (!dictionary.Tables()) dictionary.CreateArrays();
  ImportBuiltinTables(dictionary);
  // Set before SaveAs so that the written header carries it; it also makes a later Convert return
  // at its first test.
  dictionary.Header().SetVersion(kDictionaryVersion);
  if (id != nullptr) {
    dictionary.Header().SetDatabaseId(id);
    dictionary.Header().SetDescription(description);
    // A null or empty directory leaves the id alone as the path; "data" with "SHOP" gives
    // "data/SHOP".
    std::string path = directory && directory[0] ? std::string(directory) + "/" + id : id;
    int result = dictionary.SaveAs(path.c_str());
    if (result != 0) return result;
  }
  CreateMissingFiles(dictionary);
  return 0;
}

void SystemTables::Convert(DataDictionary& dictionary) {
  if (dictionary.Header().Version() >= kDictionaryVersion) return;
  dictionary.Close(0);
  if (dictionary.Reopen(kDdReadWrite) == 0) {
    Add(dictionary, nullptr, nullptr, nullptr);
    dictionary.Save();
    dictionary.Close(0);
  }
  // Reached whether or not the conversion took place, so the caller gets the dictionary back in
  // read mode either way.
  dictionary.Reopen(kDdRead);
}
