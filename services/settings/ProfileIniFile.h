// The initialisation file over the Windows profile calls, by full path, so
// that the file beside the program is used and never one in the Windows
// directory.
#pragma once

#include <string>

#include "services/settings/IniFile.h"

class ProfileIniFile : public IniFile {
 public:
  explicit ProfileIniFile(std::string path) : path_(std::move(path)) {}

  const std::string& Path() const { return path_; }
  std::string Read(const std::string& section, const std::string& key) const override;
  bool Write(const std::string& section, const std::string& key, const char* value) override;
  bool RemoveSection(const std::string& section) override;

 private:
  std::string path_;
};
