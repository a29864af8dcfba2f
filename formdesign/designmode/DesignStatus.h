// The status-bar text of a form in design mode.
#pragma once

#include <cstddef>
#include <string>

#include "forms/controls/ControlGeometry.h"

struct DesignStatus {
  bool tabOrderMode = false;
  // A new control waits to be placed; the cursor in client coordinates.
  bool placing = false;
  int cursorX = 0;
  int cursorY = 0;
  size_t selected = 0;
  // A mouse or keyboard move or a size is under way, with its outline.
  bool moving = false;
  bool sizing = false;
  PixelRect outline;
  // The selection area with its 2-pixel margin.
  PixelRect selectionArea;
  int clientWidth = 0;
  int clientHeight = 0;
};

// Nothing in tab-order mode; the cursor while placing; the control or the
// selected area (the outline while moving or sizing); else the form's size.
std::string DesignStatusText(const DesignStatus& status);
