// ElementPane: one report element shown in the report editor, as a child
// window of the editor with the control id 1000 + the element's id. It
// draws the element's lines in the element's font at the editor's
// magnification, field references as their names in braces, and tells the
// editor when it takes the focus (code 404) so that it becomes the current
// element. Typing into elements belongs to the element text editor.
#pragma once

#include <windows.h>

#include "platform/owl/Window.h"

class ReportElement;
class RepEditWnd;

constexpr int kElementControlBase = 1000;
// Notification codes to the editor.
constexpr int EWN_SIZECHANGED = 401;
constexpr int EWN_SETFOCUS = 404;
constexpr int EWN_KILLFOCUS = 405;
constexpr int EWN_ELEMENTCHANGED = 406;
constexpr int EWN_FILTERCHANGED = 407;

class ElementPane : public owl::Window {
 public:
  ElementPane(RepEditWnd* editor, ReportElement* element);

  static const owl::MessageMap& ClassMap();
  const owl::MessageMap& GetMessageMap() const override { return ClassMap(); }
  const char* GetClassName() const override { return "ReportElementPane"; }
  void GetWindowClass(WNDCLASSA& wc) override;
  void Paint(HDC dc, bool erase, PAINTSTRUCT& ps) override;

  ReportElement* Element() const { return element_; }
  int ControlId() const { return attr.id; }

 private:
  void WMSetFocus(owl::Message& msg);
  void WMKillFocus(owl::Message& msg);
  void WMLButtonDown(owl::Message& msg);
  void WMRButtonDown(owl::Message& msg);
  void Notify(int code);

  RepEditWnd* editor_;
  ReportElement* element_;
};
