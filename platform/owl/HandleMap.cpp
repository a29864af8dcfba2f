/*
 * Keeps one table from handles to window objects, storing plain pointers that it never deletes.
 */
#include "platform/owl/HandleMap.h"

#include <unordered_map>

namespace owl {

namespace {

std::unordered_map<HWND, Window*>& Entries() {
  static std::unordered_map<HWND, Window*> entries;
  return entries;
}

}  // namespace

Window* HandleMap::Find(HWND hwnd) {
  // Uses find, not the index operator, so looking up an unknown handle adds no entry.
  auto it = Entries().find(hwnd);
  return it == Entries().end() ? nullptr : it->second;
}

void HandleMap::Add(HWND hwnd, Window* window) { Entries()[hwnd] = window; }

void HandleMap::Remove(HWND hwnd) { Entries().erase(hwnd); }

}  // namespace owl
