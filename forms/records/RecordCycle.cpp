/*
 * Carries a record through editing, storing, cancelling, deleting and creation by calling the host
 * in a fixed order. The moves share the position, the changed mark, the new-record mark and the
 * edit lock. The changed mark opens the way: BeginEdit or NewRecord sets it, and UpdateRecord and
 * CancelRecord have a record to store or undo only while it stands. Steps that can refuse come
 * before the host is asked to write. RespondToChange stands apart, working from its arguments
 * alone.
 */
#include "forms/records/RecordCycle.h"

#include "db/notices/ChangeNotice.h"
#include "db/fields/FixedText.h"
#include "designs/FormDef.h"
#include "forms/records/NewRecord.h"
#include "platform/btrieve/BtrCall.h"

const char kFilterWarning[] = "Warning: This record does not meet the filter selection rules.";
const char kNewRecordCaption[] = " [New Record]";

EditState RecordCycle::LockState(const RecordForm& form) const {
  EditState state;
  state.hasView = form.hasView;
  state.permissions = form.permissions;
  state.hasCurrentRecord = position_ != -1;
  state.newRecord = newRecord_;
  state.lockingOn = form.lockingOn;
  return state;
}

bool RecordCycle::Broadcasts(const RecordForm& form, bool byCaller) {
  return !byCaller && form.processMode == kProcessNone;
}

int RecordCycle::BeginEdit(const RecordForm& form) {
  // An edit under way needs no second lock request. A new record also passes here, because
  // NewRecord has already set the mark.
  if (recordChanged_) return 1;
  if (!lock_.Allow(LockState(form))) return 0;
  recordChanged_ = true;
  return 1;
}

int RecordCycle::AllowEdit(const RecordForm& form) {
  if (recordChanged_) return 1;
  // The lock may now be held with no change marked; NewRecord gives such a lock back before it
  // leaves the record.
  return lock_.Allow(LockState(form));
}

int RecordCycle::UpdateRecord(const RecordForm& form, bool broadcastByCaller) {
  if (!recordChanged_) {
    host_.NotifyOwnerList(0, 0);
    host_.UpdateToolbar();
    return 1;
  }
  // All checks run before the controls are copied to the fields, so a refusal leaves the typed
  // values in the controls and the edit pending.
  if (!host_.ValidateFocusedControl()) return 0;
  if (!host_.ValidateAllControls()) return 0;
  if (!host_.OnRecordEvent(kEventBeforeStore)) {
    host_.SelectFocusedText();
    return 0;
  }
  host_.ControlsToFields();
  const bool importing = form.processMode == kProcessImport;
  // The host writes to a copy; position_ takes it over only after status 0, so a failed store
  // still knows the old record.
  int32_t position = position_;
  if (newRecord_) {
    const int status = host_.InsertRecord(&position);
    host_.ReportStatus(status, btr::kOpInsert);
    // Both marks stay set on failure, so the user can correct the values and insert again.
    if (status != 0) {
      if (status == btr::kStatusDuplicateKey) host_.FocusFirstKeyControl();
      return 0;
    }
    // The state is settled before the event runs: an UpdateRecord called from the handler finds
    // nothing pending and cannot insert twice.
    position_ = position;
    newRecord_ = false;
    recordChanged_ = false;
    host_.UpdateCaption(false);
    host_.SetKeyFieldsEditable(false);
    host_.OnRecordEvent(kEventInserted);
    if (importing) {
      host_.ResumeImport(1, status);
    } else {
      host_.NotifyOwnerList(1, 1);
      host_.RefreshLinks();
    }
    host_.MarkSearchStale();
    if (form.reportOptions & kPrintAfterInsert) host_.PrintRecord(kPrintKindStored);
    if (Broadcasts(form, broadcastByCaller)) host_.NotifyRecordChange(kNoticeInsert, position_);
    // Outside popups and processes, modes 1 to 3 go straight on to another new record. It is
    // posted, not called, so that this store finishes first.
    if (form.newRecordMode == kNewRecordBlank || form.ownedPopup || form.processMode != kProcessNone)
      host_.SetInitialFocus();
    else
      host_.PostNewRecord();
  } else {
    const int status = host_.UpdateStoredRecord(&position);
    host_.ReportStatus(status, btr::kOpUpdate);
    lock_.Release();
    // A failed store is no success: an owned popup (a list's edit form)
    // keeps what was typed for another try or a cancel, where it would
    // otherwise be closed as if stored.
    if (status != 0 && form.ownedPopup && !importing) return 0;
    recordChanged_ = false;
    if (importing) {
      host_.ResumeImport(1, status);
    } else if (status == 0) {
      position_ = position;
      host_.NotifyOwnerList(1, 0);
      host_.OnRecordEvent(kEventUpdated);
      host_.RefreshLinks();
      host_.MarkSearchStale();
      if (Broadcasts(form, broadcastByCaller)) host_.NotifyRecordChange(kNoticeUpdate, position_);
      if (form.reportOptions & kPrintAfterUpdate) host_.PrintRecord(kPrintKindStored);
    }
    // An owned popup gets this far only during an import. For other forms position_ still names
    // the record as it was before the attempt.
    if (status != 0) {
      // The typed values are dropped: the form shows the stored record.
      if (!form.ownedPopup) {
        host_.ReadRecord(position_);
        host_.FieldsToControls();
      }
      return 0;
    }
  }
  // The record is already stored, so a filter mismatch only warns and the result stays 1.
  if (!importing && !form.ownedPopup && !host_.FilterAccepts()) host_.ShowFilterWarning();
  host_.UpdateToolbar();
  return 1;
}

int RecordCycle::CancelRecord(const RecordForm& form) {
  if (form.listEditForm && form.designMode) {
    host_.NotifyOwnerList(0, 0);
    return 1;
  }
  if (recordChanged_) {
    lock_.Release();
    host_.ReportStatus(0, -1);
    // NewRecord leaves position_ alone, so cancelling a new record started from position 500 reads
    // 500 again; with -1 there is nothing to go back to.
    if (position_ != -1)
      host_.ReadRecord(position_);
    else
      host_.ClearRecord();
    host_.FieldsToControls();
    recordChanged_ = false;
    if (newRecord_) {
      newRecord_ = false;
      host_.UpdateCaption(false);
      host_.SetKeyFieldsEditable(false);
      host_.SetInitialFocus();
    }
    host_.RefreshLinks();
  }
  if (form.processMode == kProcessImport)
    host_.ResumeImport(0, 0);
  else
    host_.NotifyOwnerList(0, 0);
  host_.UpdateToolbar();
  return 1;
}

int RecordCycle::DeleteRecord(const RecordForm& form, bool broadcastByCaller) {
  // The event comes last in the chain, so the handler is asked only when nothing else forbids the
  // delete. A refusal here returns 1, so 1 does not prove that a record was deleted.
  if (position_ == -1 || newRecord_ || form.processMode != kProcessNone ||
      (form.permissions & kDenyDeleting) || form.sortsThroughSorter || form.designMode ||
      !host_.OnRecordEvent(kEventBeforeDelete)) {
    host_.Beep();
    return 1;
  }
  if (form.confirmDelete && !host_.ConfirmDelete()) return 0;
  if (form.reportOptions & kPrintBeforeDelete) host_.PrintRecord(kPrintKindRecord);
  // Kept because position_ moves on: after deleting 500 with 620 next, the form shows 620 while
  // the search window and the notice get 500.
  const int32_t old = position_;
  if (host_.DeleteStoredRecord(old) != 0) return 0;
  // The record is gone, and with it any change and lock of it: a lock
  // still believed held would let the next record be edited unlocked.
  recordChanged_ = false;
  lock_.Drop();
  host_.OnRecordEvent(kEventDeleted);
  int32_t position = -1;
  if (host_.MoveAfterDelete(&position) == 0) {
    position_ = position;
  } else {
    host_.ClearRecord();
    position_ = -1;
  }
  host_.RefreshLinks();
  host_.FieldsToControls();
  host_.SearchRecordDeleted(old);
  if (Broadcasts(form, broadcastByCaller)) host_.NotifyRecordChange(kNoticeDelete, old);
  host_.UpdateToolbar();
  return 1;
}

int RecordCycle::NewRecord(const RecordForm& form) {
  // The fixed conditions are tested first, so the user is not asked to save when a new record
  // could not start anyway.
  if (!form.canAdd || form.designMode || form.processMode != kProcessNone || !host_.QuerySaveRecord() ||
      !host_.OnRecordEvent(kEventBeforeNew))
    return 0;
  // The record shown is left: a lock a keystroke took without a change goes.
  if (!recordChanged_) lock_.Release();
  host_.PrepareNewRecord(form.newRecordMode);
  host_.RefreshLinks();
  if (form.listEditForm) host_.CopyLinkValues();
  // Runs before the controls are loaded, so field values set by the handler show up in them.
  host_.OnRecordEvent(kEventNewStarted);
  host_.FieldsToControls();
  host_.SetKeyFieldsEditable(true);
  host_.SetInitialFocus();
  newRecord_ = true;
  // Set although nothing is typed yet, so that an update inserts the record and a cancel undoes
  // it.
  recordChanged_ = true;
  host_.UpdateCaption(true);
  host_.UpdateToolbar();
  return 1;
}

ChangeResponse RespondToChange(const ChangeNotice& notice, const std::string& databaseId,
                               const std::string& rootTableId, int32_t position) {
  ChangeResponse response;
  if (!notice.IsFor(databaseId.c_str())) {
    response.ignore = true;
    return response;
  }
  const bool ownTable = SameId(notice.tableId, rootTableId.c_str());
  if (notice.scope == kNoticeEveryTable || (ownTable && notice.scope == kNoticeTable)) {
    response.reread = true;
    response.syncSearch = true;
    // Every table: the embedded lists' tables too.
    response.passToLists = notice.scope == kNoticeEveryTable;
    return response;
  }
  // Another table's notice goes to the lists whatever its position, since positions are compared
  // only within the root table.
  if (!ownTable || notice.scope != kNoticeRecord) {
    response.passToLists = true;
    return response;
  }
  // The test for -1 must stay: cast to unsigned it becomes 0xFFFFFFFF, which a notice's position
  // could equal.
  if (position != -1 && notice.position == static_cast<uint32_t>(position)) {
    response.cancelPending = true;
    response.reread = true;
  }
  // The search window is answered even for a record not shown: with 500 on screen, a delete of 620
  // sets searchDeleted alone.
  if (notice.kind == kNoticeDelete)
    response.searchDeleted = true;
  else
    response.syncSearch = true;
  return response;
}
