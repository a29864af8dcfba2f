// The database engine's statuses. They travel in the same 16-bit channel as
// the record manager's (which they partly reuse for conditions of the
// engine's own); callers test for 0 and pass others up to the windows.
#pragma once

constexpr int kDbOk = 0;
constexpr int kDbNotSupported = 1;     // not offered by this class; a bad lock bias
constexpr int kDbCannotDelete = 2;     // the file cannot be deleted (another system error)
constexpr int kDbNoFile = 12;          // file not found, no file name, no path
constexpr int kDbBufferTooSmall = 22;  // a path buffer, or a buffer size below the record length
constexpr int kDbAccessDenied = 46;
constexpr int kDbNoSequence = 48;      // an index needs the collating sequence and none was given
constexpr int kDbBadKeyType = 49;      // an index segment on a Text, Image or Binary field
constexpr int kDbFiltered = 64;        // the record read does not pass the filter
constexpr int kDbMemberNotOpen = 120;  // a view opened but one of its tables did not
constexpr int kDbNoMemory = 500;
constexpr int kDbAlreadyOpen = 501;
constexpr int kDbRecordTooLong = 502;  // a packed record above kDbMaxRecord bytes
constexpr int kDbNoTable = 510;        // the table is not in the dictionary
constexpr int kDbNoField = 511;        // no such field, or a field index out of range
constexpr int kDbNoLink = 512;
constexpr int kDbNoIndex = 513;
constexpr int kDbCannotInsert = 514;
constexpr int kDbCannotDeleteView = 515;
constexpr int kDbNotInPrimary = 516;  // a view field is not in the view's primary table

// The longest record the record manager takes (0xD800).
constexpr int kDbMaxRecord = 55296;
