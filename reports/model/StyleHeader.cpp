/*
 * Moves a style's identifying fields between a ReportStyle and a fixed 43-byte record. Of fills
 * the header from a style, while Encode and Decode share the same offsets, so a change to one must
 * be matched in the other.
 */
#include "reports/model/StyleHeader.h"

#include <cstring>

#include "base/Coding.h"
#include "db/fields/FixedText.h"
#include "reports/model/ReportStyle.h"

const char* StyleTagOf(int category) {
  if (category == kStyleLabel) return "LABEL";
  if (category == kStyleEnvelope) return "ENVEL";
  return nullptr;
}

StyleHeader StyleHeader::Of(const ReportStyle& style) {
  StyleHeader header;
  const char* tag = StyleTagOf(style.Category());
  header.tag = tag ? tag : "";
  header.name = style.Name();
  header.category = style.Category();
  header.type = style.Type();
  return header;
}

void StyleHeader::Encode(uint8_t* out) const {
  std::memset(out, 0, kStyleHeaderSize);
  PutFixedText(out, kStyleTagSize, tag.c_str());
  PutFixedText(out + kStyleTagSize, kStyleNameSize, name.c_str());
  EncodeFixed16(out + 39, static_cast<uint16_t>(category));
  EncodeFixed16(out + 41, static_cast<uint16_t>(type));
}

void StyleHeader::Decode(const uint8_t* in) {
  tag = FixedText(in, kStyleTagSize);
  name = FixedText(in + kStyleTagSize, kStyleNameSize);
  // Going through int16_t brings the sign back: stored bytes FF FF read as -1, not 65535.
  category = static_cast<int16_t>(DecodeFixed16(in + 39));
  type = static_cast<int16_t>(DecodeFixed16(in + 41));
}
