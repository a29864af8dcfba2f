// The list of a combo box control over a lookup-validated field, without
// the window: the items it shows for the field's valid values, the item a
// field value selects and the code an item stores. The window adds the
// items to its list and moves the selection; the field always receives
// the code.
//
// Display modes (descriptor flags 0x0600): 0x0200 descriptions only,
// 0x0400 the code and the description in parentheses, otherwise the codes.
// In the two description modes a field that is not required gets a first
// item "  n/a" standing for an empty field; item i + 1 then shows code i.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "forms/records/ValidValues.h"

constexpr uint32_t kComboDescriptions = 0x0200;
constexpr uint32_t kComboCodeAndDescription = 0x0400;
constexpr uint32_t kComboModeMask = 0x0600;

class ComboValues {
 public:
  // A code keeps at most this many characters.
  static constexpr size_t kCodeWidth = 16;

  // Replaces the list by the items for `values` in the descriptor's mode.
  void Fill(const std::vector<ValidValue>& values, uint32_t descFlags, bool required);
  void Clear();

  const std::vector<std::string>& Items() const { return items_; }
  const std::vector<std::string>& Codes() const { return codes_; }
  bool DescriptionMode() const { return (flags_ & kComboModeMask) != 0; }
  bool HasEmptyItem() const { return emptyItem_; }
  // The length of the longest item.
  size_t WidestText() const { return widest_; }

  // The item a field value selects, compared without regard to case. In a
  // description mode the equal code, else "  n/a" where that item exists,
  // else -1. In code mode the equal code, else the first code the value
  // begins, else -1: an empty value, or one that is no code, selects
  // nothing, so storing never writes a code the record did not hold.
  int SelectionFor(const std::string& value) const;
  // The code of the selected item; empty for no selection or "  n/a".
  std::string CodeAt(int selection) const;

 private:
  std::vector<std::string> items_;
  std::vector<std::string> codes_;
  uint32_t flags_ = 0;
  bool emptyItem_ = false;
  size_t widest_ = 0;
};
