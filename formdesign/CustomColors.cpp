/*
 * Converts sixteen chooser colours between packed values, with red in the lowest byte, and "red
 * green blue" text in the initialisation file. Load runs each key through Parse with that key's
 * named colour as the fallback, and Save writes back just the entries that differ from it, so
 * defaults survive the round trip without a key.
 */
#include "formdesign/CustomColors.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "formdesign/ColorComboModel.h"
#include "services/settings/IniFile.h"

namespace {

constexpr int kValueChars = 20;

std::string KeyOf(int index) { return "CC" + std::to_string(index); }

uint32_t Red(uint32_t c) { return c & 0xFF; }
uint32_t Green(uint32_t c) { return (c >> 8) & 0xFF; }
uint32_t Blue(uint32_t c) { return (c >> 16) & 0xFF; }

}  // namespace

const char CustomColors::kSection[] = "Custom Colors";

CustomColors::CustomColors() {
  for (int i = 0; i < kCount; ++i) colors_[i] = ColorComboModel::NamedColor(i);
}

uint32_t CustomColors::Parse(const char* value, uint32_t fallback) {
  const std::string text = std::string(value).substr(0, kValueChars);
  const char* at = text.c_str();
  long parts[3] = {0, 0, 0};
  int read = 0;
  while (*at && read < 3) {
    if (*at == ' ') {
      ++at;
      continue;
    }
    char* end = nullptr;
    errno = 0;
    long number = std::strtol(at, &end, 10);
    // A number must end at a space or at the end of the text, so "12,5" gives the fallback.
    if (end == at || (*end && *end != ' ')) return fallback;
    if (errno == ERANGE) number = number < 0 ? 0 : 255;
    parts[read++] = number < 0 ? 0 : number > 255 ? 255 : number;
    at = end;
  }
  if (read == 0) return fallback;
  // "255 128 0" becomes 255 | 128 << 8 = 0x0080FF; "10" alone gives 0x00000A.
  return static_cast<uint32_t>(parts[0]) | static_cast<uint32_t>(parts[1]) << 8 |
         static_cast<uint32_t>(parts[2]) << 16;
}

void CustomColors::Load(const IniFile& file) {
  for (int i = 0; i < kCount; ++i)
    colors_[i] = Parse(file.Read(kSection, KeyOf(i)).c_str(), ColorComboModel::NamedColor(i));
}

void CustomColors::Save(IniFile& file) const {
  for (int i = 0; i < kCount; ++i) {
    const uint32_t color = colors_[i] & 0xFFFFFF;
    if (color == ColorComboModel::NamedColor(i)) {
      // The key is read first so that a default colour without a key causes no write.
      if (!file.Read(kSection, KeyOf(i)).empty()) file.Write(kSection, KeyOf(i), nullptr);
      continue;
    }
    char text[kValueChars];
    std::snprintf(text, sizeof text, "%u %u %u", Red(color), Green(color), Blue(color));
    file.Write(kSection, KeyOf(i), text);
  }
}

CustomColors& SharedCustomColors() {
  static CustomColors colors;
  return colors;
}
