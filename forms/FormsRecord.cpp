/*
 * Finds, saves and loads designs as records of a keyed table, looked up by id. Saving encodes the
 * design first, then uses the lookup to choose between update and insert; loading works on
 * whichever record is current, so the caller must position the table beforehand.
 */
#include "forms/FormsRecord.h"

#include <cstring>
#include <vector>

#include "services/MsgMgr.h"
#include "db/EngineStatus.h"
#include "db/Field.h"
#include "db/KeyedTable.h"
#include "forms/DesignBody.h"
#include "forms/DesignStatus.h"
#include "forms/StoredDesign.h"
#include "platform/btrieve/BtrCall.h"

namespace {

constexpr int kByIdIndex = 0;
constexpr size_t kIdSize = 8;
const char kDesignField[] = "FORM";

// Restores the table's index when it goes.
class IndexKeeper {
 public:
  IndexKeeper(KeyedTable& table, int index) : table_(table), saved_(table.GetIndex()) {
    if (saved_ != index) table_.SetIndex(index);
  }
  ~IndexKeeper() {
    if (table_.GetIndex() != saved_) table_.SetIndex(saved_);
  }

 private:
  KeyedTable& table_;
  const int saved_;
};

}  // namespace

int FindStoredDesign(KeyedTable& forms, const char* id) {
  IndexKeeper keeper(forms, kByIdIndex);
  forms.ClearKey();
  // At most 8 bytes are copied, without a terminator, over the cleared key; a longer id is cut,
  // and a null id searches with the cleared key.
  if (id) std::memcpy(forms.GetKeyBuffer(), id, strnlen(id, kIdSize));
  return forms.Get(btr::kOpGetEqual, nullptr);
}

int StoreDesign(KeyedTable& forms, const DesignBody& body, const char* databaseId, MsgMgr* msg) {
  std::vector<uint8_t> bytes;
  if (EncodeDesign(body, databaseId, msg, bytes) != kDesignOk) return kDesignTooLarge;
  Field* value = forms.FindField(kDesignField);
  if (value == nullptr) return kDbNoField;
  const FormsEntry entry = EntryOf(body);
  // A found record becomes the current one, which Update then rewrites. Otherwise the record
  // buffer is cleared, so that nothing from an earlier record gets into the insert.
  const bool exists = FindStoredDesign(forms, entry.id.c_str()) == 0;
  if (!exists) forms.ClearRecord();
  entry.Encode(forms.GetRecordBuffer() + FormsEntry::kRecordOffset);
  value->SetBytes(bytes.data(), static_cast<int>(bytes.size()));
  IndexKeeper keeper(forms, kByIdIndex);
  int32_t position = 0;
  return exists ? forms.Update(&position) : forms.Insert(&position);
}

int LoadStoredDesign(KeyedTable& forms, const char* databaseId, MsgMgr* msg,
                     std::unique_ptr<DesignBody>& body, int* version) {
  // Emptied first, so the early return for a missing or empty value cannot leave the caller with
  // an old design.
  body.reset();
  Field* value = forms.FindField(kDesignField);
  const int length = value ? value->GetDataLength() : 0;
  if (length <= 0) {
    if (msg) msg->Notify(DesignMessageId(kDesignDamaged));
    return kDesignDamaged;
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(length));
  value->GetBytes(bytes.data(), length);
  return DecodeDesign(bytes.data(), bytes.size(), databaseId, msg, body, version);
}
