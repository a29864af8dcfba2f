// What a form's window answers its record cycle, its validation and its
// referential integrity: the view's reads and stores, the controls' loads,
// stores and focus, the status bar, the owner list, the import process and
// the change notices. The decisions live in RecordCycle, FieldValidation
// and RefIntegrity; this class only carries them out on the Form.
//
// It also keeps the marks validation needs of each control: modified by
// the form (all controls before a store), changed since it got the focus,
// and the failure of its last validation.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "forms/records/FieldValidation.h"
#include "forms/records/RecordCycle.h"
#include "forms/records/RefIntegrity.h"

class Form;
class FormControl;

class FormRecords : public RecordCycleHost, public ValidationHost, public RefIntegrityHost {
 public:
  explicit FormRecords(Form& form);
  ~FormRecords();
  FormRecords(const FormRecords&) = delete;
  FormRecords& operator=(const FormRecords&) = delete;

  RecordCycle& Cycle() { return cycle_; }

  // The form's description of itself for the cycle's decisions.
  RecordForm Describe() const;
  // Validation of one control (next is where the focus goes; may be null):
  // 1 valid, 0 failed after the user was told; the focus goes back to a
  // failed control unless `refocus` is false.
  int Validate(FormControl* control, FormControl* next, bool refocus = true);
  int ValidateAll();

  // The marks of the controls.
  void ControlEntered(FormControl* control);
  void ControlChanged(FormControl* control);
  void ControlsLoaded();
  void ControlLoaded(FormControl* control);
  void Forget(FormControl* control);

  // The referential-integrity handler, made on first use; released with
  // the view.
  RefIntegrity& Integrity();
  void ReleaseIntegrity() { integrity_.reset(); }

  // EditLockHost.
  int LockRecord(uint16_t lockBias) override;
  int UnlockRecord() override;
  void ReportStatus(int status, int operation) override;
  void ShowStatusText(int textId) override;

  // RecordCycleHost.
  int InsertRecord(int32_t* position) override;
  int UpdateStoredRecord(int32_t* position) override;
  int ReadRecord(int32_t position) override;
  void ClearRecord() override;
  int DeleteStoredRecord(int32_t position) override;
  int MoveAfterDelete(int32_t* position) override;
  bool FilterAccepts() override;
  void PrepareNewRecord(int mode) override;
  void CopyLinkValues() override;
  bool ValidateFocusedControl() override;
  bool ValidateAllControls() override;
  void SelectFocusedText() override;
  void ControlsToFields() override;
  void FieldsToControls() override;
  void SetKeyFieldsEditable(bool newRecord) override;
  void FocusFirstKeyControl() override;
  void SetInitialFocus() override;
  int OnRecordEvent(int event) override;
  bool QuerySaveRecord() override;
  bool ConfirmDelete() override;
  void PrintRecord(int kind) override;
  void NotifyRecordChange(int kind, int32_t position) override;
  void NotifyOwnerList(int changed, int inserted) override;
  void ResumeImport(int stored, int status) override;
  void SearchRecordDeleted(int32_t position) override;
  void MarkSearchStale() override;
  void UpdateCaption(bool newRecord) override;
  void RefreshLinks() override;
  void PostNewRecord() override;
  void ShowFilterWarning() override;
  void Beep() override;
  void UpdateToolbar() override;

  // ValidationHost.
  DataDictionary* Dictionary() override;
  int RefreshLookup(ValidatedControl& control, ValidatedControl* next) override;
  int OnFieldExit(int stage, ValidatedControl& control, ValidatedControl* next) override;

  // RefIntegrityHost.
  int Ask(int message, const std::string& table) override;
  void Tell(int message, const std::string& text) override;
  void TableChanged(const std::string& table) override;

  struct Marks {
    bool modified = false;
    bool changedSinceEntry = false;
    bool failed = false;
  };

 private:
  // Shows a validation failure: the beep, the message in dark red, the
  // focus back on the control with its text selected.
  void ShowFailure(FormControl& control, const ValidationOutcome& outcome, bool refocus);
  void SelectAll(FormControl& control);

  Form& form_;
  RecordCycle cycle_;
  std::unique_ptr<RefIntegrity> integrity_;
  std::map<const FormControl*, Marks> marks_;
};
