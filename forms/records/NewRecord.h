// What a form decides when it starts a new record and around its key
// fields: which values the new-record mode clears, which controls become
// enterable on a new record (the key fields that an existing record cannot
// change), and which control takes the focus after a duplicate key.
//
// New-record modes (commands 328 to 331):
//   0 the view's record cleared
//   1 every control's field cleared, except controls that keep the value
//   2 only the fields of indexes without duplicates cleared
//   3 every value of the current record kept
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct IndexDef;

constexpr int kNewRecordBlank = 0;
constexpr int kNewRecordKeepSelected = 1;
constexpr int kNewRecordKeepNonUnique = 2;
constexpr int kNewRecordKeepAll = 3;

// One control of the form as these rules see it.
struct RecordControl {
  bool hasField = false;
  bool hasWindow = false;
  // The view field's own id and its definition flags (0x1000 from a linked
  // table, 0x10 segment of a non-modifiable index, 0x20 primary key).
  std::string fieldId;
  int fieldFlags = 0;
  uint32_t descFlags = 0;
};

// For mode 1 or 2, which controls' fields are set to null (and the
// controls reloaded); none for modes 0 and 3 (mode 0 clears the record
// itself). `indexes` are the view's.
std::vector<bool> FieldsClearedForNewRecord(int mode, const std::vector<RecordControl>& controls,
                                            const std::vector<IndexDef>& indexes);

// The controls that are tab stops and enterable on a new record and
// skipped on an existing one.
bool IsNewRecordKeyControl(const RecordControl& control);

// The control that takes the focus after a duplicate key: the first whose
// field is a primary-key segment or a non-modifiable index segment of the
// root table, and that is not display only; -1 when none.
int FirstKeyControl(const std::vector<RecordControl>& controls);
