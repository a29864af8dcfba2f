/*
 * Keeps filter rules as a plain vector of entries between reading them from a FilterDef and
 * writing them back, and makes the decisions of the rule dialogs without touching a window.
 * EntriesFromFilter turns each value into text, the editing functions change the vector, and
 * WriteEntriesToFilter packs it into rules and one shared blob. Moving, deleting and storing each
 * repair the connectors, so that the last entry ends the chain and an entry that gains a follower
 * is joined to it. The offered fields and value names come from the dictionary and the view.
 */
#include "dbtools/views/FilterRules.h"

#include <algorithm>
#include <cstring>

#include "base/MemoryStream.h"
#include "db/dictionary/DataDictionary.h"
#include "db/views/DataView.h"
#include "db/Database.h"
#include "db/dictionary/KArray.h"
#include "db/fields/MakeField.h"
#include "resources/ResourceIds.h"

namespace {

// The text at a rule's place in the blob, up to its NUL; empty when the
// place lies outside the blob.
std::string BlobText(const FilterDef& filter, const FilterRule& rule) {
  const int offset = rule.valueOffset;
  const int length = rule.valueLength;
  // The whole range must lie inside the blob before memchr may read it.
  if (offset < 0 || length <= 0 || offset + length > filter.BlobLength()) return std::string();
  const char* start = reinterpret_cast<const char*>(filter.blob.data()) + offset;
  const void* end = std::memchr(start, '\0', static_cast<size_t>(length));
  // Without a NUL the full length is taken. A length of 4 over "ABC" and its NUL gives "ABC"; over
  // "ABCD" it gives all four characters.
  return std::string(start, end ? static_cast<const char*>(end) - start : length);
}

// The text of a value kept in its field's stored form.
std::string StoredValueText(const FilterDef& filter, const FilterRule& rule, Database* database,
                            const std::string& tableId) {
  DataDictionary* dictionary = database ? database->GetDictionary() : nullptr;
  FieldDef def;
  // Without a field definition the stored form cannot be interpreted, so the bytes are read as
  // text.
  if (!dictionary || !dictionary->FindFieldPath(rule.FieldName().c_str(), tableId.c_str(), def))
    return BlobText(filter, rule);
  // The value stands alone in the blob, not inside a record, so the field's offset within its
  // record must not apply.
  def.SetOffset(0);
  std::unique_ptr<Field> field = MakeField(def, nullptr, 0);
  const int offset = rule.valueOffset;
  const int length = rule.valueLength;
  if (!field || offset < 0 || length <= 0 || offset + length > filter.BlobLength()) return std::string();
  field->SetBytes(filter.blob.data() + offset, length);
  // Sized for the longer of the text form and the stored form, plus the NUL.
  std::vector<char> text(static_cast<size_t>(std::max(field->GetTextLength(), field->GetSize())) + 1, '\0');
  if (field->GetText(text.data(), static_cast<int>(text.size())) != 0) return std::string();
  return text.data();
}

bool IsDateType(int type) { return type == kFieldDate; }
bool IsTextType(int type) { return type == kFieldCharacter || type == kFieldText; }

}  // namespace

std::vector<FilterRuleEntry> EntriesFromFilter(const FilterDef& filter, Database* database,
                                               const std::string& tableId) {
  std::vector<FilterRuleEntry> entries;
  for (int i = 0; i < filter.RuleCount(); ++i) {
    const FilterRule& rule = filter.Rule(i);
    FilterRuleEntry entry;
    entry.fieldName = rule.FieldName();
    entry.op = rule.op;
    entry.flags = rule.flags;
    entry.connector = rule.connector;
    // Both flags mean that the blob holds characters: typed text or a field name. Without either,
    // the bytes are in the field's own form and need its definition to become text.
    if ((rule.flags & (kRuleTextValue | kRuleFieldValue)) != 0)
      entry.value = BlobText(filter, rule);
    else
      entry.value = StoredValueText(filter, rule, database, tableId);
    entries.push_back(entry);
  }
  return entries;
}

// Values are packed one after another, each with its NUL. The values "AB" and "7" give offset 0
// with length 3, then offset 3 with length 2, and a blob of 5 bytes. An entry with no value still
// takes one byte.
void WriteEntriesToFilter(const std::vector<FilterRuleEntry>& entries, FilterDef& filter) {
  filter.rules.clear();
  filter.blob.clear();
  for (const FilterRuleEntry& entry : entries) {
    FilterRule rule;
    rule.SetFieldName(entry.fieldName.c_str());
    rule.op = static_cast<int16_t>(entry.op);
    rule.connector = static_cast<int16_t>(entry.connector);
    int flags = entry.flags;
    // A value read from its stored form is text by now, so the flag must say so, or the next read
    // would pass these characters through the field conversion.
    if ((flags & kRuleFieldValue) == 0) flags |= kRuleTextValue;
    rule.flags = static_cast<uint16_t>(flags);
    // Taken before the value is appended, while the blob's size is still this value's start.
    // Offset and length are signed 16-bit numbers, which bounds the size of the blob.
    rule.valueOffset = static_cast<int16_t>(filter.blob.size());
    rule.valueLength = static_cast<int16_t>(entry.value.size() + 1);
    filter.blob.insert(filter.blob.end(), entry.value.begin(), entry.value.end());
    filter.blob.push_back(0);
    filter.rules.push_back(rule);
  }
}

bool OperatorTakesValue(int op) { return op != kFilterNotNull && op != kFilterNull; }

// A null operator or connector name adds nothing, so the entry still gets its row. The quotes tell
// the typed text "Total" from a value field named Total.
std::string RuleRowText(const FilterRuleEntry& entry) {
  const char* opName = FilterOperatorName(entry.op);
  std::string text = entry.fieldName + " " + (opName ? opName : "");
  if (OperatorTakesValue(entry.op)) {
    if ((entry.flags & kRuleFieldValue) != 0)
      text += " " + entry.value;
    else
      text += " \"" + entry.value + "\"";
  }
  const char* connector = FilterConnectorName(entry.connector);
  text += "  ";
  text += connector ? connector : "";
  return text;
}

RuleGadgets RuleRowGadgets(const FilterRuleEntry& entry, bool isLast) {
  RuleGadgets gadgets{};
  gadgets.orShown = entry.connector == kConnectOr;
  gadgets.connectorDisabled = isLast || entry.connector == kConnectNone;
  gadgets.nullPasses = (entry.flags & kRuleNullPasses) != 0;
  // The case mark shows only for operators that take a value, and case sensitivity wins if both
  // flags are set.
  if (OperatorTakesValue(entry.op)) {
    if ((entry.flags & kRuleCaseSensitive) != 0)
      gadgets.caseCell = 1;
    else if ((entry.flags & kRuleMonthDay) != 0)
      gadgets.caseCell = 2;
  }
  return gadgets;
}

// `to` is the position after the entry has been taken out, so both indexes range over the full
// count. Moving the first of A (and), B (or), C (none) to 2 gives B (or), C (none), A (and); the
// repair then sets A to none and C to and. If the last entry still has no connector, nothing needs
// repair.
void MoveFilterEntry(std::vector<FilterRuleEntry>& entries, int from, int to) {
  const int count = static_cast<int>(entries.size());
  if (from < 0 || from >= count || to < 0 || to >= count || from == to) return;
  FilterRuleEntry moved = entries[static_cast<size_t>(from)];
  entries.erase(entries.begin() + from);
  entries.insert(entries.begin() + to, moved);
  if (entries.back().connector != kConnectNone) {
    entries.back().connector = kConnectNone;
    for (size_t i = 0; i + 1 < entries.size(); ++i)
      if (entries[i].connector == kConnectNone) entries[i].connector = kConnectAnd;
  }
}

int DeleteFilterEntry(std::vector<FilterRuleEntry>& entries, int index) {
  const int count = static_cast<int>(entries.size());
  // Nothing is removed for an index out of range, but a row to select is still answered: with 3
  // entries, -1 gives 0 and 5 gives 2.
  if (index < 0 || index >= count) return count > 0 ? std::min(std::max(index, 0), count - 1) : -1;
  entries.erase(entries.begin() + index);
  if (entries.empty()) return -1;
  entries.back().connector = kConnectNone;
  // Deleting row 2 of 3 leaves two entries and answers 1; deleting row 0 answers 0, the entry that
  // moved up.
  return std::min(index, static_cast<int>(entries.size()) - 1);
}

std::vector<OfferedField> OfferedFilterFields(DataDictionary& dictionary, const std::string& tableId,
                                              const DataView* view, int options) {
  std::vector<OfferedField> fields;
  // The table must be selected first, as GetField then walks the fields of the selected table. A
  // negative answer from either call means there is nothing to list.
  if ((options & kOfferTableFields) != 0 && dictionary.SelectTable(tableId.c_str()) >= 0) {
    FieldDef def;
    for (int i = dictionary.GetField(kGetFirst, 0, def); i >= 0; i = dictionary.GetField(kGetNext, i, def))
      fields.push_back(OfferedField{def.Id(), def});
  }
  // The view is optional; without it only the table's fields are offered.
  if (!view) return fields;
  const std::pair<int, int> kinds[] = {{kOfferViewDatabaseFields, kViewFieldDatabase},
                                       {kOfferViewComputedFields, kViewFieldComputed},
                                       {kOfferViewCounterFields, kViewFieldCounter},
                                       {kOfferViewBuiltInFields, kViewFieldBuiltIn}};
  for (int i = 0; i < view->GetFieldCount(); ++i) {
    const ViewField* field = view->GetViewField(i);
    for (const auto& [bit, kind] : kinds)
      if ((options & bit) != 0 && field->kind == kind)
        fields.push_back(OfferedField{field->name.CStr(), field->def});
  }
  return fields;
}

// The old names are removed first, so repeated calls do not pile up duplicates. A caller that
// needs the view's former named values must save them beforehand.
void NameComputedValues(DataView& view) {
  view.RemoveNamedValues();
  for (int i = 0; i < view.GetFieldCount(); ++i) {
    const ViewField* field = view.GetViewField(i);
    if (field->kind == kViewFieldComputed)
      view.NamedValues().push_back(NamedValue{field->name, field->def.Type()});
  }
}

std::vector<std::string> ValueFieldsOfType(DataView& view, int type) {
  std::vector<std::string> names;
  for (const NamedValue& value : view.NamedValues())
    if (value.type == type && !value.name.IsEmpty()) names.push_back(value.name.CStr());
  return names;
}

// The type tests are those StoreFilterRule uses, so the label shown and the flag stored agree. A
// null answer keeps the box hidden.
const char* RuleOptionLabel(int fieldType) {
  if (IsDateType(fieldType)) return "&month and day only";
  if (IsTextType(fieldType)) return "&case sensitive";
  return nullptr;
}

// Both checks come before any change, so a refusal leaves entries and *insertAt as they were. A
// chosen value field takes precedence over typed text, and operators without a value store neither
// value nor options.
int StoreFilterRule(const RuleInput& input, std::vector<FilterRuleEntry>& entries, int index, int* insertAt,
                    int nextConnector) {
  if (!input.hasField) return IDS_FILTER_NO_FIELD;
  const bool takesValue = OperatorTakesValue(input.op);
  if (takesValue && input.valueText.empty() && input.valueField.empty()) return IDS_FILTER_NO_VALUE;
  const int count = static_cast<int>(entries.size());
  const bool edited = index >= 0 && index < count;
  // An edited entry starts from the old one so that its connector survives; flags and value are
  // rebuilt from the input.
  FilterRuleEntry entry = edited ? entries[static_cast<size_t>(index)] : FilterRuleEntry();
  entry.fieldName = input.fieldName;
  entry.op = input.op;
  entry.flags = 0;
  entry.value.clear();
  if (takesValue) {
    if (input.valueField.empty()) {
      entry.value = input.valueText;
      entry.flags |= kRuleTextValue;
    } else {
      entry.value = input.valueField;
      entry.flags |= kRuleFieldValue;
      if (input.ignoreIfNull) entry.flags |= kRuleNullPasses;
    }
    if (input.optionBox && IsDateType(input.fieldType)) entry.flags |= kRuleMonthDay;
    if (input.optionBox && IsTextType(input.fieldType)) entry.flags |= kRuleCaseSensitive;
  }
  int at;
  if (edited) {
    at = index;
    entries[static_cast<size_t>(at)] = entry;
  } else {
    const int wanted = insertAt ? *insertAt : -1;
    // With 3 entries, a wanted index of 1 inserts before the second entry and leaves *insertAt at
    // 2; -1 or 3 appends and leaves it at 4.
    at = wanted >= 0 && wanted < count ? wanted : count;
    entries.insert(entries.begin() + at, entry);
  }
  if (insertAt) *insertAt = at + 1;
  // A new entry starts with "and", which is right in the middle of the list but not at its end.
  if (at == static_cast<int>(entries.size()) - 1) entries[static_cast<size_t>(at)].connector = kConnectNone;
  if (at > 0) {
    FilterRuleEntry& previous = entries[static_cast<size_t>(at - 1)];
    // Without a button's choice, the previous entry's connector changes only if it has none, as
    // the former last entry does once another follows it. A chosen connector replaces whatever was
    // there.
    if (nextConnector < 0) {
      if (previous.connector == kConnectNone) previous.connector = kConnectAnd;
    } else {
      previous.connector = nextConnector;
    }
  }
  return kStoreRuleOk;
}

// The stream is sized for the fixed part, the rules and the blob together. A failed write gives an
// empty result.
std::vector<uint8_t> FilterBytes(const FilterDef& filter) {
  MemoryStream stream(kFilterDefSize + filter.rules.size() * kFilterRuleSize + filter.blob.size());
  if (!filter.Write(stream)) return std::vector<uint8_t>();
  return std::vector<uint8_t>(stream.Data(), stream.Data() + stream.Length());
}
