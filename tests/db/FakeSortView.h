// A view for the sorter's tests: fields defined here, records held in
// memory with positions of the test's choice, and a record of the EndSort
// calls. Get First and Get Next load the records in the order they were
// added; a status can be set to come at a chosen record.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "db/dictionary/DictRecords.h"
#include "db/fields/Field.h"
#include "db/sorting/SortSource.h"

struct FakeFieldSpec {
  const char* name;
  int type;
  int storageSize;
};

class FakeSortView : public SortSource {
 public:
  explicit FakeSortView(const std::vector<FakeFieldSpec>& fields);

  // One record: a text per field, set through the field's SetText.
  void AddRecord(int32_t position, const std::vector<std::string>& texts);
  // Get Next answers `status` instead of the record at `index`.
  void FailAt(size_t index, int status) {
    failIndex_ = index;
    failStatus_ = status;
  }
  void SetOpen(bool open) { open_ = open; }

  int IsOpen() const override { return open_; }
  int GetFieldCount() override { return static_cast<int>(names_.size()); }
  const char* GetFieldName(int index) const override;
  const FieldDef* GetFieldDefs() const override { return defs_.data(); }
  Field* GetField(int index) const override;
  int Get(int op, int32_t* position) override;
  int GetRecordCount(int32_t* count) override;
  void EndSort(int useSortOrder) override { endSorts.push_back(useSortOrder); }

  std::vector<int> endSorts;
  int reads = 0;
  // Called before record `index` is read.
  std::function<void(size_t index)> onRead;

 private:
  int Load(size_t index, int32_t* position);

  bool open_ = true;
  std::vector<std::string> names_;
  std::vector<FieldDef> defs_;
  std::vector<std::unique_ptr<Field>> fields_;
  std::vector<int32_t> positions_;
  std::vector<std::vector<std::vector<uint8_t>>> records_;
  size_t current_ = 0;
  size_t failIndex_ = SIZE_MAX;
  int failStatus_ = 0;
};
