/*
 * Shows a field as a check box. Bind fetches the field's two texts into values_, LoadValue turns
 * the field text into a state and remembers it, and StoreValue turns the state back into text or
 * clears the field. IsModified compares the box with the remembered state, so LoadValue must run
 * before its answer means anything.
 */
#include "forms/controls/FormCheckBox.h"

#include <vector>

#include "db/fields/Field.h"
#include "forms/controls/ControlHost.h"
#include "platform/ctl3d/Ctl3d.h"

namespace {

// The field's text is read into a buffer of this size.
constexpr size_t kTextBuffer = 80;

}  // namespace

FormCheckBox::FormCheckBox(owl::Window* parent, int id, const ControlDesc& desc, const ControlStyle& style,
                           ControlHost* host, DatabaseView* view)
    : FormControl(parent, id, desc, style, host, view) {
  attr.style |= BS_AUTOCHECKBOX;
  SetCaption(desc.title.c_str());
  // The base constructor cannot reach this class's override, so the value texts are fetched here.
  Bind(view);
}

void FormCheckBox::Bind(DatabaseView* view) {
  // A field that is already bound is kept, but its values are still read again.
  if (!binding_.IsBound()) FormControl::Bind(view);
  if (!binding_.IsBound() || !host_) return;
  std::vector<ValidValue> values;
  host_->GetValidValues(binding_.GetField()->GetName(), values);
  values_.Take(values);
}

void FormCheckBox::Unbind() {
  FormControl::Unbind();
  // Take leaves old texts in place when a field has no usable set, so they must be dropped before
  // another field is bound.
  values_ = CheckValues();
}

void FormCheckBox::SetupWindow() {
  FormControl::SetupWindow();
  Ctl3dSubclassCtl(Handle());
}

void FormCheckBox::GetPixelSize(int& width, int& height) {
  EditMetrics metrics = CaptionMetrics();
  metrics.thumbWidth = GetSystemMetrics(SM_CXHTHUMB);
  ControlPixelSize(desc_, FormUnits(), metrics, &width, &height);
}

bool FormCheckBox::IsChecked() const {
  return Handle() && SendMessageA(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void FormCheckBox::LoadValue() {
  if (binding_.IsBound()) {
    std::string text = binding_.LoadPlainText().substr(0, kTextBuffer - 1);
    // This state is the baseline for IsModified.
    loadedState_ = values_.IsChecked(text);
    if (Handle()) SendMessageA(Handle(), BM_SETCHECK, loadedState_ ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  FormControl::LoadValue();
}

int FormCheckBox::StoreValue() {
  if (!binding_.IsBound()) return kStoreUnbound;
  bool null = false;
  std::string text = values_.TextFor(IsChecked(), null);
  // With a set of "X" alone an unchecked box has no text to store, so the field is set to null.
  if (null) {
    binding_.GetField()->SetNull();
    return kStoreOk;
  }
  return binding_.StoreText(text.c_str());
}

bool FormCheckBox::IsModified() const { return modified_ || IsChecked() != loadedState_; }

void FormCheckBox::SetModified(bool on) {
  modified_ = on;
  // The parent gets the same notification as for a click by the user.
  if (on && Handle())
    SendMessageA(GetParent(Handle()), WM_COMMAND, MAKEWPARAM(id_, BN_CLICKED),
                 reinterpret_cast<LPARAM>(Handle()));
}

bool FormCheckBox::IsDirty() const { return dirty_ || IsModified(); }

void FormCheckBox::DefWndProc(owl::Message& msg) {
  switch (msg.message) {
    case WM_CHAR:
      // MayEdit is asked last, so only a space that could change the box reaches it.
      if (displayOnly_ || IsDesignMode() || msg.wParam != ' ' || !MayEdit()) {
        msg.result = 0;
        return;
      }
      break;
    case WM_KEYDOWN:
    case WM_KEYUP:
      // The button toggles on the space key, not on its character: the
      // same refusal holds for the keys.
      if (msg.wParam == VK_SPACE && !IsDesignMode()) {
        // The decision made when the key goes down also covers its release, so the button never
        // sees half of a refused keystroke and MayEdit is not asked twice.
        if (msg.message == WM_KEYDOWN) spaceRefused_ = displayOnly_ || !MayEdit();
        if (spaceRefused_) {
          if (msg.message == WM_KEYUP) spaceRefused_ = false;
          msg.result = 0;
          return;
        }
      }
      break;
    case WM_ERASEBKGND: {
      HWND parent = GetParent(Handle());
      HDC dc = reinterpret_cast<HDC>(msg.wParam);
      // The parent picks the brush, so the box's background matches the form.
      auto brush = reinterpret_cast<HBRUSH>(
          SendMessageA(parent, WM_CTLCOLORSTATIC, msg.wParam, reinterpret_cast<LPARAM>(Handle())));
      if (brush) {
        UnrealizeObject(brush);
        RECT inner;
        GetClientRect(Handle(), &inner);
        FillRect(dc, &inner, brush);
      }
      // Nonzero tells Windows the background is done, even when no brush came back.
      msg.result = 1;
      return;
    }
    default:
      break;
  }
  FormControl::DefWndProc(msg);
}
