// The fixed fields of a _FORMS record, behind the record's length word:
//   0   8  FORMID, the design id, zero-padded (no terminator at 8 characters)
//   8  32  FORMDESC, the description, zero-padded
//  40   2  FORMTYPE: 1 form, 3 list, 4 desktop
#pragma once

#include <cstdint>
#include <string>

struct FormsEntry {
  static constexpr int kSize = 42;
  // Where the entry sits in the record.
  static constexpr int kRecordOffset = 2;

  std::string id;
  std::string description;
  int16_t type = 0;

  // The id is cut to 8 characters and the description to 32.
  // REQUIRES: `out` holds kSize bytes.
  void Encode(uint8_t* out) const;
  // REQUIRES: `in` holds kSize bytes.
  void Decode(const uint8_t* in);
};
