/*
 * Walks a comma list item by item and compares whole items byte for byte; FindInCommaList is the
 * yes-or-no form of LocateInCommaList.
 */
#include "db/views/CommaList.h"

#include <cstring>

int FindInCommaList(const string& name, const string& list) {
  if (list.IsEmpty()) return 0;
  int start = 0;
  int length = 0;
  return LocateInCommaList(name, list, &start, &length);
}

int LocateInCommaList(const string& name, const string& list, int* start, int* length) {
  const char* text = list.CStr();
  const size_t size = list.Length();
  const size_t nameLength = name.Length();
  size_t itemStart = 0;
  while (itemStart <= size) {
    size_t itemEnd = itemStart;
    while (itemEnd < size && text[itemEnd] != ',') ++itemEnd;
    if (itemEnd - itemStart == nameLength && std::memcmp(text + itemStart, name.CStr(), nameLength) == 0) {
      if (start) *start = static_cast<int>(itemStart);
      // In "A,BC,D" the item BC starts at 2 and gets length 3, so cutting that span leaves "A,D".
      if (length) *length = static_cast<int>((itemEnd < size ? itemEnd + 1 : size) - itemStart);
      return 1;
    }
    itemStart = itemEnd + 1;
  }
  return 0;
}
