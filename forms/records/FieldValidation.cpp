/*
 * Validates a control in steps that stop at the first failure: store the text in the field, check
 * the field, refresh the lookup, then ask the form's exit handler. ValidateControl turns the
 * step's result into a message, a label and a reload for the caller to show. ValidateAllControls
 * forces the same steps on a whole list.
 */
#include "forms/records/FieldValidation.h"

#include "db/fields/Field.h"
#include "designs/ControlDesc.h"
#include "resources/ResourceIds.h"

namespace {

// The field's own check against the dictionary's validation records.
int CheckField(ValidationHost& host, Field& field) {
  DataDictionary* dictionary = host.Dictionary();
  // Without a dictionary just the required rule can be checked.
  const int status = dictionary != nullptr
                         ? field.Validate(*dictionary)
                         : (field.IsNull() && field.IsRequired() ? kFieldMissing : kFieldOk);
  if (status == kFieldOk) return kValidUnchanged;
  return status == kFieldMissing ? kInvalidMissing : kInvalidValue;
}

// A box's title is the label beside it ("Since:"); the message names the
// field without the label's colon.
std::string FieldNameOfTitle(std::string title) {
  while (!title.empty() && (title.back() == ':' || title.back() == ' ')) title.pop_back();
  return title;
}

}  // namespace

ValidationOutcome ValidateControl(ValidationHost& host, ValidatedControl* control, ValidatedControl* next,
                                  bool hasView, bool existingRecord) {
  ValidationOutcome outcome;
  if (!hasView || control == nullptr || (control->DescFlags() & kControlDisplayOnly) ||
      control->GetField() == nullptr || (next != nullptr && next->GetId() == kCancelControlId))
    return outcome;
  const bool modified = control->IsModified();
  // Asking clears the mark, so it is read once, before the early return, and kept for both exit
  // stages below.
  const bool changed = control->TakeChangedSinceEntry();
  // A control that failed before is checked again even if it was not touched since.
  if (!modified && existingRecord && !control->ValidationFailed()) return outcome;

  Field& field = *control->GetField();
  // A refused text leaves nothing to check, so CheckField is skipped and the result is -2.
  int result = control->StoreValue() != 0 ? kInvalidValue : CheckField(host, field);
  if (result == kValidUnchanged) {
    result = host.RefreshLookup(*control, next);
    // A missing link is accepted for an empty field or a control that opts out; it then counts as
    // filled (1), so all controls reload.
    if (result == kInvalidNoLink && (field.IsNull() || (control->DescFlags() & kControlNoLinkCheck)))
      result = kValidFilled;
  }
  // Stage 0 can still turn 0 or 1 into -4, and stage 1 is then not reached.
  if ((result == kValidUnchanged || result == kValidFilled) && changed &&
      host.OnFieldExit(0, *control, next) == 0)
    result = kInvalidRefused;

  outcome.result = result;
  outcome.valid = result == kValidUnchanged || result == kValidFilled;
  control->SetValidationFailed(!outcome.valid);
  if (!outcome.valid) {
    outcome.messageId = result == kInvalidMissing ? IDS_VALUE_REQUIRED : IDS_INVALID_VALUE;
    outcome.label = FieldNameOfTitle(control->Title());
    if (outcome.label.empty()) outcome.label = field.GetName();
    if (result == kInvalidNoLink) outcome.reload = ValidationReload::kAll;
    return outcome;
  }
  outcome.reload = result == kValidFilled ? ValidationReload::kAll : ValidationReload::kControl;
  if (changed) host.OnFieldExit(1, *control, next);
  return outcome;
}

AllControlsOutcome ValidateAllControls(ValidationHost& host, const std::vector<ValidatedControl*>& controls,
                                       bool hasView, bool existingRecord) {
  AllControlsOutcome all;
  for (size_t i = 0; i < controls.size(); ++i) {
    if (controls[i] == nullptr) continue;
    // Without this mark ValidateControl would pass over untouched controls of an existing record.
    controls[i]->SetModified(true);
    ValidationOutcome outcome = ValidateControl(host, controls[i], nullptr, hasView, existingRecord);
    if (!outcome.valid) {
      all.valid = false;
      all.failedIndex = static_cast<int>(i);
      all.failure = std::move(outcome);
      return all;
    }
  }
  return all;
}
