// The Diagnostics page of the Options dialog (1225): the level at which the
// diagnostics of forms, reports and the database show their results.
#pragma once

#include "shell/OptionsPage.h"

class DiagnosticsOptionsPage : public OptionsPage {
 public:
  DiagnosticsOptionsPage(PropertySheet* sheet, int resourceId, SettingsStore& settings)
      : OptionsPage(sheet, resourceId, settings) {}

  void Load() override;
  void Save() override;
};
