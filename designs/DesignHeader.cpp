/*
 * Builds, encodes, decodes and recognises the 16-byte header in front of stored designs. The magic
 * table serves both directions: For copies a kind's bytes into the header, and Kind searches for
 * the bytes it finds.
 */
#include "designs/DesignHeader.h"

#include <cstring>

#include "services/messages/MsgMgr.h"
#include "db/fields/FixedText.h"
#include "designs/DesignStatus.h"
#include "base/Coding.h"
#include "base/PStream.h"
#include "resources/ResourceIds.h"

namespace {

constexpr int kMagicAt = 0;
constexpr int kVersionAt = 5;
constexpr int kDatabaseIdAt = 7;

struct Magic {
  int kind;
  char bytes[5];
};
// Four letters and their NUL fill the five bytes, and the comparison includes the NUL, so "FORMS"
// does not match "FORM".
const Magic kMagics[] = {{kDesignForm, "FORM"}, {kDesignList, "SCRF"}, {kDesignDesktop, "DESK"}};

}  // namespace

DesignHeader DesignHeader::For(int kind, const char* databaseId) {
  DesignHeader header;
  // A kind outside the table leaves the magic zeroed, which Kind then answers with kDesignDamaged.
  for (const Magic& magic : kMagics)
    if (magic.kind == kind) std::memcpy(header.magic, magic.bytes, sizeof header.magic);
  header.version = static_cast<int16_t>(kind == kDesignDesktop ? kDesktopVersion : kDesignVersion);
  header.databaseId = std::string(databaseId ? databaseId : "").substr(0, kIdLength);
  return header;
}

int DesignHeader::Kind() const {
  for (const Magic& magic : kMagics)
    if (std::memcmp(magic.bytes, this->magic, sizeof this->magic) == 0) return magic.kind;
  return kDesignDamaged;
}

void DesignHeader::Encode(uint8_t* out) const {
  std::memcpy(out + kMagicAt, magic, sizeof magic);
  EncodeFixed16(out + kVersionAt, static_cast<uint16_t>(version));
  PutFixedText(out + kDatabaseIdAt, kIdWidth, databaseId.c_str());
}

void DesignHeader::Decode(const uint8_t* in) {
  std::memcpy(magic, in + kMagicAt, sizeof magic);
  version = DecodeSigned16(in + kVersionAt);
  databaseId = FixedText(in + kDatabaseIdAt, kIdLength);
}

int ReadTemplateHeader(PStream& stream, int* version, const char* databaseId, MsgMgr* msg) {
  // Zeroed because the header is decoded, and the version handed out, even when the read fails.
  uint8_t bytes[DesignHeader::kSize] = {};
  const bool read = stream.ReadBytes(bytes, sizeof bytes);
  DesignHeader header;
  header.Decode(bytes);
  if (version) *version = header.version;
  if (read && !SameId(header.databaseId, databaseId) && msg) msg->Notify(IDS_FORM_OTHER_DATABASE);
  const int kind = read ? header.Kind() : kDesignDamaged;
  if (kind == kDesignDamaged && msg) msg->Notify(IDS_NOT_A_FORM);
  return kind;
}
