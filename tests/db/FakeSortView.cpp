/*
 * Plays the part of a view to be sorted, whose records lie in memory as the bytes of their fields.
 * The constructor lays the fields out one after another; AddRecord turns texts into bytes through
 * those same Field objects, and Get loads a record's bytes back into them. A Field therefore holds
 * the last record added or loaded, so a reader must take its value before the next Get.
 */
#include "tests/db/FakeSortView.h"

#include "db/fields/MakeField.h"
#include "platform/btrieve/BtrCall.h"

FakeSortView::FakeSortView(const std::vector<FakeFieldSpec>& fields) {
  int offset = 2;
  for (const FakeFieldSpec& spec : fields) {
    FieldDef def;
    def.SetTableId("FAKE");
    def.SetId(spec.name);
    def.SetType(spec.type);
    def.SetSize(spec.type == kFieldCharacter ? spec.storageSize - 1 : spec.storageSize);
    def.SetStorageSize(spec.storageSize);
    def.SetOffset(offset);
    offset += spec.storageSize;
    names_.push_back(spec.name);
    defs_.push_back(def);
    fields_.push_back(MakeField(def, nullptr, 0));
  }
}

void FakeSortView::AddRecord(int32_t position, const std::vector<std::string>& texts) {
  std::vector<std::vector<uint8_t>> record;
  for (size_t i = 0; i < fields_.size(); ++i) {
    Field& field = *fields_[i];
    // The Field objects are reused, so without this a record given fewer texts than fields would
    // keep the previous record's values.
    field.SetNull();
    if (i < texts.size()) field.SetText(texts[i].c_str());
    std::vector<uint8_t> bytes(static_cast<size_t>(defs_[i].StorageSize()));
    field.GetBytes(bytes.data(), static_cast<int>(bytes.size()));
    record.push_back(bytes);
  }
  positions_.push_back(position);
  records_.push_back(record);
}

const char* FakeSortView::GetFieldName(int index) const {
  if (index < 0 || index >= static_cast<int>(names_.size())) return nullptr;
  return names_[static_cast<size_t>(index)].c_str();
}

Field* FakeSortView::GetField(int index) const {
  if (index < 0 || index >= static_cast<int>(fields_.size())) return nullptr;
  return fields_[static_cast<size_t>(index)].get();
}

int FakeSortView::Load(size_t index, int32_t* position) {
  ++reads;
  if (onRead) onRead(index);
  // Tested before the end of the records, so a failure can also be set at the index just past the
  // last one.
  if (index == failIndex_) return failStatus_;
  if (index >= records_.size()) return btr::kStatusEndOfFile;
  for (size_t i = 0; i < fields_.size(); ++i) {
    const std::vector<uint8_t>& bytes = records_[index][i];
    fields_[i]->SetBytes(bytes.data(), static_cast<int>(bytes.size()));
  }
  if (position) *position = positions_[index];
  return 0;
}

int FakeSortView::Get(int op, int32_t* position) {
  if (op == btr::kOpGetFirst) {
    current_ = 0;
    return Load(current_, position);
  }
  // The place moves on even when Load fails: after a failure at 2 the next call reads 3.
  if (op == btr::kOpGetNext) return Load(++current_, position);
  return btr::kStatusInvalidOperation;
}

int FakeSortView::GetRecordCount(int32_t* count) {
  *count = static_cast<int32_t>(records_.size());
  return 0;
}
