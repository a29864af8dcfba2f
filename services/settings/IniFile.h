// The initialisation file as the program reads and writes it: text values
// under keys in named sections. The program's implementation goes through the
// Windows profile calls (ProfileIniFile); section and key names compare
// without regard to case.
#pragma once

#include <string>

class IniFile {
 public:
  virtual ~IniFile() = default;
  // The key's value; the empty text when the key or its section is missing.
  virtual std::string Read(const std::string& section, const std::string& key) const = 0;
  // Writes the value at once; a null value removes the key. False when the
  // file could not be written.
  virtual bool Write(const std::string& section, const std::string& key, const char* value) = 0;
  // Removes the section and every key in it.
  virtual bool RemoveSection(const std::string& section) = 0;
};
