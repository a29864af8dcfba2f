/*
 * Runs an import or an export as a process window that a form starts. Start shows the options
 * dialog, copies the form's template, maps the layout to fields, opens the files and only then
 * puts the form into its process mode. Step moves the run on and turns its outcome into a process
 * state: processing, waiting for a lock, waiting for the user, or ended. An import can lend a
 * record to the form; it then stands still until ResumeFromForm or CancelButton. Cleanup gives the
 * form back its normal mode. The form may go away first, so form_ is tested before use.
 */
#include "forms/exchange/DxProcesses.h"

#include <windows.h>

#include "db/views/DatabaseView.h"
#include "resources/ResourceIds.h"
#include "services/files/HostPath.h"
#include "services/messages/MessageBoxes.h"
#include "services/messages/MsgMgr.h"

namespace {

// The captions stand in the order of the three indices below, which address the counters array.
const char kCounters[] = "Records read,Records processed,Invalid records rejected";
constexpr int kRead = 0;
constexpr int kProcessed = 1;
constexpr int kRejected = 2;
// Date formats that can be written but not read back.
constexpr int kFirstExportOnlyDate = 7;

// A layout that cannot be built comes back empty and its error text is dropped, so callers need
// only test for empty.
std::vector<DxLayoutField> LayoutOf(const DxTemplate& tmpl) {
  std::vector<DxLayoutField> layout;
  std::string error;
  if (!DxBuildLayout(tmpl, layout, error)) layout.clear();
  return layout;
}

}  // namespace

// ---- Import ----

ImportProcess::ImportProcess(owl::Window* parent, ProcessList* list, MsgMgr* messages, HelpManager* help,
                             DxProcessForm& form, IniFile& ini)
    : WProcess(parent, list, messages, help), form_(&form), ini_(ini), messages_(messages) {
  flags = kProcHidden | kProcStayOpen;
  settings_.Load(ini_);
}

ImportProcess::~ImportProcess() {
  // Lets the form clear its pointer to this window. After ForgetForm there is no form left to
  // tell.
  if (form_) form_->ProcessGone();
}

// Returns 0 so that Start can end with it directly. An id of 0 refuses silently, as when the user
// cancels the dialog.
int ImportProcess::Refuse(int id, int reason, const char* argument) {
  if (id != 0 && messages_) messages_->Notify(id, argument);
  endReason = reason;
  return 0;
}

int ImportProcess::Start() {
  if (!form_) return Refuse(0, kEndCantInitialize);
  DxProcessForm& form = *form_;
  DataImportDialog dialog(this, settings_, &form.Template(), form.OfferedFields());
  if (dialog.Execute() != IDOK) return Refuse(0, kEndByUser);
  // Copied only after the dialog, which works on the form's own template. The template command
  // stays available during a run, so the run needs a copy that later edits cannot reach.
  tmpl_ = form.Template();
  settings_.Save(ini_);
  // Formats 7 to 10 give a Date field empty text on import, so format 8, say, needs a Yes to go
  // on, while format 6 raises no question. The settings are saved by now and stay saved if the
  // user declines.
  if (tmpl_.dateFormat >= kFirstExportOnlyDate && messages_ &&
      messages_->Ask(IDS_DX_ASK_EXPORT_DATE_FORMAT) != kAnswerYes)
    return Refuse(0, kEndByUser);

  DatabaseView* view = form.View();
  const std::vector<DxLayoutField> layout = LayoutOf(tmpl_);
  if (!view || layout.empty()) return Refuse(0, kEndDatabaseError);
  // The field map takes its key from index 0, and FindByKey searches through the view's current
  // index, so the two must agree for the whole run.
  savedIndex_ = view->GetIndex();
  view->SetIndex(0);
  const int refused = DxBuildFieldMap(layout, *view, form.ControlFields(), true, map_);
  if (refused != 0) {
    // Put back here because started_ is still false, and Cleanup restores the index only for a
    // started run.
    view->SetIndex(savedIndex_);
    return Refuse(refused, kEndDatabaseError, map_.unknownField.c_str());
  }
  // A notice only: the import goes on and may still update records.
  if (!form.CanAdd() && messages_) messages_->Notify(IDS_DX_NO_REQUIRED_FIELDS);

  // The target keeps a reference to map_, so the map must be filled before this and must outlive
  // the target.
  target_ = std::make_unique<DxViewTarget>(*view, *form.Dictionary(), map_, *this);
  // The dialog's paths are Windows paths; the run opens host files.
  ImportSettings files = settings_;
  // Only the local copy is converted; settings_ keeps the paths as the dialog gave them.
  files.inFile = HostPath(settings_.inFile.c_str());
  files.suspenseFile = HostPath(settings_.suspenseFile.c_str());
  run_ = std::make_unique<DxImportRun>(tmpl_, layout, map_.fields, map_.checked, files, *target_, *target_);
  // Set before Open, so that Cleanup restores the view's index even when a file cannot be opened.
  started_ = true;
  if (!run_->Open()) return Refuse(0, kEndCantOpenFile);
  form.SetProcessMode(DxProcessForm::kImporting);
  SetCounters(kCounters, -1, kRead);
  ShowWindow(Handle(), SW_SHOW);
  return 1;
}

// Processed is the sum of both kinds of write: 7 inserted and 2 updated records show as 9.
void ImportProcess::Count() {
  counters[kProcessed] = static_cast<uint32_t>(run_->Inserted() + run_->Updated());
  counters[kRejected] = static_cast<uint32_t>(run_->Rejected());
  counters[kRead] = static_cast<uint32_t>(run_->Read());
}

// Waiting for a lock still passes this test, so each further step tries again. Waiting for input
// does not, which leaves the lent record alone until the form answers.
void ImportProcess::Step() {
  if (!run_ || (state != kProcProcessing && state != kProcWaitingLock)) return;
  const int before = state;
  const DxImportRun::Outcome outcome = run_->StepBatch();
  // A step takes many lines: the last may end the run.
  Count();
  switch (outcome) {
    case DxImportRun::kWithForm:
      SetState(kProcWaitingInput, kEndSameReason);
      break;
    case DxImportRun::kWaitingLock:
      SetState(kProcWaitingLock, kEndSameReason);
      break;
    case DxImportRun::kCompleted:
      // Closed here, so that a suspense file that cannot be flushed ends
      // the run as the error it is.
      SetState(kProcEnded, run_->Finish(true) ? kEndCompleted : kEndIoError);
      return;
    case DxImportRun::kIoError:
      SetState(kProcEnded, kEndIoError);
      return;
    default:
      // Any other outcome means the run got on, so a wait for a lock is over.
      if (before == kProcWaitingLock) SetState(kProcProcessing, kEndSameReason);
      break;
  }
  // A process that only waits does not redraw on every idle step.
  if (!(state == before && state == kProcWaitingLock && outcome == DxImportRun::kWaitingLock))
    UpdateCounters(kCountersAll);
}

void ImportProcess::ResumeFromForm(bool saved, int status) {
  // An answer counts only while a record is with the form; a save or cancel at another time is
  // ignored.
  if (!run_ || !run_->WithForm()) return;
  const DxImportRun::Outcome outcome = run_->ResumeFromForm(saved, status);
  // Leaves the waiting state first, so that Step works again unless the error below ends the run.
  if (state == kProcWaitingInput) SetState(kProcProcessing, kEndSameReason);
  if (outcome == DxImportRun::kIoError) {
    SetState(kProcEnded, kEndIoError);
    return;
  }
  Count();
  UpdateCounters(kCountersAll);
  // The form was brought forward for the record; this asks the MDI client to activate the process
  // window again.
  if (HWND client = GetParent(Handle()))
    SendMessageA(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(Handle()), 0);
}

void ImportProcess::CancelButton() {
  // Read before the base call, which may end the run and so change the answer.
  const bool waiting = run_ && run_->WithForm();
  WProcess::CancelButton();
  if (!waiting) return;
  if (state == kProcEnded) {
    // The run has ended with the record still in the form's controls, so the form must drop it.
    if (form_) form_->DropHandedRecord();
    return;
  }
  // Declined: the record is still with the form, so the run goes on waiting.
  SetState(kProcWaitingInput, kEndSameReason);
  ShowWindow(Handle(), SW_SHOWNORMAL);
}

void ImportProcess::Warn(int id, int length, int expected) {
  if (messages_) messages_->Notify(id, length, expected);
}

void ImportProcess::ShowError(int status, int operation) {
  if (form_) form_->ShowDbError(Handle(), status, operation);
}

void ImportProcess::Cleanup(int reason) {
  // Only a completed run is finished as a success; a cancel or an error passes false.
  if (run_) run_->Finish(reason == kEndCompleted);
  if (started_ && form_) {
    // The index goes back before ShowRecordAt, so that the last record is shown in the order the
    // form had before.
    if (DatabaseView* view = form_->View()) view->SetIndex(savedIndex_);
    form_->SetProcessMode(DxProcessForm::kNoProcess);
    if (target_) form_->ShowRecordAt(target_->Position());
  }
  ShowWindow(Handle(), SW_SHOWNORMAL);
}

// ---- Export ----

ExportProcess::ExportProcess(owl::Window* parent, ProcessList* list, MsgMgr* messages, HelpManager* help,
                             DxProcessForm& form, IniFile& ini)
    : WProcess(parent, list, messages, help), form_(&form), ini_(ini), messages_(messages) {
  flags = kProcHidden | kProcStayOpen;
}

ExportProcess::~ExportProcess() {
  if (form_) form_->ProcessGone();
}

int ExportProcess::Start() {
  if (!form_) {
    endReason = kEndCantInitialize;
    return 0;
  }
  DxProcessForm& form = *form_;
  settings_.Load(ini_);
  // The dialog reaches the form's filter through two callbacks: one runs the Filter command, the
  // other tells whether a filter is set.
  DataExportDialog dialog(
      this, settings_, &form.Template(), form.OfferedFields(), [&form] { form.RunFilter(); },
      [&form] { return form.HasFilter(); });
  if (dialog.Execute() != IDOK) {
    endReason = kEndByUser;
    return 0;
  }
  tmpl_ = form.Template();
  settings_.Save(ini_);
  DatabaseView* view = form.View();
  const std::vector<DxLayoutField> layout = LayoutOf(tmpl_);
  if (!view || layout.empty()) {
    endReason = kEndDatabaseError;
    return 0;
  }
  // With forImport false the map checks neither key nor controls, so an unknown field is the one
  // possible refusal and unknownField is set.
  if (DxBuildFieldMap(layout, *view, form.ControlFields(), false, map_) != 0) {
    if (messages_) messages_->Notify(IDS_DX_UNKNOWN_FIELD, map_.unknownField.c_str());
    endReason = kEndDatabaseError;
    return 0;
  }
  run_ = std::make_unique<DxExportRun>(tmpl_, layout, map_.fields);
  if (!run_->Open(HostPath(settings_.outFile.c_str()), settings_.outFileOption == 1)) {
    endReason = kEndCantOpenFile;
    return 0;
  }
  source_ = std::make_unique<DxViewSource>(*view);
  if (run_->Begin(*source_) != 0) {
    endReason = kEndDatabaseError;
    return 0;
  }
  started_ = true;
  form.SetProcessMode(DxProcessForm::kExporting);
  SetCounters(kCounters, -1, kRead);
  ShowWindow(Handle(), SW_SHOW);
  return 1;
}

void ExportProcess::Step() {
  if (!run_ || (state != kProcProcessing && state != kProcWaitingLock)) return;
  const DxExportRun::Outcome outcome = run_->Step(*source_);
  // Each record written counts as both read and processed, and an export rejects none. The count
  // is taken before any change of state, so nothing below needs run_.
  counters[kRead] = counters[kProcessed] = static_cast<uint32_t>(run_->Written());
  switch (outcome) {
    case DxExportRun::kWritten:
      if (state == kProcWaitingLock) SetState(kProcProcessing, kEndSameReason);
      break;
    case DxExportRun::kLocked:
      SetState(kProcWaitingLock, kEndSameReason);
      break;
    case DxExportRun::kDone:
      SetState(kProcEnded, kEndCompleted);
      break;
    case DxExportRun::kReadError:
    case DxExportRun::kWriteError:
      SetState(kProcEnded, kEndIoError);
      break;
  }
  UpdateCounters(kCountersAll);
}

void ExportProcess::Cleanup(int) {
  // With run_ gone, a late Step returns at its first test.
  run_.reset();
  if (started_ && form_) {
    form_->SetProcessMode(DxProcessForm::kNoProcess);
    if (owl::Window* frame = form_ ? form_->FrameWindow() : nullptr)
      ShowWindow(frame->Handle(), SW_SHOWNORMAL);
  }
}
