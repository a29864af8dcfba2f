// The two values a check box control writes for its field, taken from the
// field's set of characters: the first is written for a checked box, the
// second (when there is one) for an unchecked box, which otherwise clears
// the field. A set of three or more characters, or a field without one,
// leaves both empty: the box then shows checked exactly when the field's
// text is empty.
#pragma once

#include <string>
#include <vector>

#include "forms/records/ValidValues.h"

struct CheckValues {
  std::string checked;
  std::string unchecked;

  // From the valid values a form answered for the field; values that are
  // no usable set leave both as they were.
  void Take(const std::vector<ValidValue>& values);
  // The state a field text loads as; case counts.
  bool IsChecked(const std::string& fieldText) const { return fieldText == checked; }
  // The text a state stores; `null` is set when the field is to be
  // cleared instead.
  std::string TextFor(bool isChecked, bool& null) const;
};
