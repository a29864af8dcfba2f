// ViewSpec: the compact stored form of a view inside form, list and report
// designs: view id, primary table, field and sort lists and the filter. A
// design stores it as a fixed 47-byte block inside its own block, and the
// texts, rules and value blob it refers to as a variable part behind that
// block.
//
// Block (47 bytes, little-endian):
//   0   9  view id, NUL-terminated
//   9   9  primary table id, NUL-terminated
//  18   4  field list reference: nonzero exactly when there is a field list
//  22   4  sort list reference: likewise for the sort list
//  26  21  FilterDef: id [9] at 26, rule count (i16) at 35, rule reference
//          at 37, value-blob length (i16) at 41, blob reference at 43
// The references stood for memory addresses; a reader ignores them and
// takes the parts from the variable part.
//
// Variable part:
//   i16 length of the field list with its NUL (0: none), then its bytes
//   i16 length of the sort list, likewise
//   rule count * 75-byte FilterRule (the count is in the block)
//   i16 length of the value blob (equal to the block's), then its bytes
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "db/filters/FilterDef.h"

class PStream;

// ReadParts: the block or its variable part is damaged.
constexpr int kViewSpecBadData = -1;

class ViewSpec {
 public:
  static constexpr int kBlockSize = 47;

  ViewSpec() = default;
  ViewSpec(const ViewSpec& other) = default;
  ViewSpec& operator=(const ViewSpec& other) = default;

  std::string SpecId() const { return specId_; }
  // Ids keep at most 8 characters.
  void SetSpecId(const char* id);
  std::string TableId() const { return tableId_; }
  void SetTableId(const char* id);
  // The empty text when there is none.
  std::string FieldList() const { return fieldList_.value_or(std::string()); }
  bool HasFieldList() const { return fieldList_.has_value(); }
  // Null removes the list.
  void SetFieldList(const char* list);
  std::string SortList() const { return sortList_.value_or(std::string()); }
  bool HasSortList() const { return sortList_.has_value(); }
  void SetSortList(const char* list);
  FilterDef& Filter() { return filter_; }
  const FilterDef& Filter() const { return filter_; }

  // REQUIRES: `out` holds kBlockSize bytes.
  void WriteBlock(uint8_t* out) const;
  // The variable part; answers the bytes written, or -1 when the stream
  // refused them.
  int WriteParts(PStream& stream) const;

  // Reads a block and the variable part behind it. Answers the bytes read
  // from the stream, or kViewSpecBadData when the block is unsound or the
  // part is cut, too long or disagrees with the block; the view spec is then
  // unchanged.
  // REQUIRES: `block` holds kBlockSize bytes.
  int Read(const uint8_t* block, PStream& stream);

 private:
  std::string specId_;
  std::string tableId_;
  std::optional<std::string> fieldList_;
  std::optional<std::string> sortList_;
  FilterDef filter_;
};
