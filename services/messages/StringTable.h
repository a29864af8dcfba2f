// The program's string table as code without windows.h reads it; the
// program's implementation is ResourceStrings.
#pragma once

#include <string>

class StringTable {
 public:
  virtual ~StringTable() = default;
  // The text of entry id into `text`; false when there is no such entry.
  virtual bool Load(int id, std::string& text) const = 0;
};
