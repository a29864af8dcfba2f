// Feeds arbitrary bytes to the readers of the settings file's values, as a
// user's editor or another program may leave them. The input is the file's
// text: "[section]" lines and "key=value" lines. Every integer setting then
// reads as a value it can hold, every text setting as some text, the main
// window's place as positive numbers or its defaults, and the recent lists
// as entries that each have a name.
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "services/settings/IniFile.h"
#include "services/settings/ProfileInt.h"
#include "services/settings/RecentList.h"
#include "services/settings/SettingsStore.h"
#include "services/settings/WindowPos.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The file's text in memory; names compare without regard to case, and a
// value ends at a NUL, as the profile calls read it.
class TextIni : public IniFile {
 public:
  explicit TextIni(const std::string& text) {
    std::string section;
    size_t start = 0;
    while (start < text.size()) {
      size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      std::string line = text.substr(start, end - start);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      start = end + 1;
      if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
        section = line.substr(1, line.size() - 2);
      } else if (size_t equals = line.find('='); equals != std::string::npos) {
        const std::string value = line.substr(equals + 1);
        values_[Upper(section) + "\n" + Upper(line.substr(0, equals))] = value.substr(0, value.find('\0'));
      }
    }
  }
  std::string Read(const std::string& section, const std::string& key) const override {
    auto found = values_.find(Upper(section) + "\n" + Upper(key));
    return found == values_.end() ? std::string() : found->second;
  }
  bool Write(const std::string& section, const std::string& key, const char* value) override {
    if (value)
      values_[Upper(section) + "\n" + Upper(key)] = value;
    else
      values_.erase(Upper(section) + "\n" + Upper(key));
    return true;
  }
  bool RemoveSection(const std::string&) override { return true; }

 private:
  std::map<std::string, std::string> values_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  TextIni ini(text);
  long parsed = 0;
  ParseProfileInt(text, parsed);

  SettingsStore settings("Tavrin", ini);
  for (int i = 0; i < kSettingCount; ++i) {
    const SettingEntry& entry = SettingsStore::Entry(i);
    if (entry.defaultValue == kTextSetting) {
      Check(settings.GetString(i) != nullptr);
      continue;
    }
    const int value = settings.GetInt(i);
    Check((value >= entry.minimum && value <= entry.maximum) || value == entry.extra ||
          value == entry.defaultValue);
  }
  const WindowPos defaults{10, 20, 640, 480};
  const WindowPos pos = ParseWindowPos(settings.GetString(kMainWindowPos), defaults);
  Check((pos.x > 0 || pos.x == defaults.x) && (pos.y > 0 || pos.y == defaults.y));
  Check((pos.w > 0 || pos.w == defaults.w) && (pos.h > 0 || pos.h == defaults.h));
  Check(ParseWindowPos(FormatWindowPos(pos).c_str(), defaults).w == pos.w);

  for (const char* name : {"Forms", "Reports"}) {
    RecentList list(ini, settings.GetInt(kMaxRecentForms), "SAMPLE", name, ';');
    Check(list.Count() <= list.MaxEntries());
    for (int i = 0; i < list.Count(); ++i) {
      Check(list.Entry(i) != nullptr && list.EntryName(i) != nullptr && list.EntryData(i) != nullptr);
      const std::string entryName = list.EntryName(i);
      Check(entryName.empty() || list.Find(entryName.c_str()) >= 0);
    }
  }
  return 0;
}
