// What the Counter Field, Computed Field and Report Fields dialogs decide
// without drawing: the checks of a report field's name, the counter type
// and data definition a counter takes from its buttons, the definition a
// computed field takes from its controls, and the panel that describes a
// field of a report's view.
#pragma once

#include <string>

#include "db/dictionary/DictRecords.h"

class DataView;
struct ViewField;

// 0, or the message of the first failed check: 2053 an empty name, 2054 a
// first character that is no letter or "_" (a field at `index` keeping the
// name it has is let through) or a character after the first that is no
// letter or digit, 2055 another field of the view (at an index other than
// `index`) has the name.
int CheckReportFieldName(const DataView& view, const std::string& name, int index);

// Only numbers are summed, averaged or compared: a field that cannot be
// looked up through the view, or is no Short Integer, Long Integer or
// Numeric field, can only be counted.
bool CounterMayComputeOn(const DataView& view, const std::string& countedField);

// The counter's buttons: counter type 0, 10, 20, 30 or 40 by the radio
// button (0 to 4); "Include Nulls" makes Count 11 and Average 21.
int CounterTypeOfButtons(int button, bool includeNulls);
// The counter's name, target, type, data definition (Count: Long Integer
// of 4 bytes; the others Numeric, size 20, 8 bytes), the counted field's
// decimals when it can be looked up, and the event (0 when none).
void ApplyCounter(const DataView& view, ViewField& field, const std::string& name, const std::string& target,
                  int counterType, int eventId);

struct ComputedInput {
  std::string name;
  std::string expression;
  int type = kFieldCharacter;
  int caseControl = 0;
  int size = 0;
  int decimals = 0;
  bool required = false;
  int eventId = 0;
  int validation = 0;  // the equivalent field's
};
// Fills a computed field's definition: flags 0x04, 0x02 for Text, 0x01
// when required; storage size from the type and size.
void ApplyComputed(ViewField& field, const ComputedInput& input);

// "Sum" ... "Minimum" for counter types 0 to 40; empty for any other.
const char* CounterTypeName(int counterType);
// "Character" ... "Text" for types 0 to 5; empty for any other.
const char* DataTypeName(int type);
// The panel text of the field of that name in the view; empty when none.
std::string ReportFieldPanel(const DataView& view, const std::string& name);
// The row a Report Fields dialog opens on: the one after the remembered
// row, wrapping to 0.
int ReportFieldStartRow(int remembered, int rowCount);
