// The on-disk form of a table file: one SQLite database in rollback-journal
// mode (never WAL, so no side files outlive a transaction).
//
//   SQLite header   application_id kApplicationId, user_version kFormatVersion
//   header          one row: id 1, magic "Tavrin table file", spec (the
//                   create buffer, FileSpec.h), next_pos (no position below
//                   it is ever handed out again)
//   records         pos INTEGER PRIMARY KEY, data BLOB, then per index i
//                   k<i> BLOB (encoded key, KeyCodec.h; NULL = left out)
//                   and, for an index with duplicates, s<i> INTEGER
//   key<i>          index on k<i> (UNIQUE) or on (k<i>, s<i>)
//
// Anything else in the schema makes the file foreign.
#pragma once

#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/btrieve/FileSpec.h"

namespace btr {

constexpr int32_t kApplicationId = 0x54766246;  // "TvbF"
constexpr int kFormatVersion = 1;

std::vector<std::string> SchemaSql(const FileSpec& spec);

// Builds the file under a temporary name beside path and renames it over
// path, so that no reader ever sees it half made; 11 when that name is too
// long (CheckPathLength). REQUIRES: nobody has the old file at path open.
int16_t CreateTableFile(const std::string& path, const FileSpec& spec);

// A super-journal is named by its first file's path, "-mj", six hex
// digits, "9" and two hex digits.
constexpr size_t kSuperJournalSuffix = 12;

// SQLite names a file, its journal and the super-journal of a transaction
// that begins with it by the file's canonical path (links and "." and ".."
// resolved) and refuses names past a limit of its own (512 bytes here),
// though the system opens longer ones. 11 when path's canonical form, with
// the 12 bytes that a super-journal's name adds, passes that limit, 0 when
// it does not or when path cannot be resolved (opening it answers then).
int16_t CheckPathLength(const std::string& path);

// Looks at the first 100 bytes of an open file: 0 for a table file in
// rollback-journal mode, 30 for anything else, 2 when it cannot be read.
int16_t CheckTableHeader(int fd);

// What every connection to a table file is opened with: SQLite's defensive
// settings (no triggers, views or untrusted schema functions) and our own
// functions. Answers an SQLite result code.
int ConfigureConnection(sqlite3* db);

// Opens the SQLite connection and checks the schema and header row;
// fills *spec from the stored create buffer.
int16_t OpenTableConnection(const std::string& path, bool writable, sqlite3** db, FileSpec* spec);

// Page cache of each connection: enough for the indexes of a large table.
constexpr const char* kCacheSizeKiB = "16384";
// SQLite's file change counter: 4 bytes, big-endian, bumped by every commit.
constexpr size_t kChangeCounterOffset = 24;

// A busy handler that waits up to kBusyWaitMillis for a lock that another
// process holds for a moment (a commit, a hot-journal rollback).
constexpr int kBusyWaitMillis = 5000;
int WaitWhileBusy(void* startMillis, int count);

}  // namespace btr
