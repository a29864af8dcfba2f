/*
 * Keeps a replayable sequence of mutations as packed entries, the newest in buffer_ and older ones
 * in a temporary file once the buffer reaches memoryBytes_. The log is one run of bytes: the first
 * spilled_ of them are in the file, the rest in buffer_. Append writes an entry and may call
 * Spill, Truncate cuts the run back to a mark, and ForEach decodes it from the front and hands
 * each mutation to a callback. Append and DecodeEntry must agree on the layout byte for byte.
 */
#include "platform/btrieve/MutationLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/Coding.h"
#include "platform/btrieve/Transaction.h"

namespace btr {

namespace {

// Length word 4, file 4, kind 1, pos 4, value 8, data length 4.
constexpr size_t kEntryHeader = 25;  // up to the data bytes
// Null byte 1, flag byte 1, seq 8, encoded length 2.
constexpr size_t kKeyHeader = 12;
constexpr size_t kReadChunk = 1 << 20;

// Reads one entry's body (after its length word); false when it does not
// hold together.
bool DecodeEntry(const uint8_t* p, size_t n, size_t* file, Mutation* m) {
  const uint8_t* end = p + n;
  // The caller has already taken off the 4-byte length word, hence 21 bytes here.
  if (n < kEntryHeader - 4) return false;
  *file = DecodeFixed32(p);
  m->kind = static_cast<Mutation::Kind>(p[4]);
  m->pos = DecodeFixed32(p + 5);
  m->value = static_cast<int64_t>(DecodeFixed64(p + 9));
  const size_t dataLength = DecodeFixed32(p + 17);
  p += kEntryHeader - 4;
  // The 2 makes room for the key count that follows the data.
  if (static_cast<size_t>(end - p) < dataLength + 2) return false;
  m->data.assign(reinterpret_cast<const char*>(p), dataLength);
  p += dataLength;
  const size_t keys = DecodeFixed16(p);
  p += 2;
  m->keys.resize(keys);
  for (KeyEntry& k : m->keys) {
    if (static_cast<size_t>(end - p) < kKeyHeader) return false;
    k.null = p[0] != 0;
    k.keepSeq = (p[1] & 1) != 0;
    k.unchanged = (p[1] & 2) != 0;
    k.seq = static_cast<int64_t>(DecodeFixed64(p + 2));
    const size_t length = DecodeFixed16(p + 10);
    p += kKeyHeader;
    if (static_cast<size_t>(end - p) < length) return false;
    k.encoded.assign(reinterpret_cast<const char*>(p), length);
    p += length;
  }
  // Bytes left over mean that the length word and the contents disagree.
  return p == end;
}

// Applies every whole entry at the front of bytes and drops it; what is
// left is the start of an entry whose end is still to come.
int ApplyWhole(std::string* bytes, Mutation* m, const std::function<int(size_t, const Mutation&)>& apply) {
  // The bytes are erased once, after the loop, so p stays valid throughout. On an error nothing is
  // erased, and the entries already applied stay applied.
  size_t at = 0;
  const uint8_t* p = reinterpret_cast<const uint8_t*>(bytes->data());
  while (bytes->size() - at >= 4) {
    const size_t length = DecodeFixed32(p + at);
    if (bytes->size() - at - 4 < length) break;
    size_t file = 0;
    if (!DecodeEntry(p + at + 4, length, &file, m)) return SQLITE_CORRUPT;
    const int rc = apply(file, *m);
    if (rc != SQLITE_OK) return rc;
    at += 4 + length;
  }
  bytes->erase(0, at);
  return SQLITE_OK;
}

int OpenSpillFile() {
  const char* dir = std::getenv("TMPDIR");
  std::string path = dir != nullptr && *dir != '\0' ? dir : "/tmp";
  int fd = open(path.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd >= 0 || errno != EOPNOTSUPP) return fd;
  // A file system without unnamed files: a named one, removed at once.
  path += "/tavrin-log-XXXXXX";
  // mkostemp writes the chosen name into its argument, so it needs a writable, terminated copy.
  std::vector<char> name(path.begin(), path.end());
  name.push_back('\0');
  fd = mkostemp(name.data(), O_CLOEXEC);
  if (fd >= 0) unlink(name.data());
  return fd;
}

}  // namespace

MutationLog::~MutationLog() { Clear(); }

bool MutationLog::Append(size_t file, const Mutation& m) {
  // Sized first and written in place: one entry per change of a large
  // transaction, so no byte-by-byte appends.
  size_t size = kEntryHeader + m.data.size() + 2;
  for (const KeyEntry& k : m.keys) size += kKeyHeader + k.encoded.size();
  const size_t start = buffer_.size();
  buffer_.resize(start + size);
  uint8_t* p = reinterpret_cast<uint8_t*>(&buffer_[start]);
  // The length word does not count itself: 100 data bytes and one 4-byte key make 25 + 100 + 2 +
  // 12 + 4 = 143 bytes, stored as 139.
  EncodeFixed32(p, static_cast<uint32_t>(size - 4));
  EncodeFixed32(p + 4, static_cast<uint32_t>(file));
  p[8] = static_cast<uint8_t>(m.kind);
  EncodeFixed32(p + 9, m.pos);
  EncodeFixed64(p + 13, static_cast<uint64_t>(m.value));
  EncodeFixed32(p + 21, static_cast<uint32_t>(m.data.size()));
  p += kEntryHeader;
  if (!m.data.empty()) std::memcpy(p, m.data.data(), m.data.size());
  p += m.data.size();
  EncodeFixed16(p, static_cast<uint16_t>(m.keys.size()));
  p += 2;
  for (const KeyEntry& k : m.keys) {
    p[0] = k.null ? 1 : 0;
    p[1] = static_cast<uint8_t>((k.keepSeq ? 1 : 0) | (k.unchanged ? 2 : 0));
    EncodeFixed64(p + 2, static_cast<uint64_t>(k.seq));
    EncodeFixed16(p + 10, static_cast<uint16_t>(k.encoded.size()));
    p += kKeyHeader;
    if (!k.encoded.empty()) std::memcpy(p, k.encoded.data(), k.encoded.size());
    p += k.encoded.size();
  }
  // When the spill fails, the new entry is cut off again, so a false answer leaves the log as it
  // was before the call.
  if (buffer_.size() < memoryBytes_ || Spill()) return true;
  buffer_.resize(start);
  return false;
}

bool MutationLog::Spill() {
  if (fd_ < 0) fd_ = OpenSpillFile();
  if (fd_ < 0) return false;
  size_t done = 0;
  while (done < buffer_.size()) {
    const ssize_t n =
        pwrite(fd_, buffer_.data() + done, buffer_.size() - done, static_cast<off_t>(spilled_ + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  // Moved only after the whole buffer is written: a failed spill keeps the buffer, and the next
  // try writes over the same place.
  spilled_ += buffer_.size();
  buffer_.clear();
  return true;
}

// The mark counts bytes from the start of the log. It must fall between entries and not past the
// end, or ForEach meets broken bytes. With 1000 bytes spilled and 200 in the buffer, mark 1100
// keeps 100 in the buffer; mark 900 empties it, and the next spill writes from 900.
void MutationLog::Truncate(uint64_t mark) {
  if (mark >= spilled_) {
    buffer_.resize(static_cast<size_t>(mark - spilled_));
    return;
  }
  // The bytes past mark in the file are never read again.
  buffer_.clear();
  spilled_ = mark;
}

void MutationLog::Clear() {
  buffer_.clear();
  buffer_.shrink_to_fit();
  spilled_ = 0;
  // The file has no name, so closing it also frees its space.
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

// Replays in the order of appending, file first and buffer last. An error from the callback stops
// the replay and is returned.
int MutationLog::ForEach(const std::function<int(size_t, const Mutation&)>& apply) const {
  Mutation m(Mutation::kInsert);
  std::string pending;
  std::vector<char> chunk(spilled_ > 0 ? kReadChunk : 0);
  for (uint64_t at = 0; at < spilled_;) {
    const size_t want = static_cast<size_t>(std::min<uint64_t>(chunk.size(), spilled_ - at));
    const ssize_t n = pread(fd_, chunk.data(), want, static_cast<off_t>(at));
    if (n < 0 && errno == EINTR) continue;
    // A read of 0 bytes means the file is shorter than spilled_, which would otherwise loop
    // forever.
    if (n <= 0) return SQLITE_IOERR;
    pending.append(chunk.data(), static_cast<size_t>(n));
    at += static_cast<uint64_t>(n);
    // A chunk may end inside an entry; its start waits in pending for the next chunk.
    const int rc = ApplyWhole(&pending, &m, apply);
    if (rc != SQLITE_OK) return rc;
  }
  pending.append(buffer_);
  const int rc = ApplyWhole(&pending, &m, apply);
  if (rc != SQLITE_OK) return rc;
  // Every append is whole, so a remainder here is damage.
  return pending.empty() ? SQLITE_OK : SQLITE_CORRUPT;
}

}  // namespace btr
