/*
 * Splits a field's character set into check box texts: "YN" gives checked "Y" and unchecked "N",
 * while "X" alone makes an unchecked box clear the field.
 */
#include "forms/controls/CheckValues.h"

void CheckValues::Take(const std::vector<ValidValue>& values) {
  if (values.size() != 1 || values[0].code != kSetValuesCode) return;
  const std::string& set = values[0].description;
  if (set.empty() || set.size() > 2) return;
  checked = set.substr(0, 1);
  if (set.size() == 2) unchecked = set.substr(1, 1);
}

std::string CheckValues::TextFor(bool isChecked, bool& null) const {
  null = !isChecked && unchecked.empty();
  return isChecked ? checked : unchecked;
}
