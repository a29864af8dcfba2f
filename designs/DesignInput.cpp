/*
 * Reads from a memory stream while checking sizes against the bytes left. A stream that is no
 * longer good counts as having none left, so later reads of one or more bytes fail too.
 */
#include "designs/DesignInput.h"

#include <vector>

#include "base/MemoryStream.h"

size_t DesignInput::Left() const { return stream_.Good() ? stream_.Length() - stream_.Tell() : 0; }

bool DesignInput::Fits(int count, size_t size) const {
  return count >= 0 && static_cast<size_t>(count) * size <= Left();
}

bool DesignInput::Read(void* out, size_t n) { return n == 0 || (n <= Left() && stream_.ReadBytes(out, n)); }

bool DesignInput::Skip(size_t n) {
  // Checked before the buffer is made, so a damaged length cannot ask for a huge allocation.
  if (n > Left()) return false;
  std::vector<uint8_t> bytes(n);
  return Read(bytes.data(), n);
}

bool DesignInput::ReadWord(int16_t& value) { return stream_.ReadWord(value); }

bool DesignInput::ReadCount(int16_t& count, size_t size) { return ReadWord(count) && Fits(count, size); }

bool DesignInput::Enter() {
  // The 64th nested Enter succeeds and the 65th fails. A refused Enter does not raise the depth,
  // so it must not be paired with a Leave.
  if (depth_ >= kMaxDepth) return false;
  ++depth_;
  return true;
}
