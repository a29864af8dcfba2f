// The string table of a module's resources.
#pragma once

#include <windows.h>

#include "services/messages/StringTable.h"

class ResourceStrings : public StringTable {
 public:
  explicit ResourceStrings(HINSTANCE instance) : instance_(instance) {}
  bool Load(int id, std::string& text) const override;

 private:
  HINSTANCE instance_;
};
