/*
 * Builds the constant side of a filter rule and tests a field against it. MakeRuleValue first
 * tries a field of the rule's own definition and moves to a wider one when that does not hold the
 * text. TestRule compares the two, changing the tested field's compare option while it runs.
 */
#include "db/filters/RuleTest.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/AnsiCase.h"
#include "db/fields/Field.h"
#include "db/filters/FilterDef.h"
#include "db/fields/MakeField.h"

namespace {

// Numeric values are IEEE doubles of 8 bytes.
constexpr int kNumericStorage = 8;

// Takes the definition by value, so the offset is reset in a copy and the caller's stays as it
// was.
std::unique_ptr<Field> OwnField(FieldDef def) {
  def.SetOffset(0);
  std::unique_ptr<Field> field = MakeField(def, nullptr, 1);
  if (!field || !field->IsValid()) return nullptr;
  return field;
}

std::string TrimmedCopy(const std::string& text) {
  std::vector<char> copy(text.begin(), text.end());
  copy.push_back('\0');
  Field::TrimBlanks(copy.data());
  return copy.data();
}

}  // namespace

std::unique_ptr<Field> MakeRuleValue(const FieldDef& fieldDef, const std::string& text) {
  std::unique_ptr<Field> value = OwnField(fieldDef);
  if (!value) return nullptr;
  const int status = value->SetText(text.c_str());
  const int type = fieldDef.Type();
  // Character fields go by length, not by the status of SetText: 13 trimmed characters against a
  // storage size of 10 give a field of size 13. If that one cannot be made or set, the first field
  // is returned.
  if (type == kFieldCharacter) {
    const std::string trimmed = TrimmedCopy(text);
    if (trimmed.size() <= static_cast<size_t>(fieldDef.StorageSize())) return value;
    FieldDef wide = fieldDef;
    wide.SetSize(static_cast<int>(trimmed.size()));
    wide.SetStorageSize(static_cast<int>(trimmed.size()));
    std::unique_ptr<Field> wider = OwnField(wide);
    if (!wider || wider->SetText(trimmed.c_str()) != kFieldOk) return value;
    return wider;
  }
  if (status != kFieldRefused) return value;
  if (type == kFieldShort || type == kFieldLong) {
    FieldDef wide = fieldDef;
    wide.SetType(kFieldNumeric);
    wide.SetStorageSize(kNumericStorage);
    wide.SetDecimals(0);
    std::unique_ptr<Field> wider = OwnField(wide);
    if (!wider) return value;
    value = std::move(wider);
    if (value->SetText(text.c_str()) == kFieldOk) return value;
  }
  // Asks the value's type, not the definition's, so an integer rule widened above gets here too.
  // For "-1e999" strtod gives minus infinity; a finite result leaves the field as SetText left it.
  if (value->GetType() == kFieldNumeric) {
    // Beyond what a double holds: the infinity of its sign.
    const double number = std::strtod(TrimmedCopy(text).c_str(), nullptr);
    if (std::isinf(number)) value->SetDouble(number);
  }
  return value;
}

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
        if (field.GetCompareOption() == 0) {
          text = ToUpperAnsi(text);
          part = ToUpperAnsi(part);
        }
        pass = text.find(part) != std::string::npos;
        break;
      }
      // An operator number outside the nine rejects nothing; FilterDef::Read does not check for
      // such numbers.
      default:
        pass = true;
        break;
    }
  }
  // Every branch sets pass instead of returning, so the reset is reached whichever one ran. It
  // sets 0, not the option the field had before.
  field.SetCompareOption(0);
  return pass;
}
