// Whether a form lets the user edit the record it shows, locking the record
// first when the record-locking setting asks for it. A control asks before
// it accepts the first keystroke of an edit; the form's window answers the
// host's calls (the view's lock and unlock, the status bar).
//
// The "no editing" permission and the record are checked before the
// setting: without locking a form that denies editing must still refuse.
//
// States: unlocked --Allow (lock succeeded)--> locked --Release--> unlocked;
// a failed unlock stays locked. Update and cancel release the lock.
#pragma once

#include <cstdint>

// What the lock asks of the form.
class EditLockHost {
 public:
  // The view's lock of its current record with the lock bias: its status.
  virtual int LockRecord(uint16_t lockBias) = 0;
  // The view's unlock of the record at the form's position: its status.
  virtual int UnlockRecord() = 0;
  // A failed lock, as every record status is reported (-1: no operation).
  virtual void ReportStatus(int status, int operation) = 0;
  // A text by its string number in the status bar's message area.
  virtual void ShowStatusText(int textId) = 0;

 protected:
  ~EditLockHost() = default;
};

struct EditState {
  bool hasView = false;
  int16_t permissions = 0;
  bool hasCurrentRecord = false;
  bool newRecord = false;
  // The RecordLocking setting.
  bool lockingOn = false;
};

class EditLock {
 public:
  explicit EditLock(EditLockHost& host) : host_(host) {}

  // 1 when editing is allowed (locking the record when the setting is on
  // and it is not locked yet), 0 when refused.
  int Allow(const EditState& state);
  // Unlocks a locked record; stays locked when the unlock fails.
  void Release();
  // After the record was deleted: unlocks it and holds no lock, whatever
  // the unlock answers.
  void Drop();
  bool IsLocked() const { return locked_; }

 private:
  EditLockHost& host_;
  bool locked_ = false;
};
