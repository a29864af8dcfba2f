/*
 * Reads a field's permitted values from the dictionary's validation table. GetValidValues resolves
 * the field and chooses by its validation kind, leaving lookup fields to ReadLookupCodes, which
 * can also be called directly.
 */
#include "forms/records/ValidValues.h"

#include "db/dictionary/CodeTable.h"
#include "db/dictionary/DataDictionary.h"
#include "db/dictionary/DictRecords.h"
#include "db/fields/FixedText.h"
#include "platform/btrieve/BtrCall.h"

const char kSetValuesCode[] = "SET";

namespace {

// A set is read into a buffer of this size, as the check boxes need at
// most two characters of it.
constexpr int kSetBufferSize = 17;

}  // namespace

std::vector<ValidValue> ReadLookupCodes(DataDictionary& dictionary, const FieldDef& field) {
  std::vector<ValidValue> values;
  CodeTable* codes = dictionary.GetCodeTable();
  if (codes == nullptr || !codes->IsOpen()) return values;
  const std::string tableId = field.TableId();
  const std::string fieldId = field.Id();
  // The key names no code, so the search starts at the first one of this table, field and record
  // type.
  codes->SetKey(tableId.c_str(), fieldId.c_str(), kCodeLookup, nullptr);
  for (int status = codes->Get(btr::kOpGetGreaterOrEqual); status == btr::kStatusOk;
       status = codes->Get(btr::kOpGetNext)) {
    // Next runs on into the codes of other fields, so the first foreign record ends the list.
    if (!SameId(codes->TableId(), tableId.c_str()) || !SameId(codes->FieldId(), fieldId.c_str()) ||
        !SameId(codes->RecordType(), kCodeLookup))
      break;
    values.push_back(ValidValue{codes->Code(), codes->Description()});
  }
  return values;
}

int GetValidValues(DataDictionary& dictionary, const std::string& rootTableId, const std::string& fieldPath,
                   std::vector<ValidValue>& values) {
  values.clear();
  FieldDef field;
  if (fieldPath.empty() || !dictionary.FindFieldPath(fieldPath.c_str(), rootTableId.c_str(), field)) return 0;
  CodeTable* codes = dictionary.GetCodeTable();
  if (codes == nullptr || !codes->IsOpen()) return 0;
  switch (field.Validation()) {
    case kValidateSet: {
      char set[kSetBufferSize] = {};
      int caseFlag = 0;
      // A failed read adds no pair, yet the answer is still 1 because the field is of a kind
      // handled here.
      if (dictionary.GetSetCodes(field.TableId().c_str(), field.Id().c_str(), set, sizeof set, &caseFlag) ==
          0)
        values.push_back(ValidValue{kSetValuesCode, set});
      return 1;
    }
    case kValidateLookup:
      values = ReadLookupCodes(dictionary, field);
      // Filled in here and not in ReadLookupCodes, whose other callers get the description as
      // stored. A code "A" without one becomes the pair "A", "A".
      for (ValidValue& value : values)
        if (value.description.empty()) value.description = value.code;
      return 1;
    default:
      return 0;
  }
}
