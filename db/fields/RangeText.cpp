/*
 * Joins two bounds into one range text and splits it again.
 */
#include "db/fields/RangeText.h"

std::string JoinRange(const std::string& low, const std::string& high) { return low + "," + high; }

void SplitRange(const std::string& text, std::string& low, std::string& high) {
  const size_t comma = text.find(',');
  low = text.substr(0, comma);
  // Cleared first, so that "5" and "5, " both leave an empty high bound.
  high.clear();
  if (comma == std::string::npos) return;
  const size_t start = text.find_first_not_of(' ', comma + 1);
  if (start != std::string::npos) high = text.substr(start);
}
