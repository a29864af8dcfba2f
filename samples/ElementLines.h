// Element texts written as lines: the lines are joined by CRs, and "{NAME}"
// in a line becomes a field token of the element's field reference NAME
// (added when the element has none of that name). The sample reports and
// the report fixtures of the tests write their elements this way.
#pragma once

#include <initializer_list>

#include "reports/model/ReportElement.h"

void SetElementLines(ReportElement& element, std::initializer_list<const char*> lines);
