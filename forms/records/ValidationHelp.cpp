/*
 * Prepares the texts that explain a field's validation. Lookup codes become tab-separated rows,
 * from which LookupRowCode takes the code back out, and a range or set becomes one sentence.
 */
#include "forms/records/ValidationHelp.h"

#include <algorithm>

#include "db/dictionary/DataDictionary.h"
#include "db/dictionary/DictRecords.h"
#include "forms/records/ValidValues.h"
#include "resources/ResourceIds.h"
#include "services/messages/MsgMgr.h"

namespace {

constexpr size_t kCodeCompared = 16;
constexpr size_t kRowCodeLimit = 100;
constexpr int kBoundSize = 60;

}  // namespace

LookupRows ReadLookupRows(DataDictionary& dictionary, const FieldDef& field, const std::string& current) {
  LookupRows result;
  for (const ValidValue& value : ReadLookupCodes(dictionary, field)) {
    // The row is not added yet, so the current size is its index. Only the first 16 characters
    // count, and when several codes agree in them the last one is selected.
    if (value.code.substr(0, kCodeCompared) == current.substr(0, kCodeCompared))
      result.selected = static_cast<int>(result.rows.size());
    result.rows.push_back(value.code + "\t" + value.description);
  }
  return result;
}

std::string LookupRowCode(const std::string& row, int size) {
  // A row without a tab yields npos, and the limit of 100 applies instead. For "AB\tAlpha" the tab
  // is at 2, giving "AB"; a size of 2 leaves room for "A" and the terminator.
  std::string code = row.substr(0, std::min(row.find('\t'), kRowCodeLimit));
  if (size <= 0) return "";
  if (code.size() > static_cast<size_t>(size - 1)) code.resize(static_cast<size_t>(size - 1));
  return code;
}

std::string ValidValuesText(DataDictionary& dictionary, const FieldDef& field, const std::string& title,
                            const MsgMgr& messages) {
  const std::string table = field.TableId();
  const std::string id = field.Id();
  if (field.Validation() == kValidateRange) {
    char low[kBoundSize] = "", high[kBoundSize] = "";
    // A bound that cannot be read is emptied and counts as not set, which picks the one-sided
    // sentence below.
    if (dictionary.GetRangeLow(table.c_str(), id.c_str(), low, sizeof low) != 0) low[0] = '\0';
    if (dictionary.GetRangeHigh(table.c_str(), id.c_str(), high, sizeof high) != 0) high[0] = '\0';
    if (low[0] && high[0]) return messages.GetString(IDS_VALUE_BETWEEN, title.c_str(), low, high);
    if (low[0]) return messages.GetString(IDS_VALUE_AT_LEAST, title.c_str(), low);
    return messages.GetString(IDS_VALUE_AT_MOST, title.c_str(), high);
  }
  if (field.Validation() == kValidateSet) {
    char set[kBoundSize] = "";
    int caseFlag = 0;
    if (dictionary.GetSetCodes(table.c_str(), id.c_str(), set, sizeof set, &caseFlag) != 0) set[0] = '\0';
    return messages.GetString(IDS_VALUE_CHARACTER_SET, title.c_str(), set,
                              caseFlag ? "(case sensitive)" : "");
  }
  return "";
}
