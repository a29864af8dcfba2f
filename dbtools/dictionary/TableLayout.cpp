/*
 * Turns field and index definitions into record offsets, a record length and a page size, and
 * compares two definitions for layout changes. ComputeRecordLayout sums the storage sizes, adds
 * the record overhead of the indexes and then picks or checks a page. Sums are kept in 64 bits and
 * tested against the 16-bit limit before they are stored.
 */
#include "dbtools/dictionary/TableLayout.h"

#include <algorithm>
#include <cctype>

#include "db/dictionary/DataDictionary.h"
#include "db/fields/FixedText.h"
#include "resources/ResourceIds.h"

namespace {

constexpr int64_t kMaxWord = 0xFFFF;

bool SameIdNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // std::tolower is undefined for negative values, which a plain char above 127 can be.
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (std::tolower(x) != std::tolower(y)) return false;
  }
  return true;
}

// Capping the count keeps the segment loops below kMaxSegments whatever the definition holds.
int Segments(const IndexDef& index) { return std::min(index.SegmentCount(), kMaxSegments); }

// Adds up the storage sizes of the fields an index names. The first field with a matching id
// counts, and a segment that names no field adds nothing.
int64_t KeyLength(const IndexDef& index, const std::vector<FieldDef>& fields) {
  int64_t length = 0;
  for (int s = 0; s < Segments(index); ++s) {
    std::string id = index.Segment(s);
    for (const FieldDef& field : fields)
      if (SameIdNoCase(field.Id(), id)) {
        length += field.StorageSize();
        break;
      }
  }
  return length;
}

// The page whose records leave the least over, measured as (u mod n) / n
// with n records in u usable bytes; 0 when no page holds `need`.
int64_t ChoosePageSize(int64_t need) {
  int64_t best = 0, bestRest = 0, bestCount = 1;
  for (int64_t page = 512; page <= 4096; page += 512) {
    int64_t usable = page - 6;
    if (need <= 0 || usable < need) continue;
    int64_t count = usable / need;
    // With need 100, page 512 gives 506 usable bytes, 5 records and rest 1, or 1/5. Page 1024
    // gives 10 records and 8/10, page 1536 gives 15 records and rest 0, so 1536 wins. The strict
    // comparison keeps the smaller page on a tie.
    int64_t rest = usable % count;
    // rest / count < bestRest / bestCount, without fractions
    if (best == 0 || rest * bestCount < bestRest * count) {
      best = page;
      bestRest = rest;
      bestCount = count;
    }
  }
  return best;
}

}  // namespace

// A negative size becomes 0 and 70000 becomes 65535 before the storage size is looked up.
int FieldStorageSize(int tableType, int fieldType, int declaredSize) {
  int size = std::clamp(declaredSize, 0, static_cast<int>(kMaxWord));
  return DataDictionary::GetStorageSize(tableType, fieldType, size);
}

int ComputeRecordLayout(TableDef& table, const std::vector<FieldDef>& fields,
                        const std::vector<IndexDef>& indexes) {
  // The variable flag is derived anew from the fields, so it goes away with the last
  // variable-length field.
  int flags = table.FileFlags() & ~kLayoutVariable;
  int64_t sum = 2;
  int64_t variable = 0;
  for (const FieldDef& field : fields) {
    sum += field.StorageSize();
    if (field.Flags() & kFieldVariable) {
      flags |= kLayoutVariable;
      variable += field.Size();
    }
  }
  // Record lengths are even: fields of 5 bytes plus the length word make 7, stored as 8.
  sum += sum & 1;
  // The flags are stored before the first refusal, so a refused table can already have changed.
  table.SetFileFlags(flags);
  if ((flags & kLayoutVariable) && sum + variable > kMaxVariableRecord) return kLayoutVariableTooLarge;
  // The record length word cannot hold it: no page can either.
  if (sum > kMaxWord) return kLayoutPageTooSmall;

  // A length set by hand is only checked against the sum; otherwise the sum replaces it.
  bool byHand = flags & kLayoutSetByHand;
  if (!byHand)
    table.SetRecordLength(static_cast<int>(sum));
  else if (table.RecordLength() < sum || (table.RecordLength() & 1))
    return kLayoutBadRecordLength;
  int64_t length = table.RecordLength();
  if (length <= 2) return kLayoutNoRecordData;
  if (table.Type() != kTableTypeBtrieve) return kLayoutOk;

  int64_t need = length;
  int64_t segments = 0, longestKey = 0;
  for (const IndexDef& index : indexes) {
    if (index.Flags() & kIndexDuplicates) need += 8;
    segments += Segments(index);
    longestKey = std::max(longestKey, KeyLength(index, fields));
  }
  if (flags & kLayoutVariable) need += (flags & kLayoutExtraOverhead) ? 6 : 4;

  int64_t page = byHand ? table.PageSize() : ChoosePageSize(need);
  // The page less 12 bytes must hold 16 times the longest key plus 12. A 20-byte key needs 512 +
  // 12 = 524 bytes, so an automatic page of 512 is raised to 1024.
  int64_t keyRoom = (longestKey + 12) * 16;
  if ((page < 1024 && segments > 8) || page - 12 < keyRoom) {
    if (byHand) return kLayoutPageTooSmall;
    for (int64_t p = 1024; p <= 4096; p += 512)
      if (p >= keyRoom + 12) {
        page = p;
        break;
      }
  }
  if (!byHand) table.SetPageSize(static_cast<int>(page));
  // This also catches the 0 from ChoosePageSize, even if the key step has raised it since. The 6
  // bytes are those ChoosePageSize holds back from each page.
  return page < need + 6 ? kLayoutPageTooSmall : kLayoutOk;
}

int LayoutMessage(int result) {
  switch (result) {
    case kLayoutBadRecordLength:
      return IDS_TABLE_RECORD_LENGTH_SHORT;
    case kLayoutPageTooSmall:
      return IDS_TABLE_PAGE_SIZE_SMALL;
    case kLayoutNoRecordData:
      return IDS_TABLE_RECORD_LENGTH_ZERO;
    case kLayoutVariableTooLarge:
      return IDS_TABLE_VARIABLE_TOO_LONG;
    default:
      return 0;
  }
}

// Storage sizes 4 and 10 give offsets 2 and 6.
bool AssignOffsets(std::vector<FieldDef>& fields) {
  int64_t offset = 2;
  bool fits = true;
  for (FieldDef& field : fields) {
    if (offset > kMaxWord) fits = false;
    field.SetOffset(static_cast<int>(std::min(offset, kMaxWord)));
    offset += field.StorageSize();
  }
  return fits;
}

// Fields and indexes are compared by position, so reordering them counts as a layout change. Ids
// must match in case here, unlike in KeyLength.
bool NeedsRebuildCheck(bool changed, const TableBlock* stored, const TableBlock& edited) {
  if (!changed || stored == nullptr) return false;
  const TableDef& a = stored->table;
  const TableDef& b = edited.table;
  if (a.Type() != b.Type() || a.FileFlags() != b.FileFlags() || a.RecordLength() != b.RecordLength() ||
      a.PageSize() != b.PageSize())
    return true;
  if (stored->fields.size() != edited.fields.size() || stored->indexes.size() != edited.indexes.size())
    return true;
  for (size_t i = 0; i < stored->fields.size(); ++i) {
    const FieldDef& x = stored->fields[i];
    const FieldDef& y = edited.fields[i];
    if (x.Id() != y.Id() || x.Type() != y.Type() || x.Offset() != y.Offset() ||
        x.StorageSize() != y.StorageSize())
      return true;
  }
  for (size_t i = 0; i < stored->indexes.size(); ++i) {
    const IndexDef& x = stored->indexes[i];
    const IndexDef& y = edited.indexes[i];
    if (x.Flags() != y.Flags() || x.SegmentCount() != y.SegmentCount()) return true;
    for (int s = 0; s < Segments(x); ++s)
      if (x.Segment(s) != y.Segment(s) || x.SegmentFlags(s) != y.SegmentFlags(s)) return true;
  }
  return false;
}

// Works on a copy, so the caller's definition keeps its codes.
std::vector<uint8_t> BuildBlock(const TableBlock& definition) {
  TableBlock block = definition;
  block.codes.clear();
  return block.Encode();
}

std::string TableEditRequest::TableId() const {
  return FixedText(reinterpret_cast<const uint8_t*>(tableId), kIdWidth);
}

void TableEditRequest::SetTableId(const char* id) {
  PutFixedText(reinterpret_cast<uint8_t*>(tableId), kIdWidth, id);
}
