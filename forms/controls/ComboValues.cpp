/*
 * Builds a combo box's item list and maps between field value, item index and code. Fill adds
 * codes and items in step, and the optional empty item shifts the items by one, so SelectionFor
 * adds that shift and CodeAt takes it off.
 */
#include "forms/controls/ComboValues.h"

#include <algorithm>

#include "db/fields/FixedText.h"

namespace {

const char kEmptyItem[] = "  n/a";

}  // namespace

void ComboValues::Clear() {
  items_.clear();
  codes_.clear();
  emptyItem_ = false;
  widest_ = 0;
}

void ComboValues::Fill(const std::vector<ValidValue>& values, uint32_t descFlags, bool required) {
  Clear();
  flags_ = descFlags;
  // DescriptionMode reads flags_, so the flags must be stored before this test.
  if (DescriptionMode() && !required) {
    items_.push_back(kEmptyItem);
    emptyItem_ = true;
  }
  for (const ValidValue& value : values) {
    const std::string code = value.code.substr(0, kCodeWidth);
    std::string item;
    if (flags_ & kComboDescriptions)
      item = value.description;
    else if (flags_ & kComboCodeAndDescription)
      item = code + " (" + value.description + ")";
    else
      item = code;
    codes_.push_back(code);
    widest_ = std::max(widest_, item.size());
    items_.push_back(std::move(item));
  }
}

int ComboValues::SelectionFor(const std::string& value) const {
  const int offset = emptyItem_ ? 1 : 0;
  for (size_t i = 0; i < codes_.size(); ++i)
    if (CompareNoCase(codes_[i].c_str(), value.c_str(), kCodeWidth + 1) == 0)
      return static_cast<int>(i) + offset;
  // offset - 1 is 0, the empty item, where that item exists and -1 otherwise.
  if (DescriptionMode() || value.empty()) return offset - 1;
  // Code mode has no empty item, so i needs no shift; with codes AB and ABC the value A selects
  // item 0.
  for (size_t i = 0; i < codes_.size(); ++i)
    if (CompareNoCase(codes_[i].c_str(), value.c_str(), value.size()) == 0 &&
        codes_[i].size() >= value.size())
      return static_cast<int>(i);
  return -1;
}

std::string ComboValues::CodeAt(int selection) const {
  const int index = selection - (emptyItem_ ? 1 : 0);
  if (selection < 0 || index < 0 || static_cast<size_t>(index) >= codes_.size()) return std::string();
  return codes_[static_cast<size_t>(index)];
}
