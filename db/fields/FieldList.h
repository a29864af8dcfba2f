// FieldList: an ordered list of Field pointers, each entry remembering
// whether the list owns its Field (and deletes it when the entry goes or
// the list is cleared). One list can hold Fields it made beside Fields of
// other owners. Ids and names compare by the run-time string's case rule.
#pragma once

#include <cstdint>

#include "base/RtString.h"
#include "base/SArray.h"

class Field;

struct FieldListEntry {
  Field* field;
  int16_t owned;
  const void* owner;  // the list when owned, else the caller's owner (kept, not used)
};

template <>
struct SArrayElement<FieldListEntry, void> {
  static constexpr int kSize = 10;  // far pointer, flag, far pointer
  static constexpr bool kStreamable = false;
};

class FieldList {
 public:
  FieldList() : FieldList(0, 5) {}
  FieldList(int capacity, int growth) : entries_(capacity, growth) {}
  ~FieldList();
  FieldList(const FieldList&) = delete;
  FieldList& operator=(const FieldList&) = delete;

  int Count() const { return entries_.Count(); }
  // The index, -1 for a null Field, or the array's negative result (the
  // Field is then not taken, even when it was to be owned).
  int Add(Field* field, int owned, const void* owner);
  // Replaces the entry (deleting an owned Field there); other indexes are
  // ignored.
  void Set(int index, Field* field, int owned, const void* owner);
  // Deletes the Field when owned and removes the entry; -1 outside the list.
  int RemoveAt(int index);
  // Removes the entry without deleting the Field; kSArrayBadIndex when the
  // Field is not in the list.
  int Remove(Field* field);
  int RemoveById(const string& fieldId);
  void Clear();
  Field* Get(int index) const;
  Field* FindById(const string& fieldId) const;
  // By GetName: the alias, else the field id.
  Field* FindByName(const string& name) const;
  // By GetName when `byName` is 1, by the field id when 0; -1 when none.
  int IndexOfName(const string& name, int byName) const;
  int IndexOf(const Field* field) const;

 private:
  SArray<FieldListEntry> entries_;
};
