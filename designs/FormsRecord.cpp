/*
 * Stores designs and desktops in table records and loads them back. Storing encodes the body
 * first, then looks for a record with the same id and updates or inserts it; loading works on
 * whatever record is current, so the caller positions the table beforehand, for example with
 * FindStoredDesign. The functions share the table's record buffer, key buffer and current index,
 * and the index is put back after each search or write.
 */
#include "designs/FormsRecord.h"

#include <cstring>
#include <vector>

#include "services/messages/MsgMgr.h"
#include "db/EngineStatus.h"
#include "db/fields/Field.h"
#include "db/tables/KeyedTable.h"
#include "designs/DesignBody.h"
#include "designs/DesignHeader.h"
#include "designs/DesignStatus.h"
#include "designs/DesktopBody.h"
#include "designs/FormsEntry.h"
#include "designs/StoredDesign.h"
#include "platform/btrieve/BtrCall.h"

namespace {

constexpr int kByIdIndex = 0;
constexpr size_t kIdSize = 8;
const char kDesignField[] = "FORM";

// Restores the table's index when it goes.
class IndexKeeper {
 public:
  // Holds a reference, so the table must outlive the keeper. The index is switched only when it
  // differs from the current one.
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
  // Copies at most 8 characters and no terminator; the preceding ClearKey supplies the padding for
  // shorter ids. A null id searches with the cleared key.
  if (id) std::memcpy(forms.GetKeyBuffer(), id, strnlen(id, kIdSize));
  return forms.Get(btr::kOpGetEqual, nullptr);
}

namespace {

// Writes the entry and the stored bytes into the record of the entry's id.
int StoreRecord(KeyedTable& forms, const FormsEntry& entry, const std::vector<uint8_t>& bytes) {
  // Checked before the search, so a table without the field returns with its current record
  // unchanged.
  Field* value = forms.FindField(kDesignField);
  if (value == nullptr) return kDbNoField;
  const bool exists = FindStoredDesign(forms, entry.id.c_str()) == 0;
  // An insert starts from an empty record, so nothing of the record that was current before gets
  // into the new one. An update keeps the values that are not set below.
  if (!exists) forms.ClearRecord();
  // Has to follow the search, because a successful Get refills the record buffer and would
  // overwrite the entry.
  entry.Encode(forms.GetRecordBuffer() + FormsEntry::kRecordOffset);
  value->SetBytes(bytes.data(), static_cast<int>(bytes.size()));
  // The search has already restored the caller's index, so the id index is selected again for the
  // write. The keeper puts it back after the status has been obtained.
  IndexKeeper keeper(forms, kByIdIndex);
  int32_t position = 0;
  return exists ? forms.Update(&position) : forms.Insert(&position);
}

// The stored bytes of the current record; false after message 4031 when
// it has none.
bool LoadRecordBytes(KeyedTable& forms, MsgMgr* msg, std::vector<uint8_t>& bytes) {
  Field* value = forms.FindField(kDesignField);
  const int length = value ? value->GetDataLength() : 0;
  // A missing field counts as length 0 and so ends in the same message as an empty value.
  if (length <= 0) {
    if (msg) msg->Notify(DesignMessageId(kDesignDamaged));
    return false;
  }
  bytes.assign(static_cast<size_t>(length), 0);
  value->GetBytes(bytes.data(), length);
  return true;
}

}  // namespace

int StoredDesignType(KeyedTable& forms) {
  Field* type = forms.FindField("FORMTYPE");
  int32_t value = 0;
  if (type) type->GetLong(value);
  return value;
}

int StoreDesign(KeyedTable& forms, const DesignBody& body, const char* databaseId, MsgMgr* msg) {
  std::vector<uint8_t> bytes;
  // Encoding comes before any table call, so a design that does not fit leaves the current record
  // as it is.
  if (EncodeDesign(body, databaseId, msg, bytes) != kDesignOk) return kDesignTooLarge;
  return StoreRecord(forms, EntryOf(body), bytes);
}

int StoreDesktop(KeyedTable& forms, const char* id, const char* description, const DesktopBody& body,
                 const char* databaseId, MsgMgr* msg) {
  std::vector<uint8_t> bytes;
  if (EncodeDesktop(body, databaseId, msg, bytes) != kDesignOk) return kDesignTooLarge;
  // Built by hand because a desktop is no DesignBody and EntryOf cannot supply its id and type.
  FormsEntry entry;
  entry.id = id ? id : "";
  entry.description = description ? description : "";
  entry.type = kDesignDesktop;
  return StoreRecord(forms, entry, bytes);
}

int LoadStoredDesign(KeyedTable& forms, const char* databaseId, MsgMgr* msg,
                     std::unique_ptr<DesignBody>& body, int* version) {
  // Drops the caller's earlier design even if the load fails. `version` is not written when the
  // record has no value.
  body.reset();
  std::vector<uint8_t> bytes;
  if (!LoadRecordBytes(forms, msg, bytes)) return kDesignDamaged;
  return DecodeDesign(bytes.data(), bytes.size(), databaseId, msg, body, version);
}

int LoadStoredDesktop(KeyedTable& forms, const char* databaseId, MsgMgr* msg, DesktopBody& body) {
  body = DesktopBody();
  std::vector<uint8_t> bytes;
  if (!LoadRecordBytes(forms, msg, bytes)) return kDesignDamaged;
  return DecodeDesktop(bytes.data(), bytes.size(), databaseId, msg, body);
}
