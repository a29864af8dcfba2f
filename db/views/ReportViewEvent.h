// One event of a report view: the five standard events a report view has
// (ids 0-4, equal to their types) and the break headers and footers of its
// break fields (ids 5 upward). Not named ReportEvent: windows.h makes that
// name a macro for its event-log call.
#pragma once

#include "base/RtString.h"

constexpr int kEventNone = -1;
constexpr int kEventReportHeader = 0;
constexpr int kEventPageHeader = 1;
constexpr int kEventNextRecord = 2;
constexpr int kEventPageFooter = 3;
constexpr int kEventReportFooter = 4;
constexpr int kEventBreakHeader = 5;
constexpr int kEventBreakFooter = 6;

// The name of event type 0-6; the empty text for any other number.
const char* ReportEventTypeName(int type);

class ReportViewEvent {
 public:
  explicit ReportViewEvent(int id);
  ReportViewEvent(int id, int type, int value, const string& breakField);
  ReportViewEvent(const ReportViewEvent&) = default;
  ReportViewEvent& operator=(const ReportViewEvent&) = default;
  virtual ~ReportViewEvent() = default;

  // The event's own name, or its type's name when it has none.
  virtual string GetName() const;
  // Break headers and footers are named after their type and break field.
  virtual void BuildName();

  int type;
  int stale = 0;  // a break event whose field left the break list
  int value;
  int id;
  string name;
  string breakField;
};
