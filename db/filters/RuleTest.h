// The test of one filter rule on a field's current value, and the value
// field of a rule's constant, shared by table filters and view filters so
// both read a rule alike.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "db/dictionary/DictRecords.h"
#include "db/filters/FilterDef.h"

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

// Whether a filter's rules pass as a whole. Rules come in runs of one group;
// inside a group each counted rule joins the result so far by the connector
// of the counted rule before it (AND, else OR), and the groups are joined by
// AND. A group with no counted rule passes. `rule(i)` answers the i-th rule
// (with its group and connector), `counts(rule)` whether it takes part, and
// `passes(rule)` its test.
template <typename RuleAt, typename Counts, typename Passes>
bool RuleGroupsPass(size_t count, RuleAt rule, Counts counts, Passes passes) {
  bool result = true;
  for (size_t i = 0; i < count;) {
    const int group = rule(i).group;
    bool any = false;
    bool groupResult = true;
    int connector = kConnectNone;
    for (; i < count && rule(i).group == group; ++i) {
      const auto& current = rule(i);
      if (!counts(current)) continue;
      const bool pass = passes(current);
      if (!any)
        groupResult = pass;
      else if (connector == kConnectAnd)
        groupResult = groupResult && pass;
      else
        groupResult = groupResult || pass;
      any = true;
      connector = current.connector;
    }
    if (any) result = result && groupResult;
  }
  return result;
}
