/*
 * Keeps no state between calls that counts: each read or change first parses the whole file into
 * sections_, and each change then writes all of it back. sections_ is mutable because the const
 * Read reloads it too. Pointers from FindSection point into that vector, so they hold only until
 * the next Load or until sections are added or removed.
 */
#include "tests/services/TextIniFile.h"

#include <fstream>
#include <sstream>

#include "base/AnsiCase.h"

namespace {

std::string Trim(const std::string& text) {
  size_t start = text.find_first_not_of(" \t\r\n");
  if (start == std::string::npos) return std::string();
  size_t end = text.find_last_not_of(" \t\r\n");
  return text.substr(start, end + 1 - start);
}

}  // namespace

TextIniFile::TextIniFile(std::string path) : path_(std::move(path)) {}

void TextIniFile::Load() const {
  sections_.clear();
  // Binary mode leaves the CR at the end of each line for Trim to remove. A file that can't be
  // opened gives no sections, so reads return empty text and the first Write creates it.
  std::ifstream in(path_, std::ios::binary);
  std::string raw;
  while (std::getline(in, raw)) {
    std::string text = Trim(raw);
    if (text.empty()) continue;
    if (text[0] == '[') {
      size_t close = text.find(']');
      // For "[Abc]" the bracket is at 4, so three characters from 1 are taken. Without a closing
      // bracket the rest of the line is the name.
      sections_.push_back({text.substr(1, close == std::string::npos ? std::string::npos : close - 1), {}});
      continue;
    }
    // Lines above the first header go into a section without a name, which Save writes back
    // without a header.
    if (sections_.empty()) sections_.push_back({"", {}});
    size_t eq = text.find('=');
    // A line without '=' is kept whole as its key, so comments survive a rewrite. Otherwise the
    // first '=' splits: "a=b=c" has the value "b=c".
    if (eq == std::string::npos)
      sections_.back().lines.push_back({text, false, ""});
    else
      sections_.back().lines.push_back({Trim(text.substr(0, eq)), true, Trim(text.substr(eq + 1))});
  }
}

TextIniFile::Section* TextIniFile::FindSection(const std::string& name) {
  for (Section& s : sections_)
    if (AnsiEqualNoCase(s.name, name)) return &s;
  return nullptr;
}

const TextIniFile::Section* TextIniFile::FindSection(const std::string& name) const {
  for (const Section& s : sections_)
    if (AnsiEqualNoCase(s.name, name)) return &s;
  return nullptr;
}

std::string TextIniFile::Read(const std::string& section, const std::string& key) const {
  Load();
  const Section* s = FindSection(section);
  if (!s) return std::string();
  for (const Line& line : s->lines) {
    if (!line.hasValue || !AnsiEqualNoCase(line.key, key)) continue;
    const std::string& v = line.value;
    // One pair of matching quotes is dropped on reading only; the file keeps it. The size check
    // stops a lone quote from counting as its own partner.
    if (v.size() >= 2 && (v[0] == '"' || v[0] == '\'') && v.back() == v[0]) return v.substr(1, v.size() - 2);
    return v;
  }
  return std::string();
}

bool TextIniFile::Write(const std::string& section, const std::string& key, const char* value) {
  Load();
  Section* s = FindSection(section);
  // Null deletes the key but leaves its section, even if that is now empty. A missing section is
  // success without touching the file.
  if (!value) {
    if (!s) return true;
    for (size_t i = 0; i < s->lines.size(); ++i) {
      if (s->lines[i].hasValue && AnsiEqualNoCase(s->lines[i].key, key)) {
        s->lines.erase(s->lines.begin() + i);
        break;
      }
    }
    return Save();
  }
  if (!s) {
    sections_.push_back({section, {}});
    // Taken after push_back, which may move the sections in memory.
    s = &sections_.back();
  }
  for (Line& line : s->lines) {
    if (line.hasValue && AnsiEqualNoCase(line.key, key)) {
      // Replacing the value in place keeps the line's position and the key's spelling in the file.
      line.value = Trim(value);
      return Save();
    }
  }
  s->lines.push_back({key, true, Trim(value)});
  return Save();
}

bool TextIniFile::RemoveSection(const std::string& section) {
  Load();
  for (size_t i = 0; i < sections_.size(); ++i) {
    if (AnsiEqualNoCase(sections_[i].name, section)) {
      sections_.erase(sections_.begin() + i);
      break;
    }
  }
  return Save();
}

bool TextIniFile::Save() const {
  std::ofstream out(path_, std::ios::binary | std::ios::trunc);
  for (const Section& s : sections_) {
    if (!s.name.empty()) out << '[' << s.name << "]\r\n";
    for (const Line& line : s.lines) {
      out << line.key;
      if (line.hasValue) out << '=' << line.value;
      out << "\r\n";
    }
  }
  return static_cast<bool>(out);
}

std::string TextIniFile::Contents() const {
  std::ifstream in(path_, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}
