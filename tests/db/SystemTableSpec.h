// The built-in definitions of the system tables written out from their
// tables of values, independent of the embedded bytes they are checked
// against.
#pragma once

#include <cstdint>
#include <vector>

#include "db/dictionary/TableBlock.h"

// _DDDATA, _FORMS, _REPORTS and _STYLES, in that order.
std::vector<TableBlock> ExpectedSystemTables();

// The resource form: a 16-bit count, then the blocks back to back.
std::vector<uint8_t> ExpectedSystemTableBytes();

// The "UPPER" collating sequence: 0xAC, "UPPER   ", and a table that
// folds a to z onto A to Z.
std::vector<uint8_t> ExpectedUpperCollation();
