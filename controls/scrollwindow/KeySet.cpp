/*
 * Keeps keys unique in insertion order; adding a present key succeeds.
 */
#include "controls/scrollwindow/KeySet.h"

KeySet::KeySet() : keys_(5, 2) {}

bool KeySet::Add(int32_t key, bool clearFirst) {
  if (clearFirst) keys_.Clear();
  if (Contains(key)) return true;
  return keys_.Append(key) >= 0;
}
