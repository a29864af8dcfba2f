/*
 * Edits the popup setting through check boxes and two limits through number fields. Create swaps
 * the limits' controls for NumericEdit ones, and Load fills fields and boxes from the settings.
 * Each click reads the boxes into a temporary FastMenuChoices, lets it apply its rules and shows
 * the result, so between clicks the choices live only in the boxes. Validate checks the limits;
 * Save stores everything without repeating that range check.
 */
#include "shell/FastMenuOptionsPage.h"

#include "services/dialogs/PropertySheet.h"
#include "platform/ctl3d/Ctl3d.h"
#include "resources/ResourceIds.h"

namespace {

// Box 210 + code stands for each code; 210 itself is "None".
constexpr int kFirstBox = IDC_OPT_FAST_NONE;

struct RecentMaximum {
  int control;
  int setting;
};
const RecentMaximum kRecentMaximums[FastMenuOptionsPage::kMaximumCount] = {
    {IDC_OPT_MAX_RECENT_FORMS, kMaxRecentForms},
    {IDC_OPT_MAX_RECENT_REPORTS, kMaxRecentReports},
};

}  // namespace

void FastMenuOptionsPage::Create() {
  PropertyPage::Create();
  if (state_ != kCreated) return;
  for (int i = 0; i < kMaximumCount; ++i) maximums_[i] = MakeNumericEdit(kRecentMaximums[i].control);
}

// The new edit takes over the place, styles and font of the old control, which is destroyed only
// at the end. On failure the old control therefore stays in use and the result is null, which Load
// skips.
NumericEdit* FastMenuOptionsPage::MakeNumericEdit(int id) {
  HWND old = Control(id);
  if (!old) return nullptr;
  HWND sheet = sheet_->Handle();
  RECT r;
  GetWindowRect(old, &r);
  // GetWindowRect gives screen coordinates, but a child window is placed in its parent's client
  // coordinates. The count 2 maps both corners of the rectangle.
  MapWindowPoints(nullptr, sheet, reinterpret_cast<POINT*>(&r), 2);
  auto* edit =
      new NumericEdit(sheet_, id, 1, 1, 0, 1, kMaxRecent, r.left, r.top, r.right - r.left, r.bottom - r.top);
  // An edit draws its one-pixel border itself and drops WS_BORDER from its
  // window style, so the copied style has lost it.
  edit->attr.style = (static_cast<DWORD>(GetWindowLongA(old, GWL_STYLE)) & ~WS_VISIBLE) | WS_BORDER;
  edit->attr.exStyle = static_cast<DWORD>(GetWindowLongA(old, GWL_EXSTYLE));
  if (!edit->Create()) {
    delete edit;
    return nullptr;
  }
  // Standing directly behind the old control in the z-order, the edit inherits its place in the
  // tab order once that control is gone.
  SetWindowPos(edit->Handle(), old, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  SendMessageA(edit->Handle(), WM_SETFONT, SendMessageA(old, WM_GETFONT, 0, 0), FALSE);
  Ctl3dSubclassCtl(edit->Handle());
  ReplaceControl(old, edit->Handle());
  DestroyWindow(old);
  return edit;
}

FastMenuChoices FastMenuOptionsPage::ReadBoxes() const {
  FastMenuChoices choices;
  for (int code = FastMenuChoices::kNone; code <= FastMenuChoices::kLastCode; ++code)
    choices.SetChecked(code, IsChecked(kFirstBox + code));
  return choices;
}

void FastMenuOptionsPage::ShowBoxes(const FastMenuChoices& choices) {
  for (int code = FastMenuChoices::kNone; code <= FastMenuChoices::kLastCode; ++code)
    SetCheck(kFirstBox + code, choices.IsChecked(code));
}

void FastMenuOptionsPage::Load() {
  FastMenuChoices choices;
  choices.Load(settings_.GetString(kFastMenu));
  ShowBoxes(choices);
  for (int i = 0; i < kMaximumCount; ++i)
    if (maximums_[i]) maximums_[i]->SetValue(settings_.GetInt(kRecentMaximums[i].setting), false);
}

int FastMenuOptionsPage::Command(owl::Message& msg) {
  int id = msg.CommandId();
  if (msg.message != WM_COMMAND || msg.NotifyCode() != BN_CLICKED || id < kFirstBox ||
      id > kFirstBox + FastMenuChoices::kLastCode)
    return 1;
  FastMenuChoices choices = ReadBoxes();
  // The code is the distance from the "None" box: box 215 gives code 5.
  choices.Click(id - kFirstBox, IsChecked(id));
  ShowBoxes(choices);
  return 1;
}

int FastMenuOptionsPage::Validate() {
  for (const RecentMaximum& maximum : kRecentMaximums) {
    BOOL read = FALSE;
    UINT value = GetDlgItemInt(sheet_->Handle(), maximum.control, &read, FALSE);
    if (read && value >= 1 && value <= kMaxRecent) continue;
    // The page looks up its own index and comes to the front before the message, so the field is
    // on the page in view when it gets the focus.
    for (int i = 0; i < sheet_->PageCount(); ++i)
      if (sheet_->Page(i) == this) sheet_->TurnTo(i);
    messages_.Notify(IDS_RECENT_MAX_RANGE, kMaxRecent);
    sheet_->FocusItem(maximum.control, true);
    return 0;
  }
  return 1;
}

void FastMenuOptionsPage::Save() {
  settings_.SetString(kFastMenu, ReadBoxes().Codes().c_str());
  for (const RecentMaximum& maximum : kRecentMaximums) {
    BOOL read = FALSE;
    UINT value = GetDlgItemInt(sheet_->Handle(), maximum.control, &read, FALSE);
    // A field that cannot be read as a number leaves the stored limit unchanged.
    if (read) settings_.SetInt(maximum.setting, static_cast<int>(value));
  }
}
