/*
 * Turns a link's filter into pairs of child and parent field names and back. The constructor reads
 * each rule's value out of the filter's blob as a parent field name, Set and PartnerOf work on the
 * private list, and WriteTo replaces the filter's rules and blob together. The two free functions
 * find what can be paired: the fields of the child's table, and the master's listed fields that
 * fit one of them.
 */
#include "forms/links/LinkPairs.h"

#include <algorithm>

#include "base/AnsiCase.h"
#include "db/dictionary/DataDictionary.h"
#include "db/dictionary/DictRecords.h"
#include "db/views/ViewSpec.h"

namespace {

constexpr size_t kLineLimit = 100;
constexpr size_t kSummaryLimit = 500;

// Commas and blanks both separate. The loop runs one step past the end, where a made-up comma
// stores the last name, so "A, B" gives "A" and "B" and no empty name.
std::vector<std::string> SplitNames(const std::string& list) {
  std::vector<std::string> names;
  std::string name;
  for (size_t i = 0; i <= list.size(); ++i) {
    const char c = i < list.size() ? list[i] : ',';
    if (c == ',' || c == ' ') {
      if (!name.empty()) names.push_back(name);
      name.clear();
    } else {
      name += c;
    }
  }
  return names;
}

}  // namespace

LinkPairs::LinkPairs(const FilterDef& filter) {
  for (const FilterRule& rule : filter.rules) {
    std::string value;
    // An offset or length outside the blob leaves the value empty instead of reading beyond it;
    // the pair is still kept, with an empty parent field.
    if (rule.valueOffset >= 0 && rule.valueLength > 0 &&
        static_cast<size_t>(rule.valueOffset) + rule.valueLength <= filter.blob.size())
      value.assign(reinterpret_cast<const char*>(filter.blob.data()) + rule.valueOffset, rule.valueLength);
    // A value area may carry terminators; a field name ends at the first.
    value = value.substr(0, value.find('\0'));
    pairs_.push_back({rule.FieldName(), value});
  }
}

std::string LinkPairs::PartnerOf(const std::string& childField) const {
  for (const LinkPair& pair : pairs_)
    if (AnsiEqualNoCase(pair.childField, childField)) return pair.parentField;
  return "";
}

void LinkPairs::Set(const std::string& childField, const std::string& parentField) {
  // The first pair of that child field is the one changed or removed, which is also the one
  // PartnerOf answers with.
  auto found = std::find_if(pairs_.begin(), pairs_.end(), [&](const LinkPair& pair) {
    return AnsiEqualNoCase(pair.childField, childField);
  });
  if (parentField.empty()) {
    if (found != pairs_.end()) pairs_.erase(found);
    return;
  }
  if (found != pairs_.end())
    found->parentField = parentField;
  else
    pairs_.push_back({childField, parentField});
}

std::string LinkPairs::Summary(const std::string& dependentName, const std::string& masterName) const {
  std::string summary;
  for (const LinkPair& pair : pairs_) {
    std::string line =
        pair.childField + " in " + dependentName + " matches " + pair.parentField + " in " + masterName;
    // Cut to 99 characters before the '\r' is added, so a shortened line still ends properly and
    // counts 100.
    if (line.size() > kLineLimit - 1) line.resize(kLineLimit - 1);
    line += '\r';
    // A line that does not fit is left out whole and ends the summary: five full lines make 500, a
    // sixth is dropped.
    if (summary.size() + line.size() > kSummaryLimit) break;
    summary += line;
  }
  return summary;
}

void LinkPairs::WriteTo(FilterDef& filter) const {
  filter.rules.clear();
  filter.blob.clear();
  for (const LinkPair& pair : pairs_) {
    FilterRule rule;
    rule.SetFieldName(pair.childField.c_str());
    rule.op = 0;
    rule.connector = 1;
    rule.flags = kRuleFieldValue;
    // Taken before the text is appended, so it marks the text's start: parents "CUSTNO" and "ID"
    // get offsets 0 and 6, lengths 6 and 2. No terminator is stored between them.
    rule.valueOffset = static_cast<int16_t>(filter.blob.size());
    rule.valueLength = static_cast<int16_t>(pair.parentField.size());
    filter.blob.insert(filter.blob.end(), pair.parentField.begin(), pair.parentField.end());
    filter.rules.push_back(rule);
  }
}

std::vector<std::string> LinkChildFields(DataDictionary& dictionary, const ViewSpec& dependent) {
  std::vector<std::string> ids;
  const std::string table = dependent.TableId();
  if (table.empty()) return ids;
  // The selected table is state shared with the dictionary's other users, so it is put back below
  // even when the dependent's table cannot be selected.
  const std::string kept = dictionary.SelectedTable();
  if (dictionary.SelectTable(table.c_str()) >= 0) {
    FieldDef field;
    for (int i = dictionary.GetField(kGetFirst, 0, field); i >= 0;
         i = dictionary.GetField(kGetNext, i, field))
      ids.push_back(field.Id());
  }
  dictionary.SelectTable(kept.empty() ? nullptr : kept.c_str());
  return ids;
}

std::vector<std::string> LinkMatchingFields(DataDictionary& dictionary, const ViewSpec& master,
                                            const ViewSpec& dependent, const std::string& childField) {
  std::vector<std::string> names;
  FieldDef child;
  if (!dictionary.FindField(childField.c_str(), child, dependent.TableId().c_str(), nullptr)) return names;
  const std::string table = master.TableId();
  for (const std::string& path : SplitNames(master.FieldList())) {
    FieldDef field;
    // Paths are resolved from the master's primary table, and the path as listed is returned, not
    // the found field's id.
    if (dictionary.FindFieldPath(path.c_str(), table.c_str(), field) && field.Type() == child.Type() &&
        field.StorageSize() == child.StorageSize())
      names.push_back(path);
  }
  return names;
}
