/*
 * Keeps validation entries in a keyed array and manages the heap copy of the description that each
 * one carries. The array handles entries as plain structs, so every path that drops entries here
 * has to free their descriptions itself.
 */
#include "db/dictionary/CodeArray.h"

#include <cstring>
#include <new>

namespace {

// The segments give offset and width within DdCode, so tableId and fieldId must stay its first two
// members, in this order.
const KeySegment kCodeKey[] = {
    {0, kIdWidth, kKeyStringNoCase, 1},
    {kIdWidth, kIdWidth, kKeyStringNoCase, 0},
};

void CopyCut(char* out, size_t width, const char* text) {
  PutFixedText(reinterpret_cast<uint8_t*>(out), width, text);
}

}  // namespace

CodeArray::CodeArray() : KArray<DdCode>(kCodeKey, 20, 5) {}

CodeArray::~CodeArray() {
  // The base class count is named so that entries outside an active range are freed too.
  for (int i = 0; i < SArray<DdCode>::Count(); ++i) delete[] Data()[i].description;
}

int CodeArray::AddCode(const char* tableId, const char* fieldId, const char* recordType, const char* code,
                       const char* description) {
  DdCode entry{};
  CopyCut(entry.tableId, sizeof entry.tableId, tableId);
  CopyCut(entry.fieldId, sizeof entry.fieldId, fieldId);
  CopyCut(entry.recordType, sizeof entry.recordType, recordType);
  CopyCut(entry.code, sizeof entry.code, code);
  size_t n = description ? std::strlen(description) : 0;
  // A null description still gets a one-byte buffer holding the terminator, so readers find an
  // empty string and not a null pointer.
  entry.description = new (std::nothrow) char[n + 1];
  if (entry.description == nullptr) return kSArrayNoMemory;
  if (n > 0) std::memcpy(entry.description, description, n);
  entry.description[n] = 0;
  int index = Append(entry);
  // An entry outside a range on the list is stored all the same.
  if (index < 0 && index != -1) delete[] entry.description;
  return index;
}

int CodeArray::Remove(int index) {
  // The pointer is fetched before the entry goes and freed only if the removal succeeded;
  // otherwise the entry still owns it.
  char* description = (index >= 0 && index < Count()) ? At(index)->description : nullptr;
  int result = KArray<DdCode>::Remove(index);
  if (result == 0) delete[] description;
  return result;
}

void CodeArray::Clear() {
  // With a range on, the entries to free start at its first index: a start of 3 and a count of 2
  // free entries 3 and 4. This must come before the base Clear, which drops the pointers.
  int first = RangeOn() ? RangeFirst() : 0;
  int n = Count();
  for (int i = 0; i < n && first >= 0; ++i) delete[] Data()[first + i].description;
  KArray<DdCode>::Clear();
}

std::unique_ptr<CodeArray> NewCodeArray() {
  return std::unique_ptr<CodeArray>(new (std::nothrow) CodeArray());
}

void FreeCodeArray(std::unique_ptr<CodeArray>& list) { list.reset(); }
