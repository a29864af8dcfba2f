// What the Filter Rules and Edit Filter Rule dialogs decide without
// drawing: the working entries read from a FilterDef and written back, the
// text and gadgets of each row of the rule list, the connector repairs
// after a move or a delete, the fields and value fields offered, and the
// checks and storing of one rule.
//
// Entries join left to right: each entry's connector joins it to the next
// (1 and, 2 or); the last entry's connector is 0.
#pragma once

#include <string>
#include <vector>

#include "db/dictionary/DictRecords.h"
#include "db/filters/FilterDef.h"

class DataDictionary;
class DataView;
class Database;

struct FilterRuleEntry {
  std::string fieldName;
  int op = kFilterEq;
  int flags = 0;
  int connector = kConnectAnd;
  std::string value;  // the typed text, or the name of the value field
};

// Which fields the rule dialogs offer.
constexpr int kOfferViewDatabaseFields = 0x01;
constexpr int kOfferViewComputedFields = 0x02;
constexpr int kOfferViewCounterFields = 0x04;
constexpr int kOfferViewBuiltInFields = 0x08;
constexpr int kOfferTableFields = 0x10;

// Reads the rules of a filter into entries. A value kept as text (flags
// 0x10 or 0x02) is the text at the rule's place in the blob; a value kept
// in its field's stored form becomes that value's text. `tableId` is the
// table the rule's field paths start from.
std::vector<FilterRuleEntry> EntriesFromFilter(const FilterDef& filter, Database* database,
                                               const std::string& tableId);
// Rebuilds the rules and the blob from the entries, keeping the id. Every
// value is written as text with its NUL: a rule that does not name a value
// field is marked as text (0x10), and the blob is exactly as long as what
// was written.
void WriteEntriesToFilter(const std::vector<FilterRuleEntry>& entries, FilterDef& filter);

// The row of an entry: field, operator and (unless "not null" or "null")
// the value, in double quotes when it is typed text; two spaces and the
// connector word.
std::string RuleRowText(const FilterRuleEntry& entry);
bool OperatorTakesValue(int op);

// States of the row's three gadgets: the and/or toggle (checked for "or",
// disabled on the last row and for connector 0), the ignore-if-null mark
// and the case mark (cell 1 "c", cell 2 "d", 0 none).
struct RuleGadgets {
  bool orShown;
  bool connectorDisabled;
  bool nullPasses;
  int caseCell;
};
RuleGadgets RuleRowGadgets(const FilterRuleEntry& entry, bool isLast);

// After a drag: when the entry now last has a connector it gets 0 and
// every other entry whose connector is 0 gets "and".
void MoveFilterEntry(std::vector<FilterRuleEntry>& entries, int from, int to);
// Removes an entry; the new last entry's connector becomes 0. Answers the
// row to select (the same position, or the last row; -1 when none left).
int DeleteFilterEntry(std::vector<FilterRuleEntry>& entries, int index);

// A field the Edit Filter Rule dialog offers: its name and definition.
struct OfferedField {
  std::string name;
  FieldDef def;
};
// The table's fields (option 0x10) in dictionary order, then the view's
// fields of the kinds the options name.
std::vector<OfferedField> OfferedFilterFields(DataDictionary& dictionary, const std::string& tableId,
                                              const DataView* view, int options);
// Replaces the view's named values by one pair per computed field: its
// name and its type.
void NameComputedValues(DataView& view);
// The named values whose type is the field's (empty names skipped).
std::vector<std::string> ValueFieldsOfType(DataView& view, int type);

// What the Edit Filter Rule dialog holds when a rule is stored.
struct RuleInput {
  bool hasField = false;
  std::string fieldName;
  int fieldType = 0;
  int op = kFilterEq;
  std::string valueText;
  std::string valueField;  // the value field chosen, empty for none
  bool optionBox = false;  // "case sensitive" or "month and day only"
  bool ignoreIfNull = false;
};
// Results of StoreFilterRule.
constexpr int kStoreRuleOk = 0;
// The box that reads "&case sensitive" or "&month and day only" for a
// field type, or null when the type has none.
const char* RuleOptionLabel(int fieldType);

// Checks and stores one rule (2057 without a field, 2058 without a value
// the operator needs; nothing changes then). A new rule (`index` -1) goes
// in at `*insertAt` when that is within the entries, else at the end; an
// edited one replaces entry `index`. `insertAt` then holds the index after
// it. `nextConnector` is the connector an AND/OR button chose (-1 none):
// it joins the previous entry to this one.
int StoreFilterRule(const RuleInput& input, std::vector<FilterRuleEntry>& entries, int index, int* insertAt,
                    int nextConnector);

// The stored bytes of a filter (its stream form), to tell whether it changed.
std::vector<uint8_t> FilterBytes(const FilterDef& filter);
