// Turns key values into byte strings whose plain byte order (memcmp, as
// SQLite compares blobs) is the order of the key: integers, floats, dates
// and unsigned binaries are rewritten most significant byte first, case is
// folded through the alternate collating sequence, descending segments are
// inverted. Encoded keys of one index all have the same length.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/btrieve/FileSpec.h"

namespace btr {

// The key's bytes as they stand in the record, segments concatenated.
// Answers false when the record is too short to hold them.
bool ExtractKey(const KeyDef& key, const uint8_t* record, size_t length, std::string* raw);

// REQUIRES: raw holds key.length bytes.
std::string EncodeKey(const FileSpec& spec, const KeyDef& key, const uint8_t* raw);
// The same into *encoded, whose storage it reuses.
void EncodeKeyInto(const FileSpec& spec, const KeyDef& key, const uint8_t* raw, std::string* encoded);

// A null key (flag 0x08) whose every segment holds only its null value is
// left out of the index. REQUIRES: raw holds key.length bytes.
bool IsNullKey(const KeyDef& key, const uint8_t* raw);

}  // namespace btr
