/*
 * Trims the command line, then takes either the quoted part or everything: "C:\My Data\A" in
 * quotes loses them and whatever follows, while the same path without quotes stays whole, blank
 * included.
 */
#include "shell/CommandLine.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::string DatabaseArgument(const std::string& commandLine) {
  size_t begin = 0, end = commandLine.size();
  while (begin < end && IsBlank(commandLine[begin])) ++begin;
  while (end > begin && IsBlank(commandLine[end - 1])) --end;
  if (begin < end && commandLine[begin] == '"') {
    size_t close = commandLine.find('"', begin + 1);
    // An unclosed quote runs to the trimmed end.
    if (close == std::string::npos) close = end;
    return commandLine.substr(begin + 1, close - begin - 1);
  }
  return commandLine.substr(begin, end - begin);
}
