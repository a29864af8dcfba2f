// A check box control. Its transfer slot, when set, is the check state
// (BST_UNCHECKED, BST_CHECKED, BST_INDETERMINATE).
#pragma once

#include "platform/owl/Button.h"

namespace owl {

class CheckBox : public Button {
 public:
  CheckBox(Window* parent, int id, const char* text, int x, int y, int w, int h);
  CheckBox(Window* parent, int resourceId);

  int GetCheck() const { return static_cast<int>(Send(BM_GETCHECK)); }
  void SetCheck(int state) { Send(BM_SETCHECK, static_cast<WPARAM>(state)); }
  void Check() { SetCheck(BST_CHECKED); }
  void Uncheck() { SetCheck(BST_UNCHECKED); }
  void Toggle() { SetCheck(GetCheck() == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED); }

  // REQUIRES: the slot outlives the control's transfers.
  void SetTransfer(int* slot) { slot_ = slot; }
  void Transfer(TransferDirection direction) override;

 private:
  int* slot_ = nullptr;
};

}  // namespace owl
