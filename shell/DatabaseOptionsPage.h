// The Database page of the Options dialog (1223): record locking and the
// sending of change notices.
#pragma once

#include "shell/OptionsPage.h"

class DatabaseOptionsPage : public OptionsPage {
 public:
  DatabaseOptionsPage(PropertySheet* sheet, int resourceId, SettingsStore& settings)
      : OptionsPage(sheet, resourceId, settings) {}

  void Load() override;
  void Save() override;
};
