// The .DDF file, little-endian:
//
//   0   3    "DDF", no terminator
//   3        sections, each a 16-bit tag and its body:
//              tag 0    the 74-byte DictionaryHeader
//              tag 1    the tables as a "KA" stream (115-byte records)
//              tag 2    the fields (88-byte records)
//              tag 3    the indexes (125-byte records)
//              tag 4    the links (135-byte records)
//              tag 255  the end; no body, nothing behind it is read
//
// The writer always writes the sections 0, 1, 2, 3, 4, 255; the reader takes
// them in any order. A file is taken only whole: every section sound, every
// record's names terminated, the end tag reached.
#include "db/dictionary/DataDictionary.h"

#include <cstring>

#include "db/tables/BtrieveTable.h"
#include "db/dictionary/CodeTable.h"
#include "db/dictionary/DictPaths.h"
#include "db/dictionary/DictionaryFile.h"
#include "services/files/FileChooser.h"
#include "db/dictionary/TableBlock.h"
#include "db/tables/TableSwap.h"
#include "base/MemoryStream.h"

namespace {

// The explicit size leaves out the NUL, so sizeof kMagic is 3. ReadFile takes it as the length to
// read and compare, and WriteFile counts it into the size of the image.
constexpr char kMagic[3] = {'D', 'D', 'F'};
constexpr uint16_t kTagHeader = 0;
constexpr uint16_t kTagTables = 1;
constexpr uint16_t kTagFields = 2;
constexpr uint16_t kTagIndexes = 3;
constexpr uint16_t kTagLinks = 4;
constexpr uint16_t kTagEnd = 255;

// The most of a file that is read: four arrays of at most 64K each and
// their headers fit many times over, and a file whose end tag does not lie
// inside is no dictionary.
constexpr size_t kMaxFileSize = 4 << 20;

// Every array is keyed on the table id.
const KeySegment kTableIdKey[] = {{0, kIdWidth, kKeyStringNoCase, 0}};

const char kFilterName[] = "Data Dictionary";
const char kFilterPattern[] = "*.ddf";
const char kExtension[] = "DDF";

// Reads into a fresh array and hands it over only after each record has passed IsSound, so a
// failed read leaves the caller's array as it was.
template <typename Array>
bool ReadArray(PStream& stream, std::unique_ptr<Array>& array) {
  auto fresh = std::make_unique<Array>(nullptr, 0, 0);
  if (fresh->Read(stream) != 1) return false;
  for (int i = 0; i < fresh->Count(); ++i)
    if (!fresh->At(i)->IsSound()) return false;
  array = std::move(fresh);
  return true;
}

// The tag goes out first, since ReadFile picks the array by it. A failure can leave the stream
// half written; WriteFile then throws the whole image away.
template <typename Array>
bool WriteArray(PStream& stream, uint16_t tag, const Array& array) {
  return stream.WriteWord(tag) && array.Write(stream) == 1;
}

}  // namespace

// A whole dictionary read from a file before it replaces the current one.
struct DataDictionary::Arrays {
  DictionaryHeader header;
  // A section missing from the file leaves its array as made here, so the four pointers that
  // ReadFile moves into the dictionary are set whatever sections the file holds.
  std::unique_ptr<TableArray> tables = std::make_unique<TableArray>(kTableIdKey, 20, 5);
  std::unique_ptr<FieldArray> fields = std::make_unique<FieldArray>(kTableIdKey, 100, 10);
  std::unique_ptr<IndexArray> indexes = std::make_unique<IndexArray>(kTableIdKey, 20, 5);
  std::unique_ptr<LinkArray> links = std::make_unique<LinkArray>(kTableIdKey, 20, 5);
};

// Only the file object is made here. The arrays come later, from ReadFile or CreateArrays, which
// is why the lookups test them for null. The chooser may be null: OpenWithDialog then returns -3,
// and SaveAs without a path returns kDdNoPath.
DataDictionary::DataDictionary(std::string programDirectory, FileChooser* chooser)
    : programDirectory_(std::move(programDirectory)),
      chooser_(chooser),
      file_(std::make_unique<DictionaryFile>()) {}

DataDictionary::~DataDictionary() { Close(0); }

const std::string& DataDictionary::FilePathName() const { return file_->Path(); }

// The four arrays are replaced together, so a test of one pointer stands for all four. The
// selection is cleared with them, because the ranges that went with it belonged to the old arrays.
void DataDictionary::CreateArrays() {
  Arrays fresh;
  tables_ = std::move(fresh.tables);
  fields_ = std::move(fresh.fields);
  indexes_ = std::move(fresh.indexes);
  links_ = std::move(fresh.links);
  selectedTable_.clear();
}

// Goes further than Close, which keeps the records and, unless told otherwise, the path: header,
// file object and arrays are all replaced here.
void DataDictionary::Clear() {
  CloseCodeTable(0);
  header_ = DictionaryHeader();
  file_ = std::make_unique<DictionaryFile>();
  isOpen_ = false;
  openMode_ = 0;
  CreateArrays();
}

// ---- the file

int DataDictionary::ReadFile() {
  std::vector<uint8_t> bytes;
  // A status from reading the file goes back unchanged; kDdBadFile is kept for bytes that were
  // read but do not form a dictionary.
  int code = file_->ReadAll(bytes, kMaxFileSize);
  if (code != 0) return code;
  MemoryStream stream(bytes.data(), bytes.size());
  char magic[sizeof kMagic];
  if (!stream.ReadBytes(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof kMagic) != 0)
    return kDdBadFile;
  // Sections collect here and no member changes before the end tag, so a bad file leaves the
  // current records and selection alone. When a tag occurs twice, the later section replaces the
  // earlier one.
  Arrays read;
  for (;;) {
    uint16_t tag;
    // Running out of bytes here means the end tag was not reached, even if each section so far was
    // sound.
    if (!stream.ReadWord(tag)) return kDdBadFile;
    bool sound;
    switch (tag) {
      case kTagHeader:
        sound = stream.ReadBytes(read.header.bytes, DictionaryHeader::kSize) && read.header.IsSound();
        break;
      case kTagTables:
        sound = ReadArray(stream, read.tables);
        break;
      case kTagFields:
        sound = ReadArray(stream, read.fields);
        break;
      case kTagIndexes:
        sound = ReadArray(stream, read.indexes);
        break;
      case kTagLinks:
        sound = ReadArray(stream, read.links);
        break;
      // The only place where the new dictionary takes over. The selection goes because the new
      // arrays carry no ranges for it.
      case kTagEnd:
        header_ = read.header;
        tables_ = std::move(read.tables);
        fields_ = std::move(read.fields);
        indexes_ = std::move(read.indexes);
        links_ = std::move(read.links);
        selectedTable_.clear();
        return 0;
      // A section's length is not stored in front of it, so an unknown one cannot be skipped and
      // the file is refused.
      default:
        sound = false;
        break;
    }
    if (!sound) return kDdBadFile;
  }
}

// Builds the complete image in memory before the file is touched. An empty result means failure,
// which cannot be mistaken for a small dictionary, since even one without records has its magic,
// header and tags.
std::vector<uint8_t> DataDictionary::WriteFile() {
  if (!tables_) CreateArrays();
  // The id in the header follows the current path on each write, so SaveAs has to set the new path
  // before it calls this.
  header_.SetDatabaseId(BaseNameId(file_->Path()).c_str());
  // Besides the four streams this comes to 89 bytes: 3 for the magic, 2 + 74 for the header
  // section, 8 for the array tags and 2 for the end tag. A new section must be added to this sum
  // as well as to the writes below.
  size_t size = sizeof kMagic + 2 + DictionaryHeader::kSize + 2 + tables_->StreamSize() + 2 +
                fields_->StreamSize() + 2 + indexes_->StreamSize() + 2 + links_->StreamSize() + 2;
  MemoryStream stream(size);
  bool written = stream.WriteBytes(kMagic, sizeof kMagic) && stream.WriteWord(kTagHeader) &&
                 stream.WriteBytes(header_.bytes, DictionaryHeader::kSize) &&
                 WriteArray(stream, kTagTables, *tables_) && WriteArray(stream, kTagFields, *fields_) &&
                 WriteArray(stream, kTagIndexes, *indexes_) && WriteArray(stream, kTagLinks, *links_) &&
                 stream.WriteWord(kTagEnd);
  // A length other than the computed one means that an array's StreamSize and Write disagree; such
  // an image is not handed out.
  if (!written || stream.Length() != size) return {};
  return std::vector<uint8_t>(stream.Data(), stream.Data() + stream.Length());
}

void DataDictionary::EnterFileDirectory() const { ChangeDirectory(DirectoryOf(file_->Path())); }

// Steps 3 to 5 of opening, once the file is open.
int DataDictionary::OpenRead(int mode) {
  // Happens before the read, so the current directory has changed even when the file turns out to
  // be bad.
  EnterFileDirectory();
  int result = ReadFile();
  if (result != 0) {
    // Open and OpenWithDialog refuse while the file is open, so it is closed here to let the
    // caller try another one.
    file_->Close();
    isOpen_ = false;
  } else {
    isOpen_ = true;
    // Before any table is opened: a rebuild that a crash cut short is
    // finished or undone, so that each file matches its definition.
    foreignSwapJournals_ = RecoverTableSwaps(*this);
    // The result is not passed on: a dictionary without a usable _DDDATA still opens, and its code
    // lookups then answer kDdNotFound.
    OpenCodeTable(mode);
  }
  openMode_ = mode;
  return result;
}

int DataDictionary::Open(const char* path, int mode) {
  std::string name = path ? path : "";
  // "orders" becomes "orders.DDF", while a name that has an extension keeps it.
  if (!HasExtension(name)) name += ".DDF";
  if (file_->IsOpen()) return kDdAlreadyOpen;
  int code = file_->Open(name, mode);
  if (code != 0) return code;
  return OpenRead(mode);
}

int DataDictionary::OpenWithDialog(int mode) {
  if (file_->IsOpen()) return kDdAlreadyOpen;
  std::string name;
  int code = chooser_ ? chooser_->ChooseOpen(kFilterName, kFilterPattern, kExtension, name) : -3;
  if (code != 0) return code;
  code = file_->Open(name, mode);
  if (code != 0) {
    // The chooser cannot be null here: without one the code was -3 and the method has already
    // returned.
    chooser_->ReportOpenError(code, name.c_str());
    return code;
  }
  return OpenRead(mode);
}

// Changes the mode only. The records in memory are kept and not read again, but the code table is
// built and opened anew for the new mode. Any failure of the file is reported as kDdCannotCreate.
int DataDictionary::Reopen(int mode) {
  if (file_->Reopen(mode) != 0) return kDdCannotCreate;
  isOpen_ = true;
  OpenCodeTable(mode);
  openMode_ = mode;
  return 0;
}

int DataDictionary::Save() {
  if (!file_->IsOpen()) return SaveAs(nullptr);
  std::vector<uint8_t> bytes = WriteFile();
  // An image that could not be built is never written, so the file on disk keeps its contents in
  // that case.
  int result = bytes.empty() ? kDdWriteFailed : file_->Write(bytes.data(), bytes.size());
  EnterFileDirectory();
  return result;
}

int DataDictionary::SaveAs(const char* path) {
  // Closes the old file and the code table but keeps the arrays and header, which are what is
  // about to be saved.
  Close(0);
  std::string name;
  if (path != nullptr) {
    name = path;
  } else if (chooser_ == nullptr ||
             chooser_->ChooseSaveAs(kFilterName, kFilterPattern, kExtension, name) != 0) {
    return kDdNoPath;
  }
  if (name.empty()) return kDdNoPath;
  file_->SetPath(WithoutExtension(name) + ".DDF");
  if (!tables_) CreateArrays();
  std::string databaseId = header_.DatabaseId();
  for (int i = 0; i < tables_->Count(); ++i) SetSystemTableFile(*tables_->At(i), databaseId.c_str());
  std::vector<uint8_t> bytes = WriteFile();
  int result = bytes.empty() ? kDdWriteFailed : file_->Write(bytes.data(), bytes.size());
  // Leaves the dictionary closed, with its records still in memory and the new path set; it has to
  // be opened again before the code table can be used.
  Close(0);
  EnterFileDirectory();
  return result;
}

// The status returned is that of the code table alone. A nonzero resetFile makes the file object
// forget its path too.
int DataDictionary::Close(int resetFile) {
  file_->Close();
  isOpen_ = false;
  if (resetFile) file_->Forget();
  int result = CloseCodeTable(0);
  openMode_ = 0;
  return result;
}

// ---- _DDDATA

int DataDictionary::OpenCodeTable(int mode) {
  // Returns 1 when the table is open, else 0. Mode -1 opens again, in openMode_, the object that
  // CloseCodeTable kept; any other mode builds a new one from the current definition of _DDDATA,
  // which may have changed since.
  if (mode != -1) {
    CloseCodeTable(0);
    codeTable_ = std::make_unique<CodeTable>(*this);
  } else {
    mode = openMode_;
  }
  if (!codeTable_ || !codeTable_->IsValid()) {
    codeTable_.reset();
    return 0;
  }
  if (codeTable_->Open(mode) == 0) return 1;
  // A table that fails to open is dropped, so that the null tests in the lookups and writes below
  // turn it away.
  codeTable_.reset();
  return 0;
}

// Remembered answers are forgotten even when there is no table to close. With keep nonzero the
// closed object stays for OpenCodeTable(-1), and no lookup should come in between.
int DataDictionary::CloseCodeTable(int keep) {
  codeLookups_.Forget();
  if (!codeTable_) return 0;
  int result = codeTable_->Close();
  if (!keep) codeTable_.reset();
  return result;
}

void DataDictionary::ReadCodes(const char* tableId, CodeArray& list) {
  if (codeTable_) codeTable_->ReadCodes(tableId, list);
}

void DataDictionary::DeleteCodes(const char* tableId) {
  // Answers remembered from before the deletion would otherwise still name codes that are gone.
  codeLookups_.Forget();
  if (codeTable_) codeTable_->DeleteCodes(tableId);
}

// Without a code table nothing is written and the result is still 0. The table id is only checked
// for existence here; the records go in under the ids that the list's entries carry.
int DataDictionary::WriteCodes(const char* tableId, const CodeArray& list) {
  codeLookups_.Forget();
  if (!codeTable_) return 0;
  TableDef table;
  if (FindTable(tableId, table) < 0) return kDdNotFound;
  return codeTable_->WriteCodes(list);
}

int DataDictionary::LookupCode(const char* tableId, const char* fieldId, const char* code, char* buffer,
                               int size) {
  if (!codeTable_) return kDdNotFound;
  // The letter tells the kinds of lookup apart: 'L' and 'H' ask for the same table and field but
  // for different bounds. The lambda is the lookup in the table itself, and it captures by
  // reference, so it must not be kept after this call.
  return codeLookups_.Answer('C', tableId, fieldId, code, buffer, size, nullptr,
                             [&] { return codeTable_->LookupCode(tableId, fieldId, code, buffer, size); });
}

int DataDictionary::GetRangeLow(const char* tableId, const char* fieldId, char* buffer, int size) {
  if (!codeTable_) return kDdNotFound;
  return codeLookups_.Answer('L', tableId, fieldId, nullptr, buffer, size, nullptr,
                             [&] { return codeTable_->GetRange(tableId, fieldId, 0, buffer, size); });
}

int DataDictionary::GetRangeHigh(const char* tableId, const char* fieldId, char* buffer, int size) {
  if (!codeTable_) return kDdNotFound;
  return codeLookups_.Answer('H', tableId, fieldId, nullptr, buffer, size, nullptr,
                             [&] { return codeTable_->GetRange(tableId, fieldId, 1, buffer, size); });
}

int DataDictionary::GetSetCodes(const char* tableId, const char* fieldId, char* buffer, int size,
                                int* caseFlag) {
  if (!codeTable_) return kDdNotFound;
  return codeLookups_.Answer('S', tableId, fieldId, nullptr, buffer, size, caseFlag, [&] {
    return codeTable_->GetSetCodes(tableId, fieldId, buffer, size, caseFlag);
  });
}

std::unique_ptr<BtrieveTable> DataDictionary::OpenTable(const char* tableId) {
  TableDef table;
  // Null stands for three cases alike: no id, an unknown table, or a table that is not of the
  // Btrieve type.
  if (tableId == nullptr || FindTable(tableId, table) < 0 || table.Type() != kTableTypeBtrieve)
    return nullptr;
  return std::make_unique<BtrieveTable>(this, tableId);
}

// ---- paths

std::string DataDictionary::DirectoryPath(const TableDef& table) const {
  std::string directory;
  MakeFullPathName(table.Directory(), programDirectory_, directory);
  return directory;
}

std::string DataDictionary::FilePath(const TableDef& table) const {
  std::string directory = DirectoryPath(table);
  std::string name = table.FileName();
  // Without a directory the name stands alone; a leading slash would turn it into a path from the
  // root.
  return directory.empty() ? name : directory + "/" + name;
}

int DataDictionary::GetFilePath(const TableDef& table, char* buffer, int size) {
  std::string directory = DirectoryPath(table);
  std::string name = table.FileName();
  // Asks for three bytes beyond both names. For "/data" and "ITEM.DAT" that is 5 + 8 + 3 = 16,
  // while the path with its slash and NUL takes 15, so the copy below fits. The test for a
  // negative size must come before the cast, which would make it huge.
  if (buffer == nullptr || size < 0 || static_cast<size_t>(size) < directory.size() + name.size() + 3)
    return kDdTooSmall;
  std::string path = FilePath(table);
  std::memcpy(buffer, path.c_str(), path.size() + 1);
  return 0;
}

int DataDictionary::GetFilePathLength(const TableDef& table) {
  std::string directory = DirectoryPath(table);
  return static_cast<int>((directory.empty() ? 0 : directory.size() + 2) + table.FileName().size() + 1);
}

int DataDictionary::GetFilePathById(const char* tableId, char* buffer, int size) {
  TableDef table;
  if (FindTable(tableId, table) < 0) return kDdNoTable;
  return GetFilePath(table, buffer, size);
}

int DataDictionary::GetFilePathLengthById(const char* tableId) {
  TableDef table;
  // 0 is no possible length of a path, since the NUL is counted, so it can stand for an unknown
  // table.
  if (FindTable(tableId, table) < 0) return 0;
  return GetFilePathLength(table);
}

// ---- lookups

int DataDictionary::GetTable(int op, int position, TableDef& out) const {
  // With no arrays the answer is -1, the same as at the end of a walk, so loops over an empty
  // dictionary stop at once. For kGetEqual the key is passed in through `out`.
  return tables_ ? tables_->Get(op, position, out) : -1;
}

int DataDictionary::GetField(int op, int position, FieldDef& out) const {
  return fields_ ? fields_->Get(op, position, out) : -1;
}

int DataDictionary::GetIndex(int op, int position, IndexDef& out) const {
  return indexes_ ? indexes_->Get(op, position, out) : -1;
}

int DataDictionary::GetLink(int op, int position, LinkDef& out) const {
  return links_ ? links_->Get(op, position, out) : -1;
}

// Walks the tables one by one, which works whatever is selected, since SelectTable sets no range
// on them. `out` changes only on a match; the index returned is the one Remove takes.
int DataDictionary::FindTable(const char* tableId, TableDef& out) const {
  TableDef table;
  for (int i = GetTable(kGetFirst, 0, table); i >= 0; i = GetTable(kGetNext, i, table)) {
    if (SameId(table.Id(), tableId)) {
      out = table;
      return i;
    }
  }
  return -1;
}

// Narrows fields, indexes and links to one table, so that the first and next operations walk that
// table's records only. A null or empty id lifts the ranges and returns -1. An unknown id also
// returns -1 but leaves the previous selection and its ranges in force, so callers must look at
// the result.
int DataDictionary::SelectTable(const char* tableId) {
  if (tableId == nullptr || tableId[0] == 0) {
    selectedTable_.clear();
    if (fields_) {
      fields_->LiftRange();
      indexes_->LiftRange();
      links_->LiftRange();
    }
    return -1;
  }
  if (!tables_) return -1;
  TableDef table;
  table.SetId(tableId);
  int index = tables_->Get(kGetEqual, 0, table);
  if (index < 0) return -1;
  selectedTable_ = std::string(tableId).substr(0, kIdLength);
  FieldDef field;
  field.SetTableId(tableId);
  fields_->SetRange(field);
  IndexDef indexDef;
  indexDef.SetTableId(tableId);
  indexes_->SetRange(indexDef);
  LinkDef link;
  link.SetTableId(tableId);
  links_->SetRange(link);
  return index;
}

// A position that holds no table lifts the selection, whereas an unknown id given to SelectTable
// leaves it.
int DataDictionary::SelectTableAt(int position) {
  TableDef table;
  if (GetTable(kGetAt, position, table) < 0) {
    SelectTable(nullptr);
    return -1;
  }
  return SelectTable(table.Id().c_str());
}

namespace {

// Keeps the dictionary's selection across a lookup that changes it.
class SelectionKeeper {
 public:
  // The id is copied, because the selection it comes from is about to change.
  explicit SelectionKeeper(DataDictionary& dictionary)
      : dictionary_(dictionary), remembered_(dictionary.SelectedTable()) {}
  // An empty id makes SelectTable lift the ranges, so having had no selection is restored as well.
  ~SelectionKeeper() { dictionary_.SelectTable(remembered_.c_str()); }
  const std::string& Remembered() const { return remembered_; }

 private:
  DataDictionary& dictionary_;
  std::string remembered_;
};

}  // namespace

int DataDictionary::FindField(const char* fieldId, FieldDef& out, const char* tableId, int* index) {
  if (!fields_ || (tableId == nullptr && selectedTable_.empty())) return 0;
  std::string table = tableId ? tableId : selectedTable_;
  std::unique_ptr<SelectionKeeper> keeper;
  // The selection is switched only when another table is wanted, and the keeper switches it back
  // on each return.
  if (selectedTable_.empty() || !SameId(table, selectedTable_.c_str())) {
    keeper = std::make_unique<SelectionKeeper>(*this);
    SelectTable(table.c_str());
  }
  FieldDef field;
  for (int i = GetField(kGetFirst, 0, field); i >= 0; i = GetField(kGetNext, i, field)) {
    // Also covers an unknown table: SelectTable then leaves the old range or none, the first field
    // belongs to another table, and the search ends with 0.
    if (!SameId(field.TableId(), table.c_str())) break;
    if (SameId(field.Id(), fieldId)) {
      out = field;
      if (index) *index = i;
      return 1;
    }
  }
  return 0;
}

int DataDictionary::FindLink(const char* linkId, LinkDef& out, const char* tableId) {
  if (!links_ || (tableId == nullptr && selectedTable_.empty())) return 0;
  std::string table = tableId ? tableId : selectedTable_;
  std::unique_ptr<SelectionKeeper> keeper;
  LinkDef link;
  int i;
  if (!selectedTable_.empty() && SameId(table, selectedTable_.c_str())) {
    i = GetLink(kGetFirst, 0, link);
  } else {
    keeper = std::make_unique<SelectionKeeper>(*this);
    // Here the ranges are lifted and the walk starts at a link with the wanted table id. The array
    // is keyed on that id, so the table's links lie together and the loop can stop at the first
    // one of another table.
    SelectTable(nullptr);
    link.SetTableId(table.c_str());
    i = GetLink(kGetEqual, 0, link);
  }
  for (; i >= 0; i = GetLink(kGetNext, i, link)) {
    if (!SameId(link.TableId(), table.c_str())) break;
    if (SameId(link.Id(), linkId)) {
      out = link;
      return 1;
    }
  }
  return 0;
}

// Each part before a dot names a link to follow, and the last part names a field. From table
// ORDERS, "CUST.CITY.NAME" takes link CUST of ORDERS to its associated table, link CITY of that
// table to the next, and looks up field NAME there. A missing link ends the search with 0.
int DataDictionary::FindFieldPath(const char* path, const char* tableId, FieldDef& out) {
  if (path == nullptr) return 0;
  SelectionKeeper keeper(*this);
  SelectTable(nullptr);
  // The remembered id is used because the line above has just cleared the selection.
  std::string table = tableId ? tableId : keeper.Remembered();
  std::string rest = path;
  for (size_t dot = rest.find('.'); dot != std::string::npos; dot = rest.find('.')) {
    LinkDef link;
    if (!FindLink(rest.substr(0, dot).c_str(), link, table.c_str())) return 0;
    table = link.AssociatedTable();
    rest.erase(0, dot + 1);
  }
  return FindField(rest.c_str(), out, table.c_str(), nullptr);
}

int DataDictionary::DeleteTable(const char* tableId, int withCodes) {
  TableDef table;
  int index = FindTable(tableId, table);
  if (index < 0) return -1;
  // The caller's selection is restored afterwards, except when it is the table being deleted; then
  // nothing stays selected.
  std::string remembered = SameId(selectedTable_, tableId) ? std::string() : selectedTable_;
  // Without the range on this table, clearing would take every table's records.
  if (SelectTable(tableId) < 0) return -1;
  fields_->Clear();
  indexes_->Clear();
  links_->Clear();
  // The index found at the start still holds, since the three clears do not touch the table array.
  tables_->Remove(index);
  SelectTable(remembered.c_str());
  if (withCodes) DeleteCodes(table.Id().c_str());
  return 0;
}

// ---- table definition blocks

std::vector<uint8_t> DataDictionary::ExportTable(const char* tableId, int withCodes) {
  TableBlock block;
  if (FindTable(tableId, block.table) < 0) return {};
  SelectionKeeper keeper(*this);
  SelectTable(block.table.Id().c_str());
  // Codes are left out without notice when the code table is not open. They are stored without a
  // table id, which ImportTable supplies again.
  if (withCodes && codeTable_) {
    CodeArray codes;
    ReadCodes(block.table.Id().c_str(), codes);
    for (int i = 0; i < codes.Count(); ++i) {
      const DdCode& code = *codes.At(i);
      block.codes.push_back({code.fieldId, code.recordType, code.code, code.description});
    }
  }
  FieldDef field;
  // No check of the table id is needed in these three loops, because the selection above limits
  // them to this table.
  for (int i = GetField(kGetFirst, 0, field); i >= 0; i = GetField(kGetNext, i, field))
    block.fields.push_back(field);
  IndexDef index;
  for (int i = GetIndex(kGetFirst, 0, index); i >= 0; i = GetIndex(kGetNext, i, index))
    block.indexes.push_back(index);
  LinkDef link;
  for (int i = GetLink(kGetFirst, 0, link); i >= 0; i = GetLink(kGetNext, i, link))
    block.links.push_back(link);
  return block.Encode();
}

int DataDictionary::ImportTable(const uint8_t* bytes, size_t size, int withCodes, int* codesStatus) {
  if (codesStatus != nullptr) *codesStatus = 0;
  TableBlock block;
  if (bytes == nullptr || !block.Decode(bytes, size) || !IsValidId(block.table.Id().c_str()))
    return kDdTooSmall;
  std::string tableId = block.table.Id();
  TableDef existing;
  // Here kDdNotFound means that the id is already taken. An existing table is not overwritten or
  // merged.
  if (FindTable(tableId.c_str(), existing) >= 0) return kDdNotFound;
  if (!tables_) CreateArrays();
  int index = tables_->Append(block.table);
  if (index < 0) return kDdTooSmall;
  bool whole = true;
  {
    SelectionKeeper keeper(*this);
    SelectTable(nullptr);
    for (FieldDef& field : block.fields) {
      // Every record gets the id of the block's table, so that none can end up under another one.
      field.SetTableId(tableId.c_str());
      // After the first failed append the `&&` stops all further ones, in the loops below too.
      whole = whole && fields_->Append(field) >= 0;
    }
    for (IndexDef& indexDef : block.indexes) {
      indexDef.SetTableId(tableId.c_str());
      whole = whole && indexes_->Append(indexDef) >= 0;
    }
    for (LinkDef& link : block.links) {
      link.SetTableId(tableId.c_str());
      whole = whole && links_->Append(link) >= 0;
    }
  }
  if (!whole) {
    // A table that does not fit whole is taken out again.
    DeleteTable(tableId.c_str(), 0);
    return kDdTooSmall;
  }
  // Runs only once the definition is in whole. Codes that fail do not take the table out again;
  // their status is reported through codesStatus alone.
  if (codeTable_ && withCodes && !block.codes.empty()) {
    CodeArray codes;
    for (const BlockCode& code : block.codes)
      codes.AddCode(tableId.c_str(), code.fieldId.c_str(), code.recordType.c_str(), code.code.c_str(),
                    code.description.c_str());
    const int written = WriteCodes(tableId.c_str(), codes);
    if (codesStatus != nullptr) *codesStatus = written;
  }
  return FindTable(tableId.c_str(), existing);
}

// ---- helpers

void DataDictionary::SetSystemTableFile(TableDef& table, const char* databaseId) {
  // The file name of a user table is left as it is.
  if (table.UserTable() != 0) return;
  static const struct {
    const char* id;
    const char* suffix;
  } kDefaults[] = {{"_DDDATA", "D.DD"}, {"_FORMS", "F.DD"}, {"_REPORTS", "R.DD"}};
  for (const auto& entry : kDefaults) {
    if (SameId(table.Id(), entry.id)) {
      // For id "SALES" the table _FORMS gets "SALESF.DD". A null id counts as empty, and a long
      // one is cut to kIdLength before the suffix is added.
      std::string name = std::string(databaseId ? databaseId : "").substr(0, kIdLength) + entry.suffix;
      table.SetFileName(name.c_str());
      return;
    }
  }
}

// Bytes a field takes in the fixed part of a record. Only character fields use the declared size.
// Text, image and binary take 6, enough for a reference of a 32-bit offset and a 16-bit length
// like that of DESC in _DDDATA. 0 means an unknown field type or another table type.
int DataDictionary::GetStorageSize(int tableType, int fieldType, int declaredSize) {
  if (tableType != kTableTypeBtrieve) return 0;
  switch (fieldType) {
    case kFieldCharacter:
      return declaredSize;
    case kFieldShort:
      return 2;
    case kFieldLong:
    case kFieldDate:
      return 4;
    case kFieldNumeric:
      return 8;
    case kFieldText:
    case kFieldImage:
    case kFieldBinary:
      return 6;
    default:
      return 0;
  }
}

// 5 and 10 are the digits of 32767 and 2147483647, the largest values of the 2-byte and 4-byte
// integers. Character, image and binary fields fall through to 0, as unknown types do.
int DataDictionary::DefaultEditLength(int fieldType) {
  switch (fieldType) {
    case kFieldShort:
      return 5;
    case kFieldLong:
      return 10;
    case kFieldNumeric:
    case kFieldDate:
      return 20;
    case kFieldText:
      return 1000;
    default:
      return 0;
  }
}

// Accepts "_FORMS" but not "2ND" or an empty text. The letters are compared as ASCII ranges, so
// the result does not depend on the locale, and accented letters are refused.
int DataDictionary::IsValidId(const char* text) {
  if (text == nullptr) return 0;
  size_t n = std::strlen(text);
  if (n < 1 || n > kIdLength) return 0;
  auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
  if (!letter(text[0])) return 0;
  for (size_t i = 1; i < n; ++i)
    if (!letter(text[i]) && !(text[i] >= '0' && text[i] <= '9')) return 0;
  return 1;
}
