// An initialisation file read and written directly, for tests of the code
// that keeps settings: it writes the form the Windows profile calls write
// ("[Section]" and "key=value" lines ending in CR LF, blank lines dropped,
// values trimmed, new sections appended). Like the profile calls it sees
// changes that others make to the file: every call reads the file anew, and
// every change writes it at once.
#pragma once

#include <string>
#include <vector>

#include "services/settings/IniFile.h"

class TextIniFile : public IniFile {
 public:
  explicit TextIniFile(std::string path);

  std::string Read(const std::string& section, const std::string& key) const override;
  bool Write(const std::string& section, const std::string& key, const char* value) override;
  bool RemoveSection(const std::string& section) override;

  // The file's bytes as they are on disk now.
  std::string Contents() const;

 private:
  struct Line {
    std::string key;
    bool hasValue;
    std::string value;
  };
  struct Section {
    std::string name;
    std::vector<Line> lines;
  };
  Section* FindSection(const std::string& name);
  const Section* FindSection(const std::string& name) const;
  void Load() const;
  bool Save() const;

  std::string path_;
  mutable std::vector<Section> sections_;
};
