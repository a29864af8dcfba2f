// The version block of a file and the version text made from it: "Version "
// (or "Beta Version " for a prerelease) and the file version string.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class VersionInfo {
 public:
  explicit VersionInfo(const char* fileName);

  bool IsValid() const { return valid_; }
  // Empty when the block could not be read.
  const std::string& VersionText() const { return text_; }
  // The value of "\StringFileInfo\<language><code page>\<key>" with its
  // length in characters, or null.
  const char* GetString(const char* key, unsigned* length, unsigned language, unsigned codePage) const;

 private:
  std::vector<uint8_t> block_;
  bool valid_ = false;
  std::string text_;
};
