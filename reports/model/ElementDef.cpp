/*
 * Sets up, reads and writes the fixed-layout byte records behind report elements and their field
 * references, keeping each text inside its own field.
 */
#include "reports/model/ElementDef.h"

#include <cstring>

#include "db/views/ReportViewEvent.h"
#include "base/Coding.h"
#include "base/Date.h"

ElementDef::ElementDef(int elementClass) {
  FontSpec font;
  font.face = "Arial";
  font.points = 8;
  SetFont(font);
  SetElementClass(elementClass);
  SetVersion(kElementVersion);
  SetTrigger(kEventNextRecord);
}

void ElementDef::Decode(const uint8_t* in) {
  std::memcpy(bytes, in, sizeof bytes);
  // The last name byte, 34, is forced to NUL so an unterminated stored name cannot run on into the
  // flags at 35.
  bytes[2 + kNameWidth - 1] = 0;
}

FontSpec ElementDef::Font() const {
  FontSpec font;
  font.Decode(bytes + 51, FontSpec::kStoredSize);
  return font;
}

int ElementDef::ShownDateFormat() const {
  const int format = DateFormat();
  // The stored number stays untouched; -1, for example, only shows as format 0.
  return format >= 0 && format < kDateFormatCount ? format : 0;
}

void FieldRef::Encode(uint8_t* out) const {
  std::memset(out, 0, kFieldRefSize);
  EncodeFixed16(out, static_cast<uint16_t>(kind));
  PutFixedText(out + 2, kFieldRefNameWidth, name.c_str());
}

void FieldRef::Decode(const uint8_t* in) {
  kind = DecodeSigned16(in);
  name = FixedText(in + 2, kFieldRefNameWidth - 1);
  field = nullptr;
}
