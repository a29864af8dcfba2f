// One field of a data view definition: a database field (named by its
// field path), a counter, a computed field or a built-in field of a report
// view, with the definition the dictionary or the user gave it.
#pragma once

#include "base/RtString.h"
#include "db/dictionary/DictRecords.h"

// Kinds of view fields.
constexpr int kViewFieldUnset = -1;
constexpr int kViewFieldBuiltIn = 0;
constexpr int kViewFieldDatabase = 1;
constexpr int kViewFieldCounter = 3;
constexpr int kViewFieldComputed = 4;

// Counter types (counterMode = type * 10 + include-nulls flag).
constexpr int kCounterSum = 0;
constexpr int kCounterCount = 1;
constexpr int kCounterAverage = 2;
constexpr int kCounterMaximum = 3;
constexpr int kCounterMinimum = 4;

struct ViewField {
  ViewField();
  explicit ViewField(int kind);
  // Named after the definition's field id.
  ViewField(const FieldDef& def, int kind);
  ViewField(const string& name, const FieldDef& def, int kind);

  // Zeroes the definition and the counter and computed parts, keeping the
  // kind and the name; a counter starts on event 0, a computed field with
  // extra event 0.
  void Reset();
  // Becomes the database field of that definition.
  void Assign(const FieldDef& def);

  FieldDef def;
  int kind = kViewFieldUnset;
  string name;
  string expression;   // computed field
  string sourceField;  // the counted field, or the computed field's equivalent
  int counterMode = 0;
  int extraEvent = -1;
  int event = -1;
};
