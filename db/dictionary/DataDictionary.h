// DataDictionary: the structure of one database, read from its .DDF file
// into four keyed arrays (tables, fields, indexes, links), with every
// lookup the program makes about tables, fields, indexes and links, the
// writing of the file, the exchange of table definition blocks and the
// validation data of fields in the system table _DDDATA.
//
// States (file and code table):
//   closed --Open/OpenWithDialog--> open in mode 0 or 1, _DDDATA open
//   open --Close(0)--> closed, file name kept --Reopen(mode)--> open
//   open in mode 1 --Save--> open in mode 1, on the new contents
//   any --SaveAs--> closed, file name kept
//   any --Close(1)--> closed, file name forgotten
//   any --Clear--> closed, empty arrays, no file name
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "db/dictionary/CodeArray.h"
#include "db/dictionary/CodeLookupMemo.h"
#include "db/dictionary/DictRecords.h"
#include "db/dictionary/KArray.h"

class BtrieveTable;
class CodeTable;
class DictionaryFile;
class FileChooser;

// Open modes.
constexpr int kDdRead = 0;       // shared with other readers, no writer
constexpr int kDdReadWrite = 1;  // alone

// Statuses of the file operations.
constexpr int kDdAlreadyOpen = -2;
constexpr int kDdBadFile = -20;       // no dictionary, or a damaged one
constexpr int kDdNoPath = -22;        // the Save File As dialog gave no path
constexpr int kDdCannotCreate = -23;  // the file cannot be made or opened again
constexpr int kDdWriteFailed = -24;   // the file could not be written whole

// Statuses of the path, block and validation operations.
constexpr int kDdNotFound = -1;  // no such table; _DDDATA not open
constexpr int kDdNoTable = -2;   // GetFilePathById: the table is not in the dictionary
constexpr int kDdTooSmall = -3;  // the buffer is too small; a bad or null block
constexpr int kDdNoCode = -4;    // no such validation record

class DataDictionary {
 public:
  using TableArray = KArray<TableDef>;
  using FieldArray = KArray<FieldDef>;
  using IndexArray = KArray<IndexDef>;
  using LinkArray = KArray<LinkDef>;

  // `programDirectory` is what a table directory of "$" stands for;
  // `chooser` (may be null) shows the file dialogs.
  DataDictionary(std::string programDirectory, FileChooser* chooser);
  virtual ~DataDictionary();
  DataDictionary(const DataDictionary&) = delete;
  DataDictionary& operator=(const DataDictionary&) = delete;

  virtual int IsA() const { return 2; }
  virtual const char* NameOf() const { return "Data Dictionary"; }
  virtual std::string GetId() const { return header_.DatabaseId(); }
  virtual int OpenWithDialog(int mode);
  virtual int Close(int resetFile);
  virtual int OpenCodeTable(int mode);
  virtual int CloseCodeTable(int keep);
  virtual void ReadCodes(const char* tableId, CodeArray& list);
  virtual void DeleteCodes(const char* tableId);
  // 0; kDdNotFound (-1) when the table is not in the dictionary; else the
  // record manager's status of the first insert that failed (the others
  // are written all the same). Without _DDDATA: nothing, 0.
  virtual int WriteCodes(const char* tableId, const CodeArray& list);
  virtual int GetFilePathById(const char* tableId, char* buffer, int size);
  virtual int GetFilePath(const TableDef& table, char* buffer, int size);
  virtual int GetFilePathLengthById(const char* tableId);
  virtual int GetFilePathLength(const TableDef& table);
  virtual int LookupCode(const char* tableId, const char* fieldId, const char* code, char* buffer, int size);
  virtual int GetRangeLow(const char* tableId, const char* fieldId, char* buffer, int size);
  virtual int GetRangeHigh(const char* tableId, const char* fieldId, char* buffer, int size);
  virtual int GetSetCodes(const char* tableId, const char* fieldId, char* buffer, int size, int* caseFlag);
  // While held (by an import, which asks the same for every line), the
  // answers of LookupCode, GetRangeLow, GetRangeHigh and GetSetCodes are
  // read from the code table once; writing or deleting codes forgets them,
  // and so does the last release.
  void HoldCodeLookups() { codeLookups_.Hold(); }
  void ReleaseCodeLookups() { codeLookups_.Release(); }
  // A new, unopened table object over the table's file, or null when the
  // table is not in the dictionary or is no record-manager table.
  virtual std::unique_ptr<BtrieveTable> OpenTable(const char* tableId);

  // Opens the .DDF file (".DDF" is added to a file name without an
  // extension), makes its directory the current one, reads it and opens
  // _DDDATA: 0, kDdAlreadyOpen, a file-system code, or kDdBadFile. A file
  // that is refused leaves the dictionary as it was.
  int Open(const char* path, int mode);
  // Opens the same file again: 0 or kDdCannotCreate.
  int Reopen(int mode);
  // Writes the dictionary back to its open file (mode 1), or SaveAs(null)
  // when none is open: 0, kDdCannotCreate or kDdWriteFailed.
  int Save();
  // Writes the dictionary as a new file, its name cut at the first '.' and
  // ending in ".DDF", and leaves it closed: 0, kDdNoPath, kDdCannotCreate or
  // kDdWriteFailed.
  int SaveAs(const char* path);
  void Clear();
  void CreateArrays();

  // The keyed array's Get on the tables, or on the fields, indexes and
  // links of the selected table (of all tables without a selection).
  int GetTable(int op, int position, TableDef& out) const;
  int GetField(int op, int position, FieldDef& out) const;
  int GetIndex(int op, int position, IndexDef& out) const;
  int GetLink(int op, int position, LinkDef& out) const;

  int FindTable(const char* tableId, TableDef& out) const;
  int SelectTable(const char* tableId);
  int SelectTableAt(int position);
  // 1 found, 0 not; `index` gets the field's position within its table.
  int FindField(const char* fieldId, FieldDef& out, const char* tableId, int* index);
  // A field id behind any number of link ids, each followed by '.'.
  int FindFieldPath(const char* path, const char* tableId, FieldDef& out);
  int FindLink(const char* linkId, LinkDef& out, const char* tableId);
  int DeleteTable(const char* tableId, int withCodes);

  // The table's definition block; empty when the table is not in the
  // dictionary or its block would pass 65535 bytes.
  std::vector<uint8_t> ExportTable(const char* tableId, int withCodes);
  // Adds the table of a block of `size` bytes: its index, kDdNotFound (-1)
  // when the table exists, kDdTooSmall (-3) for a null or unsound block or
  // a table that cannot be added whole. `codesStatus` (may be null) gets
  // what writing the block's codes answered (WriteCodes), 0 when none were
  // written; a table whose codes failed stays added.
  int ImportTable(const uint8_t* block, size_t size, int withCodes, int* codesStatus = nullptr);

  // Gives a system table (user-table word 0) of _DDDATA, _FORMS or
  // _REPORTS its default file: the database id and "D.DD", "F.DD", "R.DD".
  static void SetSystemTableFile(TableDef& table, const char* databaseId);
  static int GetStorageSize(int tableType, int fieldType, int declaredSize);
  // The edit length a new field of the type starts with in the Define
  // Field dialog (0 for Character and past Text); a field declared with
  // size 0 is typed with it.
  static int DefaultEditLength(int fieldType);
  static int IsValidId(const char* text);

  // The full path of a table's file ("" directory: the current one).
  std::string FilePath(const TableDef& table) const;

  DictionaryHeader& Header() { return header_; }
  const DictionaryHeader& Header() const { return header_; }
  TableArray* Tables() const { return tables_.get(); }
  FieldArray* Fields() const { return fields_.get(); }
  IndexArray* Indexes() const { return indexes_.get(); }
  LinkArray* Links() const { return links_.get(); }
  CodeTable* GetCodeTable() const { return codeTable_.get(); }
  bool IsOpen() const { return isOpen_; }
  int OpenMode() const { return openMode_; }
  const std::string& SelectedTable() const { return selectedTable_; }
  const std::string& ProgramDirectory() const { return programDirectory_; }
  // The full path of the .DDF file ("" when none is named).
  const std::string& FilePathName() const;
  // The swap journals that the last open found beside its tables' files
  // and left alone, as no swap of that table wrote them.
  const std::vector<std::string>& ForeignSwapJournals() const { return foreignSwapJournals_; }

 private:
  struct Arrays;
  int ReadFile();
  std::vector<uint8_t> WriteFile();
  void EnterFileDirectory() const;
  int OpenRead(int mode);
  std::string DirectoryPath(const TableDef& table) const;

  std::unique_ptr<TableArray> tables_;
  std::unique_ptr<FieldArray> fields_;
  std::unique_ptr<IndexArray> indexes_;
  std::unique_ptr<LinkArray> links_;
  std::unique_ptr<CodeTable> codeTable_;
  CodeLookupMemo codeLookups_;
  bool isOpen_ = false;
  int openMode_ = 0;
  DictionaryHeader header_;
  std::string programDirectory_;
  FileChooser* chooser_;
  std::unique_ptr<DictionaryFile> file_;
  std::string selectedTable_;
  std::vector<std::string> foreignSwapJournals_;
};
