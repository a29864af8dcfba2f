// How a form keeps its search window (a hidden list over the form's own
// records) in step with itself: the order the search window takes from the
// form, when a change of record reaches it at once or only marks it stale,
// and what the Search command does. The form applies the answers to its
// window.
//
// Search window states (SyncSearchWindow, ToggleSearchWindow):
//   hidden, current --a record changes (SyncSearchWindow)--> hidden, stale
//   hidden, stale --Search command (ToggleSearchWindow: re-read)--> shown
//   hidden, current --Search command--> shown
//   shown --a record changes--> shown (re-read at once)
//   shown --Search command, Enter or Escape--> hidden
#pragma once

#include <cstdint>
#include <string>

// The parts of the search window's design that follow the form's order.
struct SearchOrder {
  std::string tableId;
  std::string fieldList;
  bool hasSortList = false;
  std::string sortList;
  // Whether the window keeps its column list and headings.
  bool keepColumns = true;
  int16_t sortIndex = 0;
};

// The search window's order after the form's: another root table replaces
// the window's and drops its fields, sort, columns and headings (and its
// index, which numbered the other table's); a form's
// sort list that differs from the window's is copied, with every sort field
// the window's field list lacks appended to it, and the window sorts by it
// (index -1); a form without a sort list takes the window's away (index 0).
SearchOrder PlanSearchOrder(const std::string& formTableId, bool formHasSort, const std::string& formSortList,
                            SearchOrder search);

// Whether two comma lists name the same items in the same order (names
// compared without regard to case, blanks around them ignored).
bool SameCommaLists(const std::string& a, const std::string& b);

enum class SearchSyncAction {
  kNone,        // no search window
  kRefreshRow,  // a deleted record's row is refreshed
  kMarkStale,   // hidden: re-read when next shown
  kReselect,    // the window re-reads and selects the record
};

SearchSyncAction PlanSearchSync(bool hasWindow, bool visible, int32_t position, bool deleted, bool force);

enum class SearchToggle {
  kBeep,    // a new record, or a process runs
  kNone,    // no search window
  kClose,   // the shown window closes, as cancelled
  kShow,    // the record may be left: the window is shown
  kResync,  // as kShow, re-read first because it is stale
  kStay,    // the record may not be left yet
};

struct SearchToggleState {
  bool newRecord = false;
  bool processRunning = false;
  bool hasWindow = false;
  bool visible = false;
  bool stale = false;
};

// `maySave` is asked only when the hidden window would be shown.
template <typename MaySave>
SearchToggle PlanSearchToggle(const SearchToggleState& state, MaySave maySave) {
  if (state.newRecord || state.processRunning) return SearchToggle::kBeep;
  if (!state.hasWindow) return SearchToggle::kNone;
  if (state.visible) return SearchToggle::kClose;
  if (!maySave()) return SearchToggle::kStay;
  return state.stale ? SearchToggle::kResync : SearchToggle::kShow;
}
