// ListMenus: what a list's menus offer, decided without a window: the names
// of its popups in the shared menu, its accelerator table, and which items
// of the popups it prepares are grayed or checked in a given state. The
// list fills ListMenuState from itself and applies the answers.
#pragma once

#include <cstdint>
#include <vector>

#include "forms/datawindow/MenuItemState.h"

// Where the list sits: the menus and accelerators differ by role.
enum class ListMenuRole { kTopLevel, kEmbedded, kPopup };

struct ListMenuState {
  ListMenuRole role = ListMenuRole::kTopLevel;
  bool designMode = false;
  // A search or lookup window.
  bool searchOrLookup = false;
  bool sharedView = false;
  bool ownedPopup = false;
  // A top-level list stored in the forms table (not owned by a form) whose
  // design changed.
  bool canSave = false;
  bool hasView = false;
  // The view reads in a sort order of its own, no index of the root table.
  bool ownSortOrder = false;
  // Bits 1 deny adding, 2 deleting, 4 editing.
  int16_t permissions = 0;
  bool filterInForce = false;
  bool hasReportId = false;
  bool reportAttached = false;
};

// The popups of the shared menu, by their names there.
const char* ListDesignPopupName(ListMenuRole role);
const char* ListRunPopupName(ListMenuRole role);
// The popup a top-level list puts into the frame's menu bar as "&List".
const char* ListBarPopupName(bool designMode);
// The accelerator table of the active list.
const char* ListAcceleratorsName(bool searchOrLookup);

// The items of the list's own popups (and of "ListRun" in the frame's bar)
// that depend on the state; the others stay as the menu has them.
std::vector<MenuItemState> ListPopupItems(const ListMenuState& state);
