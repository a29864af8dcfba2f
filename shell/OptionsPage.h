// The base of the Options dialog's pages: a property page over the settings
// store whose help context is its own resource id, with helpers for check
// boxes that stand for settings.
#pragma once

#include "services/dialogs/PropertyPage.h"
#include "services/settings/SettingsStore.h"

class OptionsPage : public PropertyPage {
 public:
  // A check box and the setting it stands for.
  struct CheckSetting {
    int control;
    int setting;
  };

  OptionsPage(PropertySheet* sheet, int resourceId, SettingsStore& settings);

 protected:
  void LoadChecks(const CheckSetting* checks, int count);
  // Sets and writes each setting from its box: 1 checked, 0 not.
  void SaveChecks(const CheckSetting* checks, int count);
  // The offset from `first` of the first checked of `count` buttons, or -1.
  int FirstChecked(int first, int count) const;

  SettingsStore& settings_;
};
