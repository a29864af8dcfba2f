// The byte images the design undo history keeps of what a step is about to
// change. They never leave the process; they are written with the
// persistent stream (little-endian, no tags) and read back through a
// DesignInput, which weighs every count against the bytes left.
//
// Rectangle (8): left, top, right, bottom, i16 each, in pixels of the form
//   with its scroll offset added (document pixels), so that a step taken
//   back after scrolling puts a control back where it stood.
// Positions block: i16 count; per control in selection order i16 id and
//   its rectangle.
// Control block (207): i16 kind, i16 id, i16 index in the control list,
//   the rectangle, then the ControlDesc (111) and ControlStyle (82).
// Deleted control: its control block; its lookup part (WriteLookupPart);
//   for a scroll region a byte of marks, then the embedded list's i16
//   index and body when kDeletedList is marked, and its link filter part
//   when kDeletedLink is marked. The reader goes by the marks, so a region
//   without a list never takes the next control's bytes for one.
// Tab-order block: i16 count; the id of each control in control-list order.
// Fonts (80): the title FontSpec, then the data FontSpec.
// Colour block (24): title text colour (u32), its own flag (i16), data text
//   colour, its flag, form background, its flag, data background, its flag.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/Rect.h"
#include "db/filters/FilterDef.h"
#include "designs/ControlDesc.h"
#include "designs/ControlStyle.h"
#include "designs/ListDesign.h"
#include "services/fonts/FontSpec.h"

class DesignInput;
class PStream;

// Stored rectangles are i16: a coordinate outside that range is kept at
// its nearest end.
bool WriteUndoRect(const Rect& rect, PStream& stream);
bool ReadUndoRect(DesignInput& in, Rect* rect);

struct UndoPosition {
  int16_t id = 0;
  Rect rect;  // document pixels
};
bool WritePositions(const std::vector<UndoPosition>& positions, PStream& stream);
bool ReadPositions(DesignInput& in, std::vector<UndoPosition>* positions);

struct ControlBlock {
  static constexpr int kHeaderSize = 14;
  static constexpr int kSize = kHeaderSize + ControlDesc::kSize + ControlStyle::kSize;

  int16_t kind = 0;
  int16_t id = 0;
  int16_t index = 0;
  Rect rect;  // document pixels
  ControlDesc desc;
  ControlStyle style;
};
bool WriteControlBlock(const ControlBlock& block, PStream& stream);
bool ReadControlBlock(DesignInput& in, ControlBlock* block);

// The marks of a deleted scroll region.
constexpr uint8_t kDeletedList = 0x01;  // its embedded list follows
constexpr uint8_t kDeletedLink = 0x02;  // the list's link filter follows

struct DeletedControl {
  // The fewest bytes one takes: its block and the lookup flag.
  static constexpr int kMinSize = ControlBlock::kSize + 1;

  ControlBlock block;
  std::unique_ptr<ListDesign> lookupWindow;
  // Scroll regions: the embedded list they held, at `listIndex` of the
  // form's lists, and the list's link to the form when it had one.
  std::unique_ptr<ListDesign> list;
  int16_t listIndex = -1;
  bool hasLink = false;
  FilterDef link;
};
bool WriteDeletedControl(const DeletedControl& control, PStream& stream);
bool ReadDeletedControl(DesignInput& in, DeletedControl* control);

bool WriteTabOrder(const std::vector<int16_t>& ids, PStream& stream);
bool ReadTabOrder(DesignInput& in, std::vector<int16_t>* ids);

struct FormFonts {
  FontSpec title;
  FontSpec data;
};
bool WriteFonts(const FormFonts& fonts, PStream& stream);
bool ReadFonts(DesignInput& in, FormFonts* fonts);

// The colour fields of the form's definition.
struct FormColors {
  static constexpr int kSize = 24;

  uint32_t titleColor = 0;
  int16_t titleColorSet = 0;
  uint32_t dataColor = 0;
  int16_t dataColorSet = 0;
  uint32_t formColor = 0;
  int16_t formColorSet = 0;
  uint32_t dataBackColor = 0;
  int16_t dataBackColorSet = 0;
};
bool WriteColors(const FormColors& colors, PStream& stream);
bool ReadColors(DesignInput& in, FormColors* colors);
