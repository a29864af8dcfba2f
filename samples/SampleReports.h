// The reports of the sample database, stored in its _REPORTS table through
// the program's own report stream: a customer list by state with group and
// grand totals, customer address labels, customer envelopes, and the
// customers of one state, asked for in the report's start-up dialog.
#pragma once

class DataDictionary;

// Inserts the reports: 0, or the first failure's status (a record
// manager's status, or the message number of a stream that was refused).
int AddSampleReports(DataDictionary& dictionary);
