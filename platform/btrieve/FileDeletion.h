// Deleting and renaming a table file through the record manager, so that no running copy
// loses a file it has open: the record manager knows which files are open
// here, and the shared open lock tells it about every other copy.
#pragma once

#include <cstdint>

// Deletes the table file at path (a Unix path), a journal a crash may
// have left beside it, and the half-made file of a create whose process
// died (even when the file itself was never made). 0; 85 while any position block of any running copy
// has the file open; 12 when there is no such file; 46 when it may not be
// written or deleted; 2 for any other failure; 11 for an empty path.
int16_t BtrDeleteFile(const char* path);
// Gives the table file at `from` the name `to`, replacing a file of that
// name, and takes its journal along: the statuses of BtrDeleteFile, for
// either file.
int16_t BtrRenameFile(const char* from, const char* to);
