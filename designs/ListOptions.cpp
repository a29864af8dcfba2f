/*
 * Turns a list's options into bytes and back. Write emits the 18-byte block, both texts and then
 * the tab stops, and Read takes them in the same order, so a change on one side needs its match on
 * the other. Read gathers everything in locals and assigns the members last, which is what keeps
 * them unchanged on failure.
 */
#include "designs/ListOptions.h"

#include <cstring>

#include "designs/DesignInput.h"
#include "base/Coding.h"
#include "base/PStream.h"

namespace {

constexpr int kFlagsAt = 0;
constexpr int kReservedAt = 2;
constexpr int kHeadingsRefAt = 4;
constexpr int kColumnsRefAt = 8;
constexpr int kTabCountAt = 12;
constexpr int kTabsRefAt = 14;
constexpr size_t kTabStopSize = 4;

const char* TextOrNull(const std::optional<std::string>& text) { return text ? text->c_str() : nullptr; }

// A text as WriteString stores it, its length weighed against the bytes left.
bool ReadText(DesignInput& in, std::optional<std::string>& text) {
  int16_t length = 0;
  if (!in.ReadCount(length, 1)) return false;
  if (length == 0) {
    text.reset();
    return true;
  }
  std::vector<char> bytes(static_cast<size_t>(length));
  if (!in.Read(bytes.data(), bytes.size())) return false;
  // The stored length counts the closing NUL: "AB" has length 3 and reads back as two characters.
  // strnlen also stops at the buffer's end when the bytes hold no NUL.
  text = std::string(bytes.data(), strnlen(bytes.data(), bytes.size()));
  return true;
}

}  // namespace

int ListOptions::Write(PStream& stream) const {
  // The texts' limit is one lower than the tab stops' because their i16 length includes the NUL:
  // 0x7FFE characters store as 0x7FFF. Testing before the first write leaves the stream untouched
  // here.
  if (tabStops.size() > 0x7FFF || (headings && headings->size() >= 0x7FFF) ||
      (columns && columns->size() >= 0x7FFF))
    return -1;
  uint8_t block[kSize] = {};
  EncodeFixed16(block + kFlagsAt, flags);
  EncodeFixed16(block + kReservedAt, static_cast<uint16_t>(reserved));
  EncodeFixed32(block + kHeadingsRefAt, headings ? 1 : 0);
  EncodeFixed32(block + kColumnsRefAt, columns ? 1 : 0);
  EncodeFixed16(block + kTabCountAt, static_cast<uint16_t>(tabStops.size()));
  EncodeFixed32(block + kTabsRefAt, tabStops.empty() ? 0 : 1);
  const uint32_t start = stream.Tell();
  bool written = stream.WriteBytes(block, sizeof block) && stream.WriteString(TextOrNull(headings)) &&
                 stream.WriteString(TextOrNull(columns));
  for (const ListTabStop& stop : tabStops)
    written = written && stream.WriteWord(static_cast<uint16_t>(stop.position)) &&
              stream.WriteWord(static_cast<uint16_t>(stop.alignment));
  return written ? static_cast<int>(stream.Tell() - start) : -1;
}

bool ListOptions::Read(DesignInput& in) {
  uint8_t block[kSize];
  if (!in.Read(block, sizeof block)) return false;
  std::optional<std::string> readHeadings;
  std::optional<std::string> readColumns;
  if (!ReadText(in, readHeadings) || !ReadText(in, readColumns)) return false;
  const int16_t count = DecodeSigned16(block + kTabCountAt);
  // The stops lie behind the texts, so their count can be weighed only now. A negative count must
  // fail here, before the cast below makes it huge.
  if (!in.Fits(count, kTabStopSize)) return false;
  std::vector<ListTabStop> stops(static_cast<size_t>(count));
  for (ListTabStop& stop : stops)
    if (!in.ReadWord(stop.position) || !in.ReadWord(stop.alignment)) return false;
  flags = DecodeFixed16(block + kFlagsAt);
  reserved = DecodeSigned16(block + kReservedAt);
  headings = std::move(readHeadings);
  columns = std::move(readColumns);
  tabStops = std::move(stops);
  return true;
}
