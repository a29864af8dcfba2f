// The record cycle's moves against a host that records what the form's
// window is asked to do: storing, cancelling, deleting, new records, and
// the answers to change notices.
#include "forms/records/RecordCycle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/notices/ChangeNotice.h"
#include "db/Database.h"
#include "db/views/DatabaseView.h"
#include "db/fields/Field.h"
#include "designs/FormDef.h"
#include "forms/records/NewRecord.h"
#include "platform/btrieve/BtrCall.h"
#include "tests/base/TempDir.h"
#include "tests/forms/EntryDatabase.h"
#include "tests/platform/btrieve/WorkerProcess.h"

namespace {

using Calls = std::vector<std::string>;

// Appends each call with its logged arguments to one list and answers from the public settings,
// whose defaults let every step succeed. Most tests compare the whole list, so a missing, extra or
// reordered call fails them. A new host method has to log itself, or the tests can't see it.
class RecordingHost : public RecordCycleHost {
 public:
  // The lock bias is left out of the log; these tests only see that a lock was asked for.
  int LockRecord(uint16_t) override { return Log("LockRecord", lockStatus); }
  int UnlockRecord() override { return Log("UnlockRecord", unlockStatus); }
  void ReportStatus(int status, int operation) override {
    Log("ReportStatus " + std::to_string(status) + " " + std::to_string(operation));
  }
  void ShowStatusText(int id) override { Log("ShowStatusText " + std::to_string(id)); }
  int InsertRecord(int32_t* position) override {
    // A failed insert leaves the caller's position alone; a good one puts the record at 77, which
    // the tests then expect in Position and in the notice.
    if (insertStatus == 0) *position = 77;
    return Log("InsertRecord", insertStatus);
  }
  // The position is never written, so an updated record stays where it was.
  int UpdateStoredRecord(int32_t*) override { return Log("UpdateStoredRecord", updateStatus); }
  int ReadRecord(int32_t position) override { return Log("ReadRecord " + std::to_string(position), 0); }
  void ClearRecord() override { Log("ClearRecord"); }
  int DeleteStoredRecord(int32_t position) override {
    return Log("DeleteStoredRecord " + std::to_string(position), deleteStatus);
  }
  int MoveAfterDelete(int32_t* position) override {
    // A nextPosition of -1 plays the table that has become empty: the position stays unwritten and
    // the answer is a nonzero status.
    if (nextPosition != -1) *position = nextPosition;
    return Log("MoveAfterDelete", nextPosition == -1 ? 9 : 0);
  }
  bool FilterAccepts() override { return Log("FilterAccepts", filterAccepts); }
  void PrepareNewRecord(int mode) override { Log("PrepareNewRecord " + std::to_string(mode)); }
  void CopyLinkValues() override { Log("CopyLinkValues"); }
  bool ValidateFocusedControl() override { return Log("ValidateFocusedControl", focusedValid); }
  bool ValidateAllControls() override { return Log("ValidateAllControls", allValid); }
  void SelectFocusedText() override { Log("SelectFocusedText"); }
  void ControlsToFields() override { Log("ControlsToFields"); }
  void FieldsToControls() override { Log("FieldsToControls"); }
  void SetKeyFieldsEditable(bool on) override {
    Log(std::string("SetKeyFieldsEditable ") + (on ? "1" : "0"));
  }
  void FocusFirstKeyControl() override { Log("FocusFirstKeyControl"); }
  void SetInitialFocus() override { Log("SetInitialFocus"); }
  int OnRecordEvent(int event) override {
    // An answer of 0 is the form's veto. Only the event set in vetoed gets it, and the default of
    // -1 matches none of the events raised here.
    return Log("OnRecordEvent " + std::to_string(event), event == vetoed ? 0 : 1);
  }
  bool QuerySaveRecord() override { return Log("QuerySaveRecord", 1); }
  bool ConfirmDelete() override { return Log("ConfirmDelete", confirm); }
  void PrintRecord(int kind) override { Log("PrintRecord " + std::to_string(kind)); }
  void NotifyRecordChange(int kind, int32_t position) override {
    Log("NotifyRecordChange " + std::to_string(kind) + " " + std::to_string(position));
  }
  void NotifyOwnerList(int changed, int inserted) override {
    Log("NotifyOwnerList " + std::to_string(changed) + " " + std::to_string(inserted));
  }
  void ResumeImport(int stored, int status) override {
    Log("ResumeImport " + std::to_string(stored) + " " + std::to_string(status));
  }
  void SearchRecordDeleted(int32_t position) override {
    Log("SearchRecordDeleted " + std::to_string(position));
  }
  void MarkSearchStale() override { Log("MarkSearchStale"); }
  void UpdateCaption(bool newRecord) override {
    Log(std::string("UpdateCaption ") + (newRecord ? "1" : "0"));
  }
  void RefreshLinks() override { Log("RefreshLinks"); }
  void PostNewRecord() override { Log("PostNewRecord"); }
  void ShowFilterWarning() override { Log("ShowFilterWarning"); }
  void Beep() override { Log("Beep"); }
  void UpdateToolbar() override { Log("UpdateToolbar"); }

  // The calls since the last look, forgotten by looking.
  Calls Take() { return std::exchange(calls, Calls{}); }

  int lockStatus = 0;
  int unlockStatus = 0;
  int insertStatus = 0;
  int updateStatus = 0;
  int deleteStatus = 0;
  int32_t nextPosition = 30;
  bool filterAccepts = true;
  bool focusedValid = true;
  bool allValid = true;
  bool confirm = true;
  int vetoed = -1;
  Calls calls;

 private:
  // For calls without an answer. The template below logs in the same way and hands its second
  // argument back, so a method can log and answer in one return.
  void Log(const std::string& call) { calls.push_back(call); }
  template <typename T>
  T Log(const std::string& call, T answer) {
    calls.push_back(call);
    return answer;
  }
};

// The least a form needs for editing, adding and deleting with locks. Tests start from this and
// change single settings, so that a different outcome comes from that setting.
RecordForm TopForm() {
  RecordForm form;
  form.hasView = true;
  form.canAdd = true;
  form.lockingOn = true;
  return form;
}

class RecordCycleFlowTest : public testing::Test {
 protected:
  // A cycle showing the record at 20 with a change typed into it.
  void EditRecord() {
    // The position comes first, since an edit is refused while there is no current record.
    cycle.SetPosition(20);
    // A failure here leaves only this helper, and the test body goes on. Take then drops the lock
    // calls, so each test's list begins after the edit has started.
    ASSERT_EQ(cycle.BeginEdit(form), 1);
    host.Take();
  }
  RecordingHost host;
  // Keeps a reference to host, which therefore has to be declared before it.
  RecordCycle cycle{host};
  RecordForm form = TopForm();
};

// Without a change there is no validation, no event and no write, yet the answer is 1, the same as
// for a stored record.
TEST_F(RecordCycleFlowTest, StoringAnUnchangedRecordOnlyEndsTheEdit) {
  EXPECT_EQ(cycle.UpdateRecord(form, false), 1);
  EXPECT_EQ(host.Take(), (Calls{"NotifyOwnerList 0 0", "UpdateToolbar"}));
}

TEST_F(RecordCycleFlowTest, AnEditLocksOnceAndAStoredChangeIsBroadcast) {
  cycle.SetPosition(20);
  ASSERT_EQ(cycle.BeginEdit(form), 1);
  // The record is already locked by this cycle, so the second call adds nothing to the list.
  EXPECT_EQ(cycle.BeginEdit(form), 1);
  EXPECT_TRUE(cycle.RecordLocked());
  EXPECT_EQ(host.Take(), (Calls{"LockRecord", "ShowStatusText 4010"}));
  EXPECT_EQ(cycle.UpdateRecord(form, false), 1);
  // Validation and the event that may veto come before ControlsToFields, so a refusal leaves the
  // view's fields untouched. The lock goes right after the write, and the broadcast follows only
  // once the update has succeeded. In the ReportStatus lines the second number is 3 for an update,
  // 2 for an insert and -1 for locking and unlocking.
  EXPECT_EQ(host.Take(), (Calls{"ValidateFocusedControl", "ValidateAllControls", "OnRecordEvent 1",
                                "ControlsToFields", "UpdateStoredRecord", "ReportStatus 0 3", "UnlockRecord",
                                "NotifyOwnerList 1 0", "OnRecordEvent 4", "RefreshLinks", "MarkSearchStale",
                                "NotifyRecordChange 1 20", "FilterAccepts", "UpdateToolbar"}));
  EXPECT_FALSE(cycle.RecordChanged());
  EXPECT_FALSE(cycle.RecordLocked());
}

// A refused lock is reported and leaves the record unchanged and without the status text of a held
// lock.
TEST_F(RecordCycleFlowTest, ARecordInUseElsewhereRefusesTheEdit) {
  host.lockStatus = btr::kStatusRecordInUse;
  cycle.SetPosition(20);
  EXPECT_EQ(cycle.BeginEdit(form), 0);
  EXPECT_FALSE(cycle.RecordChanged());
  EXPECT_EQ(host.Take(), (Calls{"LockRecord", "ReportStatus 84 -1"}));
  // "No editing" refuses without locking, whatever the setting.
  form.lockingOn = false;
  // Locking off would by itself let the edit through without a lock. The permission is looked at
  // before that, and its refusal makes no host call at all.
  form.permissions = kDenyEditing;
  EXPECT_EQ(cycle.BeginEdit(form), 0);
  EXPECT_TRUE(host.Take().empty());
}

// The modes that keep values go straight on to another new record through PostNewRecord, while a
// blank one only sets the focus. An owned popup sets the focus whatever its mode and is not
// checked against the filter. When the caller broadcasts, the cycle sends no notice itself.
TEST_F(RecordCycleFlowTest, InsertingANewRecordByMode) {
  struct Case {
    int mode;
    bool ownedPopup;
    bool broadcastByCaller;
    const char* next;
  } cases[] = {
      {kNewRecordBlank, false, false, "SetInitialFocus"},
      {kNewRecordKeepSelected, false, false, "PostNewRecord"},
      {kNewRecordKeepAll, false, true, "PostNewRecord"},
      {kNewRecordKeepAll, true, false, "SetInitialFocus"},
  };
  for (const Case& c : cases) {
    // These hide the fixture's members, so no position or state carries over from one case to the
    // next.
    RecordingHost host;
    RecordCycle cycle(host);
    RecordForm form = TopForm();
    form.newRecordMode = c.mode;
    form.ownedPopup = c.ownedPopup;
    ASSERT_EQ(cycle.NewRecord(form), 1);
    // Event 2 comes before the fields are prepared and event 7 after the links are refreshed, but
    // before the controls are filled, so values set at event 7 still reach the controls.
    EXPECT_EQ(host.Take(),
              (Calls{"QuerySaveRecord", "OnRecordEvent 2", "PrepareNewRecord " + std::to_string(c.mode),
                     "RefreshLinks", "OnRecordEvent 7", "FieldsToControls", "SetKeyFieldsEditable 1",
                     "SetInitialFocus", "UpdateCaption 1", "UpdateToolbar"}));
    EXPECT_TRUE(cycle.IsNewRecord());
    // A new record counts as changed at once, so UpdateRecord inserts it even if nothing was
    // typed; an unchanged existing record would only end the edit.
    EXPECT_TRUE(cycle.RecordChanged());
    ASSERT_EQ(cycle.UpdateRecord(form, c.broadcastByCaller), 1);
    // No UnlockRecord appears here, because a new record is not locked.
    Calls expected = {"ValidateFocusedControl", "ValidateAllControls",    "OnRecordEvent 1",
                      "ControlsToFields",       "InsertRecord",           "ReportStatus 0 2",
                      "UpdateCaption 0",        "SetKeyFieldsEditable 0", "OnRecordEvent 6",
                      "NotifyOwnerList 1 1",    "RefreshLinks",           "MarkSearchStale"};
    if (!c.broadcastByCaller) expected.push_back("NotifyRecordChange 0 77");
    expected.push_back(c.next);
    if (!c.ownedPopup) expected.push_back("FilterAccepts");
    expected.push_back("UpdateToolbar");
    EXPECT_EQ(host.Take(), expected) << c.mode;
    EXPECT_EQ(cycle.Position(), 77);
    EXPECT_FALSE(cycle.IsNewRecord());
  }
}

// The key fields stay editable and the caption is not reset, so the user can correct the key and
// store the same new record again.
TEST_F(RecordCycleFlowTest, ADuplicateKeyKeepsTheNewRecordAndFocusesTheKey) {
  ASSERT_EQ(cycle.NewRecord(form), 1);
  host.Take();
  host.insertStatus = btr::kStatusDuplicateKey;
  EXPECT_EQ(cycle.UpdateRecord(form, false), 0);
  EXPECT_EQ(host.Take(),
            (Calls{"ValidateFocusedControl", "ValidateAllControls", "OnRecordEvent 1", "ControlsToFields",
                   "InsertRecord", "ReportStatus 5 2", "FocusFirstKeyControl"}));
  EXPECT_TRUE(cycle.IsNewRecord());
  EXPECT_TRUE(cycle.RecordChanged());
}

// Failed validation stops before the event is raised; the veto stops after it and selects the
// focused text. Both keep the change and the lock, so the store can be tried again.
TEST_F(RecordCycleFlowTest, InvalidControlsAndAVetoStoreNothing) {
  EditRecord();
  host.allValid = false;
  EXPECT_EQ(cycle.UpdateRecord(form, false), 0);
  EXPECT_EQ(host.Take(), (Calls{"ValidateFocusedControl", "ValidateAllControls"}));
  host.allValid = true;
  host.vetoed = kEventBeforeStore;
  EXPECT_EQ(cycle.UpdateRecord(form, false), 0);
  EXPECT_EQ(host.Take(),
            (Calls{"ValidateFocusedControl", "ValidateAllControls", "OnRecordEvent 1", "SelectFocusedText"}));
  EXPECT_TRUE(cycle.RecordChanged());
  EXPECT_TRUE(cycle.RecordLocked());
}

// The edit is over after the failure: the lock is released and record 20 is read back into the
// controls, which replaces what was typed.
TEST_F(RecordCycleFlowTest, AFailedUpdateShowsTheStoredRecordAgain) {
  EditRecord();
  host.updateStatus = btr::kStatusRecordInUse;
  EXPECT_EQ(cycle.UpdateRecord(form, false), 0);
  EXPECT_EQ(host.Take(), (Calls{"ValidateFocusedControl", "ValidateAllControls", "OnRecordEvent 1",
                                "ControlsToFields", "UpdateStoredRecord", "ReportStatus 84 3", "UnlockRecord",
                                "ReadRecord 20", "FieldsToControls"}));
  EXPECT_FALSE(cycle.RecordChanged());
}

// Regression: a list's edit form whose update failed answered 1 and told
// its list the edit was stored, so the form closed and what was typed was
// lost.
TEST_F(RecordCycleFlowTest, AFailedUpdateInAListsEditFormKeepsWhatWasTyped) {
  // These two settings are all that differs from the failed update above. They leave out
  // ReadRecord and FieldsToControls and keep the record marked as changed, though the lock is
  // released here too.
  form.ownedPopup = true;
  form.listEditForm = true;
  EditRecord();
  host.updateStatus = btr::kStatusRecordInUse;
  EXPECT_EQ(cycle.UpdateRecord(form, false), 0);
  // There is no NotifyOwnerList in this list: the owner hears nothing of an edit that was not
  // stored.
  EXPECT_EQ(host.Take(),
            (Calls{"ValidateFocusedControl", "ValidateAllControls", "OnRecordEvent 1", "ControlsToFields",
                   "UpdateStoredRecord", "ReportStatus 84 3", "UnlockRecord"}));
  EXPECT_TRUE(cycle.RecordChanged());
}

// The filter is asked only after the write, so it can't refuse the record. The answer is still 1
// and the position stays at 20.
TEST_F(RecordCycleFlowTest, AStoredRecordOutsideTheFilterIsKeptWithAWarning) {
  EditRecord();
  host.filterAccepts = false;
  EXPECT_EQ(cycle.UpdateRecord(form, false), 1);
  const Calls calls = host.Take();
  // Guards the end() - 3 below, which would reach before the start of a shorter list.
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(Calls(calls.end() - 3, calls.end()),
            (Calls{"FilterAccepts", "ShowFilterWarning", "UpdateToolbar"}));
  EXPECT_EQ(cycle.Position(), 20);
}

// The first argument of ResumeImport is 1 after an attempt to store, even a failed one, so the
// import has to read the status as well: 84 here. Cancelling passes 0 and 0.
TEST_F(RecordCycleFlowTest, TheImportIsToldHowEachRecordEnded) {
  form.processMode = kProcessImport;
  EditRecord();
  host.updateStatus = btr::kStatusRecordInUse;
  EXPECT_EQ(cycle.UpdateRecord(form, false), 0);
  EXPECT_EQ(host.Take(), (Calls{"ValidateFocusedControl", "ValidateAllControls", "OnRecordEvent 1",
                                "ControlsToFields", "UpdateStoredRecord", "ReportStatus 84 3", "UnlockRecord",
                                "ResumeImport 1 84", "ReadRecord 20", "FieldsToControls"}));
  // The failed update ended the edit, so there must be a new one before there is anything to
  // cancel.
  ASSERT_EQ(cycle.BeginEdit(form), 1);
  host.Take();
  EXPECT_EQ(cycle.CancelRecord(form), 1);
  const Calls calls = host.Take();
  EXPECT_EQ(calls[calls.size() - 2], "ResumeImport 0 0");
}

TEST_F(RecordCycleFlowTest, CancellingAnEditAndANewRecord) {
  EditRecord();
  EXPECT_EQ(cycle.CancelRecord(form), 1);
  EXPECT_EQ(host.Take(), (Calls{"UnlockRecord", "ReportStatus 0 -1", "ReadRecord 20", "FieldsToControls",
                                "RefreshLinks", "NotifyOwnerList 0 0", "UpdateToolbar"}));
  EXPECT_FALSE(cycle.RecordChanged());
  EXPECT_FALSE(cycle.RecordLocked());

  // A new record on an empty form: the record is cleared again.
  RecordingHost empty;
  // This cycle has no position, so cancelling has no record to read again and clears the fields
  // instead. Nothing was locked either, so there is no UnlockRecord, though a status of 0 is still
  // reported.
  RecordCycle fresh(empty);
  ASSERT_EQ(fresh.NewRecord(form), 1);
  empty.Take();
  EXPECT_EQ(fresh.CancelRecord(form), 1);
  EXPECT_EQ(empty.Take(), (Calls{"ReportStatus 0 -1", "ClearRecord", "FieldsToControls", "UpdateCaption 0",
                                 "SetKeyFieldsEditable 0", "SetInitialFocus", "RefreshLinks",
                                 "NotifyOwnerList 0 0", "UpdateToolbar"}));
  EXPECT_FALSE(fresh.IsNewRecord());
  // -1 means no current record, the state the cycle was in before NewRecord.
  EXPECT_EQ(fresh.Position(), -1);
}

// Each case spoils one condition of a record at 20 that could otherwise be deleted.
TEST_F(RecordCycleFlowTest, DeletingIsRefusedWithABeep) {
  struct Case {
    const char* what;
    void (*change)(RecordForm&, RecordCycle&, RecordingHost&);
  } cases[] = {
      {"no current record", [](RecordForm&, RecordCycle& c, RecordingHost&) { c.SetPosition(-1); }},
      {"a new record",
       [](RecordForm& f, RecordCycle& c, RecordingHost& h) {
         // NewRecord logs its own calls, which the Take after it drops so that only the beep is
         // left to compare.
         c.NewRecord(f);
         h.Take();
       }},
      {"a process runs", [](RecordForm& f, RecordCycle&, RecordingHost&) { f.processMode = kProcessImport; }},
      {"no deleting", [](RecordForm& f, RecordCycle&, RecordingHost&) { f.permissions = kDenyDeleting; }},
      {"a view sorter", [](RecordForm& f, RecordCycle&, RecordingHost&) { f.sortsThroughSorter = true; }},
      {"design mode", [](RecordForm& f, RecordCycle&, RecordingHost&) { f.designMode = true; }},
  };
  for (const Case& c : cases) {
    RecordingHost host;
    RecordCycle cycle(host);
    RecordForm form = TopForm();
    cycle.SetPosition(20);
    c.change(form, cycle, host);
    // The answer is 1 although nothing was deleted, so a caller can't tell a refusal from a
    // deletion by it.
    EXPECT_EQ(cycle.DeleteRecord(form, false), 1) << c.what;
    EXPECT_EQ(host.Take(), Calls{"Beep"}) << c.what;
  }
  cycle.SetPosition(20);
  // The other conditions beep before any event is raised; the form's own veto can only come after
  // event 3.
  host.vetoed = kEventBeforeDelete;
  EXPECT_EQ(cycle.DeleteRecord(form, false), 1);
  EXPECT_EQ(host.Take(), (Calls{"OnRecordEvent 3", "Beep"}));
}

TEST_F(RecordCycleFlowTest, DeletingMovesOnAndBroadcasts) {
  form.confirmDelete = true;
  form.reportOptions = kPrintBeforeDelete;
  cycle.SetPosition(20);
  host.confirm = false;
  // Saying no to the question answers 0 without a beep, unlike the refusals, which answer 1 and
  // beep.
  EXPECT_EQ(cycle.DeleteRecord(form, false), 0);
  EXPECT_EQ(host.Take(), (Calls{"OnRecordEvent 3", "ConfirmDelete"}));

  host.confirm = true;
  EXPECT_EQ(cycle.DeleteRecord(form, false), 1);
  // Printing comes before DeleteStoredRecord, while the record still exists. The search and the
  // notice are given 20, the position that was deleted, although the form has already moved on to
  // 30.
  EXPECT_EQ(host.Take(),
            (Calls{"OnRecordEvent 3", "ConfirmDelete", "PrintRecord 4013", "DeleteStoredRecord 20",
                   "OnRecordEvent 5", "MoveAfterDelete", "RefreshLinks", "FieldsToControls",
                   "SearchRecordDeleted 20", "NotifyRecordChange 2 20", "UpdateToolbar"}));
  EXPECT_EQ(cycle.Position(), 30);

  // The only record: the form is left empty.
  form = TopForm();
  host.nextPosition = -1;
  // With true the notice is left out, but the form's own search still hears of the deletion. The
  // fresh form also has neither the question nor the printing.
  EXPECT_EQ(cycle.DeleteRecord(form, true), 1);
  EXPECT_EQ(host.Take(), (Calls{"OnRecordEvent 3", "DeleteStoredRecord 30", "OnRecordEvent 5",
                                "MoveAfterDelete", "ClearRecord", "RefreshLinks", "FieldsToControls",
                                "SearchRecordDeleted 30", "UpdateToolbar"}));
  EXPECT_EQ(cycle.Position(), -1);

  // A failed delete leaves the record and the form as they were.
  cycle.SetPosition(40);
  // Event 5, the move and the notices depend on a successful delete, so the list ends at the
  // failed call.
  host.deleteStatus = 1;
  EXPECT_EQ(cycle.DeleteRecord(form, false), 0);
  EXPECT_EQ(host.Take(), (Calls{"OnRecordEvent 3", "DeleteStoredRecord 40"}));
  EXPECT_EQ(cycle.Position(), 40);
}

// Regression: after deleting the record being edited, a lock whose unlock
// failed (the record is gone) stayed believed held, and the next record
// could be edited without being locked.
TEST_F(RecordCycleFlowTest, DeletingTheEditedRecordLeavesNoLockBehind) {
  EditRecord();
  // Set after the edit has taken its lock, so only the unlock during the delete fails. A failed
  // unlock otherwise keeps the lock marked as held.
  host.unlockStatus = btr::kStatusRecordInUse;
  ASSERT_EQ(cycle.DeleteRecord(form, false), 1);
  EXPECT_FALSE(cycle.RecordLocked());
  EXPECT_FALSE(cycle.RecordChanged());
  host.Take();
  // The cycle now shows record 30. Had the old lock still counted as held, this edit would make no
  // LockRecord call and the list would be empty.
  ASSERT_EQ(cycle.BeginEdit(form), 1);
  EXPECT_EQ(host.Take(), (Calls{"LockRecord", "ShowStatusText 4010"}));
}

// The first two refusals come before any host call, so not even QuerySaveRecord is logged. A veto
// comes later, from the event, and must still leave the cycle without a new record.
TEST_F(RecordCycleFlowTest, ANewRecordNeedsAddingAndRunMode) {
  form.canAdd = false;
  EXPECT_EQ(cycle.NewRecord(form), 0);
  form = TopForm();
  form.designMode = true;
  EXPECT_EQ(cycle.NewRecord(form), 0);
  EXPECT_TRUE(host.Take().empty());
  form = TopForm();
  host.vetoed = kEventBeforeNew;
  EXPECT_EQ(cycle.NewRecord(form), 0);
  EXPECT_FALSE(cycle.IsNewRecord());
  // The edit form of a linked list takes the link values.
  host.vetoed = -1;
  form.listEditForm = true;
  // Drops the calls of the vetoed attempt, so the search below sees only the new record's.
  host.Take();
  ASSERT_EQ(cycle.NewRecord(form), 1);
  const Calls calls = host.Take();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "CopyLinkValues"), calls.end());
}

// The lock of an edit through a real view, against another running copy
// that holds the record.
class ViewLockHost : public RecordingHost {
 public:
  explicit ViewLockHost(DatabaseView& view) : view_(view) {}
  int LockRecord(uint16_t bias) override {
    // Called for the log alone; its answer is dropped and the real status comes from the view.
    RecordingHost::LockRecord(bias);
    return view_.Lock(bias);
  }
  int UnlockRecord() override {
    RecordingHost::UnlockRecord();
    // The position is asked of the view, so the lock released is that of the view's current record
    // and not of a position kept by the cycle.
    int32_t position = -1;
    view_.GetPosition(&position);
    return view_.Unlock(position);
  }

 private:
  // Borrowed: the view has to outlive the host.
  DatabaseView& view_;
};

// The lock status here comes from Btrieve itself. A worker process holds the record, the cycle's
// edit is refused with 84, and the same cycle succeeds once the worker has gone.
TEST(RecordCycleLockTest, ARecordLockedByAnotherCopyIsInUseUntilItsLockGoes) {
  TempDir dir;
  MakeEntryDatabase(dir.Path());
  Database db(dir.File("ENTRY").c_str(), dir.Path(), nullptr);
  ASSERT_TRUE(db.IsOpen());
  DatabaseView view(&db, string("ENTRY"), string("KEYNO,CODE"), 0);
  ASSERT_EQ(view.OpenView(0, 0), 0);
  view.ClearRecord();
  ASSERT_EQ(view.FindField(string("KEYNO"))->SetText("1"), 0);
  ASSERT_EQ(view.FindField(string("CODE"))->SetText("AB"), 0);
  int32_t position = -1;
  // The position returned here is what both processes use to address the same record.
  ASSERT_EQ(view.Insert(&position), 0);
  // Makes the inserted record current in this view, so that Lock has a record to work on.
  ASSERT_EQ(view.GetDirect(position, 0), 0);

  btrtest::WorkerProcess other(BTR_WORKER);
  ASSERT_EQ(0, btrtest::StatusOf(other.Send("open 0 " + dir.File("ENTRY.DAT") + " 0")));
  // The 100 added to the get operation makes the worker's read take a lock on the record, which it
  // holds until the process ends.
  ASSERT_EQ(0, btrtest::StatusOf(other.Send("direct 0 " + std::to_string(btr::kOpGetDirect + 100) + " " +
                                            std::to_string(position))));

  ViewLockHost host(view);
  RecordCycle cycle(host);
  const RecordForm form = TopForm();
  cycle.SetPosition(position);
  EXPECT_EQ(cycle.BeginEdit(form), 0);
  EXPECT_EQ(host.Take(), (Calls{"LockRecord", "ReportStatus 84 -1"}));
  EXPECT_FALSE(cycle.RecordChanged());

  // The lock dies with the copy that held it.
  other.Kill();
  // The refusal left nothing behind in the cycle: the same call on the same position now gets the
  // lock.
  EXPECT_EQ(cycle.BeginEdit(form), 1);
  EXPECT_TRUE(cycle.RecordLocked());
  EXPECT_EQ(cycle.CancelRecord(form), 1);
  EXPECT_FALSE(cycle.RecordLocked());
}

// The form is on database ENTRYDB with root table ENTRY and shows record 20. Database and table
// names match without regard to case. A notice for record 20 cancels a pending edit and re-reads;
// one for record 21 touches only the search; one for another table goes only to the lists.
TEST(RespondToChangeTest, WhatANoticeAsksOfTheForm) {
  auto notice = [](const char* db, int scope, int kind, const char* table, uint32_t position) {
    ChangeNotice n;
    n.databaseId = db;
    n.scope = scope;
    n.kind = kind;
    n.tableId = table;
    n.position = position;
    return n;
  };
  // The flags stand in the order in which they are compared below. A deletion sets deleted and
  // never sync, while an insert or update of the root table sets sync and never deleted.
  struct Case {
    const char* what;
    ChangeNotice notice;
    bool ignore, cancel, reread, deleted, sync, lists;
  } cases[] = {
      {"another database", notice("OTHER", kNoticeRecord, kNoticeUpdate, "ENTRY", 20), true, false, false,
       false, false, false},
      {"the whole root table", notice("entrydb", kNoticeTable, kNoticeUpdate, "entry", 0), false, false, true,
       false, true, false},
      {"the shown record updated", notice("ENTRYDB", kNoticeRecord, kNoticeUpdate, "ENTRY", 20), false, true,
       true, false, true, false},
      {"the shown record deleted", notice("ENTRYDB", kNoticeRecord, kNoticeDelete, "ENTRY", 20), false, true,
       true, true, false, false},
      {"another record deleted", notice("ENTRYDB", kNoticeRecord, kNoticeDelete, "ENTRY", 21), false, false,
       false, true, false, false},
      {"another record inserted", notice("ENTRYDB", kNoticeRecord, kNoticeInsert, "ENTRY", 21), false, false,
       false, false, true, false},
      {"another table", notice("ENTRYDB", kNoticeRecord, kNoticeUpdate, "CUST", 20), false, false, false,
       false, false, true},
      // What a copy that fell behind reads: the form and its lists re-read.
      {"every table", notice("ENTRYDB", kNoticeEveryTable, kNoticeUpdate, "", 0), false, false, true, false,
       true, true},
  };
  for (const Case& c : cases) {
    const ChangeResponse r = RespondToChange(c.notice, "ENTRYDB", "ENTRY", 20);
    EXPECT_EQ(r.ignore, c.ignore) << c.what;
    EXPECT_EQ(r.cancelPending, c.cancel) << c.what;
    EXPECT_EQ(r.reread, c.reread) << c.what;
    EXPECT_EQ(r.searchDeleted, c.deleted) << c.what;
    EXPECT_EQ(r.syncSearch, c.sync) << c.what;
    EXPECT_EQ(r.passToLists, c.lists) << c.what;
  }
  // A form without a current record has nothing to cancel.
  EXPECT_FALSE(
      RespondToChange(notice("ENTRYDB", kNoticeRecord, kNoticeUpdate, "ENTRY", 0), "ENTRYDB", "ENTRY", -1)
          .cancelPending);
}

}  // namespace
