/*
 * Picks the Field class for a FieldDef's type byte and builds it, with one switch shared by the
 * own-buffer and the bound factory.
 */
#include "db/fields/MakeField.h"

#include "db/fields/CharacterField.h"
#include "db/fields/DateField.h"
#include "db/fields/IntegerField.h"
#include "db/fields/NumericField.h"
#include "db/fields/TextField.h"
#include "db/fields/VariableLengthField.h"

namespace {

// The whole switch is compiled for both argument lists, so each class named here needs both
// constructors. The arguments are passed on as lvalues, without std::forward.
template <typename... Args>
std::unique_ptr<Field> Make(int type, Args&&... args) {
  switch (type) {
    case kFieldCharacter:
      return std::make_unique<CharacterField>(args...);
    case kFieldShort:
    case kFieldLong:
      return std::make_unique<IntegerField>(args...);
    case kFieldNumeric:
      return std::make_unique<NumericField>(args...);
    case kFieldDate:
      return std::make_unique<DateField>(args...);
    case kFieldText:
      return std::make_unique<TextField>(args...);
    case kFieldImage:
    case kFieldBinary:
      return std::make_unique<VariableLengthField>(args...);
    default:
      // Both factories hand this null on, so callers must test for it.
      return nullptr;
  }
}

}  // namespace

std::unique_ptr<Field> MakeField(const FieldDef& def, const char* alias, int creatorTag) {
  return Make(def.Type(), def, alias, creatorTag);
}

std::unique_ptr<Field> MakeBoundField(void* location, const FieldDef& def, int indirect, int creatorTag) {
  return Make(def.Type(), location, def, indirect, creatorTag);
}
