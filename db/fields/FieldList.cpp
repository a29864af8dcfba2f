/*
 * Keeps Field pointers in order and deletes those it owns. Set, RemoveAt, Clear and the destructor
 * consult the entry's flag before deleting, while Remove and RemoveById drop the entry and leave
 * the Field alive. Lookups scan from the front, so the first match wins among duplicates.
 */
#include "db/fields/FieldList.h"

#include "db/fields/Field.h"

FieldList::~FieldList() { Clear(); }

int FieldList::Add(Field* field, int owned, const void* owner) {
  if (field == nullptr) return -1;
  FieldListEntry entry{field, static_cast<int16_t>(owned ? 1 : 0), owned ? this : owner};
  return entries_.Append(entry);
}

void FieldList::Set(int index, Field* field, int owned, const void* owner) {
  if (index < 0 || index >= Count()) return;
  FieldListEntry* entry = entries_.At(index);
  // Storing the same pointer again must not delete it, or the new entry would dangle.
  if (entry->owned && entry->field != field) delete entry->field;
  *entry = FieldListEntry{field, static_cast<int16_t>(owned ? 1 : 0), owned ? this : owner};
}

int FieldList::RemoveAt(int index) {
  if (index < 0 || index >= Count()) return -1;
  FieldListEntry* entry = entries_.At(index);
  // Deleted before the entry is removed, while `entry` still refers to it.
  if (entry->owned) delete entry->field;
  return entries_.Remove(index);
}

// An absent Field gives index -1, which the array answers with its error.
int FieldList::Remove(Field* field) { return entries_.Remove(IndexOf(field)); }

int FieldList::RemoveById(const string& fieldId) { return entries_.Remove(IndexOfName(fieldId, 0)); }

void FieldList::Clear() {
  for (int i = 0; i < Count(); ++i) {
    FieldListEntry* entry = entries_.At(i);
    if (entry->owned) delete entry->field;
  }
  entries_.Clear();
}

Field* FieldList::Get(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return entries_.At(index)->field;
}

Field* FieldList::FindById(const string& fieldId) const { return Get(IndexOfName(fieldId, 0)); }

Field* FieldList::FindByName(const string& name) const { return Get(IndexOfName(name, 1)); }

int FieldList::IndexOfName(const string& name, int byName) const {
  for (int i = 0; i < Count(); ++i) {
    const Field* field = entries_.At(i)->field;
    std::string key = byName ? field->GetName() : field->GetFieldId();
    // Converted to the run-time string so that its case rule decides the match.
    if (string(key.c_str()) == name) return i;
  }
  return -1;
}

int FieldList::IndexOf(const Field* field) const {
  for (int i = 0; i < Count(); ++i)
    if (entries_.At(i)->field == field) return i;
  return -1;
}
