// How views compare the names of their fields and links. Each lookup says
// its case rule here instead of following the run-time string class's
// program-wide switch, so that an answer never depends on which code ran
// last.
#pragma once

#include <cstring>

#include "base/RtString.h"
#include "db/fields/Field.h"
#include "db/fields/FieldList.h"
#include "db/fields/FixedText.h"

// Field paths and link ids name dictionary identifiers, which are the same
// in any case.
inline bool SameNameNoCase(const char* a, const char* b) {
  const size_t length = std::strlen(a);
  return length == std::strlen(b) && CompareNoCase(a, b, length) == 0;
}
inline bool SameNameNoCase(const string& a, const string& b) {
  return a.Length() == b.Length() && CompareNoCase(a.CStr(), b.CStr(), a.Length()) == 0;
}

// Names of a data view definition compare exactly.
inline bool SameNameExact(const string& a, const string& b) {
  return a.Length() == b.Length() && std::memcmp(a.CStr(), b.CStr(), a.Length()) == 0;
}

// The first Field of the list whose name (its alias, else its field id)
// is `name`, by the rule given; null when none.
template <typename Same>
Field* FindFieldNamed(const FieldList& list, const string& name, Same same) {
  for (int i = 0; i < list.Count(); ++i) {
    Field* field = list.Get(i);
    if (field && same(string(field->GetName().c_str()), name)) return field;
  }
  return nullptr;
}
