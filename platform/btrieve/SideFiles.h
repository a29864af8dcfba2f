// The side files that SQLite leaves beside a table file after a commit was
// cut short, and their removal when a process next opens the file.
//
// A rollback journal becomes hot (SQLite plays it back) only when it is
// synced and its header written; until then nothing of the file itself has
// been written, and a journal cut at that stage is cold: SQLite ignores it
// and leaves it in place. A transaction over several files first writes and
// syncs a super-journal listing their journals ("<first file>-mjXXXXXXXXX"),
// then names it at the end of each journal before writing that file;
// deleting it commits. SQLite removes it when it plays back a journal that
// names it and no other journal still does; a commit cut before any hot
// journal named it leaves it behind for good.
//
// RemoveDeadSideFiles runs under a RESERVED lock on the file, so no other
// copy writes it and no live transaction includes it: its journal, after
// SQLite's own recovery, is cold and goes, and a super-journal that lists
// that journal goes unless a hot journal still names it.
#pragma once

#include <sqlite3.h>

namespace btr {

// REQUIRES: db is the file's own connection, writable, without a busy
// handler (another copy's write is left alone rather than waited for) and
// outside any transaction. False when another copy held the file, so that
// the side files, if any were dead, are still there: the caller tries again
// later.
bool RemoveDeadSideFiles(sqlite3* db);

}  // namespace btr
