/*
 * Turns "A|*.a" into A, zero, *.a, zero, zero.
 */
#include "services/files/FileFilter.h"

std::string CommonDialogFilter(const char* pairs) {
  std::string filter = pairs ? pairs : "";
  for (char& c : filter)
    if (c == '|') c = '\0';
  // A text that ended in "|" already has this zero byte.
  if (!filter.empty() && filter.back() != '\0') filter.push_back('\0');
  filter.push_back('\0');
  return filter;
}
