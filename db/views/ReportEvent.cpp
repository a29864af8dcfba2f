/*
 * Works out the display text of a report event: break events carry a built name, the others fall
 * back on the type table.
 */
#include "db/views/ReportEvent.h"

namespace {

const char* const kTypeNames[] = {"Report Header", "Page Header",  "Next Record", "Page Footer",
                                  "Report Footer", "Break Header", "Break Footer"};

}  // namespace

const char* ReportEventTypeName(int type) {
  if (type < 0 || type >= static_cast<int>(sizeof kTypeNames / sizeof kTypeNames[0])) return "";
  return kTypeNames[type];
}

ReportEvent::ReportEvent(int eventId) : type(kEventNone), value(0), id(eventId) {}

ReportEvent::ReportEvent(int eventId, int eventType, int eventValue, const string& field)
    : type(eventType), value(eventValue), id(eventId), breakField(field) {
  BuildName();
}

string ReportEvent::GetName() const { return name.IsEmpty() ? string(ReportEventTypeName(type)) : name; }

// A break header on field Region becomes "Break Header: Region". Other types leave name untouched,
// and GetName takes an empty name as the sign to use the type's text.
void ReportEvent::BuildName() {
  if (type == kEventBreakHeader || type == kEventBreakFooter)
    name = string(ReportEventTypeName(type)) + ": " + breakField;
}
