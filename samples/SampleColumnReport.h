// The sample's quick column report: a customer phone list made by the same
// builders as the report editor's Quick Report Setup and Report Columns.
#pragma once

class DataDictionary;

// Inserts the report into _REPORTS: 0, or the failure's status as
// AddSampleReports answers it.
int AddSampleColumnReport(DataDictionary& dictionary);
