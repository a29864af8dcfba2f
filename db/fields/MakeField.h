// The factories of typed Fields: the class follows the FieldDef type byte
// (0 Character, 1 and 2 Integer, 3 Numeric, 4 Date, 5 Text, 6 and 7
// Variable Length); any other type gives null.
#pragma once

#include <memory>

#include "db/fields/Field.h"

// An own-buffer Field; check IsValid before use.
std::unique_ptr<Field> MakeField(const FieldDef& def, const char* alias, int creatorTag);

// A Field bound to `location` (through it when `indirect` is nonzero).
std::unique_ptr<Field> MakeBoundField(void* location, const FieldDef& def, int indirect, int creatorTag);
