// The decision of validating one form control as the focus leaves it or
// before a record is stored, and of validating every control in tab order.
// The control and the form answer through the two interfaces below; the
// window shows the outcome: a beep, the message by its number in the
// status bar in dark red, the focus back on the control with its text
// selected, and the reload the outcome asks for.
//
// Results of one validation, as the steps produce them:
//    0 valid, nothing else changed      1 valid, the lookup filled fields
//   -1 no linked record                 -2 the value is invalid
//   -3 a required value is missing      -4 the form's field exit refused it
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class DataDictionary;
class Field;

constexpr int kValidUnchanged = 0;
constexpr int kValidFilled = 1;
constexpr int kInvalidNoLink = -1;
constexpr int kInvalidValue = -2;
constexpr int kInvalidMissing = -3;
constexpr int kInvalidRefused = -4;

// The command id of the Cancel button: moving to it never validates.
constexpr int kCancelControlId = 310;

// What validation asks of one control.
class ValidatedControl {
 public:
  virtual Field* GetField() const = 0;
  virtual uint32_t DescFlags() const = 0;
  virtual int GetId() const = 0;
  virtual std::string Title() const = 0;
  virtual bool IsModified() const = 0;
  virtual void SetModified(bool on) = 0;
  // Whether the user changed the value since the control got the focus;
  // the mark is cleared by asking.
  virtual bool TakeChangedSinceEntry() = 0;
  virtual bool ValidationFailed() const = 0;
  virtual void SetValidationFailed(bool failed) = 0;
  // The control's text into its field: 0, or nonzero when the field
  // refused it.
  virtual int StoreValue() = 0;

 protected:
  ~ValidatedControl() = default;
};

// What validation asks of the form.
class ValidationHost {
 public:
  virtual DataDictionary* Dictionary() = 0;
  // The view's link lookup for the control's field after it changed, with
  // the next control's field (null for none): kValidUnchanged, kValidFilled
  // or kInvalidNoLink.
  virtual int RefreshLookup(ValidatedControl& control, ValidatedControl* next) = 0;
  // Stage 0 before the value is accepted (0 refuses it), stage 1 after.
  virtual int OnFieldExit(int stage, ValidatedControl& control, ValidatedControl* next) = 0;

 protected:
  ~ValidationHost() = default;
};

// Which controls show their fields again after a validation.
enum class ValidationReload { kNone, kControl, kAll };

struct ValidationOutcome {
  bool valid = true;
  int result = kValidUnchanged;
  // 0 when valid, else the status-bar message: 4035 for a missing value,
  // 4024 for any other failure, with `label` as its argument.
  int messageId = 0;
  std::string label;
  ValidationReload reload = ValidationReload::kNone;
};

// `existingRecord` is false on a new record. Only a control that was
// modified, is on a new record or failed before is checked.
ValidationOutcome ValidateControl(ValidationHost& host, ValidatedControl* control, ValidatedControl* next,
                                  bool hasView, bool existingRecord);

struct AllControlsOutcome {
  bool valid = true;
  // The first control that failed, its index in the list; -1 when valid.
  int failedIndex = -1;
  ValidationOutcome failure;
};

// Marks each control modified and validates it in the list's (tab) order,
// stopping at the first failure.
AllControlsOutcome ValidateAllControls(ValidationHost& host, const std::vector<ValidatedControl*>& controls,
                                       bool hasView, bool existingRecord);
