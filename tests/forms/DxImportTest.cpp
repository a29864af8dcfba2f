// The import run over a small keyed table standing in for the form's view.
#include "forms/exchange/DxImport.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <sys/stat.h>

#include "db/dictionary/DictRecords.h"
#include "db/fields/Field.h"
#include "db/fields/MakeField.h"
#include "resources/ResourceIds.h"
#include "tests/base/TempDir.h"

namespace {

// Drives DxImportRun over an in-memory table and checks where each input line ends up. TableTarget
// is both the import target and the check source, and its two fields are the single record buffer:
// a line is parsed into them, the key is looked up from them, and they are what gets inserted or
// updated. The fixture writes the input, opens a run on it and steps it; once a record is with the
// form, the run waits for ResumeFromForm. Target, settings and directory last for the whole test,
// so a second run finds the rows of the first.
FieldDef Def(const char* id, int size) {
  FieldDef def;
  def.SetId(id);
  def.SetType(kFieldCharacter);
  def.SetSize(size);
  def.SetStorageSize(size);
  return def;
}

// The buffer of 64 is ample for the 20-character fields used here.
std::string TextOf(const Field& field) {
  char text[64] = {};
  field.GetText(text, sizeof text);
  return text;
}

// NAME is the key; a record is its CITY.
class TableTarget : public DxImportTarget, public DxCheckSource {
 public:
  TableTarget()
      : name(MakeField(Def("NAME", 20), nullptr, 0)), city(MakeField(Def("CITY", 20), nullptr, 0)) {}

  void ClearRecord() override {
    name->SetText("");
    city->SetText("");
  }
  // 0 means found and 4 not found, which sends the line to Update or to Insert. Using count avoids
  // adding a row by looking for it.
  int FindByKey() override { return rows.count(TextOf(*name)) ? 0 : 4; }
  // Refuses with the lock status 84 as often as the test asks, then succeeds. Success overwrites
  // CITY with the stored value, so a run that did not put the line's values back afterwards would
  // update the row with its old contents.
  int LockFound() override {
    if (lockRefusals > 0) {
      --lockRefusals;
      return 84;
    }
    city->SetText(rows[TextOf(*name)].c_str());  // the re-read
    return 0;
  }
  // A scripted failure returns before the table is touched.
  int Insert() override {
    if (insertStatus != 0) return insertStatus;
    rows[TextOf(*name)] = TextOf(*city);
    return 0;
  }
  int Update() override {
    rows[TextOf(*name)] = TextOf(*city);
    return 0;
  }
  void Unlock() override { ++unlocks; }
  bool CanAdd() override { return canAdd; }
  bool CanEdit() override { return canEdit; }
  void Warn(int id, int length, int expected) override { warnings.push_back({id, length, expected}); }
  void ShowError(int status, int operation) override { errors.push_back({status, operation}); }
  void HandToForm(bool isNew) override { handed.push_back(isNew); }
  // The text "BAD" is refused in any field, so a test can fail validation from the input file
  // alone.
  int Validate(Field& field) override { return TextOf(field) == "BAD" ? 1 : 0; }
  bool LinkedRecordMissing(Field&) override { return false; }

  std::vector<Field*> Fields() { return {name.get(), city.get()}; }
  // The flag marks the links as vouched for, which leaves Validate as the check that matters.
  std::vector<DxCheckedField> Checked() { return {{name.get(), true}, {city.get(), true}}; }

  std::unique_ptr<Field> name, city;
  std::map<std::string, std::string> rows;
  int lockRefusals = 0;
  int insertStatus = 0;
  int unlocks = 0;
  bool canAdd = true, canEdit = true;
  struct Warning {
    int id, length, expected;
  };
  std::vector<Warning> warnings;
  std::vector<std::pair<int, int>> errors;
  std::vector<bool> handed;
};

DxTemplate Delimited() {
  DxTemplate tmpl;
  tmpl.recordFormat = 2;
  tmpl.fieldNames = "NAME,CITY";
  tmpl.widths = {20, 20};
  return tmpl;
}

std::string Contents(const std::string& path) {
  std::vector<uint8_t> bytes = ReadWholeFile(path);
  return std::string(bytes.begin(), bytes.end());
}

class DxImportTest : public ::testing::Test {
 protected:
  void Write(const std::string& text) {
    WriteWholeFile(dir_.File("in.dx"), std::vector<uint8_t>(text.begin(), text.end()));
  }
  // Sets every option but deleteInput, so a test that needs it sets it beforehand. target_ is
  // passed twice, once as the target and once as the check source.
  std::unique_ptr<DxImportRun> Run(int editOption, int suspenseOption = ImportSettings::kOverwriteSuspense,
                                   DxTemplate tmpl = Delimited()) {
    settings_.inFile = dir_.File("in.dx");
    settings_.suspenseFile = dir_.File("bad.dx");
    settings_.editOption = editOption;
    settings_.suspenseOption = suspenseOption;
    std::vector<DxLayoutField> layout;
    std::string error;
    EXPECT_TRUE(DxBuildLayout(tmpl, layout, error)) << error;
    auto run = std::make_unique<DxImportRun>(tmpl, layout, target_.Fields(), target_.Checked(), settings_,
                                             target_, target_);
    EXPECT_TRUE(run->Open());
    return run;
  }
  // Steps until the run completes or stops for the form or an error.
  DxImportRun::Outcome Drain(DxImportRun& run) {
    // A run that is with the form answers kNothing, which would keep this loop going for ever;
    // after kWithForm, ResumeFromForm has to be called before draining again.
    for (;;) {
      DxImportRun::Outcome outcome = run.Step();
      if (outcome == DxImportRun::kCompleted || outcome == DxImportRun::kWithForm ||
          outcome == DxImportRun::kIoError)
        return outcome;
    }
  }
  // Each line read must end in exactly one of the three counts. This only holds while no record is
  // waiting with the form.
  void ExpectAccounted(const DxImportRun& run) {
    EXPECT_EQ(run.Read(), run.Inserted() + run.Updated() + run.Rejected());
  }

  TempDir dir_;
  TableTarget target_;
  ImportSettings settings_;
};

TEST_F(DxImportTest, NewKeysAreInsertedAndKnownKeysUpdated) {
  target_.rows["Ann"] = "Old";
  Write("Ann,Boston\r\n\r\nBob,Denver\r\nCy,Reno");  // an empty line, and no line end at the last
  auto run = Run(ImportSettings::kEditErrors);
  EXPECT_EQ(Drain(*run), DxImportRun::kCompleted);
  EXPECT_TRUE(run->Finish(true));
  EXPECT_EQ(target_.rows,
            (std::map<std::string, std::string>{{"Ann", "Boston"}, {"Bob", "Denver"}, {"Cy", "Reno"}}));
  // The empty line is passed over and counts neither as read nor as rejected.
  EXPECT_EQ(run->Read(), 3);
  EXPECT_EQ(run->Inserted(), 2);
  EXPECT_EQ(run->Updated(), 1);
  // Only Ann was found and locked, so only her update has a lock to give back.
  EXPECT_EQ(target_.unlocks, 1);

  // The same file again inserts nothing.
  auto again = Run(ImportSettings::kEditErrors);
  EXPECT_EQ(Drain(*again), DxImportRun::kCompleted);
  EXPECT_EQ(again->Inserted(), 0);
  EXPECT_EQ(again->Updated(), 3);
}

TEST_F(DxImportTest, WithoutEditingEveryBadLineGoesToTheSuspenseFileAndNoOther) {
  // One line for each kind of fault. The last is 1200 characters against a field limit of 1000.
  const std::string bad[] = {
      "Ann,Boston,extra",               // too many fields
      "Bob",                            // too few
      "\"C\"\"y\",Reno",                // too many quotes
      "BAD,Nowhere",                    // refused by validation
      std::string(1200, 'x') + ",Far",  // a field too long
  };
  std::string file = "Good,Town\r\n";
  for (const std::string& line : bad) file += line + "\r\n";
  file += "Also,Fine\r\n";
  Write(file);
  auto run = Run(ImportSettings::kNoEditing);
  EXPECT_EQ(Drain(*run), DxImportRun::kCompleted);
  EXPECT_TRUE(run->Finish(true));
  std::string expected;
  // Rejected lines are expected exactly as they were read, quotes and excess fields included, and
  // in input order, so the file can be corrected and imported again.
  for (const std::string& line : bad) expected += line + "\r\n";
  EXPECT_EQ(Contents(dir_.File("bad.dx")), expected);
  EXPECT_EQ(run->Rejected(), 5);
  EXPECT_EQ(run->Inserted(), 2);
  // Without editing nobody is asked, so the faults must not raise a warning either.
  EXPECT_TRUE(target_.warnings.empty());
  ExpectAccounted(*run);
}

TEST_F(DxImportTest, AFaultyLineIsShownWithItsWarningAndTheFormDecides) {
  DxTemplate fixed;
  fixed.recordFormat = 0;
  fixed.fieldNames = "NAME,CITY";
  // 4 + 6 = 10 characters a line; "Bob Reno" has 8, the length and expected length given with the
  // warning.
  fixed.widths = {4, 6};
  Write("Ann Boston\r\nBob Reno\r\nCy  Denver\r\n");
  auto run = Run(ImportSettings::kEditErrors, ImportSettings::kOverwriteSuspense, fixed);
  EXPECT_EQ(Drain(*run), DxImportRun::kWithForm);
  ASSERT_EQ(target_.warnings.size(), 1u);
  EXPECT_EQ(target_.warnings[0].id, IDS_DX_RECORD_LENGTH);
  EXPECT_EQ(target_.warnings[0].length, 8);
  EXPECT_EQ(target_.warnings[0].expected, 10);
  // A line of the wrong length sets no field, so there is no key to find a record by and the form
  // gets it as a new one.
  EXPECT_EQ(target_.handed, (std::vector<bool>{true}));
  // While the record is with the form, steps wait.
  EXPECT_EQ(run->Step(), DxImportRun::kNothing);
  // false says the form did not save the record. The line is then rejected and goes to the
  // suspense file, and the run can move on to Cy.
  EXPECT_EQ(run->ResumeFromForm(false, 0), DxImportRun::kRejected);
  EXPECT_EQ(Drain(*run), DxImportRun::kCompleted);
  EXPECT_TRUE(run->Finish(true));
  EXPECT_EQ(Contents(dir_.File("bad.dx")), "Bob Reno\r\n");
  EXPECT_EQ(run->Inserted(), 2);
  ExpectAccounted(*run);
}

TEST_F(DxImportTest, ALockedRecordIsRetriedAndStillShownWhenItNeedsEditing) {
  target_.rows["Ann"] = "Old";
  // The third field is one too many, but NAME and CITY are set before that is noticed, so the
  // known key is still found and locked.
  Write("Ann,Boston,extra\r\n");
  target_.lockRefusals = 2;
  auto run = Run(ImportSettings::kEditErrors);
  // Each Step tries the lock again for the same line: two refusals give two waits, and the third
  // attempt gets through.
  EXPECT_EQ(run->Step(), DxImportRun::kWaitingLock);
  EXPECT_EQ(run->Step(), DxImportRun::kWaitingLock);
  EXPECT_EQ(run->Step(), DxImportRun::kWithForm);
  EXPECT_EQ(target_.handed, (std::vector<bool>{false}));
  // The line's values are back in the buffer after the lock's re-read.
  EXPECT_EQ(TextOf(*target_.city), "Boston");
  // true with status 0 says the form saved the record. It was a known one, so it counts as
  // updated.
  EXPECT_EQ(run->ResumeFromForm(true, 0), DxImportRun::kStored);
  EXPECT_EQ(run->Updated(), 1);
}

TEST_F(DxImportTest, TheFormsPermissionsHold) {
  target_.rows["Ann"] = "Old";
  target_.canAdd = false;
  target_.canEdit = false;
  Write("Ann,Boston\r\nBob,Denver\r\n");
  auto run = Run(ImportSettings::kEditErrors);
  // Denied lines are rejected with a warning and not handed to the form, even with editing of
  // errors turned on; otherwise Drain would stop at kWithForm.
  EXPECT_EQ(Drain(*run), DxImportRun::kCompleted);
  EXPECT_EQ(target_.rows, (std::map<std::string, std::string>{{"Ann", "Old"}}));
  ASSERT_EQ(target_.warnings.size(), 2u);
  // Ann exists, so changing her is what is denied; Bob is new, so it is adding.
  EXPECT_EQ(target_.warnings[0].id, IDS_DX_EDITING_DENIED);
  EXPECT_EQ(target_.warnings[1].id, IDS_DX_ADDING_DENIED);
  EXPECT_EQ(run->Rejected(), 2);
  ExpectAccounted(*run);
}

TEST_F(DxImportTest, AFailedInsertIsShownAndHandedToTheForm) {
  Write("Ann,Boston\r\n");
  target_.insertStatus = 5;
  auto run = Run(ImportSettings::kEditErrors);
  EXPECT_EQ(Drain(*run), DxImportRun::kWithForm);
  // The pair is the insert's status, 5, and the operation number the run reports for an insert, 2.
  EXPECT_EQ(target_.errors, (std::vector<std::pair<int, int>>{{5, 2}}));
  // The form tried to save, but a status other than 0 still makes the line a rejected one.
  EXPECT_EQ(run->ResumeFromForm(true, 5), DxImportRun::kRejected);
}

TEST_F(DxImportTest, TheInputIsDeletedOnlyAfterACompletedRun) {
  settings_.deleteInput = 1;
  Write("Ann,Boston\r\nBob,Denver\r\n");
  auto stopped = Run(ImportSettings::kEditErrors);
  EXPECT_EQ(stopped->Step(), DxImportRun::kStored);
  // false marks the run as stopped early. Finish succeeds but keeps the input, as Bob has not been
  // read yet.
  EXPECT_TRUE(stopped->Finish(false));
  struct stat info;
  EXPECT_EQ(stat(dir_.File("in.dx").c_str(), &info), 0);
  // A new run begins at the top of the file again, so Ann is now a known key.
  auto whole = Run(ImportSettings::kEditErrors);
  EXPECT_EQ(Drain(*whole), DxImportRun::kCompleted);
  EXPECT_TRUE(whole->Finish(true));
  EXPECT_NE(stat(dir_.File("in.dx").c_str(), &info), 0);
}

TEST_F(DxImportTest, ASuspenseFileThatCannotBeWrittenStopsTheRun) {
  // The faulty line comes first, so the suspense file is needed before anything good can be
  // stored.
  Write("Bob\r\nAnn,Boston\r\n");
  settings_.inFile = dir_.File("in.dx");
  // The run is built by hand because the fixture's Run would put its own suspense path here. This
  // device can be opened, so Open succeeds and the failure only comes with the first rejected
  // line.
  settings_.suspenseFile = "/dev/full";
  settings_.editOption = ImportSettings::kNoEditing;
  settings_.suspenseOption = ImportSettings::kAppendSuspense;
  std::vector<DxLayoutField> layout;
  std::string error;
  ASSERT_TRUE(DxBuildLayout(Delimited(), layout, error));
  DxImportRun run(Delimited(), layout, target_.Fields(), target_.Checked(), settings_, target_, target_);
  ASSERT_TRUE(run.Open());
  EXPECT_EQ(run.Step(), DxImportRun::kIoError);
  // The error is lasting: another Step does not go on to Ann's line, which is why the table stays
  // empty.
  EXPECT_EQ(run.Step(), DxImportRun::kIoError);
  // Finish reports the failure even when it is told that the run was completed.
  EXPECT_FALSE(run.Finish(true));
  EXPECT_TRUE(target_.rows.empty());
}

TEST_F(DxImportTest, AnInputThatCannotBeOpenedIsRefused) {
  settings_.inFile = dir_.File("missing.dx");
  std::vector<DxLayoutField> layout;
  std::string error;
  ASSERT_TRUE(DxBuildLayout(Delimited(), layout, error));
  DxImportRun run(Delimited(), layout, target_.Fields(), target_.Checked(), settings_, target_, target_);
  EXPECT_FALSE(run.Open());
}

}  // namespace
