// The Desktop page of the Options dialog (1221): start-up and exit choices
// and keystroke navigation in lists.
#pragma once

#include "shell/OptionsPage.h"

class DesktopOptionsPage : public OptionsPage {
 public:
  DesktopOptionsPage(PropertySheet* sheet, int resourceId, SettingsStore& settings)
      : OptionsPage(sheet, resourceId, settings) {}

  void Load() override;
  void Save() override;
  int Command(owl::Message& msg) override;

 private:
  // "Reset search with SPACE BAR" applies to progressive navigation only.
  void EnableSpaceReset();
};
