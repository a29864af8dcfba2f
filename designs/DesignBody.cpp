/*
 * Reads and writes the parts common to stored designs: the fixed definition block with the view's
 * part behind it, and the window's rectangle. Each step stops at the first failure.
 */
#include "designs/DesignBody.h"

#include "designs/DesignInput.h"
#include "designs/StoredParts.h"
#include "base/PStream.h"

// Writes the definition it is handed, not def, so a caller can store an adjusted copy.
bool DesignBody::WriteHead(PStream& stream, const FormDef& stored) const {
  uint8_t block[FormDef::kSize];
  stored.Encode(block);
  return stream.WriteBytes(block, sizeof block) && WriteViewSpec(stored.viewSpec, stream) >= 0;
}

bool DesignBody::WriteRect(PStream& stream) const {
  return stream.WriteWord(static_cast<uint16_t>(rect.x)) && stream.WriteWord(static_cast<uint16_t>(rect.y)) &&
         stream.WriteWord(static_cast<uint16_t>(rect.width)) &&
         stream.WriteWord(static_cast<uint16_t>(rect.height));
}

bool DesignBody::ReadHead(DesignInput& in) {
  uint8_t block[FormDef::kSize];
  if (!in.Read(block, sizeof block)) return false;
  def.Decode(block);
  // The view's part is read from two places: its fixed bytes inside the block, and what follows in
  // the input.
  return ReadViewSpec(def.viewSpec, block + FormDef::kViewSpecAt, in);
}

bool DesignBody::ReadRect(DesignInput& in) {
  return in.ReadWord(rect.x) && in.ReadWord(rect.y) && in.ReadWord(rect.width) && in.ReadWord(rect.height);
}
