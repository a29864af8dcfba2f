// Alignment, equal spacing and equal sizing of the selected controls, and
// centring them in the form: where each control's window goes. The window
// code moves the windows; the controls store their own positions.
#pragma once

#include <cstdint>
#include <vector>

#include "forms/controls/ControlGeometry.h"

// The commands, as the design popups and the tool strip send them.
constexpr int kCmAlignLeft = 370;
constexpr int kCmAlignTop = 371;
constexpr int kCmAlignRight = 372;
constexpr int kCmAlignBottom = 373;
constexpr int kCmGrowWidth = 374;
constexpr int kCmShrinkWidth = 375;
constexpr int kCmGrowHeight = 376;
constexpr int kCmShrinkHeight = 377;
constexpr int kCmSpaceAcross = 378;
constexpr int kCmSpaceDown = 379;
constexpr int kCmAlignMiddles = 380;  // vertical centres
constexpr int kCmAlignCentres = 381;  // horizontal centres
constexpr int kCmCentreVertically = 382;
constexpr int kCmCentreHorizontally = 383;
constexpr int kCmCentreBoth = 384;

// Frames drawn as a single line.
constexpr uint32_t kFrameHorizontalLine = 0x0800;
constexpr uint32_t kFrameVerticalLine = 0x1000;

// A selected control as the arithmetic sees it.
struct LayoutItem {
  PixelRect rect;   // the control's window
  PixelRect outer;  // the window with its title
  int16_t kind = 0;
  uint32_t flags = 0;
};

// The commands of each kind; they answer false (and change nothing) for
// any other command or too small a selection.
bool IsAlignCommand(int command);
bool IsSpaceCommand(int command);
bool IsResizeCommand(int command);

// Alignment and centring (370 to 373, 380 to 384) of the items in selection
// order: the new window rectangles, sizes kept. Centring needs one item,
// the others two; `area` is the design area.
bool AlignItems(int command, const std::vector<LayoutItem>& items, const PixelRect& area,
                std::vector<PixelRect>* placed);

// Equal gaps across (378) or down (379), at least two items.
bool SpaceItems(int command, const std::vector<LayoutItem>& items, std::vector<PixelRect>* placed);

// Widths or heights to the largest or smallest (374 to 377), at least one
// item. Line frames keep their length across the line, check boxes their
// height.
bool ResizeItems(int command, const std::vector<LayoutItem>& items, std::vector<PixelRect>* placed);
