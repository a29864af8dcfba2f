/*
 * Moves text between a bound field and a one-line edit window and filters what the user may type.
 * LoadValue sets the text with change tracking suspended and clears the window's modify flag,
 * which IsModified reads later; StoreValue hands the current text to the binding. Typed characters
 * pass three tests in DefWndProc: the box must be editable, the field must accept the character,
 * and the host must allow the record to be changed. Messages that are not settled here go on to
 * FormControl.
 */
#include "forms/controls/FormEditBox.h"

#include <algorithm>
#include <vector>

#include "db/views/DatabaseView.h"
#include "db/fields/Field.h"
#include "forms/controls/ControlHost.h"
#include "platform/ctl3d/Ctl3d.h"
#include "services/fonts/FontBaseUnits.h"

namespace {

constexpr uint32_t kUnderline = 0x0010;
constexpr uint32_t kBorder = 0x0020;

}  // namespace

FormEditBox::FormEditBox(owl::Window* parent, int id, const ControlDesc& desc, const ControlStyle& style,
                         ControlHost* host, DatabaseView* view, DataDictionary* dictionary)
    : FormControl(parent, id, desc, style, host, view), dictionary_(dictionary) {
  attr.style |= ES_AUTOHSCROLL;
  // A Win32 edit control shows its 3-D border as a client edge.
  if (desc.flags & kBorder) {
    // The base has already set WS_BORDER for the same flag, and keeping both would draw two
    // frames.
    attr.style &= ~static_cast<DWORD>(WS_BORDER);
    attr.exStyle |= WS_EX_CLIENTEDGE;
  }
  Bind(view);
}

void FormEditBox::Bind(DatabaseView* view) {
  if (binding_.IsBound()) return;
  FormControl::Bind(view);
  ApplyCase();
  textLimit_ = binding_.TextLimit();
}

void FormEditBox::ApplyCase() {
  if (binding_.WantsUpperCase())
    attr.style |= ES_UPPERCASE;
  else
    attr.style &= ~static_cast<DWORD>(ES_UPPERCASE);
  if (!Handle()) return;
  // A live edit window reads its case style from GWL_STYLE, so changing attr.style alone would
  // affect only a window created later.
  LONG_PTR live = GetWindowLongPtrA(Handle(), GWL_STYLE);
  live = binding_.WantsUpperCase() ? (live | ES_UPPERCASE) : (live & ~static_cast<LONG_PTR>(ES_UPPERCASE));
  SetWindowLongPtrA(Handle(), GWL_STYLE, live);
}

EditMetrics FormEditBox::SizingMetrics() const {
  EditMetrics metrics;
  metrics.bound = binding_.IsBound();
  metrics.fieldSize = binding_.GetField() ? binding_.GetField()->GetSize() : 0;
  metrics.fontCharWidth = LOWORD(GetFontBaseUnits(windowFont_));
  return metrics;
}

void FormEditBox::SetupWindow() {
  FormControl::SetupWindow();
  if (desc_.flags & kBorder) Ctl3dSubclassCtl(Handle());
  // Sent after the base's SetupWindow, because loading the value there may first fetch the limit.
  // The limit counts the terminating null, so 21 allows 20 typed characters; 0 asks for the
  // system's maximum.
  SendMessageA(Handle(), EM_LIMITTEXT, textLimit_ > 0 ? static_cast<WPARAM>(textLimit_ - 1) : 0, 0);
}

void FormEditBox::LoadValue() {
  if (binding_.IsBound()) {
    // Zero means that no limit has been read yet. Bind returns early for an existing binding and
    // leaves it so, which is why it is fetched here.
    if (textLimit_ == 0) textLimit_ = binding_.TextLimit();
    std::string text = binding_.LoadText(displayOnly_, dictionary_);
    // Setting the window text raises the same change notification as typing, so the host is told
    // to disregard it meanwhile.
    if (host_) host_->SuspendChangeTracking(true);
    SetText(text.c_str());
    if (host_) host_->SuspendChangeTracking(false);
  }
  FormControl::LoadValue();
  // IsModified asks the edit window and not modified_, so the reset in the base is not enough.
  if (Handle()) SendMessageA(Handle(), EM_SETMODIFY, FALSE, 0);
}

int FormEditBox::StoreValue() {
  if (!binding_.IsBound()) return kStoreUnbound;
  return binding_.StoreText(GetText().c_str());
}

bool FormEditBox::IsModified() const { return Handle() && SendMessageA(Handle(), EM_GETMODIFY, 0, 0) != 0; }

bool FormEditBox::IsDirty() const {
  if (!binding_.IsBound()) return false;
  return dirty_ || binding_.Differs(GetText().c_str());
}

void FormEditBox::SetText(const char* text) {
  if (Handle()) SetWindowTextA(Handle(), text);
}

std::string FormEditBox::GetText() const {
  if (!Handle()) return std::string();
  int length = GetWindowTextLengthA(Handle());
  // The buffer holds the whole text and its null, with a floor of 80 or the limit: a length of 30
  // and a limit of 21 give 80 bytes, a length of 120 and a limit of 100 give 121.
  std::vector<char> text(static_cast<size_t>(std::max(length + 1, std::max(textLimit_, 80))), '\0');
  GetWindowTextA(Handle(), text.data(), static_cast<int>(text.size()));
  return text.data();
}

void FormEditBox::DrawTitle(HDC dc) {
  FormControl::DrawTitle(dc);
  if (!(desc_.flags & kUnderline) || !Handle()) return;
  PixelRect box = WindowBox();
  int x = box.left + GetScrollX();
  int y = box.top + GetScrollY();
  // The bar starts two pixels below the box and is two pixels high: for a box at 50 with height 20
  // it runs from 72 to 74.
  RECT bar = {x, y + box.Height() + 2, x + box.Width() + 1, y + box.Height() + 4};
  COLORREF old = SetBkColor(dc, RGB(0, 0, 0));
  // With ETO_OPAQUE and no text the call just fills the rectangle with the background colour, so
  // no brush is needed.
  ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &bar, nullptr, 0, nullptr);
  SetBkColor(dc, old);
}

void FormEditBox::DefWndProc(owl::Message& msg) {
  switch (msg.message) {
    case WM_CHAR: {
      if (displayOnly_ || IsDesignMode()) {
        msg.result = 0;
        return;
      }
      auto c = static_cast<unsigned char>(msg.wParam);
      // The filter runs before the lock is asked for, so a rejected character never locks the
      // record.
      if (!binding_.AcceptsChar(c)) {
        MessageBeep(0);
        msg.result = 0;
        return;
      }
      // Control characters that change no text (Ctrl+S when no accelerator
      // took it) ask for no lock.
      const bool edits = c >= 0x20 || c == '\b' || c == 0x16 || c == 0x18;
      // Ctrl+V (0x16) and Ctrl+X (0x18) count as edits, Ctrl+C (0x03) does not, so copying asks
      // for no lock.
      if (edits && !MayEdit()) {
        msg.result = 0;
        return;
      }
      break;
    }
    case WM_GETDLGCODE: {
      const MSG* asked = reinterpret_cast<const MSG*>(msg.lParam);
      bool ctrl = GetKeyState(VK_CONTROL) < 0;
      // The message pointer may be null, when only the general codes are asked for. Ctrl+Tab and
      // Ctrl+Enter are claimed for the box, while plain Tab and Enter stay with the dialog's
      // navigation.
      if (asked && asked->message == WM_KEYDOWN && ctrl &&
          (asked->wParam == VK_TAB || asked->wParam == VK_RETURN))
        msg.result = DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTALLKEYS | DLGC_HASSETSEL;
      else
        msg.result = DLGC_WANTARROWS | DLGC_HASSETSEL | DLGC_WANTCHARS;
      return;
    }
    case WM_KEYDOWN:
      // The Delete key produces no WM_CHAR, so the lock has to be asked for here.
      if (msg.wParam == VK_DELETE && !IsDesignMode() && !MayEdit()) {
        msg.result = 0;
        return;
      }
      break;
    case WM_RBUTTONDOWN:
      if (!IsDesignMode()) {
        // The lookup popup of the form comes with the lookups; until then
        // the click only focuses a bound, editable box.
        if (!displayOnly_ && binding_.IsBound() && host_) host_->SetFocusControl(this);
        msg.result = 0;
        return;
      }
      break;
    default:
      break;
  }
  FormControl::DefWndProc(msg);
}

void FormEditBox::DefCommandProc(owl::Message& msg) {
  if (SendEditCommand(msg.CommandId())) return;
  FormControl::DefCommandProc(msg);
}
