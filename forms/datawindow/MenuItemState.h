// One item of a menu as a state decides it, for the window to apply.
#pragma once

struct MenuItemState {
  int command = 0;
  bool enabled = false;
  bool checked = false;
};
