// Reports made in code for tests: one of each kind with a little of
// everything a report may store (fields of every kind, breaks and totals,
// element filters, own and common tab stops, a start-up dialog design), so
// later tests can run, show and store real reports. No database is needed:
// database fields are given their definitions here.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>

#include "reports/model/Report.h"
#include "samples/ElementLines.h"

namespace report_fixtures {

// A dictionary field of a sample table.
FieldDef MakeFieldDef(const char* tableId, const char* fieldId, int type, int size);

// Adds an element with those lines (see SetElementLines); answers it.
ReportElement* AddElement(Report& report, const char* name, int regionId, int trigger,
                          std::initializer_list<const char*> lines);

// A view field of that kind added to the report's data view.
ViewField& AddField(Report& report, int kind, const char* name, const FieldDef& def);

// A counter of that type (kTotalSum...) over the field `counted`, cleared by
// the event `clearOn`.
ViewField& AddCounter(Report& report, const char* name, const char* counted, int type, int clearOn);

// A customer list: page header with title and column headings, a detail line
// with right and decimal tabs, a break on STATE with a group count and sum,
// grand totals, a computed and a value field, an element with a filter, and
// the page number and run date in the footer.
std::unique_ptr<Report> CustomerList(Database* database = nullptr);
// Three-across address labels (1 inch high) of the customer table.
std::unique_ptr<Report> AddressLabels(Database* database = nullptr);
// Envelopes with an empty return address, the delivery address, a message,
// POSTNET and FIM on.
std::unique_ptr<Report> Envelopes(Database* database = nullptr);
// A standard report with a start-up dialog design of `designSize` bytes.
std::unique_ptr<Report> WithStartupDialog(int designSize, Database* database = nullptr);

}  // namespace report_fixtures
