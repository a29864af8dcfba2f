/*
 * Makes the rebuild tests' database on disk and reads back what it holds. MakeShop describes the
 * table in one dictionary, writes that out, and fills the file through a second dictionary opened
 * from the written SHOP.DDF. Definition edits go through a decoded TableBlock, which EditedBlock
 * lays out again before encoding it. The readers report trouble in their results, as an empty
 * list, a false flag or -1, so a caller has to check these before relying on the data.
 */
#include "tests/dbtools/RebuildFixture.h"

#include <dirent.h>

#include <algorithm>
#include <memory>

#include "db/tables/BtrieveTable.h"
#include "db/dictionary/DataDictionary.h"
#include "db/fields/Field.h"
#include "db/dictionary/SystemTables.h"
#include "dbtools/dictionary/TableLayout.h"
#include "platform/btrieve/BtrCall.h"
#include "tests/db/DictionaryFixture.h"

bool MakeShop(const std::string& directory, int count) {
  {
    // The inner scope ends this dictionary before the next one opens the file it wrote, so the
    // inserts work from the stored definition and not from the one in memory.
    DataDictionary maker(directory, nullptr);
    maker.Clear();
    maker.Tables()->Append(MakeTable(kCustomer, "CUSTOMER.DAT", 28));
    maker.Fields()->Append(MakeField(kCustomer, "CUSTNO", kFieldShort, 2, 2));
    maker.Fields()->Append(MakeField(kCustomer, "NAME", kFieldCharacter, 10, 4));
    maker.Fields()->Append(MakeField(kCustomer, "CITY", kFieldCharacter, 12, 15));
    maker.Indexes()->Append(MakeIndex(kCustomer, "by Number", 0, {"CUSTNO"}));
    if (SystemTables::Add(maker, "SHOP", "Shop", directory.c_str()) != 0) return false;
  }
  DataDictionary dictionary(directory, nullptr);
  if (dictionary.Open((directory + "/SHOP.DDF").c_str(), kDdRead) != 0) return false;
  std::unique_ptr<BtrieveTable> table = dictionary.OpenTable(kCustomer);
  if (!table || table->Open(btr::kModeAccelerated) != 0) return false;
  bool ok = true;
  // Stops at the first insert that fails; with a count of 0 the table is made and left empty.
  for (int i = 0; i < count && ok; ++i) {
    table->ClearRecord();
    table->FindField("CUSTNO")->SetLong(i);
    table->FindField("NAME")->SetText(("Name " + std::to_string(i)).c_str());
    table->FindField("CITY")->SetText(("City " + std::to_string(i % 7)).c_str());
    int32_t position = 0;
    ok = table->Insert(&position) == 0;
  }
  // Close stands first in the condition so that it also runs after a failed insert.
  return table->Close() == 0 && ok;
}

// The result points into the block's own fields, so it must not be used after the block is gone or
// its field list has changed. Null when no field has that id.
FieldDef* FindIn(TableBlock& block, const char* fieldId) {
  for (FieldDef& field : block.fields)
    if (field.Id() == fieldId) return &field;
  return nullptr;
}

// The field must exist in the block, since the pointer from FindIn is used directly. The storage
// size is derived from the table's and the field's type and is not simply the declared size.
void Resize(TableBlock& block, const char* fieldId, int size) {
  FieldDef* field = FindIn(block, fieldId);
  field->SetSize(size);
  field->SetStorageSize(FieldStorageSize(block.table.Type(), field->Type(), size));
}

std::vector<uint8_t> EditedBlock(DataDictionary& dictionary, const std::function<void(TableBlock&)>& edit,
                                 const char* tableId) {
  const std::vector<uint8_t> stored = dictionary.ExportTable(tableId, 0);
  TableBlock block;
  if (!block.Decode(stored.data(), stored.size())) return {};
  edit(block);
  // The order matters: an edit may change only types or declared sizes, so storage sizes are
  // derived again first, offsets are then assigned from them, and the record layout is computed
  // last.
  for (FieldDef& field : block.fields)
    field.SetStorageSize(FieldStorageSize(block.table.Type(), field.Type(), field.Size()));
  AssignOffsets(block.fields);
  if (ComputeRecordLayout(block.table, block.fields, block.indexes) != kLayoutOk) return {};
  return BuildBlock(block);
}

std::vector<std::map<std::string, std::string>> ReadAll(DataDictionary& dictionary, const char* tableId,
                                                        bool* ok) {
  std::vector<std::map<std::string, std::string>> records;
  *ok = false;
  std::unique_ptr<BtrieveTable> table = dictionary.OpenTable(tableId);
  if (!table || table->Open(btr::kModeReadOnly) != 0) return records;
  int32_t position = 0;
  // Stepping follows the file's physical order and uses no index, so the records are met without
  // relying on a key.
  int status = table->Step(btr::kOpStepFirst, &position);
  while (status == 0) {
    std::map<std::string, std::string> record;
    for (int i = 0; i < table->GetFieldCount(); ++i) {
      Field* field = table->GetField(i);
      char text[256] = "";
      // Null is asked first so that a null field reads as "<null>" and cannot be mistaken for an
      // empty text.
      if (field->IsNull())
        record[field->GetId()] = "<null>";
      else if (field->GetText(text, sizeof text) == kFieldOk)
        record[field->GetId()] = text;
      else
        record[field->GetId()] = "<no text>";
    }
    records.push_back(record);
    // Only end of file counts as a full read. Any other status ends the loop too, but then `ok`
    // stays false and the list holds just the records read so far.
    status = table->Step(btr::kOpStepNext, &position);
  }
  *ok = status == btr::kStatusEndOfFile;
  table->Close();
  return records;
}

std::vector<std::string> Names(const std::string& directory) {
  std::vector<std::string> names;
  if (DIR* dir = opendir(directory.c_str())) {
    // Skips each entry whose name starts with a dot. A directory that cannot be opened gives an
    // empty list.
    while (dirent* entry = readdir(dir))
      if (entry->d_name[0] != '.') names.push_back(entry->d_name);
    closedir(dir);
  }
  // readdir promises no order; sorting lets two listings of one directory be compared directly.
  std::sort(names.begin(), names.end());
  return names;
}

int FieldSize(DataDictionary& dictionary, const char* tableId, const char* fieldId) {
  FieldDef field;
  int index = 0;
  return dictionary.FindField(fieldId, field, tableId, &index) ? field.Size() : -1;
}
