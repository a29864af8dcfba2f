/*
 * Builds a map from resource number to text by joining two source files: the header's #define
 * lines give each name its number, and the script's entries give each name its text. The header
 * has to be read first, because an entry is kept only when its name already has a number. Load
 * then answers from the map alone.
 */
#include "tests/services/SourceStrings.h"

#include <fstream>
#include <sstream>

namespace {

// Undoes the script's escapes: a doubled quote becomes one quote, and a backslash takes the next
// character with it. A backslash at the very end is kept as it is.
std::string Unescape(const std::string& quoted) {
  std::string out;
  for (size_t i = 0; i < quoted.size(); ++i) {
    char c = quoted[i];
    if (c == '"' && i + 1 < quoted.size() && quoted[i + 1] == '"') {
      out += '"';
      ++i;
    } else if (c == '\\' && i + 1 < quoted.size()) {
      char next = quoted[++i];
      out += next == 't' ? '\t' : next == 'n' ? '\n' : next == 'r' ? '\r' : next;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

SourceStrings::SourceStrings() {
  std::map<std::string, int> numbers;
  std::ifstream ids(TAVRIN_SOURCE_DIR "/resources/ResourceIds.h");
  for (std::string line; std::getline(ids, line);) {
    std::istringstream words(line);
    std::string define, name;
    int number = 0;
    if (words >> define >> name >> number && define == "#define") numbers[name] = number;
  }
  // Entries read: NAME, "text"
  std::ifstream strings(TAVRIN_SOURCE_DIR "/resources/Strings.rc");
  for (std::string line; std::getline(strings, line);) {
    const size_t start = line.find_first_not_of(" \t");
    const size_t comma = line.find(", \"");
    const size_t close = line.rfind('"');
    // In NAME, "ab" the text starts three characters after the comma; a last quote at comma + 2 is
    // the opening one, so the entry has no end.
    if (start == std::string::npos || comma == std::string::npos || close <= comma + 2) continue;
    auto found = numbers.find(line.substr(start, comma - start));
    if (found != numbers.end()) texts_[found->second] = Unescape(line.substr(comma + 3, close - comma - 3));
  }
}

bool SourceStrings::Load(int id, std::string& text) const {
  auto found = texts_.find(id);
  if (found == texts_.end()) return false;
  text = found->second;
  return true;
}
