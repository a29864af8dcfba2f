/*
 * Runs a check box through press and release and keeps an entry's gadgets together with their
 * offsets. ButtonDown marks the gadget pressed; ButtonUp ends the press, toggles the state if the
 * release is valid and reports it to the owning entry or, without one, to the list window. SetRect
 * must have placed the gadget first, since drawing and hit tests use that rectangle.
 */
#include "controls/fieldlists/CheckGadget.h"

#include "controls/fieldlists/DragListItem.h"

CheckGadget::CheckGadget(DragListItem* owner, uint16_t state, int column, unsigned bitmapId, int cellWidth,
                         HWND list)
    : owner_(owner),
      state_(state),
      bitmap_(GadgetBitmaps::Acquire(bitmapId, cellWidth)),
      column_(column),
      list_(list) {}

void CheckGadget::Draw(HDC dc) const {
  if ((state_ & kGadgetHidden) != 0 || !bitmap_->bitmap) return;
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(memory, bitmap_->bitmap);
  // The cells lie side by side in the bitmap: with a width of 12, cell 2 is copied from x = 24.
  BitBlt(dc, rect_.left, rect_.top, Width(), Height(), memory, GadgetCell(state_) * Width(), 0, SRCCOPY);
  SelectObject(memory, old);
  DeleteDC(memory);
}

bool CheckGadget::HitTest(POINT point) const {
  return (state_ & kGadgetHidden) == 0 && Width() > 0 && PtInRect(&rect_, point);
}

bool CheckGadget::ButtonDown(POINT point) {
  if (!GadgetIsClickable(state_) || (state_ & kGadgetDisabled) != 0 || !HitTest(point)) return false;
  state_ |= kGadgetPressed;
  Repaint();
  return true;
}

bool CheckGadget::ButtonUp(POINT point) {
  if ((state_ & kGadgetPressed) == 0) return false;
  state_ &= static_cast<uint16_t>(~kGadgetPressed);
  // Hidden and disabled are tested again because SetState may have changed them since the press.
  if (PtInRect(&rect_, point) && (state_ & (kGadgetHidden | kGadgetDisabled)) == 0) {
    state_ = GadgetAfterClick(state_);
    if (owner_)
      owner_->GadgetChanged(column_, state_ & kGadgetStateMask);
    else if (list_)
      SendMessageA(list_, WM_COMMAND, static_cast<WPARAM>(column_), 0);
  }
  Repaint();
  return true;
}

void CheckGadget::Repaint() const {
  if (list_) InvalidateRect(list_, &rect_, FALSE);
}

int GadgetArray::Add(std::unique_ptr<CheckGadget> gadget, int offset) {
  // Both vectors grow together, so one index finds a gadget and its offset.
  if (Count() >= capacity_) return -1;
  gadgets_.push_back(std::move(gadget));
  offsets_.push_back(offset);
  return Count() - 1;
}

std::vector<GadgetColumn> GadgetArray::Columns() const {
  std::vector<GadgetColumn> columns;
  for (int i = 0; i < Count(); ++i)
    columns.push_back(GadgetColumn{offsets_[static_cast<size_t>(i)], At(i).Width(), At(i).Height()});
  return columns;
}
