// The small bitmap check boxes that drag list entries carry in their gadget
// columns, and the array of them that each entry owns. A gadget draws one
// cell of its column's shared bitmap; a clickable one toggles on a click
// that ends on it and tells its entry.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "controls/fieldlists/DragListLayout.h"
#include "controls/fieldlists/GadgetBitmaps.h"

class DragListItem;

class CheckGadget {
 public:
  CheckGadget(DragListItem* owner, uint16_t state, int column, unsigned bitmapId, int cellWidth, HWND list);

  uint16_t State() const { return state_; }
  void SetState(uint16_t state) { state_ = state; }
  int Column() const { return column_; }
  int Width() const { return bitmap_->cellWidth; }
  int Height() const { return bitmap_->height; }
  // In the list window's coordinates.
  const RECT& Rect() const { return rect_; }
  void SetRect(const RECT& rect) { rect_ = rect; }
  void SetOwner(DragListItem* owner) { owner_ = owner; }

  void Draw(HDC dc) const;
  // Not hidden and under the point.
  bool HitTest(POINT point) const;
  // A button-down on a clickable, enabled gadget marks it pressed; true
  // when it took the press.
  bool ButtonDown(POINT point);
  // Only a pressed gadget reacts: the mark goes, a release on the gadget
  // toggles it and tells the owner. True when it was pressed.
  bool ButtonUp(POINT point);
  void Repaint() const;

 private:
  DragListItem* owner_;
  uint16_t state_;
  RECT rect_{0, 0, 0, 0};
  std::shared_ptr<GadgetBitmap> bitmap_;
  int column_;
  HWND list_;
};

// The gadgets of one entry, at most `capacity` of them, with their offsets.
class GadgetArray {
 public:
  explicit GadgetArray(int capacity) : capacity_(capacity) {}
  // Takes the gadget; a full array deletes it and answers -1.
  int Add(std::unique_ptr<CheckGadget> gadget, int offset);
  int Count() const { return static_cast<int>(gadgets_.size()); }
  // REQUIRES: 0 <= index < Count().
  CheckGadget& At(int index) const { return *gadgets_[static_cast<size_t>(index)]; }
  int Offset(int index) const { return offsets_[static_cast<size_t>(index)]; }
  // The columns as the layout sees them.
  std::vector<GadgetColumn> Columns() const;

 private:
  int capacity_;
  std::vector<std::unique_ptr<CheckGadget>> gadgets_;
  std::vector<int> offsets_;
};
