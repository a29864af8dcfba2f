// The record cycle of a form without its window: storing what the user
// typed (a new record or a change), cancelling, deleting and starting a new
// record, and what a change notice from another window or running copy
// asks of the form. The form's window answers the host's calls (its view,
// its controls, the status bar, the owner list, the import process).
//
// States and the moves between them:
//   browsing --BeginEdit (lock allowed)--> editing (recordChanged)
//   browsing/editing --NewRecord--> new record (newRecord, recordChanged)
//   editing --Update (stored) / Cancel--> browsing (lock released)
//   new record --Update (inserted) / Cancel--> browsing
// `position` follows every record read or stored; -1 when there is none.
#pragma once

#include <cstdint>
#include <string>

#include "forms/records/EditPermission.h"
#include "forms/datawindow/FormCaption.h"

struct ChangeNotice;

// Record events handed to the form (a derived form may veto 1, 2 and 3).
constexpr int kEventRead = 0;
constexpr int kEventBeforeStore = 1;
constexpr int kEventBeforeNew = 2;
constexpr int kEventBeforeDelete = 3;
constexpr int kEventUpdated = 4;
constexpr int kEventDeleted = 5;
constexpr int kEventInserted = 6;
constexpr int kEventNewStarted = 7;
constexpr int kEventControlsLoaded = 8;
constexpr int kEventControlsStored = 9;

// Report options: print a record after an insert, after an update, before
// a delete; the print kinds the form is asked for.
constexpr int16_t kPrintAfterInsert = 1;
constexpr int16_t kPrintAfterUpdate = 2;
constexpr int16_t kPrintBeforeDelete = 4;
constexpr int kPrintKindStored = 4014;
constexpr int kPrintKindRecord = 4013;

// Process modes (none, sorting, importing, exporting) are the caption's.
constexpr int kProcessImport = kProcessImporting;

class RecordCycleHost : public EditLockHost {
 public:
  // The view.
  virtual int InsertRecord(int32_t* position) = 0;
  virtual int UpdateStoredRecord(int32_t* position) = 0;
  // Reads the record at the position without a lock: the status.
  virtual int ReadRecord(int32_t position) = 0;
  virtual void ClearRecord() = 0;
  // Deletes the record at the position with its dependent records: 0, or
  // nonzero after the failure was reported.
  virtual int DeleteStoredRecord(int32_t position) = 0;
  // After a delete: the next record, else the previous one; nonzero when
  // there is neither.
  virtual int MoveAfterDelete(int32_t* position) = 0;
  virtual bool FilterAccepts() = 0;
  // Prepares the record of a new one by the new-record mode.
  virtual void PrepareNewRecord(int mode) = 0;
  // For the edit form of a list with a link restriction: the link values.
  virtual void CopyLinkValues() = 0;

  // The controls.
  virtual bool ValidateFocusedControl() = 0;
  virtual bool ValidateAllControls() = 0;
  virtual void SelectFocusedText() = 0;
  virtual void ControlsToFields() = 0;
  virtual void FieldsToControls() = 0;
  virtual void SetKeyFieldsEditable(bool newRecord) = 0;
  virtual void FocusFirstKeyControl() = 0;
  virtual void SetInitialFocus() = 0;

  // The form.
  virtual int OnRecordEvent(int event) = 0;
  // Whether a pending change may be left (asks to save it when there is
  // one).
  virtual bool QuerySaveRecord() = 0;
  // The DeleteRecord setting asks 4022 first: whether the user said Yes.
  virtual bool ConfirmDelete() = 0;
  virtual void PrintRecord(int kind) = 0;
  virtual void NotifyRecordChange(int kind, int32_t position) = 0;
  // Tells the list whose edit form this is that the edit ended.
  virtual void NotifyOwnerList(int changed, int inserted) = 0;
  // Tells the import process how the record it handed over ended.
  virtual void ResumeImport(int stored, int status) = 0;
  // The search window: a deleted row, or stale until next shown.
  virtual void SearchRecordDeleted(int32_t position) = 0;
  virtual void MarkSearchStale() = 0;
  // The caption with or without " [New Record]".
  virtual void UpdateCaption(bool newRecord) = 0;
  virtual void RefreshLinks() = 0;
  // Posts command 306, so that the next new record starts at once.
  virtual void PostNewRecord() = 0;
  // MessageBeep(MB_ICONEXCLAMATION) and the filter warning in the status bar.
  virtual void ShowFilterWarning() = 0;
  virtual void Beep() = 0;
  virtual void UpdateToolbar() = 0;

 protected:
  ~RecordCycleHost() = default;
};

// What the form is, for the decisions of the cycle.
struct RecordForm {
  bool hasView = false;
  int16_t permissions = 0;
  int16_t reportOptions = 0;
  int newRecordMode = 0;
  // An owned popup (a list's edit form, a lookup or search window).
  bool ownedPopup = false;
  // The edit form of a list.
  bool listEditForm = false;
  bool designMode = false;
  bool canAdd = false;
  bool sortsThroughSorter = false;
  int processMode = kProcessNone;
  // The RecordLocking and DeleteRecord settings.
  bool lockingOn = false;
  bool confirmDelete = false;
};

// The filter warning the status bar shows after storing a record that the
// view's filter no longer passes.
extern const char kFilterWarning[];
// What the caption gets while a new record is entered.
extern const char kNewRecordCaption[];

class RecordCycle {
 public:
  explicit RecordCycle(RecordCycleHost& host) : host_(host), lock_(host) {}

  // The first edit of a control: 1 when editing is allowed (the record is
  // locked first when the setting asks), 0 refused.
  int BeginEdit(const RecordForm& form);
  // Whether a control may take a keystroke: the same permission and lock
  // as BeginEdit, without marking the record changed.
  int AllowEdit(const RecordForm& form);
  // UnlockCurrentRecord: a failed unlock keeps the lock.
  void ReleaseLock() { lock_.Release(); }
  int UpdateRecord(const RecordForm& form, bool broadcastByCaller);
  int CancelRecord(const RecordForm& form);
  int DeleteRecord(const RecordForm& form, bool broadcastByCaller);
  // 1 when the new record was started.
  int NewRecord(const RecordForm& form);
  // After a read that moved the form: the record now shown.
  void SetPosition(int32_t position) { position_ = position; }
  // The import hands the form a record to correct: it is being edited
  // (a new one when `isNew`) until it is stored or cancelled.
  void HandRecord(bool isNew) {
    recordChanged_ = true;
    newRecord_ = isNew;
  }

  int32_t Position() const { return position_; }
  bool RecordChanged() const { return recordChanged_; }
  bool IsNewRecord() const { return newRecord_; }
  bool RecordLocked() const { return lock_.IsLocked(); }

 private:
  EditState LockState(const RecordForm& form) const;
  // Whether the store broadcasts its change itself.
  static bool Broadcasts(const RecordForm& form, bool byCaller);

  RecordCycleHost& host_;
  EditLock lock_;
  int32_t position_ = -1;
  bool recordChanged_ = false;
  bool newRecord_ = false;
};

// What a change notice asks of a form showing the record at `position` of
// the root table `rootTableId` in the database `databaseId`.
struct ChangeResponse {
  bool ignore = false;
  // A pending change is cancelled before the record is read again.
  bool cancelPending = false;
  // The current record is read again (GoToRecord at the position).
  bool reread = false;
  // The search window: its row at the position was deleted, or it
  // re-synchronises.
  bool searchDeleted = false;
  bool syncSearch = false;
  // The notice concerns another table: the embedded lists take it.
  bool passToLists = false;
};

ChangeResponse RespondToChange(const ChangeNotice& notice, const std::string& databaseId,
                               const std::string& rootTableId, int32_t position);
