/*
 * Turns a desktop, its window entries and the links between them, into stored bytes and back.
 * EncodeDesktop writes the header and the body into a stream limited to kDesignLimit;
 * DecodeDesktop reads the header, checks the kind and leaves the rest to ReadBody. WriteBody and
 * ReadBody must keep the same offsets and order: entry count, entries, link count, then each link
 * with its filter behind it.
 */
#include "designs/DesktopBody.h"

#include <algorithm>
#include <cstring>

#include "base/Coding.h"
#include "base/MemoryStream.h"
#include "designs/DesignHeader.h"
#include "designs/DesignInput.h"
#include "designs/DesignStatus.h"
#include "designs/StoredParts.h"
#include "services/messages/MsgMgr.h"

namespace {

constexpr int kIdBytes = 9;

// An id takes nine bytes: at most eight characters, cut if longer, then zeros, so that a
// terminator is present.
void PutId(uint8_t* at, const std::string& id) {
  std::memset(at, 0, kIdBytes);
  std::memcpy(at, id.data(), std::min(id.size(), static_cast<size_t>(kIdBytes - 1)));
}

// Looks at no more than eight bytes, so an id stored without its terminator still ends inside its
// own nine.
std::string GetId(const uint8_t* at) {
  size_t length = 0;
  while (length < kIdBytes - 1 && at[length] != 0) ++length;
  return std::string(reinterpret_cast<const char*>(at), length);
}

bool WriteBody(const DesktopBody& body, PStream& stream) {
  if (!stream.WriteWord(static_cast<uint16_t>(body.entries.size()))) return false;
  // With no entries the body is the zero count alone. Links are not written then, and ReadBody
  // stops at the same point instead of expecting a link count.
  if (body.entries.empty()) return true;
  for (const DesktopEntry& entry : body.entries) {
    // Zeroed first, so that bytes 17 to 20, which no field fills, are stored as zeros; ReadBody
    // passes over them.
    uint8_t record[DesktopEntry::kSize] = {};
    PutId(record, entry.formId);
    EncodeFixed16(record + 9, static_cast<uint16_t>(entry.x));
    EncodeFixed16(record + 11, static_cast<uint16_t>(entry.y));
    EncodeFixed16(record + 13, static_cast<uint16_t>(entry.w));
    EncodeFixed16(record + 15, static_cast<uint16_t>(entry.h));
    EncodeFixed16(record + 21, static_cast<uint16_t>(entry.state));
    if (!stream.WriteBytes(record, sizeof record)) return false;
  }
  if (!stream.WriteWord(static_cast<uint16_t>(body.links.size()))) return false;
  for (const DesktopLink& link : body.links) {
    uint8_t record[DesktopLink::kSize] = {};
    PutId(record, link.parentId);
    PutId(record + kIdBytes, link.childId);
    if (!stream.WriteBytes(record, sizeof record) || WriteFilterDef(link.filter, stream) < 0) return false;
  }
  return true;
}

bool ReadBody(DesignInput& in, DesktopBody& body) {
  int16_t count = 0;
  if (!in.ReadCount(count, DesktopEntry::kSize)) return false;
  if (count == 0) return true;
  for (int i = 0; i < count; ++i) {
    uint8_t record[DesktopEntry::kSize];
    if (!in.Read(record, sizeof record)) return false;
    DesktopEntry entry;
    entry.formId = GetId(record);
    entry.x = static_cast<int16_t>(DecodeFixed16(record + 9));
    entry.y = static_cast<int16_t>(DecodeFixed16(record + 11));
    entry.w = static_cast<int16_t>(DecodeFixed16(record + 13));
    entry.h = static_cast<int16_t>(DecodeFixed16(record + 15));
    entry.state = static_cast<int16_t>(DecodeFixed16(record + 21));
    body.entries.push_back(entry);
  }
  int16_t links = 0;
  // Each link is weighed as its fixed record plus four bytes for the filter behind it, so a count
  // too large for the bytes left is refused before the loop.
  if (!in.ReadCount(links, DesktopLink::kSize + 4)) return false;
  for (int i = 0; i < links; ++i) {
    uint8_t record[DesktopLink::kSize];
    if (!in.Read(record, sizeof record)) return false;
    DesktopLink link;
    link.parentId = GetId(record);
    link.childId = GetId(record + kIdBytes);
    if (!ReadFilterDef(link.filter, in)) return false;
    body.links.push_back(std::move(link));
  }
  return true;
}

}  // namespace

int EncodeDesktop(const DesktopBody& body, const char* databaseId, MsgMgr* msg, std::vector<uint8_t>& bytes) {
  bytes.clear();
  MemoryStream stream(kDesignLimit);
  uint8_t header[DesignHeader::kSize];
  DesignHeader::For(kDesignDesktop, databaseId).Encode(header);
  // A failed write is reported as a design that is too large; bytes was cleared above and stays
  // empty.
  if (!stream.WriteBytes(header, sizeof header) || !WriteBody(body, stream)) {
    if (msg) msg->Notify(DesignMessageId(kDesignTooLarge));
    return kDesignTooLarge;
  }
  bytes.assign(stream.Data(), stream.Data() + stream.Length());
  return kDesignOk;
}

int DecodeDesktop(const uint8_t* data, size_t size, const char* databaseId, MsgMgr* msg, DesktopBody& body) {
  body = DesktopBody();
  MemoryStream stream(data, size);
  int version = 0;
  const int kind = ReadTemplateHeader(stream, &version, databaseId, msg);
  // ReadTemplateHeader has already shown the message for this case, so none is shown here.
  if (kind == kDesignDamaged) return kind;
  DesignInput in(stream, version);
  // A form or list passes the header check but is refused here. The body is reset so that entries
  // read before a failure do not reach the caller.
  if (kind != kDesignDesktop || !ReadBody(in, body)) {
    body = DesktopBody();
    if (msg) msg->Notify(DesignMessageId(kDesignDamaged));
    return kDesignDamaged;
  }
  return kDesignDesktop;
}
