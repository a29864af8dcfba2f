// The program's string table as its resource script holds it, read from the
// source tree (TAVRIN_SOURCE_DIR), for tests that show the program's own
// texts without its resources.
#pragma once

#include <map>
#include <string>

#include "services/messages/StringTable.h"

class SourceStrings : public StringTable {
 public:
  SourceStrings();
  bool Load(int id, std::string& text) const override;

 private:
  std::map<int, std::string> texts_;
};
