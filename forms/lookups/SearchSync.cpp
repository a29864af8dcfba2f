/*
 * Plans, from plain values, how the search window's design follows the form's table and sort, and
 * what a change of record asks of the window. Nothing here touches a window: PlanSearchOrder
 * returns an adjusted copy of the order it was given, and PlanSearchSync answers an action for the
 * caller to carry out.
 */
#include "forms/lookups/SearchSync.h"

#include <vector>

#include "base/AnsiCase.h"

namespace {

std::string Trimmed(const std::string& text) {
  size_t begin = text.find_first_not_of(' ');
  if (begin == std::string::npos) return std::string();
  size_t end = text.find_last_not_of(' ');
  return text.substr(begin, end - begin + 1);
}

// A blank list has no items, but empty items between or after commas count: "A,,B" gives three and
// "A," gives two.
std::vector<std::string> Items(const std::string& list) {
  std::vector<std::string> items;
  if (Trimmed(list).empty()) return items;
  size_t start = 0;
  for (;;) {
    size_t comma = list.find(',', start);
    items.push_back(
        Trimmed(list.substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return items;
}

bool SameName(const std::string& a, const std::string& b) { return AnsiEqualNoCase(a, b); }

// A sort item names its field with a direction mark behind it.
std::string SortFieldName(const std::string& item) {
  // "NAME -" becomes "NAME", and an item of marks alone becomes empty, which PlanSearchOrder
  // skips.
  std::string name = item;
  while (!name.empty() && (name.back() == '-' || name.back() == '+' || name.back() == ' ')) name.pop_back();
  return name;
}

}  // namespace

// Order and direction marks count, case and outer spaces do not: "A, b" matches "a,B", but "A-"
// differs from "A".
bool SameCommaLists(const std::string& a, const std::string& b) {
  std::vector<std::string> left = Items(a);
  std::vector<std::string> right = Items(b);
  if (left.size() != right.size()) return false;
  for (size_t i = 0; i < left.size(); ++i)
    if (!SameName(left[i], right[i])) return false;
  return true;
}

SearchOrder PlanSearchOrder(const std::string& formTableId, bool formHasSort, const std::string& formSortList,
                            SearchOrder search) {
  // Must come before the sort test: clearing hasSortList here is what makes the form's sort get
  // copied for the new table.
  if (!SameName(formTableId, search.tableId)) {
    search.tableId = formTableId;
    search.fieldList.clear();
    search.hasSortList = false;
    search.sortList.clear();
    search.keepColumns = false;
    // An index number of the other table means nothing here.
    search.sortIndex = 0;
  }
  // Sort fields missing from the field list are added to it. With fields "ID,NAME" and a form sort
  // of "name-,CITY", the fields become "ID,NAME,CITY".
  if (formHasSort && (!search.hasSortList || !SameCommaLists(formSortList, search.sortList))) {
    search.hasSortList = true;
    search.sortList = formSortList;
    std::vector<std::string> fields = Items(search.fieldList);
    for (const std::string& item : Items(formSortList)) {
      std::string name = SortFieldName(item);
      if (name.empty()) continue;
      bool present = false;
      for (const std::string& field : fields) present = present || SameName(field, name);
      if (present) continue;
      // Recorded here as well, so a field the sort names twice is added once.
      fields.push_back(name);
      if (!search.fieldList.empty()) search.fieldList += ",";
      search.fieldList += name;
    }
    search.sortIndex = -1;
  } else if (!formHasSort && search.hasSortList) {
    search.hasSortList = false;
    search.sortList.clear();
    search.sortIndex = 0;
  }
  return search;
}

SearchSyncAction PlanSearchSync(bool hasWindow, bool visible, int32_t position, bool deleted, bool force) {
  if (!hasWindow) return SearchSyncAction::kNone;
  // Tested before visibility, so a deleted row is refreshed even in a hidden window; with a
  // negative position the rules below decide.
  if (deleted && position >= 0) return SearchSyncAction::kRefreshRow;
  if (!visible && !force) return SearchSyncAction::kMarkStale;
  return SearchSyncAction::kReselect;
}
