/*
 * Decides one filter rule by trying the cases that need no comparison first and leaving the rest
 * to the field's own comparison methods. The compare option set at the start steers those methods
 * and is cleared at the single exit, so a new branch must set the result and not return early.
 */
#include "db/RuleTest.h"

#include <string>

#include "base/AnsiCase.h"
#include "db/Field.h"
#include "db/FilterDef.h"

bool TestRule(Field& field, const Field& value, int op, int flags) {
  field.SetCompareOption(flags & (kRuleCaseSensitive | kRuleMonthDay));
  bool pass;
  if (op == kFilterNotNull) {
    pass = !field.IsNull();
  } else if (op == kFilterNull) {
    pass = field.IsNull() != 0;
  } else if (op == kFilterContains && value.TextOf().empty()) {
    // "Contains" nothing: every record, as the rule reads.
    pass = true;
  } else if (value.IsNull()) {
    // A null value is not compared at all: the rule's flag alone decides, whatever the field
    // holds.
    pass = (flags & kRuleNullPasses) != 0;
  } else {
    switch (op) {
      case kFilterEq:
        pass = field.IsEqual(value);
        break;
      case kFilterGt:
        pass = field.IsGreater(value);
        break;
      case kFilterLt:
        pass = field.IsLess(value);
        break;
      case kFilterNe:
        pass = field.IsNotEqual(value);
        break;
      case kFilterGe:
        pass = field.IsGreaterOrEqual(value);
        break;
      case kFilterLe:
        pass = field.IsLessOrEqual(value);
        break;
      case kFilterContains: {
        std::string text = field.TextOf();
        std::string part = value.TextOf();
        // Case is folded only when no compare option is set. Then "xABCx" contains "abc", while
        // under kRuleCaseSensitive it does not.
        if (field.GetCompareOption() == 0) {
          text = ToUpperAnsi(text);
          part = ToUpperAnsi(part);
        }
        pass = text.find(part) != std::string::npos;
        break;
      }
      default:
        // An operator that is not listed lets the record pass.
        pass = true;
        break;
    }
  }
  field.SetCompareOption(0);
  return pass;
}
