/*
 * Turns a create buffer into a checked FileSpec, and a FileSpec back into a stat image.
 * ParseFileSpec walks the buffer with one running offset: file specification, key segments, then
 * the collating sequence if a segment asked for it. It works on a local spec and moves it out
 * last, so a failure leaves the caller's spec as it was. The bytes it used are kept as the image
 * that StatImage copies.
 */
#include "platform/btrieve/FileSpec.h"

#include <cstring>

#include "platform/btrieve/BtrCall.h"
#include "base/Coding.h"

namespace btr {

namespace {

constexpr size_t kFileSpecSize = 16;
constexpr size_t kKeySpecSize = 16;
// One signature byte, 8 bytes of name and 256 of table.
constexpr size_t kAltSequenceSize = 265;
constexpr uint8_t kAltSequenceSignature = 0xAC;
// Each key costs two columns of the records table; SQLite allows 2000.
constexpr size_t kMaxKeys = 119;

// The key codec relies on these limits: its float encoder takes every length but 4 for 8, and its
// date encoder handles exactly four bytes.
bool LengthFitsType(uint8_t type, uint16_t length) {
  switch (type) {
    case kTypeString:
    case kTypeUnsignedBinary:
      return length >= 1 && length <= kMaxKeyLength;
    case kTypeInteger:
      return length == 1 || length == 2 || length == 4 || length == 8;
    case kTypeFloat:
      return length == 4 || length == 8;
    case kTypeDate:
      return length == 4;
    default:
      return false;
  }
}

bool KnownType(uint8_t type) {
  return type == kTypeString || type == kTypeInteger || type == kTypeFloat || type == kTypeDate ||
         type == kTypeUnsignedBinary;
}

}  // namespace

bool KeySegment::descending() const { return (flags & kKeyDescending) != 0; }

// On a type other than string the flag is ignored, so it does not make the buffer carry a table.
bool KeySegment::altSequence() const { return (flags & kKeyAltSequence) != 0 && type == kTypeString; }

bool FileSpec::variable() const { return (fileFlags & kFileVariable) != 0; }

bool FileSpec::keyOnly() const { return (fileFlags & kFileKeyOnly) != 0; }

int16_t ParseFileSpec(const uint8_t* buffer, size_t length, FileSpec* spec) {
  if (buffer == nullptr || length < kFileSpecSize) return kStatusDataBufferLength;
  FileSpec s;
  s.recordLength = DecodeFixed16(buffer);
  s.pageSize = DecodeFixed16(buffer + 2);
  const uint16_t keyCount = DecodeFixed16(buffer + 4);
  s.fileFlags = DecodeFixed16(buffer + 10);
  if (s.recordLength == 0) return kStatusRecordLength;
  if (s.pageSize < 512 || s.pageSize > 4096 || s.pageSize % 512 != 0) return kStatusPageSize;
  if (keyCount > kMaxKeys || (s.keyOnly() && keyCount != 1)) return kStatusNumberOfKeys;

  size_t offset = kFileSpecSize;
  bool wantsAltSequence = false;
  for (uint16_t k = 0; k < keyCount; ++k) {
    KeyDef key;
    bool more = true;
    while (more) {
      // The offset never passes length, so the subtraction cannot wrap.
      if (length - offset < kKeySpecSize) return kStatusDataBufferLength;
      const uint8_t* p = buffer + offset;
      offset += kKeySpecSize;
      KeySegment seg;
      seg.position = DecodeFixed16(p);
      seg.length = DecodeFixed16(p + 2);
      seg.flags = DecodeFixed16(p + 4);
      if (seg.flags & kKeyExtendedType) {
        seg.type = p[10];
      } else {
        seg.type = (seg.flags & kKeyBinary) ? kTypeUnsignedBinary : kTypeString;
      }
      seg.nullValue = p[11];
      more = (seg.flags & kKeySegmented) != 0;
      if (!KnownType(seg.type)) return kStatusKeyType;
      if (!LengthFitsType(seg.type, seg.length)) return kStatusKeyLength;
      // Positions start at 1: in a 100-byte record, position 97 with length 4 ends at 96 + 4 = 100
      // and fits; position 98 does not.
      if (seg.position == 0 || seg.position - 1 + seg.length > s.recordLength) {
        return kStatusKeyPosition;
      }
      const bool dup = seg.flags & kKeyDuplicates;
      const bool mod = seg.flags & kKeyModifiable;
      const bool nul = seg.flags & kKeyNull;
      // The first segment sets the key's flags; later ones must repeat them.
      if (key.segments.empty()) {
        key.duplicates = dup;
        key.modifiable = mod;
        key.nullKey = nul;
      } else if (dup != key.duplicates || mod != key.modifiable || nul != key.nullKey) {
        return kStatusInconsistentKeyFlags;
      }
      // LengthFitsType limits one segment, this the sum over the key.
      if (key.length + seg.length > kMaxKeyLength) return kStatusKeyLength;
      key.length = static_cast<uint16_t>(key.length + seg.length);
      wantsAltSequence = wantsAltSequence || seg.altSequence();
      key.segments.push_back(seg);
    }
    s.keys.push_back(std::move(key));
  }

  size_t imageLength = offset;
  if (wantsAltSequence) {
    if (length - offset < kAltSequenceSize || buffer[offset] != kAltSequenceSignature) {
      return kStatusAltSequence;
    }
    s.hasAltSequence = true;
    std::memcpy(s.altTable.data(), buffer + offset + 9, s.altTable.size());
    imageLength += kAltSequenceSize;
  }
  // Bytes after the last part used are dropped: two segments without a sequence keep 16 + 32 = 48
  // bytes.
  s.image.assign(buffer, buffer + imageLength);
  *spec = std::move(s);
  return kStatusOk;
}

std::vector<uint8_t> StatImage(const FileSpec& spec, uint32_t recordCount) {
  std::vector<uint8_t> image = spec.image;
  // Overwrites bytes 6 to 9 and stops short of the file flags at 10. The image must come from
  // ParseFileSpec, which makes it at least 16 bytes long.
  EncodeFixed32(image.data() + 6, recordCount);
  return image;
}

}  // namespace btr
