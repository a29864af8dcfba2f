/*
 * Converts between one heading per column, its lines split by CR LF, and a single text whose rows
 * are split by CR and whose cells are each followed by a tab. Building aligns headings at the
 * bottom with blank cells above; parsing drops those blanks again.
 */
#include "formdesign/dialogs/ColumnHeadings.h"

#include <algorithm>

namespace {

bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t") == std::string::npos; }

// The lines of a heading as the heading edit writes them (CR LF), a lone
// CR or LF ending a line as well.
std::vector<std::string> LinesOf(const std::string& heading) {
  std::vector<std::string> lines(1);
  for (size_t i = 0; i < heading.size(); ++i) {
    const char c = heading[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < heading.size() && heading[i + 1] == '\n') ++i;
      lines.emplace_back();
    } else {
      // A tab would read as the end of a cell when parsed.
      lines.back() += c == '\t' ? ' ' : c;
    }
  }
  return lines;
}

}  // namespace

// With two columns, "\tNet\t \t\r\tprice\tQty\t" gives "Net\r\nprice" and "Qty": the blank above
// Qty is skipped because that column has not started.
std::vector<std::string> ParseHeadings(const std::string& text, int columnCount) {
  std::vector<std::string> headings(static_cast<size_t>(std::max(columnCount, 0)));
  std::vector<bool> started(headings.size(), false);
  size_t rowStart = 0;
  while (rowStart <= text.size()) {
    size_t rowEnd = text.find('\r', rowStart);
    if (rowEnd == std::string::npos) rowEnd = text.size();
    // The row's cells start behind its leading tab.
    size_t at = rowStart + 1;
    // A row that ends early adds nothing to the remaining columns, and cells beyond the column
    // count are ignored.
    for (size_t column = 0; at < rowEnd && column < headings.size(); ++column) {
      size_t cellEnd = text.find('\t', at);
      if (cellEnd == std::string::npos || cellEnd > rowEnd) cellEnd = rowEnd;
      std::string cell = text.substr(at, cellEnd - at);
      if (started[column]) {
        headings[column] += "\r\n" + cell;
      } else if (!IsBlank(cell)) {
        headings[column] = cell;
        started[column] = true;
      }
      at = cellEnd + 1;
    }
    if (rowEnd >= text.size()) break;
    rowStart = rowEnd + 1;
    // A row may be followed by LF as well.
    if (rowStart < text.size() && text[rowStart] == '\n') ++rowStart;
  }
  return headings;
}

std::string BuildHeadings(const std::vector<std::string>& headings) {
  std::vector<std::vector<std::string>> lines;
  size_t rows = 0;
  for (const std::string& heading : headings) {
    lines.push_back(LinesOf(heading));
    rows = std::max(rows, lines.back().size());
  }
  std::string text;
  for (size_t row = 0; row < rows; ++row) {
    std::string line = "\t";
    for (const std::vector<std::string>& heading : lines) {
      // With three rows, a one-line heading has padding 2 and so lands in the last row.
      const size_t padding = rows - heading.size();
      line += row < padding ? std::string(" ") : heading[row - padding];
      line += '\t';
    }
    // Rows blank in every column are dropped only before the first one written; later ones stay as
    // spacing. Wholly blank headings give an empty text.
    if (text.empty() && IsBlank(line)) continue;
    if (!text.empty()) text += '\r';
    text += line;
  }
  return text;
}

std::string HeadingsOfNames(const std::vector<std::string>& names) {
  std::string text = "\t";
  for (const std::string& name : names) text += name + '\t';
  return text;
}
