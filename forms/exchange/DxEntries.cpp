/*
 * Turns a template's name list and width list into one entry per field and back, so that a layout
 * can be edited as a single list. Positions follow from the widths and are not stored in the
 * template, so code that changes widths or order must recompute them. The remaining functions
 * prepare a sample line, read a typed length and gather the view's usable fields.
 */
#include "forms/exchange/DxEntries.h"

#include <algorithm>
#include <cstdint>

#include "db/dictionary/DataDictionary.h"
#include "db/dictionary/DictRecords.h"
#include "db/views/ViewSpec.h"

std::vector<DxLayoutEntry> DxEntriesFromTemplate(const DxTemplate& tmpl) {
  std::vector<DxLayoutEntry> entries;
  const std::vector<std::string> names = tmpl.FieldNameList();
  for (size_t i = 0; i < names.size(); ++i) {
    DxLayoutEntry entry;
    entry.name = names[i];
    entry.width = i < tmpl.widths.size() ? tmpl.widths[i] : 0;
    entries.push_back(entry);
  }
  DxRecomputePositions(entries);
  return entries;
}

// Widths 10, 5 and 8 give positions 0, 10 and 15.
void DxRecomputePositions(std::vector<DxLayoutEntry>& entries) {
  int position = 0;
  for (DxLayoutEntry& entry : entries) {
    entry.position = position;
    position += entry.width;
  }
}

void DxStoreEntries(const std::vector<DxLayoutEntry>& entries, int recordFormat, int dateFormat,
                    bool upperCase, DxTemplate& tmpl) {
  tmpl.recordFormat = static_cast<int16_t>(recordFormat);
  tmpl.dateFormat = static_cast<int16_t>(dateFormat);
  tmpl.upperCase = upperCase ? 1 : 0;
  // Both lists are emptied and refilled in one pass, so width i keeps belonging to name i.
  tmpl.widths.clear();
  tmpl.fieldNames.clear();
  for (const DxLayoutEntry& entry : entries) {
    tmpl.widths.push_back(static_cast<int16_t>(entry.width));
    if (!tmpl.fieldNames.empty()) tmpl.fieldNames += ',';
    tmpl.fieldNames += entry.name;
  }
}

std::string DxSampleText(const std::string& fileStart) {
  std::string sample = fileStart.substr(0, std::min(fileStart.size(), static_cast<size_t>(kDxSampleLimit)));
  const size_t end = sample.find_first_of("\r\n");
  if (end != std::string::npos) sample.resize(end);
  std::replace(sample.begin(), sample.end(), ' ', '.');
  return sample + ' ';
}

// With a sample of 10 characters, position 8 and width 5 give [8, 10), and position 12 gives [10,
// 10). The start is settled first because it is the lower bound of the second clamp.
void DxSampleColumns(const DxLayoutEntry& entry, const std::string& sample, int& start, int& end) {
  const int length = static_cast<int>(sample.size());
  start = std::clamp(entry.position, 0, length);
  end = std::clamp(entry.position + std::max(entry.width, 0), start, length);
}

int DxLengthFromText(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    // Capping after each digit keeps the value from overflowing however long the text is: "99999"
    // goes from 9999 to 32767.
    if (value > INT16_MAX) value = INT16_MAX;
  }
  return static_cast<int>(negative ? -value : value);
}

std::vector<DxOfferedField> DxOfferedFields(const ViewSpec& spec, DataDictionary& dictionary) {
  std::vector<DxOfferedField> offered;
  const std::string list = spec.FieldList();
  const std::string table = spec.TableId();
  size_t start = 0;
  // After the last name, end is the list's size and start passes it, which ends the loop. An empty
  // list makes one pass with an empty path, which is skipped.
  while (start <= list.size()) {
    size_t end = list.find(',', start);
    if (end == std::string::npos) end = list.size();
    std::string path = list.substr(start, end - start);
    const size_t first = path.find_first_not_of(' ');
    path = first == std::string::npos ? "" : path.substr(first, path.find_last_not_of(' ') - first + 1);
    FieldDef def;
    if (!path.empty() && dictionary.FindFieldPath(path.c_str(), table.c_str(), def) != 0 &&
        (def.Flags() & kFieldComparable) != 0)
      offered.push_back({path, def.Size()});
    start = end + 1;
  }
  return offered;
}
