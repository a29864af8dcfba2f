// The reports of the sample database, stored in its _REPORTS table through
// the program's own report stream: a customer list by state with group and
// grand totals, customer address labels, customer envelopes, and the
// customers of one state, asked for in the report's start-up dialog.
#pragma once

#include <initializer_list>

class DataDictionary;
class RecordWriter;
class Report;

// Inserts the reports: 0, or the first failure's status (a record
// manager's status, or the message number of a stream that was refused).
int AddSampleReports(DataDictionary& dictionary);

// The report's view over the customer table in an order, holding the named
// fields with their dictionary definitions.
void SetCustomerView(Report& report, DataDictionary& dictionary, const char* sort,
                     std::initializer_list<const char*> fields);

// Writes the report's stream into a new _REPORTS record: 0, or the
// failure's status as AddSampleReports answers it.
int StoreSampleReport(RecordWriter& reports, Report& report);
