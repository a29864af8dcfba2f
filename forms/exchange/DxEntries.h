// The working form of a data exchange template's record layout, as the
// template and layout dialogs edit it: one entry per field with its width
// and running position, and the sample line of a fixed-field file.
#pragma once

#include <string>
#include <vector>

#include "designs/DxTemplate.h"

class DataDictionary;
class ViewSpec;

struct DxLayoutEntry {
  std::string name;
  int width = 0;
  int position = 0;
};

// One entry per name of the template; entry i takes width i while the
// template has one, else 0. Positions are computed.
std::vector<DxLayoutEntry> DxEntriesFromTemplate(const DxTemplate& tmpl);

// Each position the sum of the widths before it.
void DxRecomputePositions(std::vector<DxLayoutEntry>& entries);

// Writes the entries and the dialog's choices into the template: one width
// per entry and the names joined by "," (none when there are no entries).
void DxStoreEntries(const std::vector<DxLayoutEntry>& entries, int recordFormat, int dateFormat,
                    bool upperCase, DxTemplate& tmpl);

// Longest sample line shown.
constexpr int kDxSampleLimit = 2000;

// The sample edit's text for the start of a file: its first line (at most
// kDxSampleLimit characters, cut at the first CR or LF) with every space
// shown as "." and one space added, so that trailing blanks can be seen.
std::string DxSampleText(const std::string& fileStart);

// The columns of the sample that an entry covers, [start, end), held inside
// the sample's text; start == end when the entry lies past its end.
void DxSampleColumns(const DxLayoutEntry& entry, const std::string& sample, int& start, int& end);

// The number a Field Length edit's text stands for, as the run-time
// conversion reads it: leading blanks, a sign, digits up to the first other
// character; 0 for a text without digits. Kept within 16 bits.
int DxLengthFromText(const std::string& text);

// A field the layout dialog offers: a view field whose values can be
// compared (no Image or Binary), with its declared size as the width a new
// entry takes.
struct DxOfferedField {
  std::string name;
  int size = 0;
};
// The view's fields, in the order of its field list, resolved from its
// primary table.
std::vector<DxOfferedField> DxOfferedFields(const ViewSpec& spec, DataDictionary& dictionary);
