/*
 * Decides whether table, field, index and link definitions may be stored, and prepares the texts
 * and code lists their dialogs show. Each check stops at its first failure and returns it as a
 * DefCheck; a default DefCheck means success. CheckTableBlock strings the table checks together
 * and computes the record layout last, once the index marks are on the fields. The functions keep
 * no state: they read what they are given, and changes go only into the caller's fields, block or
 * code array.
 */
#include "dbtools/dictionary/TableDefChecks.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "db/dictionary/CodeArray.h"
#include "db/dictionary/DataDictionary.h"
#include "db/dictionary/TableBlock.h"
#include "dbtools/dictionary/TableLayout.h"
#include "dbtools/views/ViewLinkChecks.h"
#include "resources/ResourceIds.h"

namespace {

constexpr int kIdReadLimit = 40;

// Defaults suit a refusal that belongs to no control and needs no arguments.
DefCheck Refuse(int message, int control = 0, std::vector<std::string> texts = {}) {
  DefCheck check;
  check.message = message;
  check.control = control;
  check.texts = std::move(texts);
  return check;
}

// The number follows the texts when DefCheck::Args builds the message's arguments, so the message
// must expect it last.
DefCheck RefuseNumbered(int message, std::vector<std::string> texts, int number) {
  DefCheck check = Refuse(message, kTableItemList, std::move(texts));
  check.hasNumber = true;
  check.number = number;
  return check;
}

// Type alone is not enough: two fields of one type but of different storage sizes do not match as
// link keys.
bool SameKind(const FieldDef& a, const FieldDef& b) {
  return a.Type() == b.Type() && a.StorageSize() == b.StorageSize();
}

FieldDef* FieldNamed(std::vector<FieldDef>& fields, const std::string& id) {
  for (FieldDef& field : fields)
    if (SameId(field.Id(), id.c_str())) return &field;
  return nullptr;
}

const FieldDef* FieldNamed(const std::vector<FieldDef>& fields, const std::string& id) {
  // Casting the const away is sound because the search only reads, and the result is const again.
  return FieldNamed(const_cast<std::vector<FieldDef>&>(fields), id);
}

// Loops over segments and keys go through these two, so a stored count above kMaxSegments cannot
// carry them past that limit.
int Segments(const IndexDef& index) { return std::min(index.SegmentCount(), kMaxSegments); }
int Keys(const LinkDef& link) { return std::min(link.KeyCount(), kMaxSegments); }

}  // namespace

DefCheck CheckTableHeader(const DataDictionary& dictionary, const std::string& idText, int mode,
                          bool editSystemFiles, int typeIndex, const std::string& fileName) {
  const std::string id = idText.substr(0, kIdReadLimit);
  if (id.empty()) return Refuse(IDS_TABLE_NO_ID, kTableIdEdit);
  // Editing system files lifts the rule on the id's form, but not the checks for an empty or
  // duplicate one.
  if (!DataDictionary::IsValidId(id.c_str()) && !editSystemFiles)
    return Refuse(IDS_INVALID_ID, kTableIdEdit, {"Table"});
  TableDef existing;
  // Mode 0 is a new table. An existing table would find itself here, so other modes skip the
  // search. The lookup uses only the first kIdLength characters, while the message shows the id as
  // read.
  if (mode == 0 && dictionary.FindTable(id.substr(0, kIdLength).c_str(), existing) >= 0)
    return Refuse(IDS_TABLE_DUPLICATE_ID, kTableIdEdit, {id});
  if (typeIndex < 0) return Refuse(IDS_TABLE_NO_TYPE, kTableTypeCombo);
  if (fileName.empty()) return Refuse(IDS_TABLE_NO_FILE_NAME, kTableFileEdit);
  return DefCheck();
}

bool IsPlainFileName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of("\\/:") == std::string::npos;
}

DefCheck CheckTableBlock(const DataDictionary& dictionary, TableBlock& block, bool editSystemFiles,
                         bool* ask) {
  *ask = false;
  TableDef& table = block.table;
  // Mode 0 treats the block as a new table, so its id must be free. The type becomes 0 or -1 in
  // place of a combo box index: anything but Btrieve is refused as having no type.
  DefCheck check = CheckTableHeader(dictionary, table.Id(), 0, editSystemFiles,
                                    table.Type() == kTableTypeBtrieve ? 0 : -1, table.FileName());
  if (!check.Failed()) check = CheckPrimaryKey(block.indexes, ask);
  if (!check.Failed()) check = MarkIndexFields(block.fields, block.indexes);
  if (!check.Failed()) check = CheckLinkFields(block.fields, block.links);
  if (check.Failed()) return check;
  // The layout is computed only for a definition that passed every check above, after
  // MarkIndexFields has set the field flags.
  const int layout = ComputeRecordLayout(table, block.fields, block.indexes);
  if (layout == kLayoutVariableTooLarge)
    return RefuseNumbered(IDS_TABLE_VARIABLE_TOO_LONG, {}, static_cast<int>(kMaxVariableRecord));
  if (layout != kLayoutOk) return Refuse(LayoutMessage(layout));
  return DefCheck();
}

DefCheck CheckPrimaryKey(const std::vector<IndexDef>& indexes, bool* ask) {
  *ask = false;
  if (indexes.empty()) return Refuse(IDS_TABLE_NO_INDEX, kTableItemList);
  const int flags = indexes.front().Flags();
  if (flags & kIndexNullKey) return Refuse(IDS_INDEX_KEY_NULLS, kTableItemList);
  *ask = (flags & (kIndexModifiable | kIndexDuplicates)) != 0;
  return DefCheck();
}

DefCheck MarkIndexFields(std::vector<FieldDef>& fields, const std::vector<IndexDef>& indexes) {
  // Old marks go first, so a field dropped from an index does not keep them. A refusal further
  // down returns at once and leaves the marks set so far.
  for (FieldDef& field : fields) field.SetFlags(field.Flags() & ~(kFieldFixedSegment | kFieldPrimarySegment));
  for (size_t j = 0; j < indexes.size(); ++j) {
    const IndexDef& index = indexes[j];
    const int number = static_cast<int>(j);
    if (Segments(index) == 0) return RefuseNumbered(IDS_INDEX_NO_SEGMENTS, {}, number);
    for (int s = 0; s < Segments(index); ++s) {
      const std::string id = index.Segment(s);
      FieldDef* field = FieldNamed(fields, id);
      if (!field || (field->Flags() & kFieldVariable))
        return RefuseNumbered(IDS_INDEX_BAD_FIELD, {id}, number);
      int mark = 0;
      // Marks from several indexes add up: a field in a non-modifiable primary key gets 0x10 and
      // 0x20, together 0x30. A modifiable index that also uses the field does not take the first
      // mark away.
      if (!(index.Flags() & kIndexModifiable)) mark |= kFieldFixedSegment;
      if (j == 0) mark |= kFieldPrimarySegment;
      field->SetFlags(field->Flags() | mark);
      // Index 0 is the primary key, and only its fields have to be required.
      if (j == 0 && !(field->Flags() & kFieldRequired))
        return Refuse(IDS_INDEX_KEY_NOT_REQUIRED, kTableItemList, {id});
    }
  }
  return DefCheck();
}

DefCheck CheckLinkFields(const std::vector<FieldDef>& fields, const std::vector<LinkDef>& links) {
  for (const LinkDef& link : links)
    for (int k = 0; k < Keys(link); ++k)
      if (!FieldNamed(fields, link.KeyField(k)))
        return Refuse(IDS_LINK_BAD_FIELD, kTableItemList, {link.KeyField(k), link.Id()});
  return DefCheck();
}

DefCheck CheckFieldEntry(const std::string& id, bool isNew, const std::vector<FieldDef>& fields,
                         long length) {
  constexpr int kIdEdit = 101, kLengthEdit = 104;
  if (id.empty()) return Refuse(IDS_FIELD_NO_ID, kIdEdit);
  // The form is tested on the part that fits, and the length apart from it, so an id that is too
  // long is refused and not silently cut.
  if (!DataDictionary::IsValidId(id.substr(0, kIdLength).c_str()) || id.size() > kIdLength)
    return Refuse(IDS_INVALID_ID, kIdEdit, {"Field"});
  if (isNew && FieldNamed(fields, id)) return Refuse(IDS_FIELD_DUPLICATE_ID, kIdEdit, {id});
  if (length <= 0) return Refuse(IDS_FIELD_BAD_LENGTH, kLengthEdit);
  // The length arrives as a long so that 65536 is still seen as too large; in a 16-bit word it
  // would have become 0.
  if (length > kMaxFieldLength)
    return Refuse(IDS_VALUE_BETWEEN, kLengthEdit, {"the field length", "1", std::to_string(kMaxFieldLength)});
  return DefCheck();
}

DefCheck CheckLinkEntry(const std::string& tableId, const std::string& linkId, bool isNew,
                        const std::vector<LinkDef>& links) {
  constexpr int kTableCombo = 101, kIdEdit = 103;
  // Without a table the link would join nothing.
  if (tableId.empty()) return Refuse(IDS_LINK_NO_TABLE, kTableCombo);
  if (linkId.empty()) return Refuse(IDS_LINK_NO_ID, kIdEdit);
  if (!DataDictionary::IsValidId(linkId.c_str())) return Refuse(IDS_INVALID_ID, kIdEdit, {"Link"});
  // An edited link would find its own id in the list, so only new links are compared.
  if (isNew)
    for (const LinkDef& link : links)
      if (SameId(link.Id(), linkId.c_str())) return Refuse(IDS_LINK_DUPLICATE_ID, kIdEdit, {linkId});
  return DefCheck();
}

std::vector<std::string> LinkableTables(DataDictionary& dictionary, const std::string& ownId,
                                        const std::vector<FieldDef>& fields, bool systemTables) {
  // The predicate is asked about a key field and accepts it when at least one field here is of the
  // same kind, the same test MatchingFields uses.
  return TablesWithMatchableKey(dictionary, systemTables, ownId, [&fields](const FieldDef& key) {
    return std::any_of(fields.begin(), fields.end(), [&key](const FieldDef& f) { return SameKind(f, key); });
  });
}

std::vector<std::string> MatchingFields(const std::vector<FieldDef>& fields, const FieldDef& key) {
  std::vector<std::string> matching;
  for (const FieldDef& field : fields)
    if (SameKind(field, key)) matching.push_back(field.Id());
  return matching;
}

// For a link on A, B an index on A, B, C matches, but B, A does not, nor does A alone. A link
// without keys matches the first index there is.
int MatchingIndex(const LinkDef& link, const std::vector<IndexDef>& indexes) {
  for (size_t i = 0; i < indexes.size(); ++i) {
    const IndexDef& index = indexes[i];
    if (Segments(index) < Keys(link)) continue;
    bool same = true;
    for (int k = 0; k < Keys(link) && same; ++k) same = SameId(index.Segment(k), link.KeyField(k).c_str());
    if (same) return static_cast<int>(i);
  }
  return -1;
}

bool KeyRequired(const LinkDef& link, const std::vector<FieldDef>& fields) {
  for (int k = 0; k < Keys(link); ++k) {
    const FieldDef* field = FieldNamed(fields, link.KeyField(k));
    // One such field is enough. Keys that name no field here are passed over, since
    // CheckLinkFields is what refuses them.
    if (field && (field->Flags() & (kFieldRequired | kFieldPrimarySegment))) return true;
  }
  return false;
}

const char* FieldTypeName(int type) {
  static const char* const kNames[] = {"Character", "Short Integer", "Long Integer", "Numeric",
                                       "Date",      "Text",          "Image",        "Binary"};
  return type >= 0 && type < 8 ? kNames[type] : "";
}

std::string FieldLine(const FieldDef& field) { return field.Id() + "\t" + field.Description(); }

std::string IndexLine(int number, const IndexDef& index) {
  return std::to_string(number) + "\t" + index.Name();
}

std::string LinkLine(const LinkDef& link) { return link.Id() + "\tLink to " + link.AssociatedTable(); }

std::string FieldDetails(const FieldDef& field) {
  // Indexed by the field's case control; 3 is the value for which FilteredEditAccepts filters
  // typing.
  static const char* const kCaseNames[] = {"", "Upper Case", "First Letter Capital", "Numeric"};
  const int caseControl = field.CaseControl();
  char text[256];
  // "  Length" reaches the pane's first tab stop: the space keeps the
  // value off it.
  std::snprintf(text, sizeof text, " Pos\t%u\n\r  Size\t%u\n\r  %s\n\r\n\r  Length\t %u\n\r  %s\n\r\n\r  %s",
                static_cast<unsigned>(field.Offset()), static_cast<unsigned>(field.StorageSize()),
                FieldTypeName(field.Type()), static_cast<unsigned>(field.Size()),
                caseControl >= 0 && caseControl < 4 ? kCaseNames[caseControl] : "",
                (field.Flags() & kFieldRequired) ? "Required" : "");
  return text;
}

std::string IndexDetails(const IndexDef& index) {
  std::string text = " Segments:\n\r";
  for (int s = 0; s < Segments(index); ++s)
    text += "    " + index.Segment(s) + "  " +
            ((index.SegmentFlags(s) & kSegmentDescending) ? "(-)" : "(+)") + "\n\r";
  return text;
}

std::string LinkDetails(const LinkDef& link) {
  std::string text = " Segments:\n\r";
  for (int k = 0; k < Keys(link); ++k) text += "    " + link.KeyField(k) + "\n\r";
  return text;
}

bool IsTypedCode(const char* recordType) {
  for (const char* type : {"RAN", "LKU", "SET", "EXT"})
    if (std::strcmp(recordType, type) == 0) return true;
  return false;
}

void DropTypedCodes(CodeArray& codes) {
  // Counting down keeps the positions still to be visited valid, since a removal shifts only the
  // entries after it.
  for (int i = codes.Count() - 1; i >= 0; --i)
    if (IsTypedCode(codes.At(i)->recordType)) codes.Remove(i);
}

void DropFieldCodes(CodeArray& codes, const std::string& tableId, const std::string& fieldId) {
  for (int i = codes.Count() - 1; i >= 0; --i) {
    // The reference points at the entry about to go, so it must not be used after Remove.
    const DdCode& code = *codes.At(i);
    if (SameId(tableId, code.tableId) && SameId(fieldId, code.fieldId)) codes.Remove(i);
  }
}

const char* FirstCodeText(const CodeArray& codes, const char* recordType, std::string* code) {
  for (int i = 0; i < codes.Count(); ++i) {
    const DdCode& entry = *codes.At(i);
    if (std::strcmp(entry.recordType, recordType) != 0) continue;
    if (code) *code = entry.code;
    // An entry without a description gives an empty text, which keeps it apart from the null for
    // no entry. The code is written only when an entry is found. The text belongs to the array's
    // entry, so copy it before that entry is changed or removed.
    return entry.description ? entry.description : "";
  }
  return nullptr;
}

void SplitRange(const std::string& description, std::string& low, std::string& high) {
  const size_t comma = description.find(',');
  // "1, 100" gives low "1" and high "100". Without a comma, "5" becomes low whole and high stays
  // empty, as it does when only spaces follow the comma.
  low = description.substr(0, comma);
  high.clear();
  if (comma == std::string::npos) return;
  const size_t start = description.find_first_not_of(' ', comma + 1);
  if (start != std::string::npos) high = description.substr(start);
}

bool FilteredEditAccepts(int caseMode, unsigned char typed) {
  // Codes up to 31 are control characters, such as Backspace (8) or Ctrl+V (22). They must pass,
  // or the edit could neither delete nor paste from the keyboard.
  if (caseMode != 3 || typed <= 31) return true;
  return typed != 0 && std::strchr("0123456789 ./+-()", typed) != nullptr;
}
