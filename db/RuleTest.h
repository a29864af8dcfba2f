// The test of one filter rule on a field's current value, shared by table
// filters and view filters so both read a rule alike.
#pragma once

class Field;

// Whether `field` passes the rule `op` (kFilterEq to kFilterNull) against
// `value` under the rule's flags (case, month and day, null passes). The
// field's compare option is set for the test and cleared after it.
bool TestRule(Field& field, const Field& value, int op, int flags);
