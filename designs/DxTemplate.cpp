/*
 * Turns a data exchange template into its stored bytes and back. Write fills a fixed block, then
 * appends the widths and the field-name text; Read takes the parts in the same order and assigns
 * members only after the last part has arrived. Both directions share the offsets below, so
 * changing one changes the stored format.
 */
#include "designs/DxTemplate.h"

#include <cstring>

#include "designs/DesignInput.h"
#include "base/Coding.h"
#include "base/PStream.h"

namespace {

constexpr int kReserved1At = 0;
constexpr int kReserved2At = 9;
constexpr int kReserved3At = 42;
constexpr int kRecordFormatAt = 46;
constexpr int kDateFormatAt = 48;
constexpr int kUpperCaseAt = 50;
constexpr int kDelimiterAt = 52;
constexpr int kFieldCountAt = 53;
constexpr int kWidthsRefAt = 55;
constexpr int kNamesRefAt = 59;
constexpr int kReserved4At = 63;

// Copies the full width, then forces a NUL into the last byte, so a 9-byte field keeps at most 8
// characters. `width` must be at least 1.
void CopyForced(uint8_t* to, const uint8_t* from, size_t width) {
  std::memcpy(to, from, width);
  to[width - 1] = 0;
}

}  // namespace

int DxTemplate::Write(PStream& stream) const {
  // Both lengths are stored as i16. The names' length word also counts the NUL, so 32766
  // characters is the limit there, against 32767 widths.
  if (widths.size() > 0x7FFF || fieldNames.size() >= 0x7FFF) return -1;
  uint8_t block[kSize] = {};
  CopyForced(block + kReserved1At, reserved1, sizeof reserved1);
  CopyForced(block + kReserved2At, reserved2, sizeof reserved2);
  CopyForced(block + kReserved3At, reserved3, sizeof reserved3);
  EncodeFixed16(block + kRecordFormatAt, static_cast<uint16_t>(recordFormat));
  EncodeFixed16(block + kDateFormatAt, static_cast<uint16_t>(dateFormat));
  EncodeFixed16(block + kUpperCaseAt, static_cast<uint16_t>(upperCase));
  block[kDelimiterAt] = delimiter;
  EncodeFixed16(block + kFieldCountAt, static_cast<uint16_t>(widths.size()));
  EncodeFixed32(block + kWidthsRefAt, widths.empty() ? 0 : 1);
  EncodeFixed32(block + kNamesRefAt, fieldNames.empty() ? 0 : 1);
  std::memcpy(block + kReserved4At, reserved4, sizeof reserved4);
  const uint32_t start = stream.Tell();
  bool written = stream.WriteBytes(block, sizeof block);
  for (int16_t width : widths) written = written && stream.WriteWord(static_cast<uint16_t>(width));
  written = written && stream.WriteString(fieldNames.empty() ? nullptr : fieldNames.c_str());
  return written ? static_cast<int>(stream.Tell() - start) : -1;
}

bool DxTemplate::Read(DesignInput& in) {
  uint8_t block[kSize];
  if (!in.Read(block, sizeof block)) return false;
  const int16_t count = DecodeSigned16(block + kFieldCountAt);
  // The widths and the names' length word.
  if (!in.Fits(count, 2) || static_cast<size_t>(count) * 2 + 2 > in.Left()) return false;
  // Read into locals, so a failure further down leaves the members as they were, although the
  // input has moved on.
  std::vector<int16_t> readWidths(static_cast<size_t>(count));
  for (int16_t& width : readWidths)
    if (!in.ReadWord(width) || width < 0) return false;
  int16_t length = 0;
  if (!in.ReadCount(length, 1)) return false;
  // One zero byte more than the stored length ends the text even when the length is 0 or the NUL
  // is missing.
  std::vector<char> text(static_cast<size_t>(length) + 1, 0);
  if (!in.Read(text.data(), static_cast<size_t>(length))) return false;
  CopyForced(reserved1, block + kReserved1At, sizeof reserved1);
  CopyForced(reserved2, block + kReserved2At, sizeof reserved2);
  CopyForced(reserved3, block + kReserved3At, sizeof reserved3);
  recordFormat = DecodeSigned16(block + kRecordFormatAt);
  dateFormat = DecodeSigned16(block + kDateFormatAt);
  upperCase = DecodeSigned16(block + kUpperCaseAt);
  delimiter = block[kDelimiterAt];
  widths = std::move(readWidths);
  fieldNames = text.data();
  std::memcpy(reserved4, block + kReserved4At, sizeof reserved4);
  return true;
}

std::vector<std::string> DxTemplate::FieldNameList() const {
  std::vector<std::string> names;
  std::string name;
  // Runs one step past the end with an added comma that flushes the last name. "A, B" gives A at
  // the comma, nothing at the space because the name is empty by then, and B at the extra step.
  for (size_t i = 0; i <= fieldNames.size(); ++i) {
    const char c = i < fieldNames.size() ? fieldNames[i] : ',';
    if (c == ',' || c == ' ') {
      if (!name.empty()) names.push_back(name);
      name.clear();
    } else {
      name += c;
    }
  }
  return names;
}
