// The text of a range record: the low bound, a comma and the high bound,
// either of them possibly empty. The dictionary reads its bounds and the
// table definition editor writes and reads them through these two, so the
// two always agree: the text is split at its first comma only (",500" has
// an empty low bound), and the spaces after that comma are dropped.
#pragma once

#include <string>

std::string JoinRange(const std::string& low, const std::string& high);
void SplitRange(const std::string& text, std::string& low, std::string& high);
