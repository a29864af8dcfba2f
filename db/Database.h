// Database: the open database as the rest of the program sees it. It owns
// the DataDictionary read from the database's .DDF file, keeps a copy of
// its header, and answers questions about the database's tables and makes
// typed Fields for their fields.
#pragma once

#include <memory>
#include <string>

#include "db/DbObject.h"
#include "db/dictionary/DictRecords.h"

class DataDictionary;
class Field;
class FileChooser;

constexpr int kClassDatabase = 1;

class Database : public DbObject {
 public:
  // Opens the dictionary at `path`, or through the Open File dialog of
  // `chooser` when the path is null or empty. `programDirectory` is what a
  // table directory of "$" stands for. Check IsOpen afterwards.
  Database(const char* path, std::string programDirectory, FileChooser* chooser);
  ~Database() override;
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  int IsA() const override { return kClassDatabase; }
  const char* NameOf() const override { return "Database"; }
  // The database id of the header copy.
  std::string GetId() const override;
  // The dictionary's own header (not the copy); null without a dictionary.
  virtual DictionaryHeader* GetHeader();
  virtual int IsOpen() const { return isOpen_; }
  virtual DataDictionary* GetDictionary() const { return dictionary_.get(); }
  virtual int GetTableCount();
  // 0 with the definition copied out, 1 when there is no such table.
  virtual int GetTableDef(const char* tableId, TableDef& out);
  virtual int GetTableDefAt(int position, TableDef& out);
  // A typed Field bound to `buffer` that reads its value at `offset`,
  // whatever the field's own offset; null for a null buffer or an unknown
  // table, field or type. Leaves the dictionary's selection on the table.
  virtual std::unique_ptr<Field> CreateField(const char* tableId, const char* fieldId, void* buffer,
                                             int offset);

  // The result of opening the dictionary (0 success).
  int OpenStatus() const { return openStatus_; }

 private:
  int isOpen_ = 0;
  int openStatus_ = 0;
  std::unique_ptr<DataDictionary> dictionary_;
  DictionaryHeader header_;
};
