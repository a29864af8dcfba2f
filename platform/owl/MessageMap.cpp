/*
 * Finds handlers through a chain of tables linked from derived class to base.
 */
#include "platform/owl/MessageMap.h"

namespace owl {

MessageMap::MessageMap(const MessageMap* base, std::initializer_list<MapEntry> entries)
    : base_(base), entries_(entries) {}

const MapEntry* MessageMap::Find(EntryKind kind, UINT number) const {
  // The derived table comes first, so its entry hides a base entry of equal kind and number.
  for (const MessageMap* map = this; map != nullptr; map = map->base_) {
    for (const MapEntry& entry : map->entries_) {
      if (entry.kind == kind && entry.number == number) return &entry;
    }
  }
  return nullptr;
}

}  // namespace owl
