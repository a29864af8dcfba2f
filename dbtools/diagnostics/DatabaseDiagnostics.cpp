/*
 * Checks the dictionary's table definitions against their files and against each other, and writes
 * the findings into the inherited report. Run goes through the tables by position, and CheckTable
 * examines the file first, then fields, indexes and links. Those later checks read whichever table
 * is selected in the dictionary, so a helper that selects another one must select the first again.
 * Headings are written with the first finding beneath them, which keeps sound tables out of the
 * report. Primary-key flags are corrected in memory along the way and saved once at the end of
 * Run.
 */
#include "dbtools/diagnostics/DatabaseDiagnostics.h"

#include <strings.h>
#include <sys/stat.h>

#include <memory>
#include <vector>

#include "base/PathMapping.h"
#include "db/dictionary/DataDictionary.h"
#include "db/tables/BtrieveTable.h"
#include "db/Database.h"
#include "db/dictionary/DictPaths.h"
#include "db/dictionary/DictRecords.h"
#include "platform/btrieve/BtrCall.h"
#include "resources/ResourceIds.h"

namespace {

// Indexed by the field type number, so the order has to follow the types: 1 is "Short Integer".
// TypeName answers the empty text outside the table.
constexpr const char* kTypeName[] = {"Character", "Short Integer", "Long Integer", "Numeric",
                                     "Date",      "Text",          "Image",        "Binary"};
// The table object's full file name is taken to this many characters.
constexpr size_t kMaxFileName = 80;

// Dictionary ids are the same in any case, so the comparison ignores it.
bool SameId(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

bool IsDirectory(const std::string& path) {
  struct stat st;
  // A path that cannot be examined counts as no directory, just like one that names a file.
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

const char* TypeName(int type) {
  return type >= 0 && type < static_cast<int>(sizeof kTypeName / sizeof kTypeName[0]) ? kTypeName[type] : "";
}

bool IsVariableType(int type) { return type == kFieldText || type == kFieldImage || type == kFieldBinary; }

// The fields of the selected table whose id is `fieldId`, or null.
FieldDef* SelectedField(DataDictionary& dictionary, const std::string& fieldId) {
  DataDictionary::FieldArray* fields = dictionary.Fields();
  for (int i = 0; fields && i < fields->Count(); ++i) {
    FieldDef* field = fields->At(i);
    // The pointer leads into the selected table's own array; a caller that is about to select
    // another table copies the definition, as CheckLinks does.
    if (SameId(field->Id(), fieldId)) return field;
  }
  return nullptr;
}

// Index 0 of the selected table; false when it has none.
bool PrimaryIndex(const DataDictionary& dictionary, IndexDef& out) {
  return dictionary.Indexes() && dictionary.Indexes()->Count() > 0 &&
         dictionary.GetIndex(kGetAt, 0, out) >= 0;
}

}  // namespace

DatabaseDiagnostics::DatabaseDiagnostics(DiagHost* host, Database* database, Diagnostics* parent)
    : Diagnostics(host, database, parent) {}

int DatabaseDiagnostics::Run(int threshold, bool modal) {
  dictionaryRepaired_ = false;
  // Without a database or a dictionary the run ends before Finish, so no summary is written and no
  // result shown.
  if (Diagnostics::Run(threshold, modal) != 0 || !dictionary_) return highest_;
  CheckDatabase();
  const int tables = dictionary_->Tables() ? dictionary_->Tables()->Count() : 0;
  for (int position = 0; position < tables; ++position) CheckTable(position);
  // A repair that could not be written is a finding: the file still holds
  // the old flags.
  if (dictionaryRepaired_ && !SaveDictionary())
    AddMessageWith(IDS_DIAG_REPAIR_NOT_SAVED, 2, 0, 1, 1, saveStatus_);
  return Finish(threshold, modal);
}

int DatabaseDiagnostics::RunTable(int position, int threshold, bool modal) {
  if (Diagnostics::Run(threshold, modal) != 0 || !dictionary_) return highest_;
  CheckTable(position);
  return Finish(threshold, modal);
}

// Writes the corrected flags back, answering 1 when they were saved. The dictionary is closed and
// reopened for writing, and whatever happens it is reopened for reading at the end. saveStatus_
// keeps the status of the step that failed, for Run's message.
int DatabaseDiagnostics::SaveDictionary() {
  int saved = 0;
  dictionary_->SelectTable(nullptr);
  dictionary_->Close(0);
  saveStatus_ = dictionary_->Reopen(kDdReadWrite);
  if (saveStatus_ == 0) {
    saveStatus_ = dictionary_->Save();
    saved = saveStatus_ == 0 ? 1 : 0;
    dictionary_->Close(0);
  }
  dictionary_->Reopen(kDdRead);
  return saved;
}

void DatabaseDiagnostics::CheckDatabase() {}

void DatabaseDiagnostics::CheckField(int) {}

void DatabaseDiagnostics::TableHeader(const TableDef& table) {
  // The callers ask for the heading before each finding; the flag lets it through once per table,
  // and CheckTable clears it for the next.
  if (tableHeaderWritten_) return;
  tableHeaderWritten_ = true;
  AddMessageWith(IDS_DIAG_TABLE_HEADER, 0, 0, 1, 1, table.Description(), table.Id());
}

// Reports what is wrong with one table definition. A problem with the file does not end the check,
// because fields, indexes and links can be judged from the dictionary alone.
void DatabaseDiagnostics::CheckTable(int position) {
  TableDef table;
  if (dictionary_->GetTable(kGetAt, position, table) < 0) return;
  tableHeaderWritten_ = false;
  const std::string description = table.Description();
  if (table.FileName().empty()) {
    TableHeader(table);
    AddMessageWith(IDS_DIAG_TABLE_NO_FILE_NAME, 4, 1, 1, 0, description);
  }
  if (!table.Directory().empty()) {
    std::string directory;
    // A relative directory is resolved from the program's directory before it is tested, while the
    // message shows it as the definition has it.
    MakeFullPathName(table.Directory(), dictionary_->ProgramDirectory(), directory);
    if (!IsDirectory(directory)) {
      TableHeader(table);
      AddMessageWith(IDS_DIAG_TABLE_BAD_DIRECTORY, 3, 1, 1, 0, table.Directory(), description);
    }
  }
  if (!table.FileName().empty()) {
    if (std::unique_ptr<BtrieveTable> file = dictionary_->OpenTable(table.Id().c_str())) {
      std::string name = ShownPath(dictionary_->FilePath(table));
      if (name.size() > kMaxFileName) name.resize(kMaxFileName);
      const int status = file->Open(btr::kModeReadOnly);
      // A missing file is an Error (3); any other status that stops the open is a Fatal Error (4)
      // and is shown with its number.
      if (status == btr::kStatusFileNotFound) {
        TableHeader(table);
        AddMessageWith(IDS_DIAG_TABLE_FILE_MISSING, 3, 1, 1, 0, name, description);
      } else if (status != 0) {
        TableHeader(table);
        AddMessageWith(IDS_DIAG_TABLE_FILE_ERROR, 4, 1, 1, 0, name, description, status);
      } else {
        // Records read through a definition of another length come out
        // misplaced: say so before anything works on the table.
        int fileLength = 0;
        // The lengths are compared only if the file could tell its own; a failed query is not
        // reported as a difference.
        if (file->GetFileRecordLength(&fileLength) == 0 && fileLength != table.RecordLength()) {
          TableHeader(table);
          AddMessageWith(IDS_DIAG_TABLE_RECORD_LENGTH, 3, 1, 1, 0, name, description, fileLength,
                         static_cast<int>(table.RecordLength()));
        }
        file->Close();
      }
    }
  }

  // Fields, Indexes and Links below answer for this selection, so it must come before them.
  dictionary_->SelectTable(table.Id().c_str());
  DataDictionary::FieldArray* fields = dictionary_->Fields();
  const int fieldCount = fields ? fields->Count() : 0;
  if (fieldCount == 0) {
    TableHeader(table);
    AddMessage(IDS_DIAG_TABLE_NO_FIELDS, 3, 1, 1, 0);
  }
  IndexDef primary;
  // The repair comes before the field and index checks, so they see the corrected flags. Without a
  // primary index the flags are left as they are.
  if (PrimaryIndex(*dictionary_, primary)) RepairPrimaryFlags(primary);
  for (int i = 0; i < fieldCount; ++i) CheckField(i);
  DataDictionary::IndexArray* indexes = dictionary_->Indexes();
  const int indexCount = indexes ? indexes->Count() : 0;
  if (indexCount == 0) {
    TableHeader(table);
    AddMessage(IDS_DIAG_TABLE_NO_INDEXES, 3, 1, 1, 0);
  }
  for (int i = 0; i < indexCount; ++i) {
    IndexDef index;
    if (dictionary_->GetIndex(kGetAt, i, index) >= 0) CheckIndexes(i, index, table);
  }
  DataDictionary::LinkArray* links = dictionary_->Links();
  const int linkCount = links ? links->Count() : 0;
  // CheckLinks selects the associated table for a while; GetLink in the next round relies on this
  // table being selected again.
  for (int i = 0; i < linkCount; ++i) {
    LinkDef link;
    if (dictionary_->GetLink(kGetAt, i, link) >= 0) CheckLinks(link, table);
  }
  dictionary_->SelectTable(nullptr);
}

// Makes the primary-segment flag of each field agree with the key's segments: set where a field is
// in the key, cleared where it is not, with the other flag bits kept. dictionaryRepaired_ is
// raised just for a real change, so a consistent dictionary is not rewritten.
void DatabaseDiagnostics::RepairPrimaryFlags(const IndexDef& primary) {
  DataDictionary::FieldArray* fields = dictionary_->Fields();
  for (int i = 0; fields && i < fields->Count(); ++i) {
    FieldDef* field = fields->At(i);
    bool inKey = false;
    for (int s = 0; s < primary.SegmentCount() && s < kMaxSegments; ++s)
      if (SameId(field->Id(), primary.Segment(s))) inKey = true;
    const int flags = field->Flags();
    const int repaired = inKey ? flags | kFieldPrimarySegment : flags & ~kFieldPrimarySegment;
    if (repaired != flags) {
      field->SetFlags(repaired);
      dictionaryRepaired_ = true;
    }
  }
}

void DatabaseDiagnostics::CheckIndexes(int number, const IndexDef& index, const TableDef& table) {
  bool headerWritten = false;
  // Writes the table's heading, if still due, and then the index's own, so that a finding stands
  // under both. It is called before each message and does its work once per index.
  auto header = [&] {
    if (headerWritten) return;
    headerWritten = true;
    TableHeader(table);
    AddMessageWith(number == 0 ? IDS_DIAG_PRIMARY_KEY_HEADER : IDS_DIAG_INDEX_HEADER, 0, 1, 1, 0, number,
                   index.Name(), table.Description());
  };
  // Index 0 is the primary key, and these attributes are findings for it alone; another index may
  // be modifiable or hold duplicates and nulls.
  if (number == 0) {
    const struct {
      int flag;
      int message;
      int level;
    } attributes[] = {{kIndexModifiable, IDS_DIAG_INDEX_MODIFIABLE, 2},
                      {kIndexDuplicates, IDS_DIAG_INDEX_DUPLICATES, 2},
                      {kIndexNullKey, IDS_DIAG_INDEX_NULLS, 3}};
    for (const auto& attribute : attributes) {
      if (!(index.Flags() & attribute.flag)) continue;
      header();
      AddMessage(attribute.message, attribute.level, 2, 1, 0);
    }
  }
  for (int s = 0; s < index.SegmentCount() && s < kMaxSegments; ++s) {
    const std::string fieldId = index.Segment(s);
    const FieldDef* field = SelectedField(*dictionary_, fieldId);
    if (!field) {
      header();
      AddMessageWith(IDS_DIAG_INDEX_BAD_FIELD, 3, 2, 1, 0, fieldId);
      // The remaining tests read the field's definition, which does not exist here.
      continue;
    }
    if (IsVariableType(field->Type())) {
      header();
      AddMessageWith(IDS_DIAG_INDEX_FIELD_TYPE, 3, 2, 1, 0, field->Id(), field->Description(),
                     TypeName(field->Type()));
    }
    // A primary key needs a value in each segment, so its fields have to be required; other
    // indexes are not held to this.
    if (number == 0 && !(field->Flags() & kFieldRequired)) {
      header();
      AddMessageWith(IDS_DIAG_INDEX_FIELD_NOT_REQUIRED, 3, 2, 1, 0, field->Id());
    }
  }
}

// Compares a link's key fields with the primary key of the table it leads to, segment by segment.
// An unknown table or a different number of segments ends the check, as there is then nothing to
// pair.
void DatabaseDiagnostics::CheckLinks(const LinkDef& link, const TableDef& table) {
  bool headerWritten = false;
  auto header = [&] {
    if (headerWritten) return;
    headerWritten = true;
    TableHeader(table);
    AddMessageWith(IDS_DIAG_LINK_HEADER, 0, 1, 1, 0, link.Id(), link.Name(), table.Description());
  };
  TableDef associated;
  if (dictionary_->FindTable(link.AssociatedTable().c_str(), associated) < 0) {
    header();
    AddMessageWith(IDS_DIAG_LINK_BAD_TABLE, 3, 2, 1, 0, link.AssociatedTable());
    return;
  }
  std::vector<FieldDef> primaryFields;
  dictionary_->SelectTable(associated.Id().c_str());
  IndexDef primary;
  if (PrimaryIndex(*dictionary_, primary)) {
    // The definitions are copied because the selection changes back before they are compared. A
    // segment whose field is unknown is left out, so a three-segment key with one bad field counts
    // as two.
    for (int s = 0; s < primary.SegmentCount() && s < kMaxSegments; ++s)
      if (const FieldDef* field = SelectedField(*dictionary_, primary.Segment(s)))
        primaryFields.push_back(*field);
  }
  // The link's own fields are looked up below, and CheckTable goes on with this table, so the
  // selection is restored before any of the returns that follow.
  dictionary_->SelectTable(table.Id().c_str());
  const int keyCount = link.KeyCount();
  if (keyCount != static_cast<int>(primaryFields.size())) {
    header();
    AddMessageWith(IDS_DIAG_LINK_KEY_COUNT, 3, 2, 1, 0, keyCount, static_cast<int>(primaryFields.size()),
                   associated.Description());
    return;
  }
  // The counts are equal by now, so j is also a valid index into primaryFields. Pairs must agree
  // in both storage size and type.
  for (int j = 0; j < keyCount && j < kMaxSegments; ++j) {
    const std::string fieldId = link.KeyField(j);
    const FieldDef* field = SelectedField(*dictionary_, fieldId);
    if (!field) {
      header();
      AddMessageWith(IDS_DIAG_LINK_BAD_FIELD, 3, 2, 1, 0, fieldId);
    } else if (field->StorageSize() != primaryFields[j].StorageSize() ||
               field->Type() != primaryFields[j].Type()) {
      header();
      AddMessageWith(IDS_DIAG_LINK_KEY_TYPE, 3, 2, 1, 0, field->Id(), primaryFields[j].Id(),
                     associated.Description());
    }
  }
}

// Puts the database's id and description ahead of the base's date line; both texts are empty
// without a dictionary.
void DatabaseDiagnostics::WriteHeader() {
  title_ += Text(IDS_DIAG_TITLE_DATABASE,
                 MsgArgs{MsgArg(dictionary_ ? dictionary_->GetId() : std::string()),
                         MsgArg(dictionary_ ? dictionary_->Header().Description() : std::string())});
  title_ += "\r\n";
  Diagnostics::WriteHeader();
}

void DatabaseDiagnostics::WriteSummary() {
  // Comes before the base's part, which writes nothing for a report with a parent; a merged report
  // therefore still has its result sentence.
  WriteResultSentence("Database");
  Diagnostics::WriteSummary();
}

void DatabaseDiagnostics::DescribeResult(DiagResult& result) {
  result.kind = kDiagKindDatabase;
  result.caption = "Database Diagnostics: ";
  if (dictionary_) result.caption += dictionary_->Header().Description();
  result.body = body_;
  result.heading = title_;
}
