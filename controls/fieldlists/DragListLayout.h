// The geometry and search order of drag list entries without a window:
// text pieces between tab characters placed at tab stops, gadget columns
// placed from the entry's edges and the text rectangle they leave, the
// wrap-around order of text searches, and the look and clicks of a check
// gadget's state word.
#pragma once

#include "base/Rect.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct TabPiece {
  std::string text;
  int x;
};

// Cuts the text at tab characters. Each non-empty piece is drawn at the
// current position, which then advances by the piece's width; after piece
// i the position becomes stops[i] when there is one and it lies further
// right (a stop of 0 is none), else it advances by `advance`.
std::vector<TabPiece> LayoutTabPieces(const std::string& text, int startX, const std::vector<int>& stops,
                                      int advance, const std::function<int(const std::string&)>& width);

// One gadget column: its x offset (negative: from the right edge) and the
// size of its gadget.
struct GadgetColumn {
  int offset;
  int width;
  int height;
};

// The gadgets' rectangles in column order, inside the entry shrunk by 2
// pixels left and right, each centred vertically.
std::vector<Rect> LayoutGadgets(const Rect& entry, const std::vector<GadgetColumn>& columns);
// The rectangle the gadgets leave for the text: the entry narrowed by each
// column's offset and width, and 4 more pixels on each side with gadgets.
Rect TextRectForGadgets(const Rect& entry, const std::vector<GadgetColumn>& columns);

// The first index in the search order start, start + 1, ..., count - 1,
// 0, ..., start (the whole list once for a start of -1) for which `matches`
// holds; -1 when none does.
int FindInWrapOrder(int count, int start, const std::function<bool(int)>& matches);

// Check gadget state word.
constexpr uint16_t kGadgetStateMask = 0x03FF;  // the state, or the cell of a plain gadget
constexpr uint16_t kGadgetChecked = 0x0001;
constexpr uint16_t kGadgetThirdState = 0x0004;  // a click clears it instead of toggling
constexpr uint16_t kGadgetDisabled = 0x0008;
constexpr uint16_t kGadgetHidden = 0x0100;     // neither drawn nor hit
constexpr uint16_t kGadgetClickable = 0x1000;  // or 0x2000: check-box behaviour
constexpr uint16_t kGadgetClickable2 = 0x2000;
constexpr uint16_t kGadgetPressed = 0x8000;

bool GadgetIsClickable(uint16_t state);
// The bitmap cell a gadget shows: for clickable gadgets the checked bit
// and 2 while pressed, disabled or in the third state; for plain gadgets
// the low byte.
int GadgetCell(uint16_t state);
// The state after a click that ends on the gadget, unchanged when it is
// hidden or disabled.
uint16_t GadgetAfterClick(uint16_t state);
