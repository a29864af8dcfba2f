/*
 * Sets up a push button whose class, size and window id come from its descriptor. SetupWindow
 * replaces the id only once the window exists, since it works on the handle.
 */
#include "forms/controls/FormButton.h"

#include "platform/ctl3d/Ctl3d.h"

FormButton::FormButton(owl::Window* parent, int id, const ControlDesc& desc, const ControlStyle& style,
                       ControlHost* host)
    : FormControl(parent, id, desc, style, host, nullptr) {
  attr.style = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | BS_PUSHBUTTON;
  SetCaption(desc.title.c_str());
}

const char* FormButton::GetClassName() const {
  // The class may be registered by the program's own module or found without one, so both are
  // asked before falling back.
  WNDCLASSA wc;
  if ((desc_.flags & kButtonBorClass) &&
      (GetClassInfoA(GetModuleHandleA(nullptr), "BorBtn", &wc) || GetClassInfoA(nullptr, "BorBtn", &wc)))
    return "BorBtn";
  return "Button";
}

void FormButton::SetupWindow() {
  FormControl::SetupWindow();
  Ctl3dSubclassCtl(Handle());
  SetWindowLongPtrA(Handle(), GWLP_ID, desc_.CommandNumber());
}

void FormButton::GetPixelSize(int& width, int& height) {
  EditMetrics metrics = CaptionMetrics();
  ControlPixelSize(desc_, FormUnits(), metrics, &width, &height);
}

void FormButton::DefWndProc(owl::Message& msg) {
  // Typed characters are swallowed in design mode.
  if (msg.message == WM_CHAR && IsDesignMode()) {
    msg.result = 0;
    return;
  }
  FormControl::DefWndProc(msg);
}
