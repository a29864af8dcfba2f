/*
 * Turns a report line into its file form in memory, then writes it in one call. The tab width is
 * clamped on the way from the options to the formatter, which treats a width of 0 as no filling
 * and so never divides by it.
 */
#include "reports/ReportTextFile.h"

int ClampTabWidth(long width) {
  if (width < 0) return 0;
  return width > kMaxTabWidth ? kMaxTabWidth : static_cast<int>(width);
}

std::string FormatReportLine(const std::string& line, int fillTabs, int tabWidth) {
  const bool fill = fillTabs && tabWidth > 0;
  std::string out;
  out.reserve(line.size() + 2);
  int column = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(line[i]);
    if (c == '\r' || c == '\n') {
      // CR, LF and CR LF inside a value are all one line end.
      if (c == '\r' && i + 1 < line.size() && line[i + 1] == '\n') ++i;
      out += "\r\n";
      column = 0;
    } else if (c == '\t' && fill) {
      // With a width of 8, a tab at column 5 gives 3 spaces and one at column 8 gives a full 8.
      const int spaces = tabWidth - column % tabWidth;
      out.append(static_cast<size_t>(spaces), ' ');
      column += spaces;
    } else {
      out += static_cast<char>(c);
      // Control characters are written but take no column, so they do not shift the tab stops
      // after them.
      if (c >= 0x20 && c != 0x7F) ++column;
    }
  }
  out += "\r\n";
  return out;
}

bool WriteReportLine(ReportFileOptions& options, const std::string& line) {
  if (!options.stream) return false;
  const std::string text = FormatReportLine(line, options.fillTabs, ClampTabWidth(options.tabWidth));
  if (std::fwrite(text.data(), 1, text.size(), options.stream) != text.size()) return false;
  return std::ferror(options.stream) == 0;
}
