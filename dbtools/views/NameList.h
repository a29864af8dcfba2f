// The comma lists of names that designs keep (view fields, sorts, breaks,
// list columns), as the diagnostics read them.
#pragma once

#include <strings.h>

#include <string>
#include <vector>

// The names of the list, empty items left out.
inline std::vector<std::string> SplitNames(const std::string& list) {
  std::vector<std::string> names;
  size_t start = 0;
  while (!list.empty() && start <= list.size()) {
    size_t comma = list.find(',', start);
    if (comma == std::string::npos) comma = list.size();
    if (comma > start) names.push_back(list.substr(start, comma - start));
    start = comma + 1;
  }
  return names;
}

inline bool SameName(const std::string& a, const std::string& b) {
  return strcasecmp(a.c_str(), b.c_str()) == 0;
}
