// The Fast Menu page of the Options dialog (1224): what the desktop popup
// offers, and how many recent forms and reports the menus list.
#pragma once

#include "shell/FastMenuChoices.h"
#include "services/messages/MsgMgr.h"
#include "shell/OptionsPage.h"
#include "controls/numeric/NumericEdit.h"

class FastMenuOptionsPage : public OptionsPage {
 public:
  // The most recent entries a list can hold.
  static constexpr int kMaxRecent = 6;
  // Edits 230 and 231: the recent forms and the recent reports.
  static constexpr int kMaximumCount = 2;

  FastMenuOptionsPage(PropertySheet* sheet, int resourceId, SettingsStore& settings, MsgMgr& messages)
      : OptionsPage(sheet, resourceId, settings), messages_(messages) {}

  // The template's two edits become numeric edits of 1 to 6.
  void Create() override;
  void Load() override;
  void Save() override;
  int Command(owl::Message& msg) override;
  // Both maximums must be numbers from 1 to 6; otherwise the page is shown,
  // the user told (message 1230) and the entry selected.
  int Validate() override;

 private:
  FastMenuChoices ReadBoxes() const;
  void ShowBoxes(const FastMenuChoices& choices);
  NumericEdit* MakeNumericEdit(int id);

  MsgMgr& messages_;
  // Child objects of the sheet, deleted with it; null until made.
  NumericEdit* maximums_[kMaximumCount] = {nullptr, nullptr};
};
