// Reads from a keyed table (or view) the record a record list asks for:
// the first, the last, the one after or before a reference record, or the
// one at a position. Record positions are the list's keys. The table's
// filter skips the records it rejects; any nonzero status means no record.
#pragma once

#include <cstdint>

class KeyedTable;

// Answered for a message that asks for no record.
constexpr int kNotARowRequest = -1;

// Moves the table to the record SWM_GETFIRST ... SWM_GETKEY asks for, with
// `referenceKey` the position of the reference record, and answers the
// status; on 0 `position` is the record's position.
int ReadRequestedRecord(KeyedTable& table, int message, int32_t referenceKey, int32_t& position);
