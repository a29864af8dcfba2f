/*
 * Two sets of rules over a LookupState the form has filled in: what the lookup command does, and
 * whether its buttons are enabled. They test different things, so a display-only control with an
 * entry has its buttons disabled, yet the command still answers kWindow.
 */
#include "forms/lookups/LookupCommand.h"

#include "db/dictionary/DictRecords.h"
#include "designs/ControlDesc.h"

namespace {

constexpr size_t kCaptionLimit = 32;

}  // namespace

LookupAction ChooseLookupAction(const LookupState& state) {
  if (!state.designMode && !state.hasRecord) return LookupAction::kBeep;
  if (!state.designMode && !state.controlEnabled) return LookupAction::kNone;
  // Comes before the field test, so an entry wins even in design mode or without a bound field.
  if (state.hasLookupEntry) return LookupAction::kWindow;
  if (!state.hasField) return LookupAction::kNone;
  // The dialogs and the calendar change or explain a record's value.
  if (state.designMode) return LookupAction::kNone;
  // A combo box with lookup validation falls through to the beep.
  if (state.validation == kValidateLookup && state.controlType != kControlCombo) return LookupAction::kCodes;
  if (state.validation == kValidateRange || state.validation == kValidateSet)
    return LookupAction::kValidValues;
  if (state.controlType == kControlEdit && state.fieldType == kFieldDate) return LookupAction::kCalendar;
  return LookupAction::kBeep;
}

bool LookupOffered(const LookupState& state) {
  if (!state.hasField || state.displayOnly) return false;
  if (state.hasLookupEntry) return true;
  const bool validated = state.validation == kValidateRange || state.validation == kValidateLookup ||
                         state.validation == kValidateSet;
  if (validated && state.controlType != kControlCombo && state.controlType != kControlCheck) return true;
  return state.controlType == kControlEdit && state.fieldType == kFieldDate;
}

std::string LookupCaption(const std::string& title) {
  std::string caption = "Lookup " + title;
  // "Lookup " takes 7 of the 32 characters, which leaves 25 for the title.
  if (caption.size() > kCaptionLimit) caption.resize(kCaptionLimit);
  return caption;
}
