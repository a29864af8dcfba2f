// Helpers of the record-manager tests: create buffers, a scratch directory
// and a position block with typed calls.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/btrieve/BtrCall.h"
#include "tests/base/TempDir.h"

namespace btrtest {

struct Segment {
  uint16_t position;  // 1-based
  uint16_t length;
  uint8_t type;
  uint16_t extraFlags = 0;  // descending, alternate sequence
};

// Builds a create buffer: file specification, key specifications and, with
// WithUpper, the "UPPER" collating sequence.
class CreateBuffer {
 public:
  explicit CreateBuffer(uint16_t recordLength, uint16_t fileFlags = 0, uint16_t pageSize = 1024);
  // keyFlags: duplicates, modifiable, null; segmented and extended are added.
  CreateBuffer& Key(const std::vector<Segment>& segments, uint16_t keyFlags);
  CreateBuffer& WithUpper();
  std::vector<uint8_t> Bytes() const;

 private:
  uint16_t recordLength_, fileFlags_, pageSize_;
  uint16_t keys_ = 0;
  std::vector<uint8_t> specs_;
  bool upper_ = false;
};

std::vector<uint8_t> UpperSequence();

int16_t Create(const std::string& path, const std::vector<uint8_t>& buffer);

// Names in a folder, without "." and "..".
std::set<std::string> FilesIn(const std::string& dir);

// One position block.
class Table {
 public:
  Table() : block_(btr::kPositionBlockSize, 0), key_(256, 0) {}
  ~Table();
  int16_t Open(const std::string& path, int8_t mode = btr::kModeNormal);
  int16_t Close();
  int16_t Insert(const std::string& record, int8_t keyNum = 0);
  int16_t Update(const std::string& record, int8_t keyNum = 0);
  int16_t Delete(int8_t keyNum = 0);
  // Keyed get: key is the search key for 5 and 8 to 11; the record lands in
  // record(), truncated to capacity.
  int16_t Get(uint16_t op, int8_t keyNum, const std::string& key = std::string(), uint16_t capacity = 4096);
  int16_t Step(uint16_t op, uint16_t capacity = 4096);
  int16_t GetDirect(uint32_t pos, int8_t keyNum = 0, uint16_t bias = 0, uint16_t capacity = 4096);
  int16_t GetPosition(uint32_t* pos);
  int16_t Unlock(uint32_t pos);  // 0: the single-record lock
  int16_t Stat(std::vector<uint8_t>* image);
  uint32_t Count();  // record count from Stat

  const std::string& record() const { return record_; }
  uint16_t length() const { return length_; }
  std::string key(size_t n) const { return std::string(key_.begin(), key_.begin() + n); }
  uint8_t* block() { return block_.data(); }

 private:
  std::vector<uint8_t> block_;
  std::vector<uint8_t> key_;
  std::string record_;
  uint16_t length_ = 0;
  bool open_ = false;
};

// Little-endian field images for building records and keys.
std::string Le16(uint16_t v);
std::string Le32(uint32_t v);
std::string Le64(uint64_t v);
std::string F64(double v);
std::string F32(float v);
std::string Date(int day, int month, int year);
std::string Pad(const std::string& s, size_t n);  // zero-padded

}  // namespace btrtest
