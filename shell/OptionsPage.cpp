/*
 * Copies check boxes to and from the settings store through a table of pairs, which a page can use
 * for both loading and saving.
 */
#include "shell/OptionsPage.h"

OptionsPage::OptionsPage(PropertySheet* sheet, int resourceId, SettingsStore& settings)
    : PropertyPage(sheet, resourceId), settings_(settings) {
  helpContext_ = static_cast<unsigned>(resourceId);
}

void OptionsPage::LoadChecks(const CheckSetting* checks, int count) {
  // Any nonzero setting shows as checked; a stored 5 is saved back as 1.
  for (int i = 0; i < count; ++i) SetCheck(checks[i].control, settings_.GetInt(checks[i].setting) != 0);
}

void OptionsPage::SaveChecks(const CheckSetting* checks, int count) {
  for (int i = 0; i < count; ++i) settings_.SetInt(checks[i].setting, IsChecked(checks[i].control) ? 1 : 0);
}

int OptionsPage::FirstChecked(int first, int count) const {
  for (int i = 0; i < count; ++i)
    if (IsChecked(first + i)) return i;
  return -1;
}
