// Which controls of a form in design mode are selected, and which control a
// click, a rubber band or the Tab key picks. Controls are known by their
// index in the form's control list (which is also the tab order).
#pragma once

#include <cstddef>
#include <vector>

#include "formdesign/designmode/DesignGeometry.h"

// The selected controls in the order in which they were selected.
class DesignSelection {
 public:
  // What a click did to the selection.
  enum class Change { kNone, kCleared, kAdded, kReplaced, kRemoved };

  size_t Count() const { return items_.size(); }
  int At(size_t i) const { return items_[i]; }
  const std::vector<int>& Items() const { return items_; }
  bool Contains(int index) const;
  // Appends the control (emptying the selection first unless `keep`); one
  // already present keeps its place. Answers its position.
  size_t Add(int index, bool keep);
  void Remove(int index);
  void Clear() { items_.clear(); }

  // A click (index -1: on empty form). With extend (Shift) a selected
  // control is taken out and another added; without it an unselected
  // control replaces the selection, a selected one keeps the whole of it,
  // and empty form empties it.
  Change Select(int index, bool extend);

 private:
  std::vector<int> items_;
};

// A control as the hit test sees it.
struct HitCandidate {
  PixelRect outer;
  bool selected = false;
  bool frame = false;
};

struct HitResult {
  int index = -1;
  int zone = kZoneNone;
  bool sizing = false;  // a grab handle was hit
};

// Which control a point hits, in list order. Frames never count in tab-order
// mode, selected controls not when `skipSelected`. With a selection and no
// Shift, an unselected control is only a candidate until a selected one is
// found under the point, so a selected control wins over one earlier in the
// list. False when nothing is hit.
bool HitTestControls(const std::vector<HitCandidate>& controls, int x, int y, HandleMetrics metrics,
                     bool tabOrderMode, bool skipSelected, bool shift, HitResult* hit);

// The rubber band spanned by two points.
PixelRect RubberBand(int startX, int startY, int x, int y);

// The controls whose outer rectangle meets the band, in list order.
std::vector<int> RubberBandPicks(const PixelRect& band, const std::vector<PixelRect>& outers);

// The control the Tab key goes to: the one after the selected control that
// stands last in the list, the first when none is selected or the last is;
// -1 without controls.
int NextTabControl(size_t count, const DesignSelection& selection);
