/*
 * Keeps the selected control indexes in the order of selection and decides what a click, a band or
 * the Tab key picks. HitTestControls or NextTabControl yields an index, Select or Add applies it,
 * and the returned Change tells the caller what happened to the old selection.
 */
#include "formdesign/designmode/DesignSelection.h"

#include <algorithm>

bool DesignSelection::Contains(int index) const {
  return std::find(items_.begin(), items_.end(), index) != items_.end();
}

size_t DesignSelection::Add(int index, bool keep) {
  auto found = std::find(items_.begin(), items_.end(), index);
  // A control already present returns early, before `keep` is looked at, so the others stay
  // selected too.
  if (found != items_.end()) return static_cast<size_t>(found - items_.begin());
  if (!keep) items_.clear();
  items_.push_back(index);
  return items_.size() - 1;
}

void DesignSelection::Remove(int index) {
  items_.erase(std::remove(items_.begin(), items_.end(), index), items_.end());
}

DesignSelection::Change DesignSelection::Select(int index, bool extend) {
  if (index < 0) {
    if (extend || items_.empty()) return Change::kNone;
    items_.clear();
    return Change::kCleared;
  }
  // With {2, 5} selected, a plain click on 5 changes nothing, while Shift on 5 leaves {2}.
  if (Contains(index)) {
    if (!extend) return Change::kNone;
    Remove(index);
    return Change::kRemoved;
  }
  bool others = !items_.empty();
  Add(index, extend);
  return extend || !others ? Change::kAdded : Change::kReplaced;
}

bool HitTestControls(const std::vector<HitCandidate>& controls, int x, int y, HandleMetrics metrics,
                     bool tabOrderMode, bool skipSelected, bool shift, HitResult* hit) {
  // Say an unselected control 0 overlaps a selected control 1. A plain click holds 0 as candidate,
  // then returns 1; with Shift, or with nothing selected, 0 is returned at once.
  bool anySelected =
      std::any_of(controls.begin(), controls.end(), [](const HitCandidate& c) { return c.selected; });
  HitResult candidate;
  for (size_t i = 0; i < controls.size(); ++i) {
    const HitCandidate& c = controls[i];
    if ((tabOrderMode && c.frame) || (skipSelected && c.selected)) continue;
    int zone = HitTestMarks(c.outer, x, y, metrics);
    if (zone == kZoneNone) continue;
    HitResult found{static_cast<int>(i), zone, zone != kZoneInside};
    if (anySelected && !shift && !c.selected) {
      if (candidate.index < 0) candidate = found;
      continue;
    }
    *hit = found;
    return true;
  }
  if (candidate.index < 0) return false;
  *hit = candidate;
  return true;
}

PixelRect RubberBand(int startX, int startY, int x, int y) {
  return {std::min(startX, x), std::min(startY, y), std::max(startX, x), std::max(startY, y)};
}

std::vector<int> RubberBandPicks(const PixelRect& band, const std::vector<PixelRect>& outers) {
  std::vector<int> picks;
  for (size_t i = 0; i < outers.size(); ++i)
    if (RectsMeet(band, outers[i])) picks.push_back(static_cast<int>(i));
  return picks;
}

int NextTabControl(size_t count, const DesignSelection& selection) {
  if (count == 0) return -1;
  int last = -1;
  // The highest index counts, not the latest selected: of 5 controls, {3, 1} leads to 4 and {4}
  // wraps to 0.
  for (int index : selection.Items()) last = std::max(last, index);
  if (last < 0 || last + 1 >= static_cast<int>(count)) return 0;
  return last + 1;
}
