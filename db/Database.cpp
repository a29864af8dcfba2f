/*
 * Opens a data dictionary for the program and answers questions about its tables through it. The
 * constructor does the opening and copies the header, so GetId works from that copy while
 * GetHeader reaches the dictionary's own. The table and field methods pass through to the
 * dictionary and check first that there is one.
 */
#include "db/Database.h"

#include <new>

#include "db/dictionary/DataDictionary.h"
#include "db/fields/Field.h"
#include "db/fields/MakeField.h"

Database::Database(const char* path, std::string programDirectory, FileChooser* chooser)
    : dictionary_(new (std::nothrow) DataDictionary(std::move(programDirectory), chooser)) {
  // Without a dictionary openStatus_ keeps its initial 0, so success is told by IsOpen, not by the
  // status alone.
  if (!dictionary_) return;
  if (path != nullptr && path[0] != '\0')
    openStatus_ = dictionary_->Open(path, 0);
  else
    openStatus_ = dictionary_->OpenWithDialog(0);
  if (openStatus_ == 0) {
    header_ = dictionary_->Header();
    isOpen_ = 1;
  } else {
    header_ = DictionaryHeader();
  }
}

Database::~Database() {
  if (dictionary_) dictionary_->Close(0);
}

std::string Database::GetId() const { return header_.DatabaseId(); }

DictionaryHeader* Database::GetHeader() { return dictionary_ ? &dictionary_->Header() : nullptr; }

int Database::GetTableCount() {
  if (!dictionary_ || !dictionary_->Tables()) return 0;
  return dictionary_->Tables()->Count();
}

int Database::GetTableDef(const char* tableId, TableDef& out) {
  if (!dictionary_ || tableId == nullptr) return 1;
  return dictionary_->FindTable(tableId, out) >= 0 ? 0 : 1;
}

int Database::GetTableDefAt(int position, TableDef& out) {
  if (!dictionary_ || position < 0 || position >= GetTableCount()) return 1;
  return dictionary_->GetTable(kGetAt, position, out) >= 0 ? 0 : 1;
}

std::unique_ptr<Field> Database::CreateField(const char* tableId, const char* fieldId, void* buffer,
                                             int offset) {
  if (buffer == nullptr || !dictionary_ || tableId == nullptr || fieldId == nullptr) return nullptr;
  // The null table id given to FindField below relies on this selection, so the table must be
  // selected first.
  if (dictionary_->SelectTable(tableId) < 0) return nullptr;
  FieldDef def;
  if (!dictionary_->FindField(fieldId, def, nullptr, nullptr)) return nullptr;
  // Only the local copy of the definition gets the caller's offset; the dictionary is not written
  // to here.
  def.SetOffset(offset);
  return MakeBoundField(buffer, def, 0, 0);
}
