// The column headings of a list as the List Column Fields dialog edits
// them: one heading per column, its lines joined with CR LF, taken from and
// made into the list's headings text (rows separated by CR, each row a tab
// followed by one cell per column, each cell followed by a tab).
#pragma once

#include <string>
#include <vector>

// One heading per column: the n-th cell of every row goes to the n-th
// heading, the cells of later rows behind CR LF. Blank cells above a
// heading's first text are the padding of bottom alignment and are dropped;
// cells past the last column are ignored.
std::vector<std::string> ParseHeadings(const std::string& text, int columnCount);

// The headings text: as many rows as the tallest heading has lines, the
// shorter headings aligned to the bottom with a single blank in the rows
// above them; rows above that hold only blanks are left out. A tab typed
// into a heading becomes a blank, since tabs separate the cells.
std::string BuildHeadings(const std::vector<std::string>& headings);

// The single row of headings that names each column by its field.
std::string HeadingsOfNames(const std::vector<std::string>& names);
