#include "services/settings/ProfileIniFile.h"

#include <windows.h>

#include <vector>

std::string ProfileIniFile::Read(const std::string& section, const std::string& key) const {
  // The profile call answers size - 1 when the value did not fit; grow until
  // the whole value is read.
  std::vector<char> buffer(256);
  for (;;) {
    DWORD n = GetPrivateProfileStringA(section.c_str(), key.c_str(), "", buffer.data(),
                                       static_cast<DWORD>(buffer.size()), path_.c_str());
    if (n + 1 < buffer.size() || buffer.size() >= (1u << 20)) return std::string(buffer.data(), n);
    buffer.resize(buffer.size() * 4);
  }
}

bool ProfileIniFile::Write(const std::string& section, const std::string& key, const char* value) {
  return WritePrivateProfileStringA(section.c_str(), key.c_str(), value, path_.c_str()) != 0;
}

bool ProfileIniFile::RemoveSection(const std::string& section) {
  return WritePrivateProfileStringA(section.c_str(), nullptr, nullptr, path_.c_str()) != 0;
}
