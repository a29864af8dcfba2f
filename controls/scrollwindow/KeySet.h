// The selected keys of a ScrollWindow in the order they were added. In
// single selection it holds at most the selected key.
#pragma once

#include <cstdint>

#include "base/SArray.h"

class KeySet {
 public:
  KeySet();

  bool IsAllocated() const { return keys_.Capacity() > 0; }
  int Count() const { return keys_.Count(); }
  // REQUIRES: 0 <= i < Count().
  int32_t At(int i) const { return *keys_.At(i); }

  // Index of the key, or -1.
  int Find(int32_t key) const { return keys_.IndexOf(key); }
  bool Contains(int32_t key) const { return Find(key) >= 0; }
  // Adds the key unless present (after emptying the set when asked); false
  // when there was no room for it.
  bool Add(int32_t key, bool clearFirst);
  void RemoveAt(int i) { keys_.Remove(i); }
  void Clear() { keys_.Clear(); }

 private:
  SArray<int32_t> keys_;
};
