// The valid values a form answers a control that fills itself from its
// field's validation: the codes of a lookup-validated field, each with its
// description, or the allowed characters of a set. Codes and descriptions
// travel as pairs, so a description holding a comma ("Smith, John") keeps
// its own code and an empty item stays an item.
#pragma once

#include <string>
#include <vector>

class DataDictionary;
struct FieldDef;

struct ValidValue {
  std::string code;
  // The code itself when the record has no description.
  std::string description;
};

// The code of the one pair a set answers; its description holds the
// allowed characters.
extern const char kSetValuesCode[];  // "SET"

// The lookup codes of the field in key order, each with its description as
// stored (empty when it has none); none without the validation table.
std::vector<ValidValue> ReadLookupCodes(DataDictionary& dictionary, const FieldDef& field);

// For the field `fieldPath` resolved from the table `rootTableId`: a
// lookup field's codes in key order, or a set field's one pair
// ("SET", its characters; none when it has no set record), answering 1.
// 0 with no pairs for an empty name, a field that does not resolve, a
// field of another validation kind, or a dictionary without its
// validation table.
int GetValidValues(DataDictionary& dictionary, const std::string& rootTableId, const std::string& fieldPath,
                   std::vector<ValidValue>& values);
