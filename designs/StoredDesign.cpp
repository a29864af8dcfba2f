/*
 * Joins a design's header and body into one run of bytes and takes such a run apart again,
 * choosing the body's class by the kind the header announces. Encoding and decoding must stay in
 * step, since CopyDesign clones a body by running one after the other in memory.
 */
#include "designs/StoredDesign.h"

#include "services/messages/MsgMgr.h"
#include "designs/DesignHeader.h"
#include "designs/DesignInput.h"
#include "designs/DesignStatus.h"
#include "designs/FormDesign.h"
#include "designs/ListDesign.h"
#include "base/MemoryStream.h"

FormsEntry EntryOf(const DesignBody& body) {
  FormsEntry entry;
  entry.id = body.def.id;
  entry.description = body.def.description;
  entry.type = static_cast<int16_t>(body.Kind());
  return entry;
}

int EncodeDesign(const DesignBody& body, const char* databaseId, MsgMgr* msg, std::vector<uint8_t>& bytes) {
  bytes.clear();
  MemoryStream stream(kDesignLimit);
  uint8_t header[DesignHeader::kSize];
  DesignHeader::For(body.Kind(), databaseId).Encode(header);
  if (!stream.WriteBytes(header, sizeof header) || body.WriteBody(stream) < 0) {
    if (msg) msg->Notify(DesignMessageId(kDesignTooLarge));
    return kDesignTooLarge;
  }
  // Filled only once header and body are both in the stream, so a failed call hands out no partial
  // design.
  bytes.assign(stream.Data(), stream.Data() + stream.Length());
  return kDesignOk;
}

int DecodeDesign(const uint8_t* data, size_t size, const char* databaseId, MsgMgr* msg,
                 std::unique_ptr<DesignBody>& body, int* version) {
  body.reset();
  MemoryStream stream(data, size);
  int headerVersion = 0;
  const int kind = ReadTemplateHeader(stream, &headerVersion, databaseId, msg);
  if (version) *version = headerVersion;
  // This must come before the choice below, whose else branch takes whatever is not a form for a
  // list.
  if (kind == kDesignDamaged || kind == kDesignDesktop) return kind;
  std::unique_ptr<DesignBody> read;
  if (kind == kDesignForm)
    read = std::make_unique<FormDesign>();
  else
    read = std::make_unique<ListDesign>();
  DesignInput in(stream, headerVersion);
  if (read->ReadBody(in) != kDesignOk) {
    if (msg) msg->Notify(DesignMessageId(kDesignDamaged));
    return kDesignDamaged;
  }
  body = std::move(read);
  return kind;
}

std::unique_ptr<DesignBody> CopyDesign(const DesignBody& body) {
  std::vector<uint8_t> bytes;
  std::unique_ptr<DesignBody> copy;
  // Decoding answers the kind on success, so this one comparison catches a failed read as well as
  // a changed kind.
  if (EncodeDesign(body, "", nullptr, bytes) != kDesignOk ||
      DecodeDesign(bytes.data(), bytes.size(), "", nullptr, copy, nullptr) != body.Kind())
    return nullptr;
  return copy;
}
