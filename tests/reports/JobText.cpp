/*
 * Picks facts out of a PostScript print job, by searching its text and by running Ghostscript over
 * it in a shell. PageText builds the command for one page and lets RunCommand collect the output.
 * LaidOutOptions adds the turning options once Dsc has told it the orientation.
 */
#include "tests/reports/JobText.h"

#include <cstdio>
#include <fstream>
#include <iterator>

std::string Dsc(const std::string& job, const std::string& comment) {
  // The newline ties the match to the start of a line, so a comment on the job's very first line
  // is not found.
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

std::string LaidOutOptions(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string job((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (Dsc(job, "%%Orientation:") != "Landscape") return "";
  // The paper standing, in points, as the driver asks for it.
  const size_t at = job.find("/PageSize[");
  int width = 0;
  int height = 0;
  if (at == std::string::npos || std::sscanf(job.c_str() + at, "/PageSize[%d %d]", &width, &height) != 2)
    return "";
  // For /PageSize[612 792] the device becomes 792 by 612 and the upright corner (612, 0) moves to
  // the origin. The closing -f ends the PostScript text, so the name after it is read as a file.
  return " -dDEVICEWIDTHPOINTS=" + std::to_string(height) + " -dDEVICEHEIGHTPOINTS=" + std::to_string(width) +
         " -dFIXEDMEDIA -c '<</Install {0 " + std::to_string(width) +
         " translate -90 rotate}>> setpagedevice' -f";
}

std::string PageText(const std::string& file, int page) {
  const std::string pages = " -dFirstPage=" + std::to_string(page) + " -dLastPage=" + std::to_string(page);
  return RunCommand("gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=txtwrite" + pages + " -sOutputFile=-" +
                    LaidOutOptions(file) + " '" + file + "' 2>/dev/null");
}
