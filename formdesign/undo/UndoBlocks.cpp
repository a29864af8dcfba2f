/*
 * Converts the pieces of an undo step to and from a byte stream. Writers and readers come in pairs
 * that must handle the same fields in the same order and widths, since the stream holds no field
 * names. Larger records are built from smaller ones: a deleted control contains a control block,
 * which contains a rectangle. Both sides stop at the first failure and return false; a reader may
 * by then have filled part of its output, so the caller should discard it.
 */
#include "formdesign/undo/UndoBlocks.h"

#include <algorithm>

#include "base/MemoryStream.h"
#include "base/PStream.h"
#include "designs/DesignInput.h"
#include "designs/DesignStatus.h"
#include "designs/FormDesign.h"
#include "designs/StoredFont.h"
#include "designs/StoredParts.h"

namespace {

constexpr size_t kRectSize = 8;
// The bytes WritePositions spends on one entry: 2 for the id and 8 for the rectangle. ReadCount is
// given this size, so it must change with the entry format.
constexpr size_t kPositionSize = 2 + kRectSize;

// Values are clamped before narrowing, so 40000 is stored as 32767 rather than wrapping to a
// negative number. -1 is stored as 0xFFFF and read back as -1.
uint16_t Coordinate(int value) {
  return static_cast<uint16_t>(static_cast<int16_t>(std::clamp(value, -32768, 32767)));
}

bool WriteColor(uint32_t color, int16_t set, PStream& stream) {
  return stream.WriteLong(color) && stream.WriteWord(static_cast<uint16_t>(set));
}

bool ReadColor(DesignInput& in, uint32_t* color, int16_t* set) {
  return in.Stream().ReadLong(*color) && in.ReadWord(*set);
}

}  // namespace

bool WriteUndoRect(const Rect& rect, PStream& stream) {
  return stream.WriteWord(Coordinate(rect.left)) && stream.WriteWord(Coordinate(rect.top)) &&
         stream.WriteWord(Coordinate(rect.right)) && stream.WriteWord(Coordinate(rect.bottom));
}

// Reads into a local array first, so a short stream leaves `rect` unchanged.
bool ReadUndoRect(DesignInput& in, Rect* rect) {
  int16_t v[4] = {};
  for (int16_t& value : v)
    if (!in.ReadWord(value)) return false;
  *rect = {v[0], v[1], v[2], v[3]};
  return true;
}

bool WritePositions(const std::vector<UndoPosition>& positions, PStream& stream) {
  // The count is read back as a signed 16-bit number; anything above 32767 would return as
  // negative.
  if (positions.size() > 0x7FFF) return false;
  bool written = stream.WriteWord(static_cast<uint16_t>(positions.size()));
  for (const UndoPosition& entry : positions)
    written =
        written && stream.WriteWord(static_cast<uint16_t>(entry.id)) && WriteUndoRect(entry.rect, stream);
  return written;
}

bool ReadPositions(DesignInput& in, std::vector<UndoPosition>* positions) {
  int16_t count = 0;
  if (!in.ReadCount(count, kPositionSize)) return false;
  positions->assign(static_cast<size_t>(count), UndoPosition());
  // A failure midway leaves the vector at its full length, with default entries after the point of
  // failure.
  for (UndoPosition& entry : *positions)
    if (!in.ReadWord(entry.id) || !ReadUndoRect(in, &entry.rect)) return false;
  return true;
}

// The descriptor and style are encoded into fixed-size buffers, so every control block takes the
// same number of bytes whatever its kind.
bool WriteControlBlock(const ControlBlock& block, PStream& stream) {
  uint8_t desc[ControlDesc::kSize];
  uint8_t style[ControlStyle::kSize];
  block.desc.Encode(desc);
  block.style.Encode(style);
  return stream.WriteWord(static_cast<uint16_t>(block.kind)) &&
         stream.WriteWord(static_cast<uint16_t>(block.id)) &&
         stream.WriteWord(static_cast<uint16_t>(block.index)) && WriteUndoRect(block.rect, stream) &&
         stream.WriteBytes(desc, sizeof desc) && stream.WriteBytes(style, sizeof style);
}

bool ReadControlBlock(DesignInput& in, ControlBlock* block) {
  uint8_t desc[ControlDesc::kSize];
  uint8_t style[ControlStyle::kSize];
  if (!in.ReadWord(block->kind) || !in.ReadWord(block->id) || !in.ReadWord(block->index) ||
      !ReadUndoRect(in, &block->rect) || !in.Read(desc, sizeof desc) || !in.Read(style, sizeof style))
    return false;
  // Decoding waits until both buffers have arrived, though kind, id, index and rectangle may
  // already be overwritten when a read fails.
  block->desc.Decode(desc);
  block->style.Decode(style);
  return true;
}

bool WriteDeletedControl(const DeletedControl& control, PStream& stream) {
  if (!WriteControlBlock(control.block, stream) || !WriteLookupPart(control.lookupWindow.get(), stream))
    return false;
  // Only scroll regions carry the marks byte and what follows it. The reader makes the same test
  // on the kind it has just read, so the two conditions must stay alike.
  if (control.block.kind != kControlScrollRegion) return true;
  uint8_t marks = 0;
  if (control.list) marks |= kDeletedList;
  // A link is recorded only together with a list. With `hasLink` set but no list the marks are 0,
  // and the control reads back without a link.
  if (control.list && control.hasLink) marks |= kDeletedLink;
  if (!stream.WriteByte(marks)) return false;
  if (!(marks & kDeletedList)) return true;
  // WriteBody and WriteFilterDef signal failure with a negative result, unlike the bool of the
  // stream calls.
  if (!stream.WriteWord(static_cast<uint16_t>(control.listIndex)) || control.list->WriteBody(stream) < 0)
    return false;
  return !(marks & kDeletedLink) || WriteFilterDef(control.link, stream) >= 0;
}

bool ReadDeletedControl(DesignInput& in, DeletedControl* control) {
  if (!ReadControlBlock(in, &control->block) || !ReadLookupPart(control->lookupWindow, in)) return false;
  // Cleared before the kind is tested, so a reused object does not keep the list or link of an
  // earlier control when the early returns are taken.
  control->list.reset();
  control->listIndex = -1;
  control->hasLink = false;
  control->link.Clear();
  if (control->block.kind != kControlScrollRegion) return true;
  uint8_t marks = 0;
  if (!in.Read(&marks, 1)) return false;
  // Refuses unknown bits and a link without a list, a combination WriteDeletedControl does not
  // produce. Accepted are no marks, list alone, and list with link.
  if (marks & ~(kDeletedList | kDeletedLink) || marks == kDeletedLink) return false;
  if (!(marks & kDeletedList)) return true;
  control->list = std::make_unique<ListDesign>();
  if (!in.ReadWord(control->listIndex) || control->list->ReadBody(in) != kDesignOk) return false;
  control->hasLink = (marks & kDeletedLink) != 0;
  return !control->hasLink || ReadFilterDef(control->link, in);
}

// The sequence of the ids is itself the tab order, so they are written as they stand, under the
// same count limit as the positions.
bool WriteTabOrder(const std::vector<int16_t>& ids, PStream& stream) {
  if (ids.size() > 0x7FFF) return false;
  bool written = stream.WriteWord(static_cast<uint16_t>(ids.size()));
  for (int16_t id : ids) written = written && stream.WriteWord(static_cast<uint16_t>(id));
  return written;
}

bool ReadTabOrder(DesignInput& in, std::vector<int16_t>* ids) {
  int16_t count = 0;
  // Each id takes 2 bytes.
  if (!in.ReadCount(count, 2)) return false;
  ids->assign(static_cast<size_t>(count), 0);
  for (int16_t& id : *ids)
    if (!in.ReadWord(id)) return false;
  return true;
}

// Title font first, data font second, at fixed offsets in one buffer. ReadFonts decodes neither
// until both have been read.
bool WriteFonts(const FormFonts& fonts, PStream& stream) {
  uint8_t bytes[2 * FontSpec::kStoredSize];
  EncodeFontSpec(fonts.title, bytes);
  EncodeFontSpec(fonts.data, bytes + FontSpec::kStoredSize);
  return stream.WriteBytes(bytes, sizeof bytes);
}

bool ReadFonts(DesignInput& in, FormFonts* fonts) {
  uint8_t bytes[2 * FontSpec::kStoredSize];
  if (!in.Read(bytes, sizeof bytes)) return false;
  DecodeFontSpec(bytes, fonts->title);
  DecodeFontSpec(bytes + FontSpec::kStoredSize, fonts->data);
  return true;
}

bool WriteColors(const FormColors& colors, PStream& stream) {
  return WriteColor(colors.titleColor, colors.titleColorSet, stream) &&
         WriteColor(colors.dataColor, colors.dataColorSet, stream) &&
         WriteColor(colors.formColor, colors.formColorSet, stream) &&
         WriteColor(colors.dataBackColor, colors.dataBackColorSet, stream);
}

bool ReadColors(DesignInput& in, FormColors* colors) {
  // Checks the length of the whole block up front, so input that is too short fails before any
  // colour is changed.
  if (in.Left() < static_cast<size_t>(FormColors::kSize)) return false;
  return ReadColor(in, &colors->titleColor, &colors->titleColorSet) &&
         ReadColor(in, &colors->dataColor, &colors->dataColorSet) &&
         ReadColor(in, &colors->formColor, &colors->formColorSet) &&
         ReadColor(in, &colors->dataBackColor, &colors->dataBackColorSet);
}
