/*
 * Carries out on the form's window, view and controls what the record cycle, the edit lock, the
 * validation functions and the integrity handler decide. A command gives the cycle a snapshot from
 * Describe, and the cycle calls back through the host methods here. Validation wraps each control
 * in a ControlCheck, which joins it to its entry in marks_, the state that typing, loading and
 * validating share. The form holds copies of the cycle's state, which must be brought up to date
 * before form code relies on them in the middle of a command.
 */
#include "forms/records/FormRecords.h"

#include <windows.h>

#include <utility>
#include <vector>

#include "db/notices/ChangeNotice.h"
#include "db/Database.h"
#include "db/views/DatabaseView.h"
#include "db/notices/DbChangeNotifier.h"
#include "db/dictionary/DictRecords.h"
#include "db/fields/Field.h"
#include "db/filters/Filter.h"
#include "forms/records/AddPermission.h"
#include "designs/ControlDesc.h"
#include "forms/datawindow/DataWindowHost.h"
#include "forms/datawindow/Form.h"
#include "forms/controls/FormControl.h"
#include "forms/exchange/FormExchange.h"
#include "forms/lookups/FormLookups.h"
#include "forms/records/NewRecord.h"
#include "forms/records/RecordPrompts.h"
#include "platform/btrieve/BtrCall.h"
#include "resources/ResourceIds.h"
#include "services/AppServices.h"
#include "services/statusbar/DDStatusBar.h"
#include "services/messages/MsgMgr.h"
#include "services/settings/SettingsStore.h"
#include "services/windows/TvMDIChild.h"

namespace {

constexpr COLORREF kFailureColor = RGB(128, 0, 0);
constexpr COLORREF kMessageColor = RGB(0, 0, 0);

// Null when the services or the message manager are absent, so callers test it.
MsgMgr* Messages() { return Services() ? Services()->Messages() : nullptr; }

// One form control as validation sees it, with the form's marks of it.
class ControlCheck : public ValidatedControl {
 public:
  // Holds references to the control and to its entry in marks_; Forget must not erase that entry
  // while a check on it exists.
  ControlCheck(FormControl& control, FormRecords::Marks& marks) : control_(control), marks_(marks) {}

  Field* GetField() const override { return control_.GetField(); }
  uint32_t DescFlags() const override { return control_.GetDescriptor().flags; }
  int GetId() const override { return control_.ControlId(); }
  std::string Title() const override { return control_.GetDescriptor().title; }
  // Either source is enough: the mark is how ValidateAllControls forces a check on a control that
  // the user never touched.
  bool IsModified() const override { return marks_.modified || control_.IsModified(); }
  void SetModified(bool on) override { marks_.modified = on; }
  // Reads the mark and clears it in one step, so one change leads to one field exit.
  bool TakeChangedSinceEntry() override { return std::exchange(marks_.changedSinceEntry, false); }
  bool ValidationFailed() const override { return marks_.failed; }
  void SetValidationFailed(bool failed) override { marks_.failed = failed; }
  int StoreValue() override { return control_.StoreValue() == kStoreOk ? 0 : 1; }

  FormControl& Control() const { return control_; }

 private:
  FormControl& control_;
  FormRecords::Marks& marks_;
};

// The cast holds because Validate and ValidateAll create just ControlChecks; another kind of
// ValidatedControl must not be passed in.
FormControl* ControlOf(ValidatedControl* check) {
  return check ? &static_cast<ControlCheck*>(check)->Control() : nullptr;
}

// Gives -1 when there is no view, control or field, which RefreshLookup relies on for a missing
// next control.
int FieldIndexOf(DatabaseView* view, FormControl* control) {
  if (!view || !control || !control->GetField()) return -1;
  return view->FindFieldIndex(string(control->GetDescriptor().fieldName.c_str()));
}

}  // namespace

FormRecords::FormRecords(Form& form) : form_(form), cycle_(*this) {}

FormRecords::~FormRecords() = default;

// Takes a fresh snapshot at each call, settings included, so a changed locking or confirmation
// setting applies from the next command on.
RecordForm FormRecords::Describe() const {
  RecordForm form;
  const FormDef& def = form_.def_;
  DatabaseView* view = form_.view_;
  form.hasView = view != nullptr;
  form.permissions = def.permissions;
  form.reportOptions = def.reportOptions;
  form.newRecordMode = form_.newRecordMode_;
  form.ownedPopup = def.ownedPopup != 0;
  // All bits of kOptsListEditForm must be set, not just one of them, and there must be an owner.
  form.listEditForm = form_.owner_ != nullptr && (def.options & kOptsListEditForm) == kOptsListEditForm;
  form.designMode = form_.designMode_;
  form.canAdd = form_.canAdd_;
  // A negative index number means that the view sorts through a sorter.
  form.sortsThroughSorter = view != nullptr && view->GetIndex() < 0;
  form.processMode = form_.processMode_;
  const SettingsStore* settings = Services() ? Services()->Settings() : nullptr;
  // Without a settings store both answers are false: no locking and no question before a delete.
  form.lockingOn = settings && settings->GetInt(kRecordLocking);
  form.confirmDelete = settings && settings->GetInt(kConfirmDeleteRecord);
  return form;
}

// The marks.

void FormRecords::ControlEntered(FormControl* control) {
  // Starts a new visit to the control: changes from an earlier one no longer count for its field
  // exit.
  if (control) marks_[control].changedSinceEntry = false;
}

void FormRecords::ControlChanged(FormControl* control) {
  if (control) marks_[control].changedSinceEntry = true;
}

// The controls now show the stored values, so nothing counts as modified. The failed marks stay,
// and ValidateControl will check those controls again.
void FormRecords::ControlsLoaded() {
  for (auto& entry : marks_) {
    entry.second.modified = false;
    entry.second.changedSinceEntry = false;
  }
}

void FormRecords::ControlLoaded(FormControl* control) {
  control->LoadValue();
  Marks& marks = marks_[control];
  // Cleared after the load, so a mark set while the value was loading does not survive. The
  // changedSinceEntry mark is left alone; validation has already taken it.
  marks.modified = false;
}

// To be called before a control is destroyed: marks_ is keyed by its address, and a later control
// at the same address would inherit the marks.
void FormRecords::Forget(FormControl* control) { marks_.erase(control); }

// Validation.

int FormRecords::Validate(FormControl* control, FormControl* next, bool refocus) {
  // A null control or next is passed on as a null check; ValidateControl accepts both and reports
  // a null control as valid.
  ControlCheck* checkNext = nullptr;
  std::unique_ptr<ControlCheck> nextCheck;
  if (next) {
    nextCheck = std::make_unique<ControlCheck>(*next, marks_[next]);
    checkNext = nextCheck.get();
  }
  std::unique_ptr<ControlCheck> check;
  if (control) check = std::make_unique<ControlCheck>(*control, marks_[control]);
  ValidationOutcome outcome =
      ::ValidateControl(*this, check.get(), checkNext, form_.view_ != nullptr, !form_.newRecord_);
  if (!outcome.valid) {
    // The control can be dereferenced here, since a null one never comes back invalid.
    ShowFailure(*control, outcome, refocus);
    return 0;
  }
  // Success empties the message area, which removes the text of an earlier failure.
  form_.ShowValidationMessage(std::string());
  // When a lookup filled fields, other controls are out of date too, so the whole form is loaded;
  // otherwise this control alone is shown again in its stored form.
  if (outcome.reload == ValidationReload::kAll)
    form_.FieldsToControls();
  else if (outcome.reload == ValidationReload::kControl && control)
    ControlLoaded(control);
  return 1;
}

// Used before a record is stored. The checks are built in the order of controls_, so failedIndex
// points to the same control in both lists.
int FormRecords::ValidateAll() {
  // Owns the checks; the list beside it holds plain pointers into them.
  std::vector<std::unique_ptr<ControlCheck>> checks;
  std::vector<ValidatedControl*> list;
  for (FormControl* control : form_.controls_) {
    checks.push_back(std::make_unique<ControlCheck>(*control, marks_[control]));
    list.push_back(checks.back().get());
  }
  AllControlsOutcome all = ::ValidateAllControls(*this, list, form_.view_ != nullptr, !form_.newRecord_);
  if (all.valid) return 1;
  FormControl* failed = form_.controls_[static_cast<size_t>(all.failedIndex)];
  // Forgotten before the focus moves, so the control being left is not taken for the focused one.
  form_.focusControl_ = nullptr;
  if (failed->Handle()) SetFocus(failed->Handle());
  ShowFailure(*failed, all.failure, true);
  return 0;
}

void FormRecords::ShowFailure(FormControl& control, const ValidationOutcome& outcome, bool refocus) {
  MessageBeep(MB_ICONHAND);
  // The reload comes before the selection below, which would be lost when the control's text is
  // replaced.
  if (outcome.reload == ValidationReload::kAll) form_.FieldsToControls();
  if (MsgMgr* messages = Messages()) {
    DDStatusBar* bar = Services()->StatusBar();
    // The failure colour is set before the text and put back after it, so that it is not left on
    // for later messages.
    if (bar) bar->SetColor(kFailureColor, -1);
    form_.ShowValidationMessage(messages->GetString(outcome.messageId, outcome.label.c_str()));
    if (bar) bar->SetColor(kMessageColor, -1);
  }
  if (refocus && control.Handle()) {
    // Posted, not sent: a validation can run inside a focus change, and the focus must go back
    // after that change has finished.
    PostMessageA(form_.Handle(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control.Handle()), TRUE);
    SelectAll(control);
  }
}

void FormRecords::SelectAll(FormControl& control) {
  if (control.Handle()) SendMessageA(control.Handle(), EM_SETSEL, 0, -1);
}

DataDictionary* FormRecords::Dictionary() {
  return form_.database_ ? form_.database_->GetDictionary() : nullptr;
}

// Translates the view's answer by its sign alone: 3 becomes 1 (filled), 0 stays 0 and -2 becomes
// -1 (no link). A control whose field is not in the view has no lookup and counts as unchanged.
int FormRecords::RefreshLookup(ValidatedControl& control, ValidatedControl* next) {
  DatabaseView* view = form_.view_;
  const int field = FieldIndexOf(view, ControlOf(&control));
  if (field < 0) return kValidUnchanged;
  const int answer = view->RefreshLookup(field, FieldIndexOf(view, ControlOf(next)));
  if (answer > 0) return kValidFilled;
  return answer < 0 ? kInvalidNoLink : kValidUnchanged;
}

int FormRecords::OnFieldExit(int stage, ValidatedControl& control, ValidatedControl* next) {
  return form_.OnFieldExit(stage, ControlOf(&control), ControlOf(next));
}

// Built at the first delete and kept for later ones. It holds the database and view of that
// moment, so it must be released whenever the view is closed.
RefIntegrity& FormRecords::Integrity() {
  if (!integrity_)
    integrity_ =
        std::make_unique<RefIntegrity>(form_.database_, static_cast<RefIntegrityHost*>(this), form_.view_);
  return *integrity_;
}

// EditLockHost.

int FormRecords::LockRecord(uint16_t lockBias) {
  // Without a view the lock fails with a status, which EditLock reports, refusing the edit.
  return form_.view_ ? form_.view_->Lock(lockBias) : btr::kStatusInvalidOperation;
}

int FormRecords::UnlockRecord() {
  // Unlocks at the form's position, so a lock must be released before the position moves on;
  // LeaveRecord is called ahead of the reads for this reason.
  return form_.view_ ? form_.view_->Unlock(form_.position_) : btr::kStatusInvalidOperation;
}

void FormRecords::ReportStatus(int status, int operation) { form_.ReportStatus(status, operation); }

void FormRecords::ShowStatusText(int textId) { form_.ShowStatus(textId); }

// RecordCycleHost: the view.

int FormRecords::InsertRecord(int32_t* position) { return form_.view_->Insert(position); }

// The calls to the view in this group expect one to exist; the cycle learns that from hasView in
// the snapshot.
int FormRecords::UpdateStoredRecord(int32_t* position) { return form_.view_->Update(position); }

int FormRecords::ReadRecord(int32_t position) { return form_.view_->GetDirect(position, 0); }

void FormRecords::ClearRecord() { form_.view_->ClearRecord(); }

int FormRecords::DeleteStoredRecord(int32_t position) {
  // Goes through the integrity handler and not straight to the view, so that dependent records are
  // dealt with.
  const int status = Integrity().DeleteRecord(position);
  // The handler tells of its dependents itself; a refusal of the record's
  // own delete (locked elsewhere) is a record status like any other.
  if (status != 0 && status != kRefCancelled && status != kRefRefused && status != kRefCannotOpen &&
      status != kRefNoKeyField)
    form_.ReportStatus(status, btr::kOpDelete);
  return status;
}

// Prefers the record after the deleted one and falls back to the one before it, as after deleting
// the last record. The answer 1 means that neither could be read.
int FormRecords::MoveAfterDelete(int32_t* position) {
  DatabaseView* view = form_.view_;
  if (view->Get(btr::kOpGetNext, position) == 0) return 0;
  if (view->Get(btr::kOpGetPrevious, position) == 0) return 0;
  return 1;
}

bool FormRecords::FilterAccepts() { return form_.view_->FilterAccepts() != 0; }

// A blank new record is emptied whole. In the other modes the current values stay as a starting
// point, and just the fields chosen by FieldsClearedForNewRecord are set to null.
void FormRecords::PrepareNewRecord(int mode) {
  DatabaseView* view = form_.view_;
  if (mode == kNewRecordBlank) {
    view->ClearRecord();
    return;
  }
  std::vector<IndexDef> indexes;
  for (int i = 0; i < view->GetIndexCount(); ++i) {
    IndexDef index;
    // An index whose definition cannot be read is left out of the decision.
    if (view->GetIndexDef(i, &index) == 0) indexes.push_back(index);
  }
  const std::vector<RecordControl> controls = form_.RecordControls();
  // The answers run parallel to controls_, and one may be true just for a control that has a
  // field, since the loop uses the field without a test.
  const std::vector<bool> cleared = FieldsClearedForNewRecord(mode, controls, indexes);
  for (size_t i = 0; i < cleared.size(); ++i)
    if (cleared[i]) form_.controls_[i]->GetField()->SetNull();
}

// The edit form shares its list's view: the list's link fills the fields
// of the new record there.
void FormRecords::CopyLinkValues() {
  DataWindow* list = form_.owner_;
  if (!list) return;
  const int group = list->GetLinkHandle();
  // The handle -1 means that the list has no link, and nothing is copied.
  if (group != -1) list->CopyFieldValues(group);
}

// RecordCycleHost: the controls.

bool FormRecords::ValidateFocusedControl() {
  // With no focused control there is nothing to refuse, so the answer is true.
  return !form_.focusControl_ || Validate(form_.focusControl_, nullptr) != 0;
}

bool FormRecords::ValidateAllControls() { return ValidateAll() != 0; }

void FormRecords::SelectFocusedText() {
  if (form_.focusControl_) SelectAll(*form_.focusControl_);
}

// Stores the whole form in the view's fields. Display-only controls are skipped, so their text
// never overwrites a field. The event follows the loop, so its handler sees all fields already
// stored.
void FormRecords::ControlsToFields() {
  for (FormControl* control : form_.controls_)
    if (control->GetField() && !control->IsDisplayOnly()) control->StoreValue();
  form_.OnRecordEvent(kEventControlsStored);
}

void FormRecords::FieldsToControls() { form_.FieldsToControls(); }

void FormRecords::SetKeyFieldsEditable(bool newRecord) { form_.SetKeyFieldsEditable(newRecord); }

void FormRecords::FocusFirstKeyControl() { form_.FocusFirstKeyControl(); }

void FormRecords::SetInitialFocus() {
  // Forgotten first, so the form chooses its starting control without regard to the one focused
  // before.
  form_.focusControl_ = nullptr;
  form_.SetInitialFocus();
}

// RecordCycleHost: the form.

int FormRecords::OnRecordEvent(int event) { return form_.OnRecordEvent(event); }

bool FormRecords::QuerySaveRecord() { return form_.QuerySaveRecord() != 0; }

bool FormRecords::ConfirmDelete() { return ConfirmRecordDelete(); }

void FormRecords::PrintRecord(int kind) { form_.PrintRecord(kind); }

void FormRecords::NotifyRecordChange(int kind, int32_t position) { form_.NotifyRecordChange(kind, position); }

void FormRecords::NotifyOwnerList(int changed, int inserted) {
  // Sent, so the list has dealt with the result before the cycle goes on. A form without an owner,
  // or whose owner has no window, tells nobody.
  if (form_.owner_ && form_.TestOptions(kOptOwned) && form_.owner_->Handle())
    SendMessageA(form_.owner_->Handle(), kMsgEditFormDone, static_cast<WPARAM>(changed),
                 static_cast<LPARAM>(inserted));
}

// An import that waits on this form goes on with the outcome; without a running import the call
// does nothing.
void FormRecords::ResumeImport(int stored, int status) {
  FormExchange* exchange = form_.Exchange();
  if (ImportProcess* import = exchange ? exchange->RunningImport() : nullptr)
    import->ResumeFromForm(stored != 0, status);
}

// The flag true tells the search window that this position was deleted, so its row is refreshed.
void FormRecords::SearchRecordDeleted(int32_t position) {
  form_.lookups_->SyncSearchWindow(position, true, false);
}

// A hidden window is marked to be read again later, while a shown one is read again at once.
void FormRecords::MarkSearchStale() { form_.lookups_->SyncSearchWindow(form_.position_, false, false); }

// The form's copy is set first: the cycle is still in the middle of its command, and the caption
// and any validation that follows read that copy.
void FormRecords::UpdateCaption(bool newRecord) {
  form_.newRecord_ = newRecord;
  // The list names its edit form's host itself ("New ...", "Edit ...").
  if (!Describe().listEditForm) form_.UpdateCaption();
}

void FormRecords::RefreshLinks() { form_.RefreshLinks(); }

// Posted, so the running command finishes and the form's copies are synchronized before the new
// record starts as a command of its own.
void FormRecords::PostNewRecord() { PostMessageA(form_.Handle(), WM_COMMAND, CM_NEW_RECORD, 0); }

void FormRecords::ShowFilterWarning() {
  MessageBeep(MB_ICONEXCLAMATION);
  form_.ShowValidationMessage(kFilterWarning);
}

void FormRecords::Beep() { MessageBeep(0); }

// The cycle asks in the middle of a move: the window's copies of its state
// must follow first.
void FormRecords::UpdateToolbar() {
  form_.SyncRecordState();
  form_.UpdateToolbar();
}

// RefIntegrityHost.

int FormRecords::Ask(int message, const std::string& table) { return AskAboutTable(message, table); }

void FormRecords::Tell(int message, const std::string& text) { TellAboutTable(message, text); }

// Passes the form along with the table's name, so the broadcast can tell which form it comes from.
void FormRecords::TableChanged(const std::string& table) { BroadcastTableChange(&form_, table); }
