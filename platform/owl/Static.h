// A static text control. Its transfer slot, when set, is the text.
#pragma once

#include <string>

#include "platform/owl/Control.h"

namespace owl {

class Static : public Control {
 public:
  Static(Window* parent, int id, const char* text, int x, int y, int w, int h);
  Static(Window* parent, int resourceId);

  const char* GetClassName() const override { return "STATIC"; }

  void SetText(const char* text) { SetWindowTextA(Handle(), text); }
  std::string GetText() const { return GetCaption(); }
  void Clear() { SetText(""); }

  // REQUIRES: the slot outlives the control's transfers.
  void SetTransfer(std::string* slot) { slot_ = slot; }
  void Transfer(TransferDirection direction) override;

 private:
  std::string* slot_ = nullptr;
};

}  // namespace owl
