/*
 * Holds an entry's mark bits and ties them to its check gadgets. A click in column 0 arrives
 * through GadgetChanged, which updates the marks before the base class reacts; SetMarks works the
 * other way, changing the marks first and then the gadgets.
 */
#include "controls/fieldlists/CheckFieldListItem.h"

#include "controls/fieldlists/FieldListLayout.h"

namespace {

constexpr int kRequiredColumn = 3;
const uint16_t kColumnMarks[3] = {kMarkChecked, kMarkSort, kMarkFilter};

}  // namespace

CheckFieldListItem::CheckFieldListItem(DragListBox* owner, const string& name, const FieldDef& def, int mode,
                                       std::unique_ptr<GadgetArray> gadgets, uint16_t marks)
    : FieldListItem(owner, name, &def, mode, std::move(gadgets)), marks_(marks) {
  if ((def.Flags() & kFieldRequired) != 0) {
    // The checked bit is added to the state read back, so the gadget keeps its other state bits.
    int state = GetGadgetState(kRequiredColumn);
    SetGadgetState(state | kGadgetChecked, kRequiredColumn);
  }
}

void CheckFieldListItem::GadgetChanged(int column, int state) {
  if (column == 0) {
    if ((state & kGadgetChecked) != 0)
      marks_ |= kMarkChecked;
    else
      marks_ = static_cast<uint16_t>(marks_ & ~kMarkChecked);
  }
  FieldListItem::GadgetChanged(column, state);
}

bool CheckFieldListItem::SetMarks(uint16_t bits, bool on) {
  uint16_t old = marks_;
  marks_ = on ? static_cast<uint16_t>(marks_ | bits) : static_cast<uint16_t>(marks_ & ~bits);
  // The visible gadgets of all three columns are set again, not just those named in `bits`: marks
  // of 0x5 leave columns 0 and 2 checked and column 1 clear.
  for (int column = 0; column < 3; ++column) {
    int state = GetGadgetState(column);
    if ((state & kGadgetHidden) != 0) continue;
    int checked = (marks_ & kColumnMarks[column]) != 0 ? kGadgetChecked : 0;
    SetGadgetState((state & ~kGadgetChecked) | checked, column);
  }
  return marks_ != old;
}

void CheckFieldListItem::Draw(const DRAWITEMSTRUCT& item, const RECT& textRect) {
  FieldListItem::Draw(item, textRect);
  // Two pixels are needed for the lines. With the entry ending at 200, a text edge of 198 draws
  // nothing, while 197 puts the lines at 197 and 198.
  if (textRect.right >= item.rcItem.right - 2) return;
  HGDIOBJ old = SelectObject(item.hDC, GetStockObject(WHITE_PEN));
  MoveToEx(item.hDC, textRect.right, item.rcItem.top, nullptr);
  LineTo(item.hDC, textRect.right, item.rcItem.bottom);
  SelectObject(item.hDC, GetStockObject(BLACK_PEN));
  MoveToEx(item.hDC, textRect.right + 1, item.rcItem.top, nullptr);
  LineTo(item.hDC, textRect.right + 1, item.rcItem.bottom);
  SelectObject(item.hDC, old);
}
