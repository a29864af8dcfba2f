// What the user is told about the status of one record operation: the
// status-bar text, whether a beep goes with it, and whether the detailed
// message of the DB library follows. The data window shows it; this table
// is the only mapping of record statuses to texts.
#pragma once

struct RecordStatusReport {
  int textId;     // string-table number of the status-bar text
  bool beep;      // MessageBeep(0) before the text
  bool detailed;  // the DB library's message for the status follows
};

// `operation` is the record-manager operation that was attempted (insert,
// update, next, previous, first, last, direct) or -1.
RecordStatusReport ReportForStatus(int status, int operation);
