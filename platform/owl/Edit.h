// An edit control. Its transfer slot, when set, is the text (Static's).
#pragma once

#include "platform/owl/Static.h"

namespace owl {

class Edit : public Static {
 public:
  // textLimit: the most characters the user may type, 0 for no limit.
  Edit(Window* parent, int id, const char* text, int x, int y, int w, int h, int textLimit = 0,
       bool multiline = false);
  Edit(Window* parent, int resourceId, int textLimit = 0);

  const char* GetClassName() const override { return "EDIT"; }
  void SetupWindow() override;

  void LimitText(int limit) { Send(EM_LIMITTEXT, static_cast<WPARAM>(limit)); }
  void SetSelection(int start, int end) { Send(EM_SETSEL, static_cast<WPARAM>(start), end); }
  void GetSelection(int& start, int& end) const;
  void Insert(const char* text) { Send(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text)); }
  bool IsModified() const { return Send(EM_GETMODIFY) != 0; }
  void SetModified(bool modified) { Send(EM_SETMODIFY, modified ? TRUE : FALSE); }
  bool CanUndo() const { return Send(EM_CANUNDO) != 0; }
  void Undo() { Send(WM_UNDO); }
  void Cut() { Send(WM_CUT); }
  void Copy() { Send(WM_COPY); }
  void Paste() { Send(WM_PASTE); }
  void DeleteSelection() { Send(WM_CLEAR); }
  int GetLineCount() const { return static_cast<int>(Send(EM_GETLINECOUNT)); }

 private:
  int textLimit_;
};

}  // namespace owl
