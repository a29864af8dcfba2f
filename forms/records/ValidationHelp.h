// What the Lookup and Valid Values dialogs show for a field with dictionary
// validation: the lookup codes with their descriptions and the row of the
// current value, and the sentence that explains a range or a set.
#pragma once

#include <string>
#include <vector>

class DataDictionary;
class FieldDef;
class MsgMgr;

struct LookupRows {
  std::vector<std::string> rows;  // "code\tdescription", in code order
  int selected = -1;              // the row of the current value, -1 for none
};

// A dictionary without its validation table gives no rows.
LookupRows ReadLookupRows(DataDictionary& dictionary, const FieldDef& field, const std::string& current);

// The code of a lookup row (its text up to the first tab, at most 100
// characters), cut to what a buffer of `size` bytes holds with its
// terminator.
std::string LookupRowCode(const std::string& row, int size);

// The Valid Values text for a range or set field, named by `title`; empty
// for other kinds.
std::string ValidValuesText(DataDictionary& dictionary, const FieldDef& field, const std::string& title,
                            const MsgMgr& messages);
