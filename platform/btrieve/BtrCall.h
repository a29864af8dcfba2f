// The record manager: every table file of a database is reached through
// BtrCall, with BtrInit at start-up and BtrStop at exit. Table files are
// SQLite files of our own layout (see TableFile.h); paths are Unix paths.
//
// RULE: only the record manager ever opens a table file. Record locks and
// SQLite's own locks are POSIX byte-range locks; POSIX locks belong to the
// process and ANY close of ANY descriptor of the same file drops them all.
// Code elsewhere that wants to know whether a table file exists must look
// at its attributes (stat), never open it.
#pragma once

#include <cstddef>
#include <cstdint>

// REQUIRES: positionBlock points to 128 bytes that the caller keeps for as
// long as the file is open; keyBuffer holds at least the key length of the
// index used; for the operations that name a file it holds the path,
// zero-terminated, within kMaxPathLength bytes (a longer key buffer then).
int16_t BtrCall(uint16_t operation, void* positionBlock, void* dataBuffer, uint16_t* dataLength,
                void* keyBuffer, int8_t keyNumber);

// Starts the record manager; the option string is kept as given.
int16_t BtrInit(const char* options);

// Aborts an open transaction and closes every file.
int16_t BtrStop();

// The option string of the last BtrInit ("" before any).
const char* BtrInitOptions();

// Tells the record manager where the positions that Get Direct on
// positionBlock will be asked for next come from: the 4-byte position at
// byte `offset` of each record that listBlock's Get Next or Get Previous
// reads (a sort file naming the records of its source in order). The plain
// Get Directs that follow then read those records in batches, answered
// exactly as one read each would be while no process changed the file;
// one with a lock bias always reads alone. A null listBlock ends it; so do
// closing either block. 0, or 3 when a block is not open.
int16_t BtrFollowPositions(void* positionBlock, const void* listBlock, uint16_t offset);

namespace btr {

constexpr size_t kPositionBlockSize = 128;
constexpr size_t kMaxKeyLength = 255;
// The longest path text a key buffer carries. What the file may be called
// is measured on its canonical name against what SQLite can name (11).
constexpr size_t kMaxPathLength = 4095;

// Operations.
constexpr uint16_t kOpOpen = 0;
constexpr uint16_t kOpClose = 1;
constexpr uint16_t kOpInsert = 2;
constexpr uint16_t kOpUpdate = 3;
constexpr uint16_t kOpDelete = 4;
constexpr uint16_t kOpGetEqual = 5;
constexpr uint16_t kOpGetNext = 6;
constexpr uint16_t kOpGetPrevious = 7;
constexpr uint16_t kOpGetGreater = 8;
constexpr uint16_t kOpGetGreaterOrEqual = 9;
constexpr uint16_t kOpGetLess = 10;
constexpr uint16_t kOpGetLessOrEqual = 11;
constexpr uint16_t kOpGetFirst = 12;
constexpr uint16_t kOpGetLast = 13;
constexpr uint16_t kOpCreate = 14;
constexpr uint16_t kOpStat = 15;
constexpr uint16_t kOpBeginTransaction = 19;
constexpr uint16_t kOpEndTransaction = 20;
constexpr uint16_t kOpAbortTransaction = 21;
constexpr uint16_t kOpGetPosition = 22;
constexpr uint16_t kOpGetDirect = 23;
constexpr uint16_t kOpStepNext = 24;
constexpr uint16_t kOpUnlock = 27;
constexpr uint16_t kOpStepFirst = 33;
constexpr uint16_t kOpStepLast = 34;
constexpr uint16_t kOpStepPrevious = 35;

// Lock biases, added to a get or step operation.
constexpr uint16_t kBiasSingleWait = 100;
constexpr uint16_t kBiasSingleNoWait = 200;
constexpr uint16_t kBiasMultipleWait = 300;
constexpr uint16_t kBiasMultipleNoWait = 400;

// How long a lock bias with wait (100, 300) keeps trying before it answers
// 84: a wait never freezes the program.
constexpr int kLockWaitMillis = 2000;

// Open modes, passed as the key number of Open.
constexpr int8_t kModeNormal = 0;
constexpr int8_t kModeAccelerated = -1;
constexpr int8_t kModeReadOnly = -2;
constexpr int8_t kModeVerify = -3;
constexpr int8_t kModeExclusive = -4;

// Key numbers of Unlock.
constexpr int8_t kUnlockSingle = 0;
constexpr int8_t kUnlockOneMultiple = -1;
constexpr int8_t kUnlockAllMultiple = -2;

// File flags of the create buffer.
constexpr uint16_t kFileVariable = 0x0001;
constexpr uint16_t kFileBlankTruncation = 0x0002;
constexpr uint16_t kFileKeyOnly = 0x0010;

// Key flags of a key specification.
constexpr uint16_t kKeyDuplicates = 0x0001;
constexpr uint16_t kKeyModifiable = 0x0002;
constexpr uint16_t kKeyBinary = 0x0004;
constexpr uint16_t kKeyNull = 0x0008;
constexpr uint16_t kKeySegmented = 0x0010;
constexpr uint16_t kKeyAltSequence = 0x0020;
constexpr uint16_t kKeyDescending = 0x0040;
constexpr uint16_t kKeyExtendedType = 0x0100;

// Extended key types.
constexpr uint8_t kTypeString = 0;
constexpr uint8_t kTypeInteger = 1;
constexpr uint8_t kTypeFloat = 2;
constexpr uint8_t kTypeDate = 3;
constexpr uint8_t kTypeUnsignedBinary = 14;

// Statuses.
constexpr int16_t kStatusOk = 0;
constexpr int16_t kStatusInvalidOperation = 1;
constexpr int16_t kStatusIoError = 2;
constexpr int16_t kStatusFileNotOpen = 3;
constexpr int16_t kStatusKeyNotFound = 4;
constexpr int16_t kStatusDuplicateKey = 5;
constexpr int16_t kStatusInvalidKeyNumber = 6;
constexpr int16_t kStatusInvalidPositioning = 8;
constexpr int16_t kStatusEndOfFile = 9;
constexpr int16_t kStatusModifiableKey = 10;
constexpr int16_t kStatusInvalidFileName = 11;
constexpr int16_t kStatusFileNotFound = 12;
constexpr int16_t kStatusDiskFull = 18;
constexpr int16_t kStatusKeyBufferTooShort = 21;
constexpr int16_t kStatusDataBufferLength = 22;
constexpr int16_t kStatusPageSize = 24;
constexpr int16_t kStatusCreateIoError = 25;
constexpr int16_t kStatusNumberOfKeys = 26;
constexpr int16_t kStatusKeyPosition = 27;
constexpr int16_t kStatusRecordLength = 28;
constexpr int16_t kStatusKeyLength = 29;
constexpr int16_t kStatusNotTableFile = 30;
constexpr int16_t kStatusTransactionActive = 37;
constexpr int16_t kStatusNoTransaction = 39;
constexpr int16_t kStatusTransactionMaxFiles = 40;
constexpr int16_t kStatusInvalidRecordAddress = 43;
constexpr int16_t kStatusInconsistentKeyFlags = 45;
constexpr int16_t kStatusAccessDenied = 46;
constexpr int16_t kStatusAltSequence = 48;
constexpr int16_t kStatusKeyType = 49;
constexpr int16_t kStatusRecordInUse = 84;
constexpr int16_t kStatusFileInUse = 85;

}  // namespace btr
