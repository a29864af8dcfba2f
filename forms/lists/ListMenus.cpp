/*
 * Picks popup and accelerator names by role or mode, and works out the state of the items in a
 * list's popup. ListPopupItems answers for design mode with a short list of its own and otherwise
 * combines the view, permissions, filter and report state into one entry per item.
 */
#include "forms/lists/ListMenus.h"

#include "resources/ResourceIds.h"

namespace {

// Separate bits that can be combined: permissions of 5 deny adding and editing but leave deleting.
constexpr int16_t kDenyAdd = 1;
constexpr int16_t kDenyDelete = 2;
constexpr int16_t kDenyEdit = 4;

}  // namespace

const char* ListDesignPopupName(ListMenuRole role) {
  switch (role) {
    case ListMenuRole::kTopLevel:
      return "ListDesPos";
    case ListMenuRole::kEmbedded:
      return "CListDesPop";
    case ListMenuRole::kPopup:
      break;
  }
  return "PListDesPop";
}

const char* ListRunPopupName(ListMenuRole role) {
  return role == ListMenuRole::kTopLevel ? "ListPop" : "CListPop";
}

const char* ListBarPopupName(bool designMode) { return designMode ? "ListDes" : "ListRun"; }

const char* ListAcceleratorsName(bool searchOrLookup) {
  return searchOrLookup ? "SearchAccel" : "ScrollFormAccel";
}

std::vector<MenuItemState> ListPopupItems(const ListMenuState& state) {
  std::vector<MenuItemState> items;
  if (state.designMode) {
    // Design mode returns before permissions or report state are looked at.
    items.push_back({CM_DATA_VIEW, !state.sharedView, false});
    items.push_back({CM_SAVE, state.canSave, false});
    return items;
  }
  // Adding and deleting need a view that does not read in a sort order of its own; editing depends
  // on its permission bit alone.
  bool records = state.hasView && !state.ownSortOrder;
  items.push_back({CM_NEW_RECORD, records && !(state.permissions & kDenyAdd), false});
  items.push_back({CM_EDIT_RECORD, !(state.permissions & kDenyEdit), false});
  items.push_back({CM_DELETE_RECORD, records && !(state.permissions & kDenyDelete), false});
  items.push_back({CM_DESIGN_MODE, state.role != ListMenuRole::kEmbedded, false});
  // The filter item stays enabled in run mode, and its check mark tells whether a filter is in
  // force.
  items.push_back({CM_FILTER, true, state.filterInForce});
  items.push_back({CM_PRINT_RECORD, state.hasReportId, false});
  items.push_back({CM_NEW_PAGE, state.reportAttached, false});
  items.push_back({CM_CLOSE_REPORT, state.reportAttached, false});
  items.push_back({CM_ATTACH_REPORT, !state.ownedPopup, false});
  items.push_back({CM_DESIGN_ATTACHED_REPORT, !state.ownedPopup && state.hasReportId, false});
  return items;
}
