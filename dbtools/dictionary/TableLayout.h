// The record layout of a table definition without windows: field offsets,
// the record length and the record manager's page size, whether an edit
// alters the file layout, the table definition block handed back by the
// table definition editor, and the request that carries it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "db/dictionary/DictRecords.h"
#include "db/dictionary/TableBlock.h"

class CodeArray;

// Layout flags of TableDef::FileFlags.
constexpr int kLayoutVariable = kFileVariableLength;
constexpr int kLayoutExtraOverhead = kFileBlankTruncation;  // 2 more bytes a record
constexpr int kLayoutSetByHand = 0x1000;

// Results of ComputeRecordLayout; every one but kLayoutOk is a refusal.
constexpr int kLayoutOk = 0;
constexpr int kLayoutBadRecordLength = 1;  // hand-set: below the fields or odd
constexpr int kLayoutPageTooSmall = 2;     // also a record beyond 16 bits
constexpr int kLayoutNoRecordData = 3;
constexpr int kLayoutVariableTooLarge = 4;

// The largest record plus variable-length data the record manager takes.
constexpr uint32_t kMaxVariableRecord = 0xD800;

// Computes the record length and, unless set by hand, the page size of
// `table` from its fields and indexes; sets or clears kLayoutVariable.
// The stored numbers never wrap: a record beyond 16 bits is refused.
int ComputeRecordLayout(TableDef& table, const std::vector<FieldDef>& fields,
                        const std::vector<IndexDef>& indexes);

// The message number a layout result is shown with, 0 for kLayoutOk.
int LayoutMessage(int result);

// The storage size of a field of `fieldType` declared with `declaredSize`
// in a table of `tableType`, the declared size first capped to 16 bits.
int FieldStorageSize(int tableType, int fieldType, int declaredSize);

// Lays the fields out one after another from offset 2 (behind the record's
// length word). False when a field would start beyond 16 bits; its offset
// and those after it are then capped at 0xFFFF.
bool AssignOffsets(std::vector<FieldDef>& fields);

// Whether the accepted edit `edited` alters the file layout of `stored`:
// false when nothing changed or for a new table (`stored` null).
bool NeedsRebuildCheck(bool changed, const TableBlock* stored, const TableBlock& edited);

// The table definition block of `definition` without its codes (they
// travel in the request); empty when it would not fit its 16-bit size.
std::vector<uint8_t> BuildBlock(const TableBlock& definition);

// What the Tables Window hands to the table definition editor and gets back.
struct TableEditRequest {
  static constexpr int kNew = 0;
  static constexpr int kEdit = 1;
  char tableId[kIdWidth] = {};  // the table to edit; the new id for a new table
  int16_t mode = kNew;
  int16_t changed = 0;
  int16_t needsRebuild = 0;
  int16_t codesChanged = 0;
  CodeArray* codes = nullptr;  // owned by the caller
  std::vector<uint8_t> block;  // built on OK

  std::string TableId() const;
  void SetTableId(const char* id);
};
