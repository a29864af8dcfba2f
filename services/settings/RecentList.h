// A most-recently-used list kept in the initialisation file: the section
// "Recent " and the list's name (for a qualified list ":" and the qualifier),
// the entries under the keys "E0", "E1", ... most recent first. An entry is
// a name, the separator character and its data.
#pragma once

#include <string>
#include <vector>

#include "services/settings/IniFile.h"

class RecentList {
 public:
  // Loads the entries at once; the file must outlive the list.
  RecentList(IniFile& file, int maxEntries, const char* name, char separator);
  RecentList(IniFile& file, int maxEntries, const char* qualifier, const char* name, char separator);

  int Count() const { return static_cast<int>(entries_.size()); }
  int MaxEntries() const { return maxEntries_; }
  const std::string& Section() const { return section_; }

  // The whole text of entry i, or null when there is none.
  const char* Entry(int i) const;
  // The text before the first separator, or null when there is no entry i;
  // the text lives until the next call.
  const char* EntryName(int i);
  // The text after the first separator (empty without one), or null when
  // there is no entry i.
  const char* EntryData(int i) const;

  // Index of the first entry whose name equals `name` without regard to
  // case, or -1.
  int Find(const char* name) const;

  // Puts "name<separator>data" first (upper-cased with `upper`), dropping the
  // entry of the same name or, in a full list, the oldest one; then saves.
  // An empty or null name does nothing.
  void Add(const char* name, const char* data, bool upper);
  // Removes entry i when it exists, and saves.
  void Remove(int i);
  // Removes the entry of that name, if any, and saves.
  void RemoveName(const char* name);

 private:
  void Load();
  void Save();
  std::string NameOf(const std::string& entry) const;

  IniFile& file_;
  int maxEntries_;
  std::string section_;
  char separator_;
  std::vector<std::string> entries_;
  std::string scratch_;
};
