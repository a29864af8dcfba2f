#include "tests/reports/JobText.h"

#include <cstdio>

std::string Dsc(const std::string& job, const std::string& comment) {
  const size_t at = job.rfind("\n" + comment);
  if (at == std::string::npos) return "";
  const size_t start = job.find_first_not_of(' ', at + 1 + comment.size());
  const size_t end = job.find_first_of("\r\n", start);
  return job.substr(start, end - start);
}

std::string RunCommand(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  pclose(pipe);
  return out;
}

std::string PageText(const std::string& file, int page) {
  const std::string pages = " -dFirstPage=" + std::to_string(page) + " -dLastPage=" + std::to_string(page);
  return RunCommand("gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=txtwrite" + pages + " -sOutputFile=- '" + file +
                    "' 2>/dev/null");
}
