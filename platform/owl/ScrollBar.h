// A scroll bar control that moves its own thumb on the user's requests
// (one unit a line, a tenth of the range a page) before its parent sees
// them. Its transfer slot, when set, is a ScrollBarData.
#pragma once

#include "platform/owl/Control.h"
#include "platform/owl/TransferSlots.h"

namespace owl {

class ScrollBar : public Control {
 public:
  ScrollBar(Window* parent, int id, int x, int y, int w, int h, bool horizontal);
  ScrollBar(Window* parent, int resourceId);

  const char* GetClassName() const override { return "SCROLLBAR"; }

  void SetRange(int low, int high) { SetScrollRange(Handle(), SB_CTL, low, high, TRUE); }
  void GetRange(int& low, int& high) const { GetScrollRange(Handle(), SB_CTL, &low, &high); }
  // The position is kept inside the range.
  void SetPosition(int position);
  int GetPosition() const { return GetScrollPos(Handle(), SB_CTL); }

  void ScrollNotification(Message& msg) override;

  // REQUIRES: the slot outlives the control's transfers.
  void SetTransfer(ScrollBarData* slot) { slot_ = slot; }
  void Transfer(TransferDirection direction) override;

 private:
  ScrollBarData* slot_ = nullptr;
};

}  // namespace owl
