/*
 * Keeps the recent entries in memory, newest first, and mirrors them in one section of the
 * initialisation file. The constructors load the section once; later lookups use only the vector,
 * while each change rewrites the whole section. Names are cut from the entry text at the first
 * separator whenever they are needed.
 */
#include "services/settings/RecentList.h"

#include "base/AnsiCase.h"

namespace {

std::string KeyOf(int i) { return "E" + std::to_string(i); }

// "Files" with qualifier "A" gives "Recent Files:A". An empty qualifier still adds the colon, so a
// qualified list never shares the section of a plain one.
std::string SectionOf(const char* name, const char* qualifier) {
  std::string section = std::string("Recent ") + (name ? name : "");
  if (qualifier) section += std::string(":") + qualifier;
  return section;
}

}  // namespace

RecentList::RecentList(IniFile& file, int maxEntries, const char* name, char separator)
    : file_(file),
      maxEntries_(maxEntries > 0 ? maxEntries : 0),
      section_(SectionOf(name, nullptr)),
      separator_(separator) {
  Load();
}

RecentList::RecentList(IniFile& file, int maxEntries, const char* qualifier, const char* name, char separator)
    : file_(file),
      maxEntries_(maxEntries > 0 ? maxEntries : 0),
      section_(SectionOf(name, qualifier ? qualifier : "")),
      separator_(separator) {
  Load();
}

// Loading ends at the first missing key: with E0, E1 and E3 stored, two entries are read.
void RecentList::Load() {
  for (int i = 0; i < maxEntries_; ++i) {
    std::string text = file_.Read(section_, KeyOf(i));
    if (text.empty()) break;
    entries_.push_back(text);
  }
}

void RecentList::Save() {
  // Clearing the section first removes the keys left over from a longer list.
  file_.RemoveSection(section_);
  for (size_t i = 0; i < entries_.size(); ++i)
    file_.Write(section_, KeyOf(static_cast<int>(i)), entries_[i].c_str());
}

std::string RecentList::NameOf(const std::string& entry) const {
  return entry.substr(0, entry.find(separator_));
}

const char* RecentList::Entry(int i) const { return i >= 0 && i < Count() ? entries_[i].c_str() : nullptr; }

const char* RecentList::EntryName(int i) {
  if (i < 0 || i >= Count()) return nullptr;
  scratch_ = NameOf(entries_[i]);
  return scratch_.c_str();
}

// Only the first separator divides: with '|', "a|b|c" has the name "a" and the data "b|c".
const char* RecentList::EntryData(int i) const {
  if (i < 0 || i >= Count()) return nullptr;
  size_t at = entries_[i].find(separator_);
  return at == std::string::npos ? "" : entries_[i].c_str() + at + 1;
}

int RecentList::Find(const char* name) const {
  if (!name) return -1;
  for (int i = 0; i < Count(); ++i)
    if (AnsiEqualNoCase(NameOf(entries_[i]), name)) return i;
  return -1;
}

void RecentList::Add(const char* name, const char* data, bool upper) {
  if (!name || !*name || maxEntries_ == 0) return;
  std::string text = std::string(name) + separator_ + (data ? data : "");
  if (upper) text = ToUpperAnsi(text);
  // Replacing an entry frees its own place, so the oldest is dropped only when a new name meets a
  // full list.
  int existing = Find(name);
  if (existing >= 0)
    entries_.erase(entries_.begin() + existing);
  else if (Count() >= maxEntries_)
    entries_.pop_back();
  entries_.insert(entries_.begin(), text);
  Save();
}

void RecentList::Remove(int i) {
  if (i < 0 || i >= Count()) return;
  entries_.erase(entries_.begin() + i);
  Save();
}

// An unknown name gives -1, which Remove ignores without saving.
void RecentList::RemoveName(const char* name) { Remove(Find(name)); }
