/*
 * Margins and tab positions are kept in report units, and pixel places and hit rectangles are
 * derived from them. Setters store units, then Recompute places the markers and the tab strip, and
 * SetTabs rebuilds the tab rectangles. In a drag, Press picks the item and its limits, Move writes
 * straight into the markers or the caller's tab list, and Release restores the list order and
 * picks the notification code. The tab list and tabRects_ must stay parallel, index for index.
 */
#include "reportdesign/ruler/RulerModel.h"

#include <algorithm>

namespace {

// Width and hot spot of each marker: left markers hang left of their x,
// right markers right of it.
constexpr int kMarkerHotSpot[4] = {kMarkerWidth, 0, kMarkerWidth, 0};

// Rounds to nearest, halves away from zero, where plain division would truncate. At 96 pixels per
// inch, zoom 100 and 1000 units per inch, 130 units give 130 * 9600 / 100000 = 12.48, so 12
// pixels, and 12 pixels come back as 125 units: a round trip is not exact.
int Scale(long long value, long long numerator, long long denominator) {
  if (denominator == 0) return 0;
  const long long product = value * numerator;
  const long long half = denominator / 2;
  return static_cast<int>(product >= 0 ? (product + half) / denominator : -((-product + half) / denominator));
}

}  // namespace

RulerModel::RulerModel(int pixelsPerInch, int length, int leftOffset)
    : pixelsPerInch_(pixelsPerInch), length_(length), leftOffset_(leftOffset) {
  spec_.width = length;
  spec_.leftOffset = leftOffset;
  Recompute();
}

void RulerModel::SetScale(int unitsPerInch, int zoomX) {
  unitsPerInch_ = unitsPerInch > 0 ? unitsPerInch : 1000;
  zoomX_ = zoomX > 0 ? zoomX : 100;
  Recompute();
  // Recompute leaves the tab rectangles alone, so they are rebuilt here from the same list at the
  // new scale.
  SetTabs(tabs_);
}

void RulerModel::SetPixelsPerInch(int pixelsPerInch) {
  pixelsPerInch_ = pixelsPerInch > 0 ? pixelsPerInch : 96;
  Recompute();
  SetTabs(tabs_);
}

int RulerModel::ToDevice(int units) const {
  return Scale(units, static_cast<long long>(pixelsPerInch_) * zoomX_, 100LL * unitsPerInch_);
}

int RulerModel::ToUnits(int pixels) const {
  return Scale(pixels, 100LL * unitsPerInch_, static_cast<long long>(pixelsPerInch_) * zoomX_);
}

// In printable width mode the page margins are taken out of the length and then held as 0: width
// 8500 with margins of 1000 gives length 6500. In page mode the length stays 8500 and the right
// marker lands at 8500 - 1000 - 1000 = 6500 from the left margin.
void RulerModel::SetLayout(const RulerSpec& spec) {
  spec_ = spec;
  leftOffset_ = spec.leftOffset;
  if (spec.mode == kRulerPrintableWidth) {
    length_ = spec.width - spec.left - spec.right;
    markers_[kMarkerPageLeft].value = 0;
    markers_[kMarkerPageRight].value = 0;
  } else {
    length_ = spec.width;
    markers_[kMarkerPageLeft].value = spec.left;
    markers_[kMarkerPageRight].value = spec.right;
  }
  Recompute();
  SetTabs(tabs_);
}

// The order matters: an element of negative width takes its span from the page marker positions,
// and the tab area needs the right marker's deviceX. tabArea_ counts pixels from the page's left
// edge, hence the added leftMarginX_, while markers count from the margin.
void RulerModel::Recompute() {
  RulerMarker& left = markers_[kMarkerPageLeft];
  RulerMarker& right = markers_[kMarkerPageRight];
  left.position = 0;
  right.position = length_ - right.value - left.value;
  leftMarginX_ = ToDevice(left.value);
  lengthX_ = ToDevice(length_);
  ComputeMarkerRects(kMarkerPageLeft);
  UpdateElementMarkers();
  tabArea_ = {leftMarginX_, kRulerMarkTop, leftMarginX_ + right.deviceX, kRulerMarkBottom};
}

void RulerModel::ComputeMarkerRects(int first) {
  for (int i = first; i < first + 2 && i < 4; ++i) {
    RulerMarker& marker = markers_[i];
    marker.deviceX = ToDevice(marker.position);
    const int left = marker.deviceX - kMarkerHotSpot[i];
    marker.hit = {left, kRulerMarkTop, left + kMarkerWidth, kRulerMarkBottom};
  }
}

int RulerModel::SetElementMargins(int w, int left, int right) {
  if (w == 0) {
    elementWidth_ = 0;
    markers_[kMarkerElementLeft] = RulerMarker();
    markers_[kMarkerElementRight] = RulerMarker();
    return 1;
  }
  // Checked before anything is stored, so a refused call keeps the old margins. The sum must be
  // strictly less than the width: 3000 + 3500 in 6500 is refused. A negative w is stored as it is,
  // so the span follows later page margin changes.
  const int available = w < 0 ? PrintableWidth() : w;
  if (left < 0 || right < 0 || left + right >= available) return 0;
  elementWidth_ = w;
  markers_[kMarkerElementLeft].value = left;
  markers_[kMarkerElementRight].value = right;
  UpdateElementMarkers();
  return 1;
}

void RulerModel::UpdateElementMarkers() {
  if (elementWidth_ == 0) return;
  markers_[kMarkerElementLeft].position = markers_[kMarkerElementLeft].value;
  markers_[kMarkerElementRight].position = ElementSpan() - markers_[kMarkerElementRight].value;
  ComputeMarkerRects(kMarkerElementLeft);
}

TabRect RulerModel::MakeTabRect(int position) const {
  TabRect rect;
  rect.position = position;
  rect.deviceX = ToDevice(position);
  rect.hit = {rect.deviceX - 3, kRulerMarkTop, rect.deviceX + 4, kRulerMarkBottom};
  return rect;
}

// Keeps the pointer, not a copy, so the list must outlive its use here. After a change made to it
// elsewhere, SetTabs must be called again or the rectangles no longer match.
void RulerModel::SetTabs(std::vector<TabStop>* tabs) {
  tabs_ = tabs;
  tabRects_.clear();
  if (!tabs_) return;
  for (const TabStop& stop : *tabs_) tabRects_.push_back(MakeTabRect(stop.position));
}

int RulerModel::TabAt(int clientX, int clientY) const {
  const int x = RulerX(clientX);
  for (size_t i = 0; i < tabRects_.size(); ++i)
    if (tabRects_[i].hit.Contains(x, clientY)) return static_cast<int>(i);
  return -1;
}

int RulerModel::MarkerAt(int first, int clientX, int clientY) const {
  const int x = RulerX(clientX);
  for (int i = first; i < first + 2 && i < 4; ++i)
    if (markers_[i].hit.Contains(x, clientY)) return i;
  return -1;
}

bool RulerModel::InTabArea(int clientX, int clientY) const {
  // tabArea_ already includes the left margin, so just the page offset and scroll are applied;
  // ClientX would count the margin twice.
  return tabArea_.Moved(leftOffset_ - scrollOffset_, 0).Contains(clientX, clientY);
}

int RulerModel::OverlappingTab(const RulerRect& rect) const {
  for (size_t i = 0; i < tabRects_.size(); ++i) {
    // dragKind_ is -1 both when idle and during a tab drag. When idle, dragIndex_ is -1 as well
    // and matches no tab, so none is skipped.
    if (dragKind_ == -1 && static_cast<int>(i) == dragIndex_) continue;
    if (tabRects_[i].hit.Meets(rect)) return static_cast<int>(i);
  }
  return -1;
}

bool RulerModel::MarkerActive(int marker) const {
  if (marker == kMarkerPageLeft || marker == kMarkerPageRight) return spec_.mode == kRulerPageLayout;
  return spec_.mode == kRulerPrintableWidth && elementWidth_ != 0;
}

int RulerModel::OverlappingMarker(const RulerRect& rect) const {
  for (int i = 0; i < 4; ++i) {
    if (dragKind_ == i || !MarkerActive(i)) continue;
    if (markers_[i].hit.Meets(rect)) return i;
  }
  return -1;
}

// Relies on the list being sorted by position. With tabs at 500, 1000 and 1500, a new 1000 goes in
// at index 2, and its rectangle at the same index.
int RulerModel::InsertTab(int position, int kind) {
  if (!tabs_) return -1;
  size_t at = 0;
  while (at < tabs_->size() && (*tabs_)[at].position <= position) ++at;
  TabStop stop;
  stop.position = position;
  stop.kind = kind;
  tabs_->insert(tabs_->begin() + static_cast<long>(at), stop);
  tabRects_.insert(tabRects_.begin() + static_cast<long>(at), MakeTabRect(position));
  return static_cast<int>(at);
}

// The caller must have a tab list and pass a valid index; neither is checked.
void RulerModel::RemoveTab(int index) {
  tabs_->erase(tabs_->begin() + index);
  tabRects_.erase(tabRects_.begin() + index);
}

bool RulerModel::RightClick(int clientX, int clientY) {
  if (!tabs_) return false;
  const int tab = TabAt(clientX, clientY);
  if (tab < 0) return false;
  menuTab_ = tab;
  return true;
}

// Uses up the menu tab: menuTab_ is cleared whether or not the kind changed, so a second call does
// nothing until RightClick picks a tab again.
bool RulerModel::SetTabKind(int kind) {
  bool changed = false;
  if (tabs_ && menuTab_ >= 0 && menuTab_ < static_cast<int>(tabs_->size()) &&
      (*tabs_)[static_cast<size_t>(menuTab_)].kind != kind) {
    (*tabs_)[static_cast<size_t>(menuTab_)].kind = kind;
    changed = true;
  }
  menuTab_ = -1;
  return changed;
}

void RulerModel::StartDrag(int kind, int index, int clientX, int deviceX, int position) {
  dragKind_ = kind;
  dragIndex_ = index;
  // Distance from the item to the cursor, kept through the drag so that the item does not jump:
  // grabbing a marker at client x 106 from 103 gives -3.
  grabOffset_ = clientX - ClientX(deviceX);
  dragStart_ = position;
  readout_ = position;
}

// A tab wins over a marker, and a marker over the empty strip, where a new tab is inserted and
// dragged at once. Without a tab list InsertTab answers -1 and no drag starts.
int RulerModel::Press(int clientX, int clientY, int windowWidth, int windowHeight) {
  const int pageEdge = leftOffset_ - scrollOffset_;
  const RulerRect area = tabArea_.Moved(pageEdge, 0);
  tabAdded_ = false;
  int tab = TabAt(clientX, clientY);
  int marker = -1;
  if (tab < 0) {
    marker =
        MarkerAt(spec_.mode == kRulerPageLayout ? kMarkerPageLeft : kMarkerElementLeft, clientX, clientY);
    if (marker >= 0 && !MarkerActive(marker)) marker = -1;
  }
  if (tab < 0 && marker < 0 && InTabArea(clientX, clientY)) {
    tab = InsertTab(ToUnits(RulerX(clientX)), newTabKind_);
    tabAdded_ = tab >= 0;
  }
  if (tab >= 0) {
    const TabRect& rect = tabRects_[static_cast<size_t>(tab)];
    StartDrag(-1, tab, clientX, rect.deviceX, rect.position);
    // Within the strip across (its right end is outside it); below it,
    // down to twice the ruler's height, where a release deletes.
    limit_ = {area.left, 0, area.right - 1, 2 * windowHeight};
  } else if (marker >= 0) {
    const RulerMarker& m = markers_[marker];
    StartDrag(marker, marker, clientX, m.deviceX, m.position);
    if (marker == kMarkerPageLeft)
      limit_ = {pageEdge, 0, area.right, windowHeight - 1};
    else if (marker == kMarkerPageRight)
      limit_ = {area.left, 0, pageEdge + lengthX_, windowHeight - 1};
    else
      limit_ = {0, 0, windowWidth - 1, windowHeight - 1};
  } else {
    return kDragNone;
  }
  // The item, not the cursor, stays inside; then within the window across.
  limit_ = limit_.Moved(grabOffset_, 0);
  limit_.left = std::max(limit_.left, 0);
  limit_.right = std::min(limit_.right, windowWidth - 1);
  return dragKind_ == -1 ? kDragTab : kDragMarker;
}

int RulerModel::Confine(int clientX) const { return std::max(limit_.left, std::min(clientX, limit_.right)); }

int RulerModel::DragDeviceX() const {
  if (dragIndex_ < 0) return -1;
  if (dragKind_ == -1) return tabRects_[static_cast<size_t>(dragIndex_)].deviceX;
  return markers_[dragKind_].deviceX;
}

bool RulerModel::Move(int clientX, int clientY) {
  if (dragIndex_ < 0) return false;
  (void)clientY;
  // Device x of the item from the left page margin as it stands now.
  const int deviceX = Confine(clientX) - grabOffset_ - ClientX(0);
  if (dragKind_ == -1) {
    MoveTab(deviceX);
    return false;
  }
  MoveMarker(deviceX);
  return dragKind_ == kMarkerPageLeft || dragKind_ == kMarkerPageRight;
}

// The tab keeps its index even when it passes its neighbours, so that dragIndex_ stays valid;
// Release puts the list back in order.
void RulerModel::MoveTab(int deviceX) {
  const int position = ToUnits(deviceX);
  (*tabs_)[static_cast<size_t>(dragIndex_)].position = position;
  tabRects_[static_cast<size_t>(dragIndex_)] = MakeTabRect(position);
  readout_ = position;
}

void RulerModel::MoveMarker(int deviceX) {
  RulerMarker& left = markers_[kMarkerPageLeft];
  RulerMarker& right = markers_[kMarkerPageRight];
  switch (dragKind_) {
    // deviceX is the step from the marker's present place, not from the press. At 96 pixels per
    // inch, zoom 100 and 1000 units per inch, a margin of 1000 moved by 10 pixels gains 104 units;
    // its edge goes from pixel 96 to 106, so the same cursor place then gives a step of 0.
    case kMarkerPageLeft: {
      // The origin moves with the left margin; the margins keep at least
      // one unit of page between them.
      const int value = left.value + ToUnits(deviceX);
      left.value = std::max(0, std::min(value, length_ - right.value - 1));
      Recompute();
      SetTabs(tabs_);
      readout_ = left.value;
      break;
    }
    case kMarkerPageRight: {
      const int position = ToUnits(deviceX);
      // The margin is what the position leaves over: length 8500, left margin 1000 and position
      // 6000 give 1500.
      const int value = length_ - left.value - position;
      right.value = std::max(0, std::min(value, length_ - left.value - 1));
      Recompute();
      readout_ = right.value;
      break;
    }
    case kMarkerElementLeft:
    case kMarkerElementRight: {
      // Element margins stay within the element: both at least 0 and
      // together less than its width.
      RulerMarker& elementLeft = markers_[kMarkerElementLeft];
      RulerMarker& elementRight = markers_[kMarkerElementRight];
      const int span = ElementSpan();
      const int position = ToUnits(deviceX);
      if (dragKind_ == kMarkerElementLeft) {
        elementLeft.value = std::max(0, std::min(position, span - elementRight.value - 1));
        readout_ = elementLeft.value;
      } else {
        elementRight.value = std::max(0, std::min(span - position, span - elementLeft.value - 1));
        readout_ = elementRight.value;
      }
      UpdateElementMarkers();
      break;
    }
    default:
      break;
  }
}

int RulerModel::Release(int clientX, int clientY) {
  if (dragIndex_ < 0) return 0;
  int code = 0;
  if (dragKind_ == -1) {
    const int index = dragIndex_;
    const int y = std::max(limit_.top, std::min(clientY, limit_.bottom));
    if (InTabArea(Confine(clientX), y)) {
      // Copied before RemoveTab destroys it, then inserted again to restore the position order. A
      // tab let go at its starting position gives code 0 unless this press added it.
      const TabStop stop = (*tabs_)[static_cast<size_t>(index)];
      if (tabAdded_ || stop.position != dragStart_) code = kRulerTabsChanged;
      RemoveTab(index);
      InsertTab(stop.position, stop.kind);
    } else {
      RemoveTab(index);
      code = kRulerTabsChanged;
    }
  } else {
    // Marker numbers double as drag kinds, with the element pair after the page pair. The code is
    // given even if the marker did not move.
    code = dragKind_ >= kMarkerElementLeft ? kRulerElementMargins : kRulerPageMargins;
  }
  dragIndex_ = dragKind_ = -1;
  tabAdded_ = false;
  return code;
}

// In printable width mode the page margins read 0 and length is the printable width; elementWidth
// can be negative.
void RulerModel::GetState(RulerState& out) const {
  out.elementLeft = markers_[kMarkerElementLeft].value;
  out.elementRight = markers_[kMarkerElementRight].value;
  out.elementWidth = elementWidth_;
  out.pageLeft = markers_[kMarkerPageLeft].value;
  out.pageRight = markers_[kMarkerPageRight].value;
  out.length = length_;
  out.leftOffset = leftOffset_;
  out.unitsPerInch = unitsPerInch_;
}
