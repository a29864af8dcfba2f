// The record cycle's decisions over a database with a field of every type
// and validation records: the valid values a control fills itself from,
// the validation of one control and of all, the order of the edit
// permission, adding records, new-record modes and key fields.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "db/dictionary/DataDictionary.h"
#include "db/Database.h"
#include "db/views/DatabaseView.h"
#include "db/fields/Field.h"
#include "forms/records/AddPermission.h"
#include "designs/ControlDesc.h"
#include "forms/records/EditPermission.h"
#include "forms/controls/FieldBinding.h"
#include "forms/records/FieldValidation.h"
#include "designs/FormDef.h"
#include "forms/records/NewRecord.h"
#include "forms/records/ValidValues.h"
#include "forms/records/ValidationHelp.h"
#include "platform/btrieve/BtrCall.h"
#include "resources/ResourceIds.h"
#include "tests/base/TempDir.h"
#include "tests/forms/EntryDatabase.h"
#include "tests/designs/RecordingMessages.h"

namespace {

const char kAllFields[] = "KEYNO,CODE,QTY,CREDIT,PRICE,DUE,FLAG,NAME,NOTES,LEVEL,TAG,MEMO,C.CNAME";

class EntryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeEntryDatabase(dir.Path());
    db = std::make_unique<Database>(dir.File("ENTRY").c_str(), dir.Path(), nullptr);
    ASSERT_TRUE(db->IsOpen());
    view = std::make_unique<DatabaseView>(db.get(), string("ENTRY"), string(kAllFields), 0);
    ASSERT_TRUE(view->IsValid());
    ASSERT_EQ(view->OpenView(0, 0), 0);
  }
  DataDictionary& Dictionary() { return *db->GetDictionary(); }

  TempDir dir;
  std::unique_ptr<Database> db;
  std::unique_ptr<DatabaseView> view;
};

std::vector<std::pair<std::string, std::string>> Pairs(const std::vector<ValidValue>& values) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const ValidValue& v : values) out.emplace_back(v.code, v.description);
  return out;
}

TEST_F(EntryTest, ValidValuesComeAsPairsInKeyOrder) {
  std::vector<ValidValue> values;
  ASSERT_EQ(GetValidValues(Dictionary(), "ENTRY", "CODE", values), 1);
  // The comma of "Smith, John" stays in its description, and the code
  // without a description stands for itself.
  EXPECT_EQ(Pairs(values), (std::vector<std::pair<std::string, std::string>>{
                               {"AB", "Able"}, {"SJ", "Smith, John"}, {"X", "X"}}));

  ASSERT_EQ(GetValidValues(Dictionary(), "entry", "flag", values), 1);
  EXPECT_EQ(Pairs(values), (std::vector<std::pair<std::string, std::string>>{{"SET", "YN"}}));

  // A linked table's field resolves through the link; it has no codes.
  EXPECT_EQ(GetValidValues(Dictionary(), "ENTRY", "C.CNAME", values), 0);
  for (const char* name : {"QTY", "NOTES", "", "NOSUCH", "Z.CODE"}) {
    values.push_back(ValidValue{"stale", "stale"});
    EXPECT_EQ(GetValidValues(Dictionary(), "ENTRY", name, values), 0) << name;
    EXPECT_TRUE(values.empty()) << name;
  }
}

// A range with only a high bound reads an empty low bound, so the Valid
// Values dialog names the high bound alone; the lookup dialog's rows keep
// a description with a comma and an empty description as they are.
TEST_F(EntryTest, TheValidValuesDialogsReadTheSameCodes) {
  RecordingMessages messages;
  FieldDef credit;
  ASSERT_TRUE(Dictionary().FindField("CREDIT", credit, "ENTRY", nullptr));
  EXPECT_EQ(ValidValuesText(Dictionary(), credit, "Credit", *messages.Manager()),
            "The value of Credit must be less than or equal to 500.");
  FieldDef due;
  ASSERT_TRUE(Dictionary().FindField("DUE", due, "ENTRY", nullptr));
  EXPECT_EQ(ValidValuesText(Dictionary(), due, "Due", *messages.Manager()),
            "The value of Due must be greater than or equal to 1/1/2000.");
  FieldDef code;
  ASSERT_TRUE(Dictionary().FindField("CODE", code, "ENTRY", nullptr));
  const LookupRows rows = ReadLookupRows(Dictionary(), code, "SJ");
  EXPECT_EQ(rows.rows, (std::vector<std::string>{"AB\tAble", "SJ\tSmith, John", "X\t"}));
  EXPECT_EQ(rows.selected, 1);
}

// A control over one view field, as the validation sees it.
class FakeControl : public ValidatedControl {
 public:
  FakeControl(DatabaseView* view, const char* field, const char* text, int id = 100) : text_(text), id_(id) {
    binding_.Bind(view, field);
  }
  Field* GetField() const override { return binding_.GetField(); }
  uint32_t DescFlags() const override { return flags; }
  int GetId() const override { return id_; }
  std::string Title() const override { return title; }
  bool IsModified() const override { return modified; }
  void SetModified(bool on) override { modified = on; }
  bool TakeChangedSinceEntry() override { return std::exchange(changed, false); }
  bool ValidationFailed() const override { return failed; }
  void SetValidationFailed(bool on) override { failed = on; }
  int StoreValue() override {
    ++stores;
    return binding_.StoreText(text_.c_str()) == kStoreOk ? 0 : 1;
  }

  uint32_t flags = 0;
  std::string title;
  bool modified = true;
  bool changed = true;
  bool failed = false;
  int stores = 0;

 private:
  FieldBinding binding_;
  std::string text_;
  int id_;
};

class FakeHost : public ValidationHost {
 public:
  explicit FakeHost(DataDictionary* dictionary) : dictionary_(dictionary) {}
  DataDictionary* Dictionary() override { return dictionary_; }
  int RefreshLookup(ValidatedControl&, ValidatedControl*) override { return lookup; }
  int OnFieldExit(int stage, ValidatedControl&, ValidatedControl*) override {
    exits.push_back(stage);
    return stage == 0 ? exitAnswer : 1;
  }
  int lookup = kValidUnchanged;
  int exitAnswer = 1;
  std::vector<int> exits;

 private:
  DataDictionary* dictionary_;
};

TEST_F(EntryTest, EveryFieldTypeAgainstItsValidationCodes) {
  struct Case {
    const char* field;
    const char* text;
    int result;
  } cases[] = {
      // Lookup codes, case ignored; a required field left empty.
      {"CODE", "SJ", kValidUnchanged},
      {"CODE", "ab", kValidUnchanged},
      {"CODE", "ZZ", kInvalidValue},
      {"CODE", "", kInvalidMissing},
      // Short range 1..99; a text that is no number never reaches the check.
      {"QTY", "1", kValidUnchanged},
      {"QTY", "99", kValidUnchanged},
      {"QTY", "0", kInvalidValue},
      {"QTY", "100", kInvalidValue},
      {"QTY", "abc", kInvalidValue},
      // Long range with only a high bound: nothing below it is refused.
      {"CREDIT", "-7", kValidUnchanged},
      {"CREDIT", "500", kValidUnchanged},
      {"CREDIT", "501", kInvalidValue},
      // Numeric range whose high bound follows a space.
      {"PRICE", "0.5", kValidUnchanged},
      {"PRICE", "9.5", kValidUnchanged},
      {"PRICE", "0.49", kInvalidValue},
      {"PRICE", "9.51", kInvalidValue},
      // Date range with only a low bound; an empty date is no value.
      {"DUE", "1/1/2000", kValidUnchanged},
      {"DUE", "12/31/1999", kInvalidValue},
      {"DUE", "", kValidUnchanged},
      // A set that respects case.
      {"FLAG", "Y", kValidUnchanged},
      {"FLAG", "y", kInvalidValue},
      {"FLAG", "Q", kInvalidValue},
      // Character range b..m, without regard to case.
      {"NAME", "cat", kValidUnchanged},
      {"NAME", "Cat", kValidUnchanged},
      {"NAME", "a", kInvalidValue},
      {"NAME", "zed", kInvalidValue},
      // Text without validation.
      {"NOTES", "anything, at all", kValidUnchanged},
      // Lookup codes of a number: the field's own text is looked up, so a
      // leading zero finds the code.
      {"LEVEL", "10", kValidUnchanged},
      {"LEVEL", "010", kValidUnchanged},
      {"LEVEL", "2", kInvalidValue},
      {"LEVEL", "", kValidUnchanged},
      // A set of digits for a long: the sign is no allowed character.
      {"TAG", "3120", kValidUnchanged},
      {"TAG", "14", kInvalidValue},
      {"TAG", "-1", kInvalidValue},
      // A set for text, without regard to case; a blank is in the set.
      {"MEMO", "a cab", kValidUnchanged},
      {"MEMO", "CAB", kValidUnchanged},
      {"MEMO", "cad", kInvalidValue},
  };
  FakeHost host(&Dictionary());
  for (const Case& c : cases) {
    FakeControl control(view.get(), c.field, c.text);
    control.title = std::string("Title of ") + c.field;
    const ValidationOutcome outcome = ValidateControl(host, &control, nullptr, true, true);
    const std::string where = std::string(c.field) + " '" + c.text + "'";
    EXPECT_EQ(outcome.result, c.result) << where;
    EXPECT_EQ(outcome.valid, c.result >= 0) << where;
    EXPECT_EQ(control.ValidationFailed(), c.result < 0) << where;
    const int message = c.result == kInvalidMissing ? IDS_VALUE_REQUIRED
                        : c.result < 0              ? IDS_INVALID_VALUE
                                                    : 0;
    EXPECT_EQ(outcome.messageId, message) << where;
    EXPECT_EQ(outcome.label, c.result < 0 ? control.title : "") << where;
  }
}

TEST_F(EntryTest, WhichControlsAreCheckedAtAll) {
  FakeHost host(&Dictionary());
  struct Case {
    const char* what;
    uint32_t flags;
    int nextId;
    bool modified;
    bool existing;
    bool failedBefore;
    bool checked;
  } cases[] = {
      {"modified", 0, 100, true, true, false, true},
      {"display only", kControlDisplayOnly, 100, true, true, false, false},
      {"focus moves to Cancel", 0, kCancelControlId, true, true, false, false},
      {"unmodified, existing record", 0, 100, false, true, false, false},
      {"unmodified, new record", 0, 100, false, false, false, true},
      {"unmodified, failed before", 0, 100, false, true, true, true},
  };
  for (const Case& c : cases) {
    FakeControl control(view.get(), "QTY", "0");
    FakeControl next(view.get(), "NAME", "", c.nextId);
    control.flags = c.flags;
    control.modified = c.modified;
    control.failed = c.failedBefore;
    const ValidationOutcome outcome = ValidateControl(host, &control, &next, true, c.existing);
    EXPECT_EQ(control.stores, c.checked ? 1 : 0) << c.what;
    EXPECT_EQ(outcome.valid, !c.checked) << c.what;
  }
  // Without a view, a control or a field nothing is checked.
  FakeControl unbound(view.get(), "NOSUCH", "x");
  EXPECT_TRUE(ValidateControl(host, &unbound, nullptr, true, true).valid);
  FakeControl control(view.get(), "QTY", "0");
  EXPECT_TRUE(ValidateControl(host, &control, nullptr, false, true).valid);
  EXPECT_TRUE(ValidateControl(host, nullptr, nullptr, true, true).valid);
  EXPECT_EQ(control.stores, 0);
}

TEST_F(EntryTest, LinkLookupFieldExitAndReloads) {
  FakeHost host(&Dictionary());
  {
    // Filled from a linked table: every control shows the fields again.
    host.lookup = kValidFilled;
    FakeControl control(view.get(), "CODE", "SJ");
    const ValidationOutcome outcome = ValidateControl(host, &control, nullptr, true, true);
    EXPECT_TRUE(outcome.valid);
    EXPECT_EQ(outcome.reload, ValidationReload::kAll);
    EXPECT_EQ(host.exits, (std::vector<int>{0, 1}));
  }
  {
    // No linked record: invalid, with the fields shown again first.
    host.lookup = kInvalidNoLink;
    host.exits.clear();
    FakeControl control(view.get(), "CODE", "SJ");
    const ValidationOutcome outcome = ValidateControl(host, &control, nullptr, true, true);
    EXPECT_EQ(outcome.result, kInvalidNoLink);
    EXPECT_EQ(outcome.messageId, IDS_INVALID_VALUE);
    EXPECT_EQ(outcome.reload, ValidationReload::kAll);
    // No title: the field's name names it.
    EXPECT_EQ(outcome.label, "CODE");
    EXPECT_TRUE(host.exits.empty());
    // ... unless the control does not check through table links.
    FakeControl unlinked(view.get(), "CODE", "SJ");
    unlinked.flags = kControlNoLinkCheck;
    EXPECT_EQ(ValidateControl(host, &unlinked, nullptr, true, true).result, kValidFilled);
    // ... or the field is empty.
    FakeControl empty(view.get(), "NAME", "");
    EXPECT_EQ(ValidateControl(host, &empty, nullptr, true, true).result, kValidFilled);
  }
  {
    // The form refuses the value at its field exit; a control that was not
    // changed since it got the focus is not asked.
    host.lookup = kValidUnchanged;
    host.exitAnswer = 0;
    host.exits.clear();
    FakeControl control(view.get(), "QTY", "5");
    const ValidationOutcome outcome = ValidateControl(host, &control, nullptr, true, true);
    EXPECT_EQ(outcome.result, kInvalidRefused);
    EXPECT_EQ(outcome.messageId, IDS_INVALID_VALUE);
    EXPECT_TRUE(control.ValidationFailed());
    FakeControl unchanged(view.get(), "QTY", "5");
    unchanged.changed = false;
    const ValidationOutcome kept = ValidateControl(host, &unchanged, nullptr, true, true);
    EXPECT_TRUE(kept.valid);
    EXPECT_EQ(kept.reload, ValidationReload::kControl);
    EXPECT_EQ(host.exits, (std::vector<int>{0}));
  }
}

TEST_F(EntryTest, ValidateAllStopsAtTheFirstFailureInTabOrder) {
  FakeHost host(&Dictionary());
  FakeControl good(view.get(), "QTY", "5");
  FakeControl bad(view.get(), "CREDIT", "501");
  FakeControl alsoBad(view.get(), "CODE", "");
  for (FakeControl* c : {&good, &bad, &alsoBad}) c->modified = false;
  // The message named the field by its label with the colon: "for Credit:.".
  bad.title = "Credit: ";
  const AllControlsOutcome all = ValidateAllControls(host, {&good, &bad, &alsoBad}, true, true);
  EXPECT_FALSE(all.valid);
  EXPECT_EQ(all.failedIndex, 1);
  EXPECT_EQ(all.failure.messageId, IDS_INVALID_VALUE);
  EXPECT_EQ(all.failure.label, "Credit");
  // Unmodified controls of an existing record are checked all the same.
  EXPECT_EQ(good.stores, 1);
  EXPECT_EQ(alsoBad.stores, 0);

  FakeControl fixed(view.get(), "CREDIT", "499");
  const AllControlsOutcome passed = ValidateAllControls(host, {&good, &fixed}, true, true);
  EXPECT_TRUE(passed.valid);
  EXPECT_EQ(passed.failedIndex, -1);
}

class LockHost : public EditLockHost {
 public:
  int LockRecord(uint16_t bias) override {
    biases.push_back(bias);
    return lockStatus;
  }
  int UnlockRecord() override { return unlockStatus; }
  void ReportStatus(int status, int) override { reported.push_back(status); }
  void ShowStatusText(int id) override { texts.push_back(id); }
  int lockStatus = 0;
  int unlockStatus = 0;
  std::vector<uint16_t> biases;
  std::vector<int> reported;
  std::vector<int> texts;
};

TEST(EditLockTest, PermissionAndRecordComeBeforeTheLockingSetting) {
  struct Case {
    const char* what;
    EditState state;
    int allowed;
    bool locks;
  } cases[] = {
      {"locking on", {true, 0, true, false, true}, 1, true},
      {"locking off", {true, 0, true, false, false}, 1, false},
      // Regression: with locking off the setting answered first, so a form
      // that denies editing let the user edit.
      {"no editing, locking off", {true, kDenyEditing, true, false, false}, 0, false},
      {"no editing, locking on", {true, kDenyEditing, true, false, true}, 0, false},
      {"no current record, locking off", {true, 0, false, false, false}, 0, false},
      {"no view, locking off", {false, 0, true, false, false}, 0, false},
      {"new record", {true, kDenyEditing, false, true, true}, 1, false},
      {"no adding or deleting only", {true, kDenyAdding | kDenyDeleting, true, false, true}, 1, true},
  };
  for (const Case& c : cases) {
    LockHost host;
    EditLock lock(host);
    EXPECT_EQ(lock.Allow(c.state), c.allowed) << c.what;
    EXPECT_EQ(host.biases.size(), c.locks ? 1u : 0u) << c.what;
    EXPECT_EQ(lock.IsLocked(), c.locks) << c.what;
  }
}

TEST(EditLockTest, LockedElsewhereIsReportedAndALockIsTakenOnce) {
  LockHost host;
  EditLock lock(host);
  const EditState state{true, 0, true, false, true};
  host.lockStatus = btr::kStatusRecordInUse;
  EXPECT_EQ(lock.Allow(state), 0);
  EXPECT_EQ(host.reported, std::vector<int>{btr::kStatusRecordInUse});
  EXPECT_TRUE(host.texts.empty());
  EXPECT_FALSE(lock.IsLocked());

  host.lockStatus = 0;
  EXPECT_EQ(lock.Allow(state), 1);
  EXPECT_EQ(lock.Allow(state), 1);
  EXPECT_EQ(host.biases, (std::vector<uint16_t>{btr::kBiasMultipleNoWait, btr::kBiasMultipleNoWait}));
  EXPECT_EQ(host.texts, std::vector<int>{IDS_STATUS_RECORD_LOCKED});

  // A failed unlock keeps the lock; a good one drops it.
  host.unlockStatus = btr::kStatusRecordInUse;
  lock.Release();
  EXPECT_TRUE(lock.IsLocked());
  host.unlockStatus = 0;
  lock.Release();
  EXPECT_FALSE(lock.IsLocked());
}

TEST_F(EntryTest, CanAddRecordsNeedsEveryRequiredRootFieldEntered) {
  AddRecordsQuery query;
  query.view = view.get();
  query.enteredFields = {"keyno", "CODE"};
  EXPECT_TRUE(CanAddRecords(query));

  AddRecordsQuery missing = query;
  missing.enteredFields = {"KEYNO", "C.CNAME"};
  EXPECT_FALSE(CanAddRecords(missing));
  // The edit form of a linked list: the link fills the required field.
  missing.linkFills = [](const std::string& name) { return name == "CODE"; };
  EXPECT_TRUE(CanAddRecords(missing));

  AddRecordsQuery denied = query;
  denied.permissions = kDenyAdding;
  EXPECT_FALSE(CanAddRecords(denied));
  AddRecordsQuery sorted = query;
  sorted.sortsThroughSorter = true;
  EXPECT_FALSE(CanAddRecords(sorted));
  AddRecordsQuery noView = query;
  noView.view = nullptr;
  EXPECT_FALSE(CanAddRecords(noView));

  // A view without the required field cannot insert at all.
  DatabaseView partial(db.get(), string("ENTRY"), string("KEYNO,QTY"), 0);
  ASSERT_EQ(partial.OpenView(0, 0), 0);
  AddRecordsQuery partialQuery;
  partialQuery.view = &partial;
  partialQuery.enteredFields = {"KEYNO", "QTY", "CODE"};
  EXPECT_FALSE(CanAddRecords(partialQuery));
}

TEST_F(EntryTest, NewRecordModesAndKeyControls) {
  std::vector<IndexDef> indexes;
  for (int i = 0; i < view->GetIndexCount(); ++i) {
    IndexDef index;
    ASSERT_EQ(view->GetIndexDef(i, &index), 0);
    indexes.push_back(index);
  }
  auto control = [&](const char* name, uint32_t descFlags) {
    RecordControl c;
    FieldDef def;
    int index = -1;
    c.hasField = view->FindFieldDef(string(name), &def, &index) == 0;
    c.hasWindow = true;
    c.fieldId = def.Id();
    c.fieldFlags = def.Flags();
    c.descFlags = descFlags;
    return c;
  };
  // KEYNO is the unique index's field; CODE's index allows duplicates.
  const std::vector<RecordControl> controls = {control("QTY", 0), control("KEYNO", 0),
                                               control("CODE", kControlKeepValue),
                                               control("KEYNO", kControlDisplayOnly), control("C.CNAME", 0)};
  ASSERT_TRUE(controls[4].fieldFlags & kFieldFromLink);
  EXPECT_EQ(FieldsClearedForNewRecord(kNewRecordBlank, controls, indexes), std::vector<bool>(5, false));
  EXPECT_EQ(FieldsClearedForNewRecord(kNewRecordKeepSelected, controls, indexes),
            (std::vector<bool>{true, true, false, true, true}));
  EXPECT_EQ(FieldsClearedForNewRecord(kNewRecordKeepNonUnique, controls, indexes),
            (std::vector<bool>{false, true, false, false, false}));
  EXPECT_EQ(FieldsClearedForNewRecord(kNewRecordKeepAll, controls, indexes), std::vector<bool>(5, false));

  std::vector<bool> keys;
  for (const RecordControl& c : controls) keys.push_back(IsNewRecordKeyControl(c));
  EXPECT_EQ(keys, (std::vector<bool>{false, true, false, false, false}));
  EXPECT_EQ(FirstKeyControl(controls), 1);
  EXPECT_EQ(FirstKeyControl({controls[0], controls[3]}), -1);
}

}  // namespace
