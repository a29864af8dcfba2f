/*
 * Answers whether an edit may start and remembers in locked_ whether this form holds the record's
 * lock, so repeated calls to Allow lock once.
 */
#include "forms/records/EditPermission.h"

#include "designs/FormDef.h"
#include "platform/btrieve/BtrCall.h"
#include "resources/ResourceIds.h"

int EditLock::Allow(const EditState& state) {
  // A new record is an addition: the add permission decided that it exists.
  if (state.newRecord) return 1;
  if (!state.hasView || (state.permissions & kDenyEditing) || !state.hasCurrentRecord) return 0;
  // With locking off nothing is locked, so a later Release makes no call to the host.
  if (locked_ || !state.lockingOn) return 1;
  const int status = host_.LockRecord(btr::kBiasMultipleNoWait);
  locked_ = status == 0;
  if (locked_)
    host_.ShowStatusText(IDS_STATUS_RECORD_LOCKED);
  else
    host_.ReportStatus(status, -1);
  return locked_ ? 1 : 0;
}

void EditLock::Release() {
  if (locked_ && host_.UnlockRecord() == 0) locked_ = false;
}

void EditLock::Drop() {
  Release();
  locked_ = false;
}
