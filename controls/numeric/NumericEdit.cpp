/*
 * Keeps an edit window's text in step with the NumericValue behind it. Typed text is only taken
 * over by ReadValue, which runs on loss of focus, before a spin step and when a caller asks for
 * it. Every accepted number goes through SetValue, which checks, shows, announces and stores it.
 * Value alone answers the stored number and ignores unread typing.
 */
#include "controls/numeric/NumericEdit.h"

#include <string>

#include "controls/numeric/NumericText.h"

NumericEdit::NumericEdit(owl::Window* parent, int id, int32_t value, int32_t step, int decimals, int32_t min,
                         int32_t max, int x, int y, int w, int h)
    : owl::Edit(parent, id, "", x, y, w, h, kTextLimit), value_(value, step, decimals, min, max) {}

NumericEdit::NumericEdit(owl::Window* parent, int resourceId, const NumericEditSpec& spec)
    : owl::Edit(parent, resourceId, kTextLimit), value_(spec) {}

const owl::MessageMap& NumericEdit::ClassMap() {
  static const owl::MessageMap map(&owl::Edit::ClassMap(),
                                   {
                                       owl::OnMessage(WM_VSCROLL, &NumericEdit::WMVScroll),
                                       owl::OnMessage(WM_KILLFOCUS, &NumericEdit::WMKillFocus),
                                   });
  return map;
}

void NumericEdit::SetupWindow() {
  owl::Edit::SetupWindow();
  SetValue(value_.Value(), false);
}

void NumericEdit::Notify(WORD code, bool post) const {
  HWND parent = GetParent(Handle());
  if (!parent) return;
  WPARAM wParam = MAKEWPARAM(Id(), code);
  LPARAM lParam = reinterpret_cast<LPARAM>(Handle());
  if (post)
    PostMessageA(parent, WM_COMMAND, wParam, lParam);
  else
    SendMessageA(parent, WM_COMMAND, wParam, lParam);
}

int NumericEdit::SetValue(int32_t value, bool notify) {
  if (!IsValid(value)) return 0;
  if (Handle()) {
    SetWindowTextA(Handle(), value_.Format(value).c_str());
    // The text now stands for the stored value, so ReadValue needn't parse it until the user types
    // again.
    SetModified(false);
    // The old value is still needed for this comparison. The message is posted, so the parent
    // handles it after the new value has been stored.
    if (notify && value != value_.Value()) Notify(kNumericChanged, true);
  }
  value_.Store(value);
  return 1;
}

int NumericEdit::SetRealValue(double real, bool notify) {
  int32_t value = 0;
  if (!RealToScaled(real, value_.Decimals(), &value)) return 0;
  return SetValue(value, notify);
}

int32_t NumericEdit::ReadValue(bool report) {
  if (!Handle() || !IsModified()) return value_.Value();
  char text[kTextLimit] = {};
  GetWindowTextA(Handle(), text, sizeof text);
  // This drops the unit suffix along with stray characters: "12.50 kg" becomes "12.50".
  FilterText(text);
  int32_t value = 0;
  if (ParseScaled(text, value_.Decimals(), &value) && IsValid(value)) {
    SetValue(value, report);
  } else if (report) {
    // The modified mark stays set, so the next read tries the same text again.
    MessageBeep(0);
    Notify(kNumericInvalid, false);
  }
  return value_.Value();
}

double NumericEdit::GetRealValue() { return ScaledToReal(ReadValue(false), value_.Decimals()); }

int32_t NumericEdit::Configure(int32_t value, int decimals, const char* suffix, bool notify) {
  // Decimals and suffix come first because SetValue formats the text with them.
  SetDecimals(decimals);
  if (suffix) value_.CopyUnitSuffix(suffix);
  SetValue(value, notify);
  return value_.Value();
}

void NumericEdit::WMVScroll(owl::Message& msg) {
  msg.result = 0;
  int code = msg.ScrollCode();
  if (code != SB_LINEUP && code != SB_LINEDOWN) return;
  // The spin moves from what the control shows, typed or not.
  ReadValue(false);
  int32_t next = 0;
  bool moved = code == SB_LINEUP ? value_.StepUp(&next) : value_.StepDown(&next);
  // The beep covers both a value that can't move further and a step that IsValid refuses.
  if (!moved || !SetValue(next, value_.TestFlags(kNumNotifySpin) != 0)) MessageBeep(0);
}

void NumericEdit::WMKillFocus(owl::Message& msg) {
  // The text is settled before default handling tells the parent that the focus has gone.
  if (IsModified()) ReadValue(value_.TestFlags(kNumReportInvalid) != 0);
  DefWndProc(msg);
}
