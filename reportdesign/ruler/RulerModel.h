// What the report editor's ruler decides without a window: the mapping of
// report units to pixels, the page and element margin markers, the tab
// stops of the current element with their hit rectangles, and the moves of
// a drag (press, move, release) with the notification each one ends in.
// The window (Ruler) draws what this says and turns mouse messages into
// these calls.
//
// Coordinates. "Ruler x" is a client x moved by the scroll and the page's
// left offset: 0 at the page's left edge. Marker and tab device x are
// measured from the left page margin (leftMarginX in ruler x); positions are
// report units from the left page margin.
//
// States: idle -> (Press on a tab, a marker or the tab area) dragging ->
// (Release) idle. While dragging, Move moves the item; the point is first
// confined to the limit the press chose, as the window's cursor clip does.
#pragma once

#include <vector>

#include "reports/model/ElementDef.h"

// Notification codes to the ruler's parent.
constexpr int kRulerTabsChanged = 1;
constexpr int kRulerElementMargins = 2;
constexpr int kRulerRightClick = 3;
constexpr int kRulerPageMargins = 4;

// Layout modes.
constexpr int kRulerPageLayout = 0;
constexpr int kRulerPrintableWidth = 1;

// Markers.
constexpr int kMarkerPageLeft = 0;
constexpr int kMarkerPageRight = 1;
constexpr int kMarkerElementLeft = 2;
constexpr int kMarkerElementRight = 3;

// Strip geometry, pixels from the ruler's top.
constexpr int kRulerBaseline = 17;
constexpr int kRulerMarkTop = 19;
constexpr int kRulerMarkBottom = 33;
constexpr int kMarkerWidth = 5;
constexpr int kTabWidth = 7;

struct RulerRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
  bool Meets(const RulerRect& o) const {
    return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
  }
  RulerRect Moved(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
};

struct RulerMarker {
  int value = 0;     // the margin, units
  int position = 0;  // units from the left page margin
  int deviceX = 0;
  RulerRect hit;
};

struct TabRect {
  int position = 0;
  int deviceX = 0;
  RulerRect hit;
};

struct RulerSpec {
  int width = 8000;
  int left = 0;
  int right = 0;
  int mode = kRulerPageLayout;
  int leftOffset = 10;
};

struct RulerState {
  int elementLeft = 0;
  int elementRight = 0;
  int elementWidth = 0;
  int pageLeft = 0;
  int pageRight = 0;
  int length = 0;
  int leftOffset = 0;
  int unitsPerInch = 0;
};

// What a press started.
constexpr int kDragNone = 0;
constexpr int kDragTab = 1;
constexpr int kDragMarker = 2;

class RulerModel {
 public:
  explicit RulerModel(int pixelsPerInch = 96, int length = 8000, int leftOffset = 10);

  // Zoom y is kept for the window's mapping; only x matters here.
  void SetScale(int unitsPerInch, int zoomX);
  void SetPixelsPerInch(int pixelsPerInch);
  void SetLayout(const RulerSpec& spec);
  // 1, or 0 (nothing changes) when the margins do not fit the width; w 0
  // clears the element, w < 0 is the printable width.
  int SetElementMargins(int w, int left, int right);
  void Recompute();
  void UpdateElementMarkers();
  void ComputeMarkerRects(int first);
  // The tab-stop list (owned by the element or the report) or null.
  void SetTabs(std::vector<TabStop>* tabs);
  void SetScrollOffset(int pixels) { scrollOffset_ = pixels; }
  void SetNewTabKind(int kind) { newTabKind_ = kind; }

  // Pixels <-> units in the scaled mapping.
  int ToDevice(int units) const;
  int ToUnits(int pixels) const;
  // Client x to ruler-relative x (from the left page margin).
  int RulerX(int clientX) const { return clientX + scrollOffset_ - leftOffset_ - leftMarginX_; }
  // Client x of a device x measured from the left page margin.
  int ClientX(int deviceX) const { return deviceX + leftOffset_ + leftMarginX_ - scrollOffset_; }

  int TabAt(int clientX, int clientY) const;
  int MarkerAt(int first, int clientX, int clientY) const;
  bool InTabArea(int clientX, int clientY) const;
  int OverlappingTab(const RulerRect& rect) const;
  int OverlappingMarker(const RulerRect& rect) const;
  bool MarkerActive(int marker) const;

  // Inserts in position order (equal positions after the existing ones):
  // the index, or -1 without a tab list.
  int InsertTab(int position, int kind);
  // Sets the alignment of the tab chosen by the last right click; true when
  // it changed (the caller notifies code 1).
  bool SetTabKind(int kind);
  // Right button: the tab under the point becomes the menu tab (true), or
  // false when the parent is to be told (code 3).
  bool RightClick(int clientX, int clientY);
  int MenuTab() const { return menuTab_; }

  // The drag. Press answers kDrag...; `windowWidth` and `windowHeight` are
  // the ruler's client size. Move answers true when the whole ruler needs
  // repainting (a page margin moved). Release answers the notification
  // code, 0 for none.
  int Press(int clientX, int clientY, int windowWidth, int windowHeight);
  bool Move(int clientX, int clientY);
  int Release(int clientX, int clientY);
  bool Dragging() const { return dragIndex_ >= 0; }
  int DragKind() const { return dragKind_; }
  int DragIndex() const { return dragIndex_; }
  // The dragged item's device x (from the left page margin).
  int DragDeviceX() const;
  // What the readout shows, in units: the tab's position, the marker's
  // position at the press and its margin value while moving.
  int ReadoutValue() const { return readout_; }
  // The confinement of the mouse during the drag, client coordinates,
  // right and bottom included.
  const RulerRect& Limit() const { return limit_; }

  const RulerMarker& Marker(int i) const { return markers_[i]; }
  const std::vector<TabRect>& TabRects() const { return tabRects_; }
  std::vector<TabStop>* Tabs() const { return tabs_; }
  const RulerRect& TabArea() const { return tabArea_; }
  const RulerSpec& Spec() const { return spec_; }
  int Length() const { return length_; }
  int ElementWidth() const { return elementWidth_; }
  int LeftOffset() const { return leftOffset_; }
  int LeftMarginX() const { return leftMarginX_; }
  int LengthX() const { return lengthX_; }
  int ScrollOffset() const { return scrollOffset_; }
  int UnitsPerInch() const { return unitsPerInch_; }
  int ZoomX() const { return zoomX_; }
  int PixelsPerInch() const { return pixelsPerInch_; }
  void GetState(RulerState& out) const;

 private:
  int PrintableWidth() const { return markers_[1].position - markers_[0].position; }
  int ElementSpan() const { return elementWidth_ < 0 ? PrintableWidth() : elementWidth_; }
  TabRect MakeTabRect(int position) const;
  void StartDrag(int kind, int index, int clientX, int deviceX, int position);
  int Confine(int clientX) const;
  void MoveTab(int deviceX);
  void MoveMarker(int deviceX);
  void RemoveTab(int index);

  int pixelsPerInch_;
  int unitsPerInch_ = 1000;
  int zoomX_ = 100;
  int scrollOffset_ = 0;
  RulerSpec spec_;
  int length_;
  int elementWidth_ = 0;
  int leftOffset_;
  int leftMarginX_ = 0;
  int lengthX_ = 0;
  RulerMarker markers_[4];
  RulerRect tabArea_;
  std::vector<TabStop>* tabs_ = nullptr;
  std::vector<TabRect> tabRects_;
  int newTabKind_ = kTabLeft;
  int menuTab_ = -1;

  int dragIndex_ = -1;
  int dragKind_ = -1;
  int dragStart_ = 0;
  int grabOffset_ = 0;
  bool tabAdded_ = false;
  int readout_ = 0;
  RulerRect limit_;
};
