// BtrieveTable: the keyed table whose records live in a table file of the
// record manager, named by the data dictionary. Every record operation goes
// through Call, which grows the record buffer when a record is longer than
// it (status 22). Before every write the values of variable-length fields
// are packed behind the fixed part. Reads are tested against the attached
// filter; when the filter fixes leading segments of the current index by
// equality, filtered scans keep to that key range.
//
// Key ranges (RefreshKeyRanges): a segment is fixed by the one EQ rule on
// its field when that rule is ANDed with everything else, compares as the
// index orders (case for Character segments, whole dates) and all earlier
// segments are fixed. Mode 2: every segment fixed; mode 1: the leading
// ones, with the rest ascending (their null values then start the range).
//
// States: invalid / closed --Open--> open (file open in the record
// manager) --Close--> closed; a Close that the record manager refuses
// leaves the table open.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "db/tables/KeyedTable.h"

constexpr int kClassBtrieveTable = 6;

class BtrieveTable : public KeyedTable {
 public:
  // One entry per segment of the current index.
  struct KeyRange {
    std::string fieldId;
    int type = 0;
    int keyOffset = 0;
    int length = 0;
    int rule = -1;  // the filter rule that fixes the segment
  };

  BtrieveTable(Database* database, const char* tableId);
  BtrieveTable(DataDictionary* dictionary, const char* tableId);
  ~BtrieveTable() override;

  int IsA() const override { return kClassBtrieveTable; }
  const char* NameOf() const override { return "Btrieve Table"; }
  std::string GetId() const override { return tableDef_.Id(); }
  int PackRecord() override;
  // For the next call only: 22 unless record length <= length <= buffer size.
  int SetDataLength(int length) override;
  int Open(int mode) override;
  int Close() override;
  int Get(int op, int32_t* position) override;
  int GetDirect(int32_t position, int lockBias) override;
  int Insert(int32_t* position) override;
  int Update(int32_t* position) override;
  int Delete() override;
  int GetPosition(int32_t* position) override;
  int Step(int op, int32_t* position) override;
  int Unlock(int32_t position) override;
  void ReservedHook() override {}
  int AddFilter(const FilterDef* def, FieldList* values) override;
  int AddFilterFromTable(const FilterDef* def, Table* values) override;
  int AddFilterFrom(Filter* other, int group) override;
  int RemoveFilter(int group) override;
  void EnableFilter(int flag) override;
  int GetFieldCount() override;
  int GetFieldDef(int index, FieldDef* out) override;
  int FindFieldDef(const string& fieldId, FieldDef* out, int* index) override;
  int GetRecordCount(int32_t* count) override;
  // The fixed record length the file itself was made with (its Stat
  // answer), which may differ from the table definition's.
  int GetFileRecordLength(int* length);
  // Makes the table file from the dictionary (an existing file is
  // replaced); `collatingSequence` is the 265-byte "UPPER" sequence or
  // null. Refuses, creating nothing: 513 a segment names no field, 49 a
  // segment on a Text, Image or Binary field, 48 no sequence for a segment
  // that ignores case, 29 a key longer than the record manager keeps.
  int CreateFile(const char* path, const uint8_t* collatingSequence) override;
  int SetIndex(int index) override;
  int ReservedQueryA() override { return 1; }
  int ReservedQueryB() override { return 1; }
  void FollowPositions(const void* positionBlock, int offset) override;
  int GetIndexCount() override;
  int GetIndexDef(int index, IndexDef* out) override;
  int GetLinkCount() override;
  int FindLinkDef(const string& linkId, LinkDef* out) override;
  int GetLinkDef(int index, LinkDef* out) override;

  int GetKeyRangeMode() const { return rangeMode_; }
  const std::vector<KeyRange>& GetKeyRanges() const { return keyRanges_; }

 private:
  // Sends one record operation with the record buffer, re-reading into a
  // grown buffer on status 22, and gives the position on success.
  int Call(int op, int keyNumber, int32_t* position);
  int ReadGrown(int op, int keyNumber);
  // The file's Stat answer, through the open file or a short open of its own.
  int ReadStat(std::vector<uint8_t>& data, uint16_t& length);
  // Get Position: 0 and the position, else -1 and the status.
  int CurrentPosition(int32_t* position);
  // Get Direct without lock and without the filter's verdict.
  int ReadAt(int32_t position);
  // Steps while the record read does not pass the filter; in a key range
  // stops with 64 once the scan has left the range it was in.
  int SkipRejected(int status, int step, bool inRange);
  bool Accepted();
  void DropDetachedValues();
  void RefreshKeyRanges(bool newArray);
  int RuleFixing(const KeyRange& entry, const FieldDef& def, int segmentFlags);
  int LoadRangeKey();
  int InRange();
  bool SelectTable();
  // Compiles a group into the filter, attaching a new filter when there is
  // none and the group holds rules: the group or -1.
  int AddGroup(const std::function<int(Filter&)>& compile);

  std::unique_ptr<uint8_t[]> positionBlock_;
  int explicitLength_ = 0;
  std::vector<KeyRange> keyRanges_;
  bool rangesMade_ = false;
  int rangeMode_ = 0;
};
