// The Form's record commands and what surrounds them: moving through the
// view, the cycle's entry points, locking, validation on focus changes,
// the key fields, filter groups, opening the view again and the change
// notices of other windows and running copies. The decisions are
// RecordCycle's; FormRecords carries them out on this window.
#include <windows.h>

#include "db/notices/ChangeNotice.h"
#include "db/Database.h"
#include "db/views/DatabaseView.h"
#include "db/notices/DbChangeNotifier.h"
#include "db/dictionary/DictRecords.h"
#include "db/filters/Filter.h"
#include "forms/records/AddPermission.h"
#include "designs/ControlDesc.h"
#include "forms/datawindow/DataWindowHost.h"
#include "forms/datawindow/Form.h"
#include "forms/controls/FormControl.h"
#include "forms/lookups/FormLookups.h"
#include "forms/records/FormRecords.h"
#include "forms/records/NewRecord.h"
#include "forms/datawindow/ScrollForm.h"
#include "platform/btrieve/BtrCall.h"
#include "resources/ResourceIds.h"
#include "services/AppServices.h"
#include "services/statusbar/DDStatusBar.h"
#include "services/messages/MsgMgr.h"
#include "services/windows/TvMDIChild.h"

// Without a view each command just beeps. The cases that return 1 directly do so whatever the
// command achieved; the others hand back the answer of the method they call.
int Form::DoRecordCommand(int command, int flag) {
  if (!view_) {
    MessageBeep(0);
    return 1;
  }
  switch (command) {
    case IDOK: {
      // A multi-line box that keeps Enter takes it as a line break.
      HWND focus = GetFocus();
      // Both style bits must be set, hence the comparison with the full mask: a multi-line box
      // without ES_WANTRETURN lets Enter store the record.
      if (focus && IsChild(Handle(), focus) &&
          (GetWindowLongA(focus, GWL_STYLE) & (ES_MULTILINE | ES_WANTRETURN)) ==
              (ES_MULTILINE | ES_WANTRETURN)) {
        PostMessageA(focus, WM_CHAR, '\r', 0);
        return 1;
      }
      return UpdateRecord(flag);
    }
    case CM_UPDATE_RECORD:
      return UpdateRecord(flag);
    case IDCANCEL:
    case CM_CANCEL_RECORD:
      return CancelRecord();
    case CM_NEXT_RECORD:
      return MoveRecord(btr::kOpGetNext);
    case CM_PREVIOUS_RECORD:
      return MoveRecord(btr::kOpGetPrevious);
    case CM_FIRST_RECORD:
      return MoveRecord(btr::kOpGetFirst);
    case CM_LAST_RECORD:
      return MoveRecord(btr::kOpGetLast);
    case CM_NEW_RECORD:
      NewRecord();
      return 1;
    case CM_DELETE_RECORD:
      return DeleteRecord(flag);
    case CM_FILTER:
      Filter();
      return 1;
    case CM_SEARCH_RECORD:
      lookups_->ToggleSearchWindow();
      return 1;
    case CM_LOOKUP:
      lookups_->ShowLookup(nullptr);
      return 1;
    case CM_PRINT_RECORD:
      PrintRecord(IDS_STATUS_RECORD_PRINTED);
      UpdateToolbar();
      return 1;
    case CM_NEW_PAGE:
      NewPage();
      return 1;
    case CM_CLOSE_REPORT:
      CloseReport();
      UpdateToolbar();
      return 1;
    default:
      return 1;
  }
}

// The form keeps its own copies of the cycle's state for code that reads them directly. Each
// method here that lets the cycle act calls this afterwards, or the copies would lag behind.
void Form::SyncRecordState() {
  RecordCycle& cycle = records_->Cycle();
  recordChanged_ = cycle.RecordChanged();
  newRecord_ = cycle.IsNewRecord();
  position_ = cycle.Position();
}

// Sets the cycle and the copy together, so a move made outside the cycle leaves both on the same
// record.
void Form::SetPosition(int32_t position) {
  records_->Cycle().SetPosition(position);
  position_ = position;
}

bool Form::RecordLocked() const { return records_->Cycle().RecordLocked(); }

// Moves by a Btrieve get operation and shows what it finds. The order matters: pending changes are
// settled first, then an unneeded lock is released while position_ still names the old record, and
// then the view is read.
int Form::MoveRecord(int operation) {
  if (processMode_ != kProcessNone) {
    MessageBeep(0);
    return 1;
  }
  // A refusal keeps the form on its record, with nothing read or unlocked.
  if (!QuerySaveRecord()) return 1;
  LeaveRecord();
  int32_t position = -1;
  // The result is read into a local, so a failed read leaves position_ on the record still shown.
  const int status = view_->Get(operation, &position);
  if (status == 0) {
    SetPosition(position);
    FieldsToControls();
    RefreshLinks();
    OnRecordEvent(kEventRead);
  } else if (operation == btr::kOpGetFirst || operation == btr::kOpGetLast) {
    // When even the first or last record cannot be read there is nothing to show: the record is
    // emptied and position -1 stands for none.
    view_->ClearRecord();
    SetPosition(-1);
    FieldsToControls();
    RefreshLinks();
  } else if (position_ != -1) {
    // Past either end: the view goes back to the record still shown, so a
    // later store changes that one.
    view_->GetDirect(position_, 0);
  }
  ReportStatus(status, operation);
  UpdateToolbar();
  return 1;
}

int Form::NewRecord() {
  // The cycle is not asked at all when there is no view, adding is not allowed, the form is being
  // designed or a process runs.
  if (!view_ || !canAdd_ || designMode_ || processMode_ != kProcessNone) return 0;
  if (TestOptions(kOptTopLevel)) SetActiveContext(true);
  const int started = records_->Cycle().NewRecord(records_->Describe());
  SyncRecordState();
  return started;
}

int Form::UpdateRecord(int flag) {
  const int answer = records_->Cycle().UpdateRecord(records_->Describe(), flag != 0);
  SyncRecordState();
  return answer;
}

int Form::CancelRecord() {
  const int answer = records_->Cycle().CancelRecord(records_->Describe());
  SyncRecordState();
  return answer;
}

int Form::DeleteRecord(int flag) {
  const int answer = records_->Cycle().DeleteRecord(records_->Describe(), flag != 0);
  SyncRecordState();
  return answer;
}

// Design mode answers 1 without touching the cycle, so no record is locked there.
int Form::LockCurrentRecord() {
  if (designMode_) return 1;
  const int allowed = records_->Cycle().AllowEdit(records_->Describe());
  SyncRecordState();
  return allowed;
}

void Form::UnlockCurrentRecord() {
  records_->Cycle().ReleaseLock();
  SyncRecordState();
}

void Form::LeaveRecord() {
  // A keystroke that changed nothing (Delete at the end of a field) may
  // have locked the record: the lock belongs to this record only, or the
  // next one would be edited without a lock of its own.
  if (!recordChanged_) UnlockCurrentRecord();
}

// Called for edits in a control. The mark for the field exit is set for each edit, but the cycle
// is asked to begin an edit just while the record is still unchanged, so later keystrokes return
// early.
void Form::RecordEdited(FormControl* control) {
  records_->ControlChanged(control);
  if (records_->Cycle().RecordChanged()) return;
  if (!records_->Cycle().BeginEdit(records_->Describe())) {
    // Editing is refused (no editing, or the record is locked elsewhere):
    // the control shows the stored value again.
    suspendTracking_ = true;
    // Loading a control can raise a change notice of its own, so tracking is off while the refused
    // text is replaced.
    if (control) control->LoadValue();
    suspendTracking_ = false;
  }
  SyncRecordState();
  // The first keystroke offers Update and Cancel.
  UpdateToolbar();
}

void Form::NotifyRecordChange(int kind, int32_t position) {
  DataWindowHost* host = FormsHost();
  DbChangeNotifier* notifier = host ? host->ChangeNotifier() : nullptr;
  if (!notifier || TestOptions(kOptDialogForm)) return;
  // The sender is the form itself unless it is top-level (its desktop host, else host_) or owned
  // (its owner). The casts to owl::Window come before the change to an untyped pointer, because a
  // base part may have a different address than the whole object.
  const void* sender = this;
  if (TestOptions(kOptTopLevel))
    sender = static_cast<owl::Window*>(desktopHost_ ? desktopHost_ : host_);
  else if (TestOptions(kOptOwned))
    sender = static_cast<owl::Window*>(owner_);
  notifier->Broadcast(sender, kNoticeRecord, kind, def_.viewSpec.TableId().c_str(),
                      static_cast<uint32_t>(position), nullptr);
}

// Describes the controls in the order of controls_, one entry each, null fields included. Callers
// use an index into this list as an index into controls_, so no control may be skipped.
std::vector<RecordControl> Form::RecordControls() const {
  std::vector<RecordControl> all;
  for (FormControl* control : controls_) {
    RecordControl rc;
    rc.hasField = control->GetField() != nullptr;
    rc.hasWindow = control->Handle() != nullptr;
    rc.descFlags = control->GetDescriptor().flags;
    FieldDef def;
    int index = -1;
    // A name the view does not know leaves the field's id and flags at their defaults.
    if (rc.hasField && view_ &&
        view_->FindFieldDef(string(control->GetDescriptor().fieldName.c_str()), &def, &index) == 0) {
      rc.fieldId = def.Id();
      rc.fieldFlags = def.Flags();
    }
    all.push_back(rc);
  }
  return all;
}

// Key controls are in the tab order on a new record and are taken out of it on an existing one.
void Form::SetKeyFieldsEditable(bool newRecord) {
  const std::vector<RecordControl> all = RecordControls();
  for (size_t i = 0; i < all.size(); ++i)
    if (IsNewRecordKeyControl(all[i])) controls_[i]->SetTabStop(newRecord);
}

void Form::FocusFirstKeyControl() {
  const int index = FirstKeyControl(RecordControls());
  if (index < 0) return;
  FormControl* control = controls_[static_cast<size_t>(index)];
  if (!control->Handle()) return;
  // SetFocus delivers its focus messages before it returns, so the old control is forgotten first
  // and code they reach does not find it.
  focusControl_ = nullptr;
  SetFocus(control->Handle());
  SendMessageA(control->Handle(), EM_SETSEL, 0, -1);
}

int Form::ValidateControl(FormControl* control, FormControl* next) {
  return records_->Validate(control, next);
}

int Form::ValidateAllControls() { return records_->ValidateAll(); }

void Form::ShowValidationMessage(const std::string& text) {
  DDStatusBar* bar = Services() ? Services()->StatusBar() : nullptr;
  if (bar && bar->Handle()) bar->SetText(text.c_str(), -1);
}

// Takes the parameters in the manner of WM_NEXTDLGCTL: a nonzero lParam means that wParam is a
// window handle. ShowFailure posts them this way, so the control is tested again here, as it may
// be gone by the time the message arrives.
void Form::RefocusControl(owl::Message& msg) {
  HWND control = reinterpret_cast<HWND>(msg.wParam);
  if (msg.lParam && control && IsChild(Handle(), control)) {
    SetFocus(control);
    SendMessageA(control, EM_SETSEL, 0, -1);
  }
  msg.result = 0;
}

// Reads the record at a position, or the first one for position 0, and shows it. If it cannot be
// read, the next, previous and first records are tried in turn. For a deleted record 57 with a
// readable successor the form ends on that successor.
int Form::GoToRecord(int32_t position) {
  if (!view_) return btr::kStatusFileNotOpen;
  // Reading the same record again keeps its lock; LeaveRecord is for a real change of record.
  if (position != position_) LeaveRecord();
  int32_t at = position;
  int status = position == 0 ? view_->Get(btr::kOpGetFirst, &at) : view_->GetDirect(position, 0);
  const bool fellBack = status != 0;
  for (int operation : {btr::kOpGetNext, btr::kOpGetPrevious, btr::kOpGetFirst}) {
    if (status == 0) break;
    status = view_->Get(operation, &at);
  }
  if (status == 0) {
    SetPosition(at);
  } else {
    // Nothing was readable, so the form goes empty instead of showing a record that the view no
    // longer has.
    view_->ClearRecord();
    SetPosition(-1);
  }
  FieldsToControls();
  RefreshLinks();
  if (status == 0) OnRecordEvent(kEventRead);
  if (fellBack) ReportStatus(status, btr::kOpGetDirect);
  return status;
}

// Gathers the form's facts for the free function of the same name. The controls must be bound
// before this runs, since one without a field adds no entered field.
bool Form::CanAddRecords() {
  AddRecordsQuery query;
  query.view = view_;
  query.sortsThroughSorter = view_ && view_->GetIndex() < 0;
  query.permissions = def_.permissions;
  // The edit form of an embedded list need not show what the list's link
  // fills in.
  if (IsListEditForm() && owner_->TestOptions(kOptEmbedded)) {
    DataWindow* list = owner_;
    // The lambda keeps the list's pointer and the group number; it lives no longer than the query
    // in this call.
    const int group = list->GetLinkHandle();
    if (group >= 0)
      query.linkFills = [list, group](const std::string& field) {
        return list->FindFilterRule(field.c_str(), nullptr, group) != 0;
      };
  }
  for (FormControl* control : controls_)
    if (control->GetField() && !(control->GetDescriptor().flags & kControlDisplayOnly))
      query.enteredFields.push_back(control->GetDescriptor().fieldName);
  // The leading colons are needed: the member's name hides the free function.
  return ::CanAddRecords(query);
}

// A view that belongs to someone else, for an owned popup or a shared view, is neither closed nor
// forgotten. The two resets below apply in both cases.
void Form::CloseView() {
  if (!def_.ownedPopup && !TestOptions(kOptSharedView)) {
    if (view_) view_->Close();
    ownView_.reset();
    view_ = nullptr;
  }
  // The integrity object was built with the view's pointer; the next delete builds a new one.
  records_->ReleaseIntegrity();
  filterGroup_ = -1;
}

// Opens the view again, for instance after its definition changed. Whatever refers to the old view
// lets go before CloseView destroys it: the record is emptied, the controls are unbound and the
// links suspended. Afterwards they are attached again in turn.
void Form::ReloadView() {
  if (view_) view_->ClearRecord();
  SetPosition(-1);
  FieldsToControls();
  for (FormControl* control : controls_) control->Unbind();
  // The children's link rules read the old view's fields.
  SuspendLinks();
  CloseView();
  OpenView();
  ResumeLinks();
  if (view_ && view_->GetIndex() < 0) {
    if (MsgMgr* messages = Services() ? Services()->Messages() : nullptr)
      messages->Notify(IDS_FORM_SORT_NOT_INDEX);
  }
  for (FormControl* control : controls_) control->Bind(view_);
  FieldsToControls();
  RefreshLinks();
  // Worked out after the binding, because CanAddRecords looks at the controls' fields and at the
  // new view's index.
  canAdd_ = CanAddRecords();
  CheckViewReady(true);
}

// Returns the group's number, or -1 without a view. With reread false the form stays as it is, so
// a caller can add several groups and have the selection read once at the end.
int Form::AddFilterRules(const FilterDef& rules, DatabaseView* parentView, bool reread, bool replace,
                         int oldGroup) {
  if (!view_) return -1;
  const int group = AddRuleGroup(rules, parentView, replace, oldGroup);
  if (reread) SelectionChanged(replace ? -1 : group);
  return group;
}

// The parameter is written ::Filter because the form has a method named Filter. The old group goes
// before the new rules are added, and just when replacing.
int Form::CopyFilterRules(::Filter* filter, bool reread, int group, bool replace, int oldGroup) {
  if (!view_ || !filter) return -1;
  if (replace && oldGroup >= 0) view_->RemoveFilter(oldGroup);
  const int added = view_->AddFilterFrom(filter, group);
  if (reread) SelectionChanged(replace ? -1 : added);
  return added;
}

int Form::RemoveFilterRules(int group, bool reread) {
  if (view_) {
    view_->RemoveFilter(group);
    if (reread) SelectionChanged(-1);
  }
  return 0;
}

// Brings the form in line after its filter changed. The record shown is kept if it can still be
// read and passes the filter; otherwise the form moves to the first record. The argument is not
// used.
void Form::SelectionChanged(int) {
  if (def_.ownedPopup || !view_) return;
  // If the pending edit cannot be settled, the form stays where it is and the search window is not
  // marked stale.
  if (!QuerySaveRecord()) return;
  // GetDirect comes before FilterAccepts, so the filter judges the record as just read.
  if (position_ == -1 || view_->GetDirect(position_, 0) != 0 || !view_->FilterAccepts())
    MoveRecord(btr::kOpGetFirst);
  else
    RefreshLinks();
  searchStale_ = true;
}

// Handles a change notice from another window or running copy. RespondToChange weighs it against
// this form's database, table and position, and the steps below follow its answer in order.
void Form::OnDbChange(LPARAM block) {
  DataWindowHost* host = FormsHost();
  DbChangeNotifier* notifier = host ? host->ChangeNotifier() : nullptr;
  ChangeNotice notice;
  if (!notifier || !database_ || !view_ || !notifier->Receive(block, notice)) return;
  const ChangeResponse response =
      RespondToChange(notice, database_->GetId(), def_.viewSpec.TableId(), position_);
  if (response.ignore) return;
  if (response.passToLists) {
    // The lists get the raw block and interpret it for their own tables.
    for (ScrollForm* list : embeddedLists_) list->OnDbChange(block);
    if (!response.reread) return;
  }
  // The record being edited here changed elsewhere: the local edit goes.
  if (response.cancelPending && recordChanged_) CancelRecord();
  // A wider notice does not throw away what is being typed here: the edit
  // is stored or cancelled first.
  if (response.reread && !recordChanged_) GoToRecord(position_);
  // Here the search window is just marked; the next Search command reads it again.
  if (response.searchDeleted || response.syncSearch) searchStale_ = true;
}

// The base form attaches nothing to record events and lets them pass.
int Form::OnRecordEvent(int) { return 1; }

// Answering 1 at stage 0 accepts the value; a form that returns 0 there makes the validation fail
// with -4.
int Form::OnFieldExit(int, FormControl*, FormControl*) { return 1; }
