/*
 * Reads a file's version resource into a buffer at construction and builds the display text from
 * it. Later string lookups search the same buffer, so the pointers they answer last no longer than
 * the object. If loading fails the object stays invalid, its text empty and its lookups null.
 */
#include "services/files/VersionInfo.h"

#include <windows.h>

#include <cstdio>

namespace {

constexpr unsigned kUsEnglish = 1033;
constexpr unsigned kWindowsLatin1 = 1252;

}  // namespace

VersionInfo::VersionInfo(const char* fileName) {
  if (!fileName) return;
  DWORD ignored = 0;
  DWORD size = GetFileVersionInfoSizeA(fileName, &ignored);
  if (size == 0) return;
  block_.resize(size);
  if (!GetFileVersionInfoA(fileName, 0, size, block_.data())) {
    block_.clear();
    return;
  }
  // GetString answers null until this is set, so it must come before the FileVersion lookup below.
  valid_ = true;
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT fixedLength = 0;
  if (VerQueryValueA(block_.data(), "\\", reinterpret_cast<void**>(&fixed), &fixedLength) && fixed &&
      fixedLength >= sizeof(VS_FIXEDFILEINFO) && (fixed->dwFileFlags & VS_FF_PRERELEASE))
    text_ = "Beta ";
  text_ += "Version ";
  unsigned length = 0;
  if (const char* version = GetString("FileVersion", &length, kUsEnglish, kWindowsLatin1))
    text_.append(version, length);
}

const char* VersionInfo::GetString(const char* key, unsigned* length, unsigned language,
                                   unsigned codePage) const {
  if (length) *length = 0;
  if (!valid_ || !key) return nullptr;
  // The fixed parts need 26 bytes: 16 for the prefix, 8 hex digits, a backslash and the NUL.
  // Language 1033 and code page 1252 print as 040904e4.
  std::string path(32 + std::char_traits<char>::length(key), '\0');
  int n = std::snprintf(&path[0], path.size(), "\\StringFileInfo\\%04x%04x\\%s", language & 0xFFFF,
                        codePage & 0xFFFF, key);
  path.resize(n > 0 ? static_cast<size_t>(n) : 0);
  char* value = nullptr;
  UINT valueLength = 0;
  if (!VerQueryValueA(const_cast<uint8_t*>(block_.data()), path.c_str(), reinterpret_cast<void**>(&value),
                      &valueLength) ||
      !value)
    return nullptr;
  // The length counts the terminator when there is one.
  if (valueLength > 0 && value[valueLength - 1] == '\0') --valueLength;
  if (length) *length = valueLength;
  return value;
}
