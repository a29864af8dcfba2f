// The test of one filter rule on a field's current value, and the value
// field of a rule's constant, shared by table filters and view filters so
// both read a rule alike.
#pragma once

#include <memory>
#include <string>

#include "db/dictionary/DictRecords.h"

class Field;

// The value field (own buffer, offset 0) of a constant given as text for a
// rule on a field of `fieldDef`: of that definition when the field can hold
// the constant; otherwise of a type wide enough for it (Numeric for a
// number beyond an integer field's width, a longer Character field for a
// longer text, an infinity for a number beyond a double), so that the rule
// compares what the user gave, never what the field could store of it.
// Null when no field can be made.
std::unique_ptr<Field> MakeRuleValue(const FieldDef& fieldDef, const std::string& text);

// Whether `field` passes the rule `op` (kFilterEq to kFilterNull) against
// `value` under the rule's flags (case, month and day, null passes). The
// field's compare option is set for the test and cleared after it.
bool TestRule(Field& field, const Field& value, int op, int flags);
