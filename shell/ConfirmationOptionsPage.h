// The Confirmation page of the Options dialog (1222): which actions ask the
// user first, and whether fields require valid entries.
#pragma once

#include "shell/OptionsPage.h"

class ConfirmationOptionsPage : public OptionsPage {
 public:
  ConfirmationOptionsPage(PropertySheet* sheet, int resourceId, SettingsStore& settings)
      : OptionsPage(sheet, resourceId, settings) {}

  void Load() override;
  void Save() override;
};
