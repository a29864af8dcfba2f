/*
 * Names the events of a report view, with a built name for breaks and the type table for the rest.
 */
#include "db/views/ReportViewEvent.h"

namespace {

const char* const kTypeNames[] = {"Report Header", "Page Header",  "Next Record", "Page Footer",
                                  "Report Footer", "Break Header", "Break Footer"};

}  // namespace

const char* ReportEventTypeName(int type) {
  if (type < 0 || type >= static_cast<int>(sizeof kTypeNames / sizeof kTypeNames[0])) return "";
  return kTypeNames[type];
}

ReportViewEvent::ReportViewEvent(int eventId) : type(kEventNone), value(0), id(eventId) {}

// BuildName reads type and breakField, so it runs after both are initialised. Type 5 with field
// Region gives "Break Header: Region"; type 2 leaves the name empty, and GetName answers "Next
// Record".
ReportViewEvent::ReportViewEvent(int eventId, int eventType, int eventValue, const string& field)
    : type(eventType), value(eventValue), id(eventId), breakField(field) {
  BuildName();
}

string ReportViewEvent::GetName() const { return name.IsEmpty() ? string(ReportEventTypeName(type)) : name; }

void ReportViewEvent::BuildName() {
  if (type == kEventBreakHeader || type == kEventBreakFooter)
    name = string(ReportEventTypeName(type)) + ": " + breakField;
}
