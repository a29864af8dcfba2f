/*
 * Builds the expected system table definitions from three constant tables and serializes them, so
 * that tests can compare the result byte for byte with the embedded resource. Field and index rows
 * are tied to their table by its id, and a block takes its rows in the order they are listed here,
 * so row order is part of the expected bytes. ExpectedSystemTableBytes puts a count before the
 * encoded blocks that ExpectedSystemTables returns. The collating sequence is built separately and
 * depends on none of the tables.
 */
#include "tests/db/SystemTableSpec.h"

#include <cstring>

#include "base/Coding.h"

namespace {

// Holds just what differs between the tables; the type, file flags and user-table word are the
// same for the four and are set in ExpectedSystemTables.
struct TableRow {
  const char* id;
  const char* description;
  int recordLength;
  int pageSize;
  const char* file;
  const char* directory;
};

// The size and storage columns differ for the type 5 fields: _DDDATA's DESC has size 200 but takes
// 6 bytes in the record. Offsets therefore advance by storage, not by size.
struct FieldRow {
  const char* table;
  const char* id;
  const char* description;
  int type, size, storage, offset, caseControl, flags, validation;
};

// The segments are field ids of the same table, in key order. Their number becomes the index's
// segment count, so it is not written down a second time.
struct IndexRow {
  const char* table;
  const char* name;
  int flags;
  std::vector<const char*> segments;
};

const TableRow kTables[] = {
    {"_DDDATA", "Data Dictionary Data", 44, 4096, "_DDDATA.DBF", ""},
    {"_FORMS", "System Forms", 50, 2048, "_FORMS.DBF", ""},
    {"_REPORTS", "System Reports", 50, 2048, "_REPORTS.DBF", ""},
    {"_STYLES", "Report Styles", 62, 2560, "_STYLES.DBF", "$"},
};

// Offsets start at 2 and each is the previous offset plus the previous storage size. For _FORMS
// that is 2, 10, 42 and 44, and 44 + 6 gives its record length of 50. Descriptions are part of the
// compared bytes, so their spelling must stay exactly as it is.
const FieldRow kFields[] = {
    {"_DDDATA", "TABLEID", "Table ID", 0, 8, 8, 2, 1, 0x21, 0},
    {"_DDDATA", "FIELDID", "Field ID", 0, 8, 8, 10, 1, 0x25, 0},
    {"_DDDATA", "RECTYPE", "Record Type", 0, 4, 4, 18, 1, 0x35, 0},
    {"_DDDATA", "CODE", "Item Code", 0, 16, 16, 22, 0, 0x35, 0},
    {"_DDDATA", "DESC", "Description", 5, 200, 6, 38, 0, 0x26, 0},
    {"_FORMS", "FORMID", "Form ID", 0, 8, 8, 2, 1, 0x31, 0},
    {"_FORMS", "FORMDESC", "Description", 0, 32, 32, 10, 0, 0x21, 0},
    {"_FORMS", "FORMTYPE", "Form Type", 1, 2, 2, 42, 3, 0x25, 0},
    {"_FORMS", "FORM", "Form Body", 5, 9999, 6, 44, 1, 0x26, 1},
    {"_REPORTS", "REPID", "Report ID", 0, 8, 8, 2, 1, 0x31, 0},
    {"_REPORTS", "REPDESC", "Report Descriptin", 0, 32, 32, 10, 0, 0x21, 0},
    {"_REPORTS", "REPTYPE", "Report Type", 1, 2, 2, 42, 3, 0x25, 0},
    {"_REPORTS", "REPORT", "Report Body", 5, 9999, 6, 44, 0, 0x26, 0},
    {"_STYLES", "STRMID", "StreamID", 0, 6, 6, 2, 1, 0x24, 0},
    {"_STYLES", "NAME", "Style Name", 0, 33, 33, 8, 0, 0x25, 0},
    {"_STYLES", "CATEGORY", "Style Category", 1, 2, 2, 41, 3, 0x24, 2},
    {"_STYLES", "TYPE", "Style Type", 1, 2, 2, 43, 3, 0x24, 2},
    {"_STYLES", "RESERVED", "Reserved", 0, 10, 10, 45, 0, 0x24, 0},
    {"_STYLES", "STYLE", "Style Contents", 5, 1000, 6, 55, 0, 0x26, 0},
};

const IndexRow kIndexes[] = {
    {"_DDDATA", "by Field / Record Type / Code", 0, {"TABLEID", "FIELDID", "RECTYPE", "CODE"}},
    {"_DDDATA", "by Field", 0x03, {"TABLEID", "FIELDID"}},
    {"_FORMS", "by Form ID", 0, {"FORMID"}},
    {"_FORMS", "by Form Description", 0x01, {"FORMDESC"}},
    {"_REPORTS", "by Report ID", 0, {"REPID"}},
    {"_REPORTS", "by Report Description", 0x01, {"REPDESC"}},
    {"_STYLES", "by Name", 0x01, {"NAME"}},
    {"_STYLES", "by Type", 0x03, {"CATEGORY", "TYPE"}},
};

}  // namespace

std::vector<TableBlock> ExpectedSystemTables() {
  std::vector<TableBlock> blocks;
  // These are the definitions as the resource stores them. A dictionary that receives them may
  // hold another user-table word and file name, which its test has to set on a copy.
  for (const TableRow& row : kTables) {
    TableBlock block;
    block.table.SetId(row.id);
    block.table.SetDescription(row.description);
    block.table.SetType(1);
    block.table.SetFileFlags(1);
    block.table.SetUserTable(1);
    block.table.SetRecordLength(row.recordLength);
    block.table.SetPageSize(row.pageSize);
    block.table.SetFileName(row.file);
    block.table.SetDirectory(row.directory);
    for (const FieldRow& f : kFields) {
      // The ids are compared with case, so a row whose table id is spelled differently would
      // silently be missing from every block.
      if (std::strcmp(f.table, row.id) != 0) continue;
      FieldDef field;
      field.SetTableId(f.table);
      field.SetId(f.id);
      field.SetDescription(f.description);
      field.SetType(f.type);
      field.SetSize(f.size);
      field.SetStorageSize(f.storage);
      field.SetOffset(f.offset);
      field.SetCaseControl(f.caseControl);
      field.SetFlags(f.flags);
      field.SetValidation(f.validation);
      block.fields.push_back(field);
    }
    for (const IndexRow& x : kIndexes) {
      if (std::strcmp(x.table, row.id) != 0) continue;
      IndexDef index;
      index.SetTableId(x.table);
      index.SetName(x.name);
      index.SetFlags(x.flags);
      index.SetSegmentCount(static_cast<int>(x.segments.size()));
      for (size_t s = 0; s < x.segments.size(); ++s) {
        index.SetSegment(static_cast<int>(s), x.segments[s]);
        // Every segment gets the same flags; what differs between indexes is in the index flags.
        index.SetSegmentFlags(static_cast<int>(s), 0x02);
      }
      block.indexes.push_back(index);
    }
    blocks.push_back(block);
  }
  return blocks;
}

std::vector<uint8_t> ExpectedSystemTableBytes() {
  std::vector<TableBlock> blocks = ExpectedSystemTables();
  // The two bytes are reserved for the count, and the blocks are appended behind them without
  // padding. A reader finds the next block by the size stored in the current one.
  std::vector<uint8_t> bytes(2);
  EncodeFixed16(bytes.data(), static_cast<uint16_t>(blocks.size()));
  for (const TableBlock& block : blocks) {
    std::vector<uint8_t> encoded = block.Encode();
    bytes.insert(bytes.end(), encoded.begin(), encoded.end());
  }
  return bytes;
}

// Nine header bytes and 256 table entries make 265. The range test is written out instead of
// calling toupper, so the locale has no influence and bytes from 0x80 on map to themselves.
std::vector<uint8_t> ExpectedUpperCollation() {
  std::vector<uint8_t> bytes = {0xAC, 'U', 'P', 'P', 'E', 'R', ' ', ' ', ' '};
  for (int c = 0; c < 256; ++c)
    bytes.push_back(static_cast<uint8_t>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c));
  return bytes;
}
