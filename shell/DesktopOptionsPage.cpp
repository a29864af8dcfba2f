/*
 * Moves the page's choices between the settings and its controls: checkboxes through a shared
 * table, the navigation radios by their offset from the first one. The space checkbox is enabled
 * or disabled on loading and again after each click on a radio.
 */
#include "shell/DesktopOptionsPage.h"

#include "resources/ResourceIds.h"

namespace {

const OptionsPage::CheckSetting kChecks[] = {
    {IDC_OPT_OPEN_LAST_DB, kOpenLastDB},
    {IDC_OPT_SAVE_WINDOW_POS, kSaveWindowPos},
    {IDC_OPT_SAVE_DESKTOP, kSaveDesktop},
    {IDC_OPT_KEYNAV_SPACE, kKeyNavSpace},
};
constexpr int kCheckCount = sizeof kChecks / sizeof kChecks[0];
// The radios stand for KeyNav 0 to 2 in order.
constexpr int kKeyNavRadios = 3;

}  // namespace

void DesktopOptionsPage::Load() {
  LoadChecks(kChecks, kCheckCount);
  int keyNav = settings_.GetInt(kKeyNav);
  // Relies on the radios having consecutive IDs. A stored value outside 0 to 2 leaves them all
  // unchecked.
  for (int i = 0; i < kKeyNavRadios; ++i) SetCheck(IDC_OPT_KEYNAV_NONE + i, i == keyNav);
  // Comes last because it reads the radios just set.
  EnableSpaceReset();
}

void DesktopOptionsPage::Save() {
  SaveChecks(kChecks, kCheckCount);
  int keyNav = FirstChecked(IDC_OPT_KEYNAV_NONE, kKeyNavRadios);
  // With no radio checked, the stored value is kept.
  if (keyNav >= 0) settings_.SetInt(kKeyNav, keyNav);
}

int DesktopOptionsPage::Command(owl::Message& msg) {
  int id = msg.CommandId();
  if (msg.message == WM_COMMAND && msg.NotifyCode() == BN_CLICKED && id >= IDC_OPT_KEYNAV_NONE &&
      id < IDC_OPT_KEYNAV_NONE + kKeyNavRadios)
    EnableSpaceReset();
  return 1;
}

void DesktopOptionsPage::EnableSpaceReset() {
  if (HWND box = Control(IDC_OPT_KEYNAV_SPACE)) EnableWindow(box, IsChecked(IDC_OPT_KEYNAV_PROGRESSIVE));
}
