/*
 * Saves, deletes or settles an edited style for a dialog, which passes its list and style in.
 * After a save or delete the list is refilled and a selection message posted, so the dialog
 * updates itself through its own list handler.
 */
#include "reportdesign/styles/StyleSequences.h"

#include <cstring>

#include "reportdesign/styles/StyleComboBox.h"
#include "reportdesign/styles/StyleDialogs.h"
#include "reports/model/ReportManager.h"
#include "reports/model/ReportStyle.h"
#include "resources/ResourceIds.h"
#include "services/AppServices.h"
#include "services/messages/MessageBoxes.h"
#include "services/messages/MsgMgr.h"
#include "services/settings/SettingsStore.h"
#include "services/dialogs/AppDialog.h"

namespace {

constexpr char kUntitled[] = "(untitled)";

MsgMgr* Messages() { return Services() ? Services()->Messages() : nullptr; }

void Refill(const StyleListPlace& place, const std::string& name) {
  place.list->Fill(place.category, place.type, kUntitled);
  place.list->SelectStyle(name, true);
}

}  // namespace

bool SystemStylesEditable() {
  // Without services or settings, system styles count as locked.
  SettingsStore* settings = Services() ? Services()->Settings() : nullptr;
  return settings && settings->GetInt(kAddLabels) != 0;
}

bool StyleEditable(const ReportStyle& style) {
  return !style.TestFlags(kStyleSystem) || SystemStylesEditable();
}

bool SaveEditedStyle(const StyleListPlace& place, ReportStyle* style) {
  if (!style->TestFlags(kStyleChanged)) return true;
  const bool isNew = style->TestFlags(kStyleNew) != 0;
  if (isNew) {
    char name[kStyleNameSize] = "";
    // The buffer starts as zeros, so copying one character less than its size leaves it
    // terminated.
    std::strncpy(name, style->Name().c_str(), sizeof name - 1);
    SaveStyleDialog ask(place.dialog, place.reports, name, sizeof name);
    if (ask.Execute() != IDOK) return false;
    style->SetName(name);
  } else {
    MsgMgr* messages = Messages();
    // With no means of asking, the stored style is not replaced.
    if (!messages || messages->Ask(IDS_STYLE_ASK_REPLACE, style->Name().c_str()) != kAnswerYes) return false;
  }
  // Success is 1 here, but 0 for DeleteStyle below.
  if (!place.reports || place.reports->SaveStyle(style, isNew ? 1 : 0) != 1) return false;
  Refill(place, style->Name());
  return true;
}

bool DeleteEditedStyle(const StyleListPlace& place, ReportStyle* style) {
  if (style->TestFlags(kStyleSystem | kStyleNew) && !SystemStylesEditable()) return false;
  MsgMgr* messages = Messages();
  if (!messages || messages->Ask(IDS_STYLE_ASK_DELETE, style->Name().c_str()) != kAnswerYes) return false;
  if (!place.reports || place.reports->DeleteStyle(style->Name().c_str()) != 0) return false;
  Refill(place, style->Name());
  return true;
}

bool SettleChangedStyle(const StyleListPlace& place, ReportStyle* style) {
  if (!style->TestFlags(kStyleChanged) || style->Name().empty()) return true;
  int choice = 0;
  ReportStyleChangedDialog ask(place.dialog, style->Name(), &choice);
  if (ask.Execute() != IDOK) return false;
  // A save that is declined or fails answers false, which stops the dialog's OK.
  if (choice == kStyleSaveChanges) return SaveEditedStyle(place, style);
  // Without its name the style keeps the changed values but is no longer tied to the stored one.
  style->SetName(std::string());
  return true;
}

void MakeStyleUntitled(ReportStyle* style) {
  if (!style->TestFlags(kStyleNew)) {
    // kStyleNew makes the next save ask for a name instead of replacing a stored style.
    style->SetFlags(kStyleNew | kStyleChanged, 1);
    // StyleEditable holds either way: the flag is set when system styles may be edited and cleared
    // when they may not.
    style->SetFlags(kStyleSystem, SystemStylesEditable() ? 1 : 0);
  }
  style->SetName(std::string());
}
