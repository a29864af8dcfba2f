/*
 * Turns a notice into its fixed 39-byte block and back, and matches a notice to a database. A
 * sender encodes just before the block goes into the shared ring, and a receiver decodes its own
 * copy of the slot. Scope, kind and numbers sit at unaligned offsets, so they go through the
 * coding helpers byte by byte.
 */
#include "db/notices/ChangeNotice.h"

#include "db/fields/FixedText.h"
#include "base/Coding.h"

namespace {

constexpr size_t kDatabaseIdAt = 0;
constexpr size_t kScopeAt = 9;
constexpr size_t kKindAt = 11;
constexpr size_t kTableIdAt = 13;
constexpr size_t kPositionAt = 22;
constexpr size_t kSecondIdAt = 26;
constexpr size_t kSenderAt = 35;

}  // namespace

bool ChangeNotice::IsFor(const char* id) const {
  // A notice sent without a database matches nobody, not even a caller whose own id is empty too.
  if (id == nullptr || id[0] == '\0' || databaseId.empty()) return false;
  return SameId(databaseId, id);
}

void EncodeChangeNotice(const ChangeNotice& notice, uint8_t* out) {
  PutFixedText(out + kDatabaseIdAt, kIdWidth, notice.databaseId.c_str());
  EncodeFixed16(out + kScopeAt, static_cast<uint16_t>(notice.scope));
  EncodeFixed16(out + kKindAt, static_cast<uint16_t>(notice.kind));
  PutFixedText(out + kTableIdAt, kIdWidth, notice.tableId.c_str());
  EncodeFixed32(out + kPositionAt, notice.position);
  PutFixedText(out + kSecondIdAt, kIdWidth, notice.secondId.c_str());
  EncodeFixed32(out + kSenderAt, notice.sender);
}

bool DecodeChangeNotice(const uint8_t* block, size_t size, ChangeNotice& out) {
  if (block == nullptr || size < kChangeNoticeSize) return false;
  // Another process may have written these bytes, so each id must hold its NUL before it is read
  // as text. All checks come before the first write to `out`, which a refused block leaves
  // untouched.
  for (size_t at : {kDatabaseIdAt, kTableIdAt, kSecondIdAt})
    if (!IsTerminated(block + at, kIdWidth)) return false;
  int scope = DecodeFixed16(block + kScopeAt);
  int kind = DecodeFixed16(block + kKindAt);
  if (scope != kNoticeTable && scope != kNoticeRecord) return false;
  if (kind != kNoticeInsert && kind != kNoticeUpdate && kind != kNoticeDelete) return false;
  out.databaseId = FixedText(block + kDatabaseIdAt, kIdWidth);
  out.scope = scope;
  out.kind = kind;
  out.tableId = FixedText(block + kTableIdAt, kIdWidth);
  out.position = DecodeFixed32(block + kPositionAt);
  out.secondId = FixedText(block + kSecondIdAt, kIdWidth);
  out.sender = DecodeFixed32(block + kSenderAt);
  return true;
}
