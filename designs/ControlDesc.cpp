/*
 * Converts a control descriptor to and from its fixed 111-byte form. Encode and Decode share the
 * offsets below, so a change to one must be matched in the other.
 */
#include "designs/ControlDesc.h"

#include <cstring>

#include "designs/ButtonCommands.h"
#include "db/fields/FixedText.h"
#include "base/Coding.h"

namespace {

// The parts follow each other without gaps: 2 + 65 = 67, 67 + 4 = 71, 71 + 8 = 79 and 79 + 32 =
// 111.
constexpr int kTypeAt = 0;
constexpr int kFieldNameAt = 2;
constexpr int kFlagsAt = 67;
constexpr int kRectAt = 71;
constexpr int kTitleAt = 79;

}  // namespace

void ControlDesc::Clear(int16_t kind) {
  *this = ControlDesc();
  type = kind;
}

int ControlDesc::CommandNumber() const { return ParseButtonCommand(fieldName); }

void ControlDesc::Encode(uint8_t* out) const {
  std::memset(out, 0, kSize);
  EncodeFixed16(out + kTypeAt, static_cast<uint16_t>(type));
  PutFixedText(out + kFieldNameAt, kFieldNameWidth, fieldName.c_str());
  EncodeFixed32(out + kFlagsAt, flags);
  const int16_t edges[4] = {left, top, right, bottom};
  // Edge i goes to 71 + 2 * i, so bottom lands at 77, where Decode looks for it.
  for (int i = 0; i < 4; ++i) EncodeFixed16(out + kRectAt + 2 * i, static_cast<uint16_t>(edges[i]));
  PutFixedText(out + kTitleAt, kTitleWidth, title.c_str());
}

void ControlDesc::Decode(const uint8_t* in) {
  type = DecodeSigned16(in + kTypeAt);
  fieldName = FixedText(in + kFieldNameAt, kFieldNameWidth - 1);
  flags = DecodeFixed32(in + kFlagsAt);
  left = DecodeSigned16(in + kRectAt);
  top = DecodeSigned16(in + kRectAt + 2);
  right = DecodeSigned16(in + kRectAt + 4);
  bottom = DecodeSigned16(in + kRectAt + 6);
  title = FixedText(in + kTitleAt, kTitleWidth - 1);
}
