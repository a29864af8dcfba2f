// What the table definition editor and its field, index and link dialogs
// decide without drawing: the checks of OK in their order (each failure a
// message number, its argument and the control that gets the focus), the
// marks the indexes put on their fields, the tables a link may join, the
// link's integrity choices, the list lines and details texts, and the
// validation entries of a field's code list.
#pragma once

#include <string>
#include <vector>

#include "base/MsgFormat.h"
#include "db/dictionary/DictRecords.h"

class CodeArray;
class DataDictionary;
struct TableBlock;

// A refused check: the message, its arguments (the texts, then the number
// when there is one) and the control to focus (0 for none). `message` 0
// means the check passed.
struct DefCheck {
  int message = 0;
  std::vector<std::string> texts;
  bool hasNumber = false;
  int number = 0;
  int control = 0;
  bool Failed() const { return message != 0; }
  // REQUIRES: this check outlives the arguments.
  MsgArgs Args() const {
    MsgArgs args(texts.begin(), texts.end());
    if (hasNumber) args.emplace_back(number);
    return args;
  }
};

// The table editor's controls the checks name.
constexpr int kTableIdEdit = 101;
constexpr int kTableNameEdit = 102;
constexpr int kTableTypeCombo = 103;
constexpr int kTableFileEdit = 104;
constexpr int kTableDirectoryEdit = 106;
constexpr int kTableItemList = 100;

// Steps of the table editor's OK up to the file name: the id (`idText`, as
// typed, up to 40 characters), whether it is free for a new table, a type
// chosen (`typeIndex` >= 0) and a file name.
DefCheck CheckTableHeader(const DataDictionary& dictionary, const std::string& idText, int mode,
                          bool editSystemFiles, int typeIndex, const std::string& fileName);
// The primary key's refusals (no index, nulls allowed); `ask` is set when
// index 0 is modifiable or allows duplicates and the user must confirm.
DefCheck CheckPrimaryKey(const std::vector<IndexDef>& indexes, bool* ask);
// Marks the fields of non-modifiable indexes (0x10) and of the primary key
// (0x20), clearing the old marks first, and refuses segments that name no
// field, a variable-length one, or a primary-key field that is not required.
DefCheck MarkIndexFields(std::vector<FieldDef>& fields, const std::vector<IndexDef>& indexes);
// Refuses a link whose foreign-key field is not a field of the table.
DefCheck CheckLinkFields(const std::vector<FieldDef>& fields, const std::vector<LinkDef>& links);

// Whether the table's file name is a name alone: no drive, no directory,
// not "." or "..".
bool IsPlainFileName(const std::string& name);
// The checks a definition from outside the editor (a pasted block) passes
// before the dictionary takes it, as the editor's OK does them: the id,
// its type and a file name, the primary key (`ask` set as CheckPrimaryKey
// sets it), the index and link fields, and the record layout, which it
// computes into the block. The file's path is the caller's to check
// (dbtools/TableFilePath.h).
DefCheck CheckTableBlock(const DataDictionary& dictionary, TableBlock& block, bool editSystemFiles,
                         bool* ask);

// The field dialog's checks before it stores: an id, a sound one, free
// among `fields` for a new field, and a length from 1 to kMaxFieldLength.
DefCheck CheckFieldEntry(const std::string& id, bool isNew, const std::vector<FieldDef>& fields, long length);
// The Table Link dialog's checks: a chosen table, an id, a sound one, free
// among the table's links for a new link.
DefCheck CheckLinkEntry(const std::string& tableId, const std::string& linkId, bool isNew,
                        const std::vector<LinkDef>& links);

// The largest declared size: what the field's 16-bit size word holds.
constexpr long kMaxFieldLength = 0xFFFF;

// The tables, in dictionary order, a link from a table with `fields` may
// join: other user tables (any with `systemTables`) whose every
// primary-key field has a field here of the same type and storage size.
std::vector<std::string> LinkableTables(DataDictionary& dictionary, const std::string& ownId,
                                        const std::vector<FieldDef>& fields, bool systemTables);
// The fields here that can match the key field, in array order.
std::vector<std::string> MatchingFields(const std::vector<FieldDef>& fields, const FieldDef& key);

// The first index whose leading segments are the link's foreign-key
// fields in order; -1 for none.
int MatchingIndex(const LinkDef& link, const std::vector<IndexDef>& indexes);
// Whether a foreign-key field is required or part of the primary key.
bool KeyRequired(const LinkDef& link, const std::vector<FieldDef>& fields);

// The lines of the item list and the details of an item.
std::string FieldLine(const FieldDef& field);
std::string IndexLine(int number, const IndexDef& index);
std::string LinkLine(const LinkDef& link);
std::string FieldDetails(const FieldDef& field);
std::string IndexDetails(const IndexDef& index);
std::string LinkDetails(const LinkDef& link);
// "Character", "Short Integer", ... for types 0 to 7.
const char* FieldTypeName(int type);

// The validation entry types that a validation dialog replaces.
bool IsTypedCode(const char* recordType);
// Removes the typed entries of the list.
void DropTypedCodes(CodeArray& codes);
// Removes the entries of that table and field.
void DropFieldCodes(CodeArray& codes, const std::string& tableId, const std::string& fieldId);
// The description of the first entry of the type, or null when none.
const char* FirstCodeText(const CodeArray& codes, const char* recordType, std::string* code = nullptr);
// A range description split at its first comma, spaces after it dropped.
void SplitRange(const std::string& description, std::string& low, std::string& high);

// Whether a field whose case control is `caseMode` takes the typed
// character (only digits-only fields refuse any).
bool FilteredEditAccepts(int caseMode, unsigned char typed);
