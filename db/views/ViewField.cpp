/*
 * Sets up view fields so that their event numbers fit their kind; Reset reads kind, so kind has to
 * be set before it runs.
 */
#include "db/views/ViewField.h"

ViewField::ViewField() { Reset(); }

ViewField::ViewField(int fieldKind) : kind(fieldKind) { Reset(); }

ViewField::ViewField(const FieldDef& fieldDef, int fieldKind)
    : ViewField(string(fieldDef.Id().c_str()), fieldDef, fieldKind) {}

ViewField::ViewField(const string& fieldName, const FieldDef& fieldDef, int fieldKind)
    : kind(fieldKind), name(fieldName) {
  Reset();
  // Stored after Reset, which would otherwise wipe the definition.
  def = fieldDef;
}

void ViewField::Reset() {
  def = FieldDef();
  extraEvent = kind == kViewFieldComputed ? 0 : -1;
  event = kind == kViewFieldCounter ? 0 : -1;
  counterMode = 0;
  expression = string();
  sourceField = string();
}

void ViewField::Assign(const FieldDef& fieldDef) {
  kind = kViewFieldDatabase;
  Reset();
  name = string(fieldDef.Id().c_str());
  def = fieldDef;
}
