/*
 * Keeps range and position in the control itself: scroll requests and transfers into it both set
 * the thumb through one clamping setter, and transfers out read the control back into the slot.
 */
#include "platform/owl/ScrollBar.h"

#include <algorithm>

namespace owl {

ScrollBar::ScrollBar(Window* parent, int id, int x, int y, int w, int h, bool horizontal)
    : Control(parent, id, nullptr, x, y, w, h) {
  attr.style = (attr.style & ~WS_TABSTOP) | (horizontal ? SBS_HORZ : SBS_VERT);
}

ScrollBar::ScrollBar(Window* parent, int resourceId) : Control(parent, resourceId) {}

void ScrollBar::SetPosition(int position) {
  int low = 0;
  int high = 0;
  GetRange(low, high);
  // The inner max keeps std::clamp's bounds in order, which it requires.
  SetScrollPos(Handle(), SB_CTL, std::clamp(position, low, std::max(low, high)), TRUE);
}

void ScrollBar::ScrollNotification(Message& msg) {
  int low = 0;
  int high = 0;
  GetRange(low, high);
  // A range of 0 to 100 pages by 10; 0 to 5 would give 0, so it becomes 1.
  int page = std::max((high - low) / 10, 1);
  int position = GetPosition();
  switch (msg.ScrollCode()) {
    case SB_LINEUP:
      position -= 1;
      break;
    case SB_LINEDOWN:
      position += 1;
      break;
    case SB_PAGEUP:
      position -= page;
      break;
    case SB_PAGEDOWN:
      position += page;
      break;
    case SB_TOP:
      position = low;
      break;
    case SB_BOTTOM:
      position = high;
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: {
      // The control supplies the full drag position; the message itself carries only 16 bits.
      SCROLLINFO info = {};
      info.cbSize = sizeof info;
      info.fMask = SIF_TRACKPOS;
      if (GetScrollInfo(Handle(), SB_CTL, &info)) position = info.nTrackPos;
      break;
    }
    default:
      return;
  }
  SetPosition(position);
}

void ScrollBar::Transfer(TransferDirection direction) {
  if (!slot_ || !Handle()) return;
  if (direction == TransferDirection::kSetData) {
    // Range first, since SetPosition clamps to the control's current range.
    SetRange(slot_->low, slot_->high);
    SetPosition(slot_->position);
  } else {
    GetRange(slot_->low, slot_->high);
    slot_->position = GetPosition();
  }
}

}  // namespace owl
