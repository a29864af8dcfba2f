// DxTemplate: a form's data exchange template, how its records look in a
// text file. In a form body: the 85-byte block, then fieldCount widths of
// 2 bytes, then the i16 length of the field-name text with its NUL (0 when
// there is none) and the text.
//
//   0   9  reserved text     46  2  recordFormat (0 fixed, 1 delimited, 2 CSV)
//   9  33  reserved text     48  2  dateFormat, 0 to 10
//  42   4  reserved text     50  2  upperCase
//                            52  1  delimiter (0: none given)
//                            53  2  fieldCount
//                            55  4  widths reference, 59 4 names reference
//                            63 22  reserved
// The references are written nonzero exactly when their part is present and
// ignored when read; the reserved bytes are carried unchanged, the reserved
// texts with their terminators forced.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class DesignInput;
class PStream;

class DxTemplate {
 public:
  static constexpr int kSize = 85;

  // Answers the bytes written, or -1 when the stream refused them.
  int Write(PStream& stream) const;
  // False for a negative or oversized count, a negative width, a cut
  // template or a text length the bytes left cannot hold; the template is
  // then unchanged.
  bool Read(DesignInput& in);

  // The field names, split at commas and spaces; empty items are dropped.
  std::vector<std::string> FieldNameList() const;

  uint8_t reserved1[9] = {};
  uint8_t reserved2[33] = {};
  uint8_t reserved3[4] = {};
  int16_t recordFormat = 0;
  int16_t dateFormat = 0;
  int16_t upperCase = 0;
  uint8_t delimiter = 0;
  // One per field of the layout: fieldCount is their number.
  std::vector<int16_t> widths;
  // Joined by ","; empty when there are none.
  std::string fieldNames;
  uint8_t reserved4[22] = {};
};
