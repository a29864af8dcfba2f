/*
 * Keeps an ordered row of buttons, gaps and controls and works out where each lies, which button
 * is held and which ones need redrawing. Inserting an item recomputes the rectangles, while
 * RemoveAt and TakeAll leave that to their caller. A press runs from Press through any RepeatTick
 * calls to Release, with pressed_ as the index of the held button or -1.
 */
#include "controls/toolstrip/PadModel.h"

#include <algorithm>

int PadModel::FindItem(int id) const {
  for (int i = 0; i < Count(); ++i)
    if (items_[static_cast<size_t>(i)].id == id) return i;
  return -1;
}

int PadModel::FindGroup(int id) const {
  for (size_t i = 0; i < groups_.size(); ++i)
    if (groups_[i].id == id) return static_cast<int>(i);
  return -1;
}

// A known id is refused with -1 and keeps its flags. The position has two uses: the x at which a
// CPI_FIXEDX group starts, and the id of the group to follow with CPI_AFTERGROUP.
int PadModel::AddGroup(int id, uint32_t flags, int position) {
  if (FindGroup(id) >= 0) return -1;
  groups_.push_back(PadGroup{id, flags, position});
  return static_cast<int>(groups_.size()) - 1;
}

bool PadModel::DropGroup(int id) {
  int index = FindGroup(id);
  if (index < 0) return false;
  groups_.erase(groups_.begin() + index);
  return true;
}

int PadModel::InsertItem(PadItem item, int position) {
  if (item.group != -1) {
    int g = FindGroup(item.group);
    if (g < 0) g = AddGroup(item.group, 0, 0);
    // The item takes on its group's flags before it is placed, because PlaceFor and
    // ComputeItemRects look only at the item's flags.
    item.flags |= groups_[static_cast<size_t>(g)].flags;
  }
  int at = PlaceFor(item, position);
  items_.insert(items_.begin() + at, item);
  ComputeItemRects();
  return at;
}

// Where a new item goes:
//   a position inside the strip (not for CPI_AFTERGROUP): there;
//   no group, or a position at or past the end: the end;
//   else before the first item that follows the run of items it belongs
//   after (its own group with CPI_KEEPGROUP, the named group with
//   CPI_AFTERGROUP); without such a run, with CPI_FIXEDX, before the first
//   item that starts beyond the group's x; else the end.
int PadModel::PlaceFor(const PadItem& item, int position) const {
  const int count = Count();
  const bool after = (item.flags & CPI_AFTERGROUP) != 0;
  if (position >= 0 && position < count && !after) return position;
  if (item.group == -1 || (position >= count && !after)) return count;
  const PadGroup& group = groups_[static_cast<size_t>(FindGroup(item.group))];
  const bool keep = (item.flags & CPI_KEEPGROUP) != 0;
  bool metRun = false;
  bool inRun = false;
  for (int i = 0; i < count; ++i) {
    const PadItem& other = items_[static_cast<size_t>(i)];
    bool belongs = (keep && other.group == item.group) || (after && other.group == group.position);
    if (belongs) {
      inRun = metRun = true;
    } else if (inRun) {
      // With groups 1, 1, 2, 2 in the strip, a new CPI_KEEPGROUP item of group 1 at position -1
      // gets index 2. A run that reaches the end falls through to count.
      return i;
    }
  }
  if (!metRun && (item.flags & CPI_FIXEDX) != 0) {
    for (int i = 0; i < count; ++i)
      if (items_[static_cast<size_t>(i)].rect.left - kPadDefaultGap > group.position) return i;
  }
  return count;
}

// An id of -1 draws a fresh one from the counter, so that the gap can be addressed later. The
// width is kept in value, which for a button holds its state.
PadItem PadModel::MakeGap(int width, int group, int id) {
  PadItem gap;
  gap.id = id == -1 ? nextGapId_++ : id;
  gap.flags = CPI_GAP;
  gap.value = width == 0 ? kPadDefaultGap : width;
  gap.group = group;
  return gap;
}

void PadModel::SetControlSize(int index, int width, int height) {
  PadItem& item = items_[static_cast<size_t>(index)];
  item.controlWidth = width;
  item.controlHeight = height;
  ComputeItemRects();
}

bool PadModel::UsesBitmap(unsigned bitmapId) const {
  return bitmapId != 0 && std::any_of(items_.begin(), items_.end(),
                                      [bitmapId](const PadItem& item) { return item.bitmapId == bitmapId; });
}

// The index must be in range. Rectangles and extent_ stay as they were until ComputeItemRects
// runs.
PadItem PadModel::RemoveAt(int index) {
  PadItem item = items_[static_cast<size_t>(index)];
  items_.erase(items_.begin() + index);
  // The held button moves with the items behind it, or goes.
  if (pressed_ == index)
    pressed_ = -1;
  else if (pressed_ > index)
    --pressed_;
  return item;
}

std::vector<PadItem> PadModel::TakeAll() {
  std::vector<PadItem> all;
  all.swap(items_);
  pressed_ = -1;
  return all;
}

int PadModel::TruncateAfter(int index, std::vector<PadItem>& removed) {
  // Anything below -1 is taken as -1, which removes all items.
  index = std::max(index, -1);
  if (index >= Count() - 1) return -1;
  int left = -1;
  for (int i = Count() - 1; i > index; --i) {
    int edge = items_[static_cast<size_t>(i)].rect.left;
    // The smallest edge is kept, because a CPI_FIXEDX group can stand to the left of items that
    // come before it.
    if (left < 0 || edge < left) left = edge;
    removed.push_back(RemoveAt(i));
    ComputeItemRects();
  }
  return left;
}

void PadModel::ComputeItemRects() {
  int x = kPadLeftMargin;
  int tallest = 0;
  int rightmost = 0;
  int previousGroup = -1;
  for (PadItem& item : items_) {
    if (item.group != previousGroup) {
      int g = FindGroup(item.group);
      if ((item.flags & CPI_FIXEDX) != 0 && g >= 0)
        x = groups_[static_cast<size_t>(g)].position;
      else
        x = rightmost;
      previousGroup = item.group;
    }
    int width = kPadButtonWidth;
    int height = kPadButtonHeight;
    if (item.IsGap()) {
      width = item.value;
      height = kPadGapHeight;
    } else if (item.IsControl()) {
      width = item.controlWidth;
      height = item.controlHeight;
    }
    item.rect = Rect{x, 0, x + width, height};
    x = item.rect.right;
    tallest = std::max(tallest, height);
    rightmost = std::max(rightmost, item.rect.right);
  }
  extent_ = rightmost;
  for (PadItem& item : items_) {
    // Needs a second pass, as the tallest height is known only after the first. An item 20 high
    // beside one of 24 moves down by 2.
    int shift = (tallest - item.rect.Height()) / 2;
    item.rect.top += shift;
    item.rect.bottom += shift;
  }
}

int PadModel::ButtonFromPoint(int x, int y, int offsetX, int offsetY) const {
  for (int i = 0; i < Count(); ++i) {
    const PadItem& item = items_[static_cast<size_t>(i)];
    if (item.IsButton() && item.rect.Contains(x - offsetX, y - offsetY)) return i;
  }
  return -1;
}

int PadModel::ControlFromPoint(int x, int y) const {
  for (int i = 0; i < Count(); ++i) {
    const PadItem& item = items_[static_cast<size_t>(i)];
    if (item.IsControl() && item.rect.Contains(x, y)) return i;
  }
  return -1;
}

// Radio buttons release only other buttons: a gap's value is its width and
// must not be touched.
void PadModel::ReleaseRadioGroup(int except, std::vector<int>& redraw) {
  // Buttons without a group share -1 and so act as one group here. Toggle buttons of the group
  // that are down are released too.
  const int group = items_[static_cast<size_t>(except)].group;
  for (int i = 0; i < Count(); ++i) {
    PadItem& other = items_[static_cast<size_t>(i)];
    if (i != except && other.IsButton() && other.group == group && other.value == kPadDown) {
      other.value = kPadUp;
      redraw.push_back(i);
    }
  }
}

std::vector<int> PadModel::SetItemState(int id, int32_t state) {
  std::vector<int> redraw;
  int index = -1;
  for (int i = 0; i < Count() && index < 0; ++i)
    if (items_[static_cast<size_t>(i)].id == id && items_[static_cast<size_t>(i)].IsButton()) index = i;
  if (index < 0) return redraw;
  PadItem& item = items_[static_cast<size_t>(index)];
  if (item.value == state) return redraw;
  if (state == kPadDown && (item.flags & CPI_RADIO) != 0) ReleaseRadioGroup(index, redraw);
  item.value = state;
  redraw.push_back(index);
  return redraw;
}

int PadModel::SetItem(int id, int newId, int image, uint32_t flags, int32_t value) {
  for (int i = 0; i < Count(); ++i) {
    PadItem& item = items_[static_cast<size_t>(i)];
    if (item.id != id || item.bitmapId == 0) continue;
    item.id = newId;
    item.image = image;
    if (value != kPadKeepState) item.value = value;
    // Replaces the flags whole, including those the item took from its group when it was inserted.
    if (flags != 0) item.flags = flags;
    return i;
  }
  return -1;
}

int PadModel::Press(int x, int y, int offsetX, int offsetY) {
  int index = ButtonFromPoint(x, y, offsetX, offsetY);
  if (index >= 0 && items_[static_cast<size_t>(index)].IsDisabled()) index = -1;
  pressed_ = index;
  repeated_ = false;
  firstRepeat_ = index >= 0 && (items_[static_cast<size_t>(index)].flags & CPI_REPEAT) != 0;
  return index;
}

// Marks the press as repeated, so that Release sends no further click. It answers true once a
// press, when the long first delay has to give way to the short one.
bool PadModel::RepeatTick() {
  repeated_ = true;
  bool first = firstRepeat_;
  firstRepeat_ = false;
  return first;
}

PadRelease PadModel::Release(int x, int y, int offsetX, int offsetY) {
  PadRelease result;
  result.index = pressed_;
  if (pressed_ >= 0) {
    PadItem& item = items_[static_cast<size_t>(pressed_)];
    // The click counts only if the mouse is let go over the same button. Elsewhere the button is
    // just redrawn as up.
    bool over = ButtonFromPoint(x, y, offsetX, offsetY) == pressed_ && !item.IsDisabled();
    if (over) {
      if ((item.flags & CPI_TOGGLE) != 0) {
        if (item.value == kPadUp)
          item.value = kPadDown;
        else if (item.value == kPadDown)
          item.value = kPadUp;
      } else if ((item.flags & CPI_RADIO) != 0) {
        // If button 1 of the group is down and 3 is clicked, the redraw list becomes 1, 3. A radio
        // button already down stays down and still notifies.
        ReleaseRadioGroup(pressed_, result.redraw);
        item.value = kPadDown;
      }
    }
    result.redraw.push_back(pressed_);
    result.notify = over && !repeated_;
  }
  repeated_ = false;
  firstRepeat_ = false;
  pressed_ = -1;
  return result;
}

bool PadModel::SaveItems() {
  if (hasSaved_) return false;
  // The groups are not put aside, so both sets use the same ones.
  saved_.swap(items_);
  items_.clear();
  hasSaved_ = true;
  pressed_ = -1;
  ComputeItemRects();
  return true;
}

// Answers the items that were current, for the caller to drop. With nothing saved it would leave
// the strip empty, so HasSaved has to be checked first.
std::vector<PadItem> PadModel::RestoreItems() {
  std::vector<PadItem> current = TakeAll();
  items_.swap(saved_);
  saved_.clear();
  hasSaved_ = false;
  ComputeItemRects();
  return current;
}
