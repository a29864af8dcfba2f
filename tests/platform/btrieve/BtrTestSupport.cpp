/*
 * Creates record-manager files and works on them through BtrCall, handing the engine's status back
 * unchanged. CreateBuffer gathers the file and key specifications, Bytes lays them out and Create
 * passes them to the engine. A Table then opens the path and keeps the position block, the key
 * buffer and the last record read from one call to the next. Open has to succeed first, and a
 * record must be current before Update, Delete or GetPosition. The functions at the end build the
 * little-endian images that records and keys are made of.
 */
#include "tests/platform/btrieve/BtrTestSupport.h"

#include <dirent.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

namespace btrtest {

namespace {

// Stores the low byte first, so 0x0400 becomes 00 04. The vector must already reach past at + 1,
// as nothing is grown here.
void Put16(std::vector<uint8_t>* v, size_t at, uint16_t x) {
  (*v)[at] = static_cast<uint8_t>(x);
  (*v)[at + 1] = static_cast<uint8_t>(x >> 8);
}

}  // namespace

CreateBuffer::CreateBuffer(uint16_t recordLength, uint16_t fileFlags, uint16_t pageSize)
    : recordLength_(recordLength), fileFlags_(fileFlags), pageSize_(pageSize) {}

// Adds one 16-byte specification per segment but counts one key, so a key of two segments adds 32
// bytes and raises keys_ by 1. Pass at least one segment, because the count rises regardless.
CreateBuffer& CreateBuffer::Key(const std::vector<Segment>& segments, uint16_t keyFlags) {
  for (size_t i = 0; i < segments.size(); ++i) {
    std::vector<uint8_t> spec(16, 0);
    // The extended flag is needed for the engine to take the key type from byte 10.
    uint16_t flags = static_cast<uint16_t>(keyFlags | btr::kKeyExtendedType | segments[i].extraFlags);
    // Every segment but the last is marked as continued; this mark is how the engine knows that
    // the next specification belongs to the same key.
    if (i + 1 < segments.size()) flags |= btr::kKeySegmented;
    Put16(&spec, 0, segments[i].position);
    Put16(&spec, 2, segments[i].length);
    Put16(&spec, 4, flags);
    spec[10] = segments[i].type;
    specs_.insert(specs_.end(), spec.begin(), spec.end());
  }
  ++keys_;
  return *this;
}

// Only sets a flag. Bytes puts the sequence after all keys, so this may be called before or after
// Key.
CreateBuffer& CreateBuffer::WithUpper() {
  upper_ = true;
  return *this;
}

// The order is fixed: 16 bytes for the file, then the keys, then the collating sequence. One key
// of two segments with the sequence gives 16 + 32 + 265 = 313 bytes.
std::vector<uint8_t> CreateBuffer::Bytes() const {
  std::vector<uint8_t> b(16, 0);
  Put16(&b, 0, recordLength_);
  Put16(&b, 2, pageSize_);
  Put16(&b, 4, keys_);
  Put16(&b, 10, fileFlags_);
  b.insert(b.end(), specs_.begin(), specs_.end());
  if (upper_) {
    std::vector<uint8_t> acs = UpperSequence();
    b.insert(b.end(), acs.begin(), acs.end());
  }
  return b;
}

// The 265 bytes are a signature byte, an 8-character name padded with blanks and a table of 256
// weights. For 'a', entry 9 + 97 holds 65, the code of 'A', so both cases sort alike.
std::vector<uint8_t> UpperSequence() {
  std::vector<uint8_t> acs(265, 0);
  acs[0] = 0xAC;
  std::memcpy(&acs[1], "UPPER   ", 8);
  for (int i = 0; i < 256; ++i) acs[9 + i] = static_cast<uint8_t>(i >= 'a' && i <= 'z' ? i - 32 : i);
  return acs;
}

// The path goes in the key buffer with its null, so it may have at most 255 characters. The
// position block is only for this call; a Table has to open the file afterwards.
int16_t Create(const std::string& path, const std::vector<uint8_t>& buffer) {
  std::vector<uint8_t> block(btr::kPositionBlockSize, 0);
  std::vector<uint8_t> data = buffer;
  std::vector<char> key(256, 0);
  std::memcpy(key.data(), path.c_str(), path.size() + 1);
  uint16_t length = static_cast<uint16_t>(data.size());
  return BtrCall(btr::kOpCreate, block.data(), data.data(), &length, key.data(), 0);
}

// A folder that can't be opened gives the same empty set as an empty one.
std::set<std::string> FilesIn(const std::string& dir) {
  std::set<std::string> names;
  DIR* d = opendir(dir.c_str());
  if (d == nullptr) return names;
  while (dirent* e = readdir(d)) {
    const std::string name = e->d_name;
    if (name != "." && name != "..") names.insert(name);
  }
  closedir(d);
  return names;
}

Table::~Table() {
  if (open_) Close();
}

int16_t Table::Open(const std::string& path, int8_t mode) {
  std::vector<char> key(256, 0);
  std::memcpy(key.data(), path.c_str(), path.size() + 1);
  uint16_t length = 0;
  const int16_t status = BtrCall(btr::kOpOpen, block_.data(), nullptr, &length, key.data(), mode);
  // Only a successful open makes the destructor close the file.
  open_ = status == 0;
  return status;
}

int16_t Table::Close() {
  uint16_t length = 0;
  // Cleared before the call, so the destructor doesn't close a second time even if this close
  // fails.
  open_ = false;
  return BtrCall(btr::kOpClose, block_.data(), nullptr, &length, nullptr, 0);
}

// The record is copied because the call takes a writable buffer. Its length must fit in 16 bits.
int16_t Table::Insert(const std::string& record, int8_t keyNum) {
  std::string data = record;
  uint16_t length = static_cast<uint16_t>(data.size());
  return BtrCall(btr::kOpInsert, block_.data(), &data[0], &length, key_.data(), keyNum);
}

int16_t Table::Update(const std::string& record, int8_t keyNum) {
  std::string data = record;
  uint16_t length = static_cast<uint16_t>(data.size());
  return BtrCall(btr::kOpUpdate, block_.data(), &data[0], &length, key_.data(), keyNum);
}

int16_t Table::Delete(int8_t keyNum) {
  uint16_t length = 0;
  return BtrCall(btr::kOpDelete, block_.data(), nullptr, &length, key_.data(), keyNum);
}

int16_t Table::Get(uint16_t op, int8_t keyNum, const std::string& key, uint16_t capacity) {
  // Clears what an earlier call left, so a short search key is followed by zeros. The key may have
  // at most 256 bytes.
  std::fill(key_.begin(), key_.end(), 0);
  std::memcpy(key_.data(), key.data(), key.size());
  std::string data(capacity, '\0');
  length_ = capacity;
  const int16_t status = BtrCall(op, block_.data(), &data[0], &length_, key_.data(), keyNum);
  // length_ went in as the capacity and comes back as the length returned. A record too long for
  // the buffer keeps the part that fitted, and other failures leave record_ empty.
  record_ = status == 0 || status == btr::kStatusDataBufferLength ? data.substr(0, length_) : std::string();
  return status;
}

int16_t Table::Step(uint16_t op, uint16_t capacity) {
  std::string data(capacity, '\0');
  length_ = capacity;
  const int16_t status = BtrCall(op, block_.data(), &data[0], &length_, key_.data(), 0);
  record_ = status == 0 || status == btr::kStatusDataBufferLength ? data.substr(0, length_) : std::string();
  return status;
}

int16_t Table::GetDirect(uint32_t pos, int8_t keyNum, uint16_t bias, uint16_t capacity) {
  // The position is handed over in the first four bytes of the data buffer, so the buffer has at
  // least four even when a smaller capacity is asked for. With capacity 2 it holds 4 bytes while
  // length_ says 2.
  std::string data(capacity < 4 ? 4 : capacity, '\0');
  std::memcpy(&data[0], Le32(pos).data(), 4);
  length_ = capacity;
  const int16_t status = BtrCall(static_cast<uint16_t>(btr::kOpGetDirect + bias), block_.data(), &data[0],
                                 &length_, key_.data(), keyNum);
  record_ = status == 0 || status == btr::kStatusDataBufferLength ? data.substr(0, length_) : std::string();
  return status;
}

int16_t Table::GetPosition(uint32_t* pos) {
  // Zeroed so that a failing call that writes nothing yields position 0.
  uint8_t data[4] = {0, 0, 0, 0};
  uint16_t length = 4;
  const int16_t status = BtrCall(btr::kOpGetPosition, block_.data(), data, &length, key_.data(), 0);
  *pos = static_cast<uint32_t>(data[0] | data[1] << 8 | data[2] << 16) | static_cast<uint32_t>(data[3]) << 24;
  return status;
}

// Position 0 selects the single-record lock; another value is sent in the data buffer to name the
// one lock to release.
int16_t Table::Unlock(uint32_t pos) {
  std::string data = Le32(pos);
  uint16_t length = 4;
  if (pos == 0) return BtrCall(btr::kOpUnlock, block_.data(), nullptr, &length, nullptr, btr::kUnlockSingle);
  return BtrCall(btr::kOpUnlock, block_.data(), &data[0], &length, nullptr, btr::kUnlockOneMultiple);
}

int16_t Table::Stat(std::vector<uint8_t>* image) {
  image->assign(1024, 0);
  uint16_t length = 1024;
  const int16_t status = BtrCall(btr::kOpStat, block_.data(), image->data(), &length, key_.data(), 0);
  // Cuts the image to the bytes returned, or to nothing on failure.
  image->resize(status == 0 ? length : 0);
  return status;
}

uint32_t Table::Count() {
  std::vector<uint8_t> image;
  // All ones marks a failure, so it can't be mistaken for an empty file.
  if (Stat(&image) != 0) return 0xFFFFFFFFu;
  return static_cast<uint32_t>(image[6] | image[7] << 8 | image[8] << 16) | static_cast<uint32_t>(image[9])
                                                                                << 24;
}

std::string Le16(uint16_t v) { return std::string{static_cast<char>(v), static_cast<char>(v >> 8)}; }

std::string Le32(uint32_t v) { return Le16(static_cast<uint16_t>(v)) + Le16(static_cast<uint16_t>(v >> 16)); }

std::string Le64(uint64_t v) { return Le32(static_cast<uint32_t>(v)) + Le32(static_cast<uint32_t>(v >> 32)); }

std::string F64(double v) {
  uint64_t bits;
  std::memcpy(&bits, &v, 8);
  return Le64(bits);
}

std::string F32(float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, 4);
  return Le32(bits);
}

// Four bytes: day, month and a two-byte year. 31 12 1999 gives 1F 0C CF 07.
std::string Date(int day, int month, int year) {
  return std::string{static_cast<char>(day), static_cast<char>(month)} + Le16(static_cast<uint16_t>(year));
}

// Cuts a longer text as well as filling a shorter one, so the result is exactly n bytes.
std::string Pad(const std::string& s, size_t n) {
  std::string r = s.substr(0, n);
  r.resize(n, '\0');
  return r;
}

}  // namespace btrtest
