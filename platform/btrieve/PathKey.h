// The key buffer that carries a table file's path to the calls that name a
// file (Open, Create): the path and its terminating zero, in a buffer of at
// least a key buffer's size however long the path is, so that the record
// manager, not the buffer, decides which names are too long.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/btrieve/BtrCall.h"

namespace btr {

inline std::vector<char> PathKey(const std::string& path) {
  std::vector<char> key(std::max(path.size() + 1, kMaxKeyLength + 1), '\0');
  std::copy(path.begin(), path.end(), key.begin());
  return key;
}

}  // namespace btr
