/*
 * Holds the rules of the report field dialogs apart from their windows, so they work on plain
 * values and a view. The name check and the counter rules look things up in the view without
 * changing it; the two apply functions write a complete set of choices into the field they are
 * given. Counter types and data types are plain numbers here, and the tables at the top turn the
 * same numbers into the words shown in lists and in the description panel.
 */
#include "dbtools/reportfields/ReportFieldChecks.h"

#include <cctype>

#include "db/dictionary/DataDictionary.h"
#include "db/views/DataView.h"
#include "resources/ResourceIds.h"

namespace {

constexpr int kCounterNumericSize = 20;
constexpr int kNumericStorage = 8;
constexpr int kLongStorage = 4;

// The tens are the radio button, and a 1 in the units means nulls are included. The numbers must
// match what CounterTypeOfButtons produces, or the panel shows an empty name.
const std::pair<int, const char*> kCounterNames[] = {
    {0, "Sum"},
    {10, "Count (ignoring nulls)"},
    {11, "Count (counting nulls)"},
    {20, "Average (ignoring nulls)"},
    {21, "Average (counting nulls)"},
    {30, "Maximum"},
    {40, "Minimum"},
};
// Indexed by field type, so the order must follow the type constants.
const char* const kTypeNames[] = {"Character", "Short Integer", "Long Integer", "Numeric", "Date", "Text"};

// The division drops the nulls digit, so 10 and 11 both count.
bool IsCount(int counterType) { return counterType / 10 == kCounterCount; }

}  // namespace

// The checks run in a fixed order and the first failure decides the message. With `index` -1 no
// field is skipped in the search for duplicates, which compares case-sensitively: "Total" and
// "total" may stand side by side.
int CheckReportFieldName(const DataView& view, const std::string& name, int index) {
  if (name.empty()) return IDS_VIEW_FIELD_NO_ID;
  // A name stored before this rule keeps working when its field is edited.
  const bool kept =
      index >= 0 && index < view.GetFieldCount() && view.GetViewField(index)->name.CStr() == name;
  // The character functions are undefined for negative values, which a plain char above 127 can
  // have; hence the cast.
  const unsigned char first = static_cast<unsigned char>(name[0]);
  if (!kept && !std::isalpha(first) && first != '_') return IDS_VIEW_FIELD_BAD_ID;
  for (size_t i = 1; i < name.size(); ++i)
    if (!std::isalnum(static_cast<unsigned char>(name[i]))) return IDS_VIEW_FIELD_BAD_ID;
  for (int i = 0; i < view.GetFieldCount(); ++i)
    if (i != index && view.GetViewField(i)->name.CStr() == name) return IDS_VIEW_FIELD_DUPLICATE_ID;
  return 0;
}

bool CounterMayComputeOn(const DataView& view, const std::string& countedField) {
  FieldDef def;
  if (!view.LookupFieldDef(string(countedField.c_str()), def)) return false;
  return def.Type() == kFieldShort || def.Type() == kFieldLong || def.Type() == kFieldNumeric;
}

int CounterTypeOfButtons(int button, bool includeNulls) {
  int type = button * 10;
  // Only Count and Average have a variant with nulls: button 2 with nulls gives 21, while button 3
  // gives 30 whether the box is ticked or not.
  if (includeNulls && (button == kCounterCount || button == kCounterAverage)) type += 1;
  return type;
}

void ApplyCounter(const DataView& view, ViewField& field, const std::string& name, const std::string& target,
                  int counterType, int eventId) {
  field.name = string(name.c_str());
  field.sourceField = string(target.c_str());
  field.counterMode = counterType;
  if (IsCount(counterType)) {
    field.def.SetType(kFieldLong);
    field.def.SetStorageSize(kLongStorage);
  } else {
    field.def.SetType(kFieldNumeric);
    field.def.SetStorageSize(kNumericStorage);
    field.def.SetSize(kCounterNumericSize);
  }
  FieldDef counted;
  // If the counted field cannot be looked up, the decimals already in the definition stay.
  if (view.LookupFieldDef(string(target.c_str()), counted)) field.def.SetDecimals(counted.Decimals());
  field.event = eventId;
}

void ApplyComputed(ViewField& field, const ComputedInput& input) {
  field.name = string(input.name.c_str());
  field.expression = string(input.expression.c_str());
  field.def.SetSize(input.size);
  field.def.SetDecimals(input.decimals);
  field.def.SetType(input.type);
  field.def.SetCaseControl(input.caseControl);
  field.event = input.eventId;
  // The flags are built anew, so those the field had before are dropped. A required Text field
  // ends with 0x07, an optional Date field with 0x04.
  int flags = kFieldComparable;
  if (input.type == kFieldText) flags |= kFieldVariable;
  if (input.required) flags |= kFieldRequired;
  field.def.SetFlags(flags);
  field.def.SetValidation(input.validation);
  // Derived from the type and size of the input, so a change of either must come through here to
  // keep the storage size in step.
  field.def.SetStorageSize(DataDictionary::GetStorageSize(kTableTypeBtrieve, input.type, input.size));
}

const char* CounterTypeName(int counterType) {
  for (const auto& [type, name] : kCounterNames)
    if (type == counterType) return name;
  return "";
}

const char* DataTypeName(int type) {
  return type >= 0 && type < static_cast<int>(sizeof kTypeNames / sizeof kTypeNames[0]) ? kTypeNames[type]
                                                                                        : "";
}

// The index found goes to GetViewField unchecked; a null field from there is what marks an unknown
// name.
std::string ReportFieldPanel(const DataView& view, const std::string& name) {
  const int index = view.FindField(string(name.c_str()));
  const ViewField* field = view.GetViewField(index);
  if (!field) return std::string();
  switch (field->kind) {
    case kViewFieldDatabase:
      return "Database Field\r\n\r\n  " + field->def.Description();
    case kViewFieldCounter:
      return std::string("Total Field\r\n\r\n  ") + CounterTypeName(field->counterMode) + " of " +
             field->sourceField.CStr();
    case kViewFieldComputed:
      return std::string("Computed Field\r\n\r\n  ") + DataTypeName(field->def.Type()) + "\r\n  " +
             field->expression.CStr();
    default:
      return field->def.Description();
  }
}

// With five rows, a remembered 2 opens on row 3 and a remembered 4 wraps to 0. A remembered -1
// also opens on 0, as does an empty list.
int ReportFieldStartRow(int remembered, int rowCount) {
  const int row = remembered + 1;
  if (remembered < -1 || row >= rowCount) return 0;
  return row;
}
