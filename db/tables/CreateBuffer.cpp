/*
 * Turns a table's dictionary entry into the byte buffer that describes a new file to the record
 * manager: a file spec, one key spec per index segment, then room for a collating sequence. The
 * table is selected in the dictionary while its indexes and fields are read, and the earlier
 * selection is put back afterwards. A refusal while filling leaves the buffer empty.
 */
#include "db/tables/CreateBuffer.h"

#include <cstring>
#include <string>

#include "db/dictionary/DataDictionary.h"
#include "base/Coding.h"

namespace {

constexpr size_t kFileSpecSize = 16;
constexpr size_t kKeySpecSize = 16;

// Finds the field of the selected table by its exact id.
bool FindExact(const DataDictionary& dictionary, const std::string& fieldId, FieldDef& out) {
  FieldDef field;
  // The walk ends at a negative index; `out` is written only on a match.
  for (int i = dictionary.GetField(kGetFirst, 0, field); i >= 0;
       i = dictionary.GetField(kGetNext, i, field)) {
    if (field.Id() == fieldId) {
      out = field;
      return true;
    }
  }
  return false;
}

int Fill(DataDictionary& dictionary, const TableDef& table, const uint8_t* collatingSequence,
         std::vector<uint8_t>& buffer) {
  std::vector<IndexDef> indexes;
  size_t segments = 0;
  IndexDef index;
  for (int i = dictionary.GetIndex(kGetFirst, 0, index); i >= 0;
       i = dictionary.GetIndex(kGetNext, i, index)) {
    indexes.push_back(index);
    segments += static_cast<size_t>(index.SegmentCount());
  }
  // Indexes with 2 and 1 segments put key specs at 16, 32 and 48 and the sequence at 64. Zero
  // filling covers the bytes not set below.
  buffer.assign(kFileSpecSize + kKeySpecSize * segments + kCollatingSequenceSize, 0);
  EncodeFixed16(&buffer[0], static_cast<uint16_t>(table.RecordLength()));
  EncodeFixed16(&buffer[2], static_cast<uint16_t>(table.PageSize()));
  // This counts indexes, not segments: those two indexes give 2, though three key specs follow.
  EncodeFixed16(&buffer[4], static_cast<uint16_t>(indexes.size()));
  uint16_t fileFlags = 0;
  if (table.FileFlags() & kFileVariableLength) fileFlags |= 0x0001;
  if (table.FileFlags() & kFileBlankTruncation) fileFlags |= 0x0002;
  EncodeFixed16(&buffer[10], fileFlags);
  bool usesSequence = false;
  uint8_t* spec = &buffer[kFileSpecSize];
  for (const IndexDef& def : indexes) {
    for (int s = 0; s < def.SegmentCount(); ++s, spec += kKeySpecSize) {
      FieldDef field;
      if (!FindExact(dictionary, def.Segment(s), field)) return kCreateNoField;
      static const uint8_t kExtendedType[] = {0, 1, 1, 2, 3};
      // Must come before the type is used as a subscript of kExtendedType below.
      if (field.Type() > kFieldDate) return kCreateBadKeyType;
      uint16_t flags = 0x0100;
      if (def.Flags() & kIndexDuplicates) flags |= 0x0001;
      if (def.Flags() & kIndexModifiable) flags |= 0x0002;
      if (def.Flags() & kIndexNullKey) flags |= 0x0008;
      // Marks that another segment of the same key follows, so the last segment goes without it.
      if (s + 1 < def.SegmentCount()) flags |= 0x0010;
      // The no-case flag is ignored on other field types, which therefore never call for a
      // sequence.
      if ((def.SegmentFlags(s) & kSegmentNoCase) && field.Type() == kFieldCharacter) {
        flags |= 0x0020;
        usesSequence = true;
      }
      if (def.SegmentFlags(s) & kSegmentDescending) flags |= 0x0040;
      // Dictionary offsets start at 0 but key positions at 1, so a field at offset 0 is written as
      // 1.
      EncodeFixed16(spec, static_cast<uint16_t>(field.Offset() + 1));
      EncodeFixed16(spec + 2, static_cast<uint16_t>(field.StorageSize()));
      EncodeFixed16(spec + 4, flags);
      spec[10] = kExtendedType[field.Type()];
    }
  }
  if (usesSequence) {
    if (collatingSequence == nullptr) return kCreateNoSequence;
    // After the loops `spec` points just behind the last key spec, where the sequence belongs.
    std::memcpy(spec, collatingSequence, kCollatingSequenceSize);
  }
  return 0;
}

}  // namespace

int BuildCreateBuffer(DataDictionary& dictionary, const char* tableId, const uint8_t* collatingSequence,
                      std::vector<uint8_t>& buffer) {
  TableDef table;
  if (dictionary.FindTable(tableId, table) < 0) return kCreateNoField;
  std::string remembered = dictionary.SelectedTable();
  dictionary.SelectTable(table.Id().c_str());
  int status = Fill(dictionary, table, collatingSequence, buffer);
  // Runs on success and refusal alike, so the caller keeps its selected table.
  dictionary.SelectTable(remembered.c_str());
  if (status != 0) buffer.clear();
  return status;
}
