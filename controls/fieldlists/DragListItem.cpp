/*
 * Ties one list entry to its row of check gadgets. Gadget rectangles are worked out anew from the
 * entry's rectangle when the entry is drawn or gets a mouse message, and HitGadget relies on the
 * places stored then. A toggle comes back through GadgetChanged and goes on to the owner list.
 * Without a gadget array the gadget methods do nothing or answer zero, false or null.
 */
#include "controls/fieldlists/DragListItem.h"

#include "controls/fieldlists/DragListBox.h"

namespace {

Rect ToList(const RECT& r) { return Rect{r.left, r.top, r.right, r.bottom}; }
RECT ToRect(const Rect& r) { return RECT{r.left, r.top, r.right, r.bottom}; }

}  // namespace

DragListItem::DragListItem(DragListBox* owner, const string& text, std::unique_ptr<GadgetArray> gadgets)
    : owner_(owner), text_(text), gadgets_(std::move(gadgets)) {
  if (gadgets_)
    for (int i = 0; i < gadgets_->Count(); ++i) gadgets_->At(i).SetOwner(this);
}

DragListItem::~DragListItem() = default;

void DragListItem::GadgetChanged(int column, int state) {
  if (owner_) owner_->GadgetEvent(GadgetChange{1, this, column, state});
}

void DragListItem::GetText(string& out) const { out = text_; }

void DragListItem::Draw(const DRAWITEMSTRUCT& item, const RECT& textRect) {
  if (!gadgets_) return;
  HBRUSH grey = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
  RECT left{item.rcItem.left, item.rcItem.top, textRect.left, item.rcItem.bottom};
  RECT right{textRect.right, item.rcItem.top, item.rcItem.right, item.rcItem.bottom};
  // A side without gadgets gives a strip of width 0 when textRect comes from GetTextRect, so
  // nothing is painted there.
  if (left.right - left.left > 2) FillRect(item.hDC, &left, grey);
  if (right.right - right.left > 2) FillRect(item.hDC, &right, grey);
  LayoutGadgets(item.rcItem, item.hDC);
}

void DragListItem::LayoutGadgets(const RECT& rect, HDC dc) {
  if (!gadgets_) return;
  // The scope operator picks the free function that this method's name hides. It returns one
  // rectangle per column, so Columns() must list at least Count() columns.
  std::vector<Rect> placed = ::LayoutGadgets(ToList(rect), gadgets_->Columns());
  for (int i = 0; i < gadgets_->Count(); ++i) {
    gadgets_->At(i).SetRect(ToRect(placed[static_cast<size_t>(i)]));
    if (dc) gadgets_->At(i).Draw(dc);
  }
}

void DragListItem::MouseEvent(DragState& state, const RECT& entryRect) {
  if (!gadgets_) return;
  // The entry may have scrolled or changed its index since it was last placed, so the rectangles
  // are renewed before the point is tested.
  LayoutGadgets(entryRect, nullptr);
  for (int i = 0; i < gadgets_->Count(); ++i) {
    CheckGadget& gadget = gadgets_->At(i);
    if (state.message == WM_LBUTTONDOWN && gadget.ButtonDown(state.point)) {
      state.gadgetTook = true;
      return;
    }
    // Unlike the button-down, which stops at the first taker, the button-up goes to each gadget,
    // so a pressed one hears of a release outside it.
    if (state.message == WM_LBUTTONUP) gadget.ButtonUp(state.point);
  }
}

bool DragListItem::HitGadget(POINT point) const {
  if (!gadgets_) return false;
  for (int i = 0; i < gadgets_->Count(); ++i)
    if (gadgets_->At(i).HitTest(point)) return true;
  return false;
}

int DragListItem::GetTextRect(const RECT& in, RECT& out) const {
  if (!gadgets_) return 0;
  out = ToRect(TextRectForGadgets(ToList(in), gadgets_->Columns()));
  return 1;
}

CheckGadget* DragListItem::GadgetOfColumn(int column) const {
  if (!gadgets_) return nullptr;
  for (int i = 0; i < gadgets_->Count(); ++i)
    if (gadgets_->At(i).Column() == column) return &gadgets_->At(i);
  return nullptr;
}

int DragListItem::GetGadgetState(int column) const {
  CheckGadget* gadget = GadgetOfColumn(column);
  return gadget ? gadget->State() & kGadgetStateMask : 0;
}

void DragListItem::SetGadgetState(int state, int column) {
  CheckGadget* gadget = GadgetOfColumn(column);
  if (!gadget) return;
  uint16_t old = gadget->State();
  // Bits above the low 10 survive: 0x1001 with state 4 becomes 0x1004 and stays clickable.
  uint16_t now = static_cast<uint16_t>((old & ~kGadgetStateMask) | (state & kGadgetStateMask));
  if (now == old) return;
  gadget->SetState(now);
  gadget->Repaint();
}
