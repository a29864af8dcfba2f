/*
 * Turns the form's edit box into a multi-line one, fills it from the bound field and drops
 * selection messages meant for the box that has the focus.
 */
#include "forms/controls/FormTextBox.h"

#include "forms/controls/ControlHost.h"

namespace {

constexpr uint32_t kScrollBar = 0x0040;

}  // namespace

FormTextBox::FormTextBox(owl::Window* parent, int id, const ControlDesc& desc, const ControlStyle& style,
                         ControlHost* host, DatabaseView* view, DataDictionary* dictionary)
    : FormEditBox(parent, id, desc, style, host, view, dictionary) {
  attr.style |= ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
  if (desc.flags & kScrollBar) attr.style |= WS_VSCROLL;
}

void FormTextBox::LoadValue() {
  if (binding_.IsBound()) {
    std::string text = binding_.LoadPlainText();
    // Change tracking is off only while the field's own text goes in, so loading does not count as
    // an edit.
    if (host_) host_->SuspendChangeTracking(true);
    SetText(text.c_str());
    if (host_) host_->SuspendChangeTracking(false);
  }
  // Both modify flags are cleared, even when no field is bound.
  modified_ = false;
  if (Handle()) SendMessageA(Handle(), EM_SETMODIFY, FALSE, 0);
}

void FormTextBox::DefWndProc(owl::Message& msg) {
  // The form selects the text of every box; only the focused one follows.
  if (msg.message == EM_SETSEL && GetFocus() != Handle()) {
    msg.result = 0;
    return;
  }
  FormEditBox::DefWndProc(msg);
}
