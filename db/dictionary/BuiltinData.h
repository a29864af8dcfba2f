// The program's built-in data, embedded from the same files in resources/
// that the resource script makes RCDATA 300 and 301 of, so the two can
// never differ:
//   kUpperCollation     resources/Upper.alt (RCDATA 300): the alternate
//                       collating sequence "UPPER", 265 bytes
//   kSystemTableBlocks  resources/SystemTables.tdx (RCDATA 301): a 16-bit
//                       count and the table definition blocks of _DDDATA,
//                       _FORMS, _REPORTS and _STYLES
#pragma once

#include <cstddef>
#include <cstdint>

extern const uint8_t kUpperCollation[];
extern const size_t kUpperCollationSize;
extern const uint8_t kSystemTableBlocks[];
extern const size_t kSystemTableBlocksSize;
