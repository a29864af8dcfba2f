// Sort records held in memory until they go into the sort file in the
// file's own key order: each record beside its key encoded as the record
// manager encodes the sort file's one key, whose plain byte order is the
// order of the file's index. Written in that order, every insert lands
// beside the one before, so a step's commit writes a few pages instead of
// most of the index.
//
// The records are sorted a piece at a time (SortAdded, once a step) and the
// pieces merged as the records are handed out (Next), so that no single
// step sorts the whole run. What it does not do: decide when to write
// (ViewSorter does, once the run is full or the records are all read).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/btrieve/FileSpec.h"

class SortRun {
 public:
  // Memory a run may take before it is written, by default.
  static constexpr size_t kMaxBytes = 16u << 20;

  void SetMaxBytes(size_t bytes) { maxBytes_ = bytes; }

  // Reads the sort file's create buffer: 0, or the record manager's status
  // for a buffer it would refuse.
  int Init(const uint8_t* createBuffer, size_t length);

  // REQUIRES: Init answered 0; record holds the file's record length.
  void Add(const uint8_t* record);
  bool Full() const { return entries_.size() >= maxBytes_; }
  // Sorts the records added since the last call, as one piece.
  void SortAdded();
  // Starts handing out the records in key order. REQUIRES: SortAdded since
  // the last Add.
  void StartMerge();
  // Records still to be handed out.
  size_t Left() const { return left_; }
  // The next record in key order, null after the last; it stays until
  // Clear.
  const uint8_t* Next();
  // Forgets the records and gives their memory back.
  void Clear();

 private:
  struct Item {
    uint64_t prefix;  // the encoded key's first 8 bytes, most significant first
    uint32_t entry;
  };
  struct Piece {
    size_t at, end;  // in items_
  };
  bool Less(const Item& a, const Item& b) const;

  btr::FileSpec spec_;
  size_t maxBytes_ = kMaxBytes;
  size_t keyLength_ = 0;  // of an encoded key; the same for every record of one index
  size_t entrySize_ = 0;  // encoded key, then the record
  std::vector<uint8_t> entries_;
  std::vector<Item> items_;
  size_t sortedUpTo_ = 0;      // items_ before it are in sorted pieces
  std::vector<Piece> pieces_;  // a heap on each piece's next item while merging
  size_t left_ = 0;
  std::string raw_;
  std::string encoded_;
};
