// Exporting a table through its view and importing the file back.
#include "forms/exchange/DxViewRun.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "db/views/DatabaseView.h"
#include "db/fields/Field.h"
#include "db/views/ViewSpec.h"
#include "forms/exchange/DxEntries.h"
#include "platform/btrieve/BtrCall.h"
#include "resources/ResourceIds.h"
#include "tests/db/PeopleFixture.h"
#include "tests/db/SalesDatabase.h"

namespace {

// Allows adding and editing and only notes what it is told, so that the outcome of a run depends
// on the file and the view alone.
class AllowingForm : public DxFormSide {
 public:
  bool CanAdd() override { return true; }
  bool CanEdit() override { return true; }
  void Warn(int id, int, int) override { warnings.push_back(id); }
  void ShowError(int status, int) override { errors.push_back(status); }
  void HandToForm(bool) override { ++handed; }
  std::vector<int> warnings, errors;
  int handed = 0;
};

class DxViewRunTest : public PeopleFixture {
 protected:
  void SetUp() override {
    // The base fixture comes first, because it makes the database that the six records and the
    // view need.
    PeopleFixture::SetUp();
    InsertSix();
    view_ =
        std::make_unique<DatabaseView>(db.get(), string("PEOPLE"), string("NAME,CITY,AGE,SALARY,BORN"), 0);
    ASSERT_TRUE(view_->IsValid());
    ASSERT_EQ(view_->OpenView(0, 0), 0);
  }
  // Builds a template for a comma-separated list of names, with one width of 12 per name:
  // "NAME,CITY" gets two widths.
  DxTemplate Template(const char* names) {
    DxTemplate tmpl;
    tmpl.recordFormat = 2;
    tmpl.fieldNames = names;
    for (size_t i = 0, n = DxTemplate(tmpl).FieldNameList().size(); i < n; ++i) tmpl.widths.push_back(12);
    return tmpl;
  }
  std::vector<DxLayoutField> Layout(const DxTemplate& tmpl) {
    std::vector<DxLayoutField> layout;
    std::string error;
    // ASSERT can't be used in a function that returns a value, so a failed build is reported here
    // and the layout is returned as it stands.
    EXPECT_TRUE(DxBuildLayout(tmpl, layout, error)) << error;
    return layout;
  }
  // Every record of the view as one text, in key order.
  std::string Dump() {
    std::string all;
    for (int status = view_->Get(btr::kOpGetFirst, nullptr); status == 0;
         status = view_->Get(btr::kOpGetNext, nullptr)) {
      // Every value ends in a bar and every record in a newline, so an empty field still shows and
      // two records can't run together. A record starts, for example, as "Adams|Paris|30|".
      for (int i = 0; i < view_->GetFieldCount(); ++i) all += view_->GetField(i)->TextOf() + "|";
      all += "\n";
    }
    return all;
  }
  std::unique_ptr<DatabaseView> view_;
};

TEST_F(DxViewRunTest, ExportedRecordsComeBackWhole) {
  const DxTemplate tmpl = Template("NAME,CITY,AGE,SALARY,BORN");
  const std::string before = Dump();
  DxFieldMap map;
  // The fourth argument tells the two directions apart: false maps for an export, true for an
  // import, which has stricter demands.
  ASSERT_EQ(DxBuildFieldMap(Layout(tmpl), *view_, {}, false, map), 0);
  {
    // The block ends the exporter's life before the import opens the same file.
    DxExportRun exporter(tmpl, Layout(tmpl), map.fields);
    ASSERT_TRUE(exporter.Open(dir.File("people.dx"), true));
    DxViewSource source(*view_);
    ASSERT_EQ(exporter.Begin(source), 0);
    DxExportRun::Outcome outcome;
    while ((outcome = exporter.Step(source)) == DxExportRun::kWritten) {
    }
    // The loop above stops at any outcome other than kWritten, so this check tells a finished
    // export from a failed one.
    ASSERT_EQ(outcome, DxExportRun::kDone);
    EXPECT_EQ(exporter.Written(), 6);
  }
  while (view_->Get(btr::kOpGetFirst, nullptr) == 0) ASSERT_EQ(view_->Delete(), 0);
  // The table must be empty here; otherwise the six lines would meet known keys and count as
  // updates instead of inserts.
  ASSERT_EQ(Dump(), "");

  ImportSettings settings;
  settings.inFile = dir.File("people.dx");
  settings.suspenseFile = dir.File("bad.dx");
  settings.editOption = ImportSettings::kNoEditing;
  settings.suspenseOption = ImportSettings::kOverwriteSuspense;
  // No controls are given, so the map reports fields that are not on the form. It is filled all
  // the same, and the run can use it because editing is off.
  ASSERT_EQ(DxBuildFieldMap(Layout(tmpl), *view_, {}, true, map), IDS_DX_FIELDS_NOT_ON_FORM);
  AllowingForm form;
  DxViewTarget target(*view_, *db->GetDictionary(), map, form);
  // One target object is passed for two separate parameters of the run, and it works on the same
  // view that Dump reads.
  DxImportRun importer(tmpl, Layout(tmpl), map.fields, map.checked, settings, target, target);
  ASSERT_TRUE(importer.Open());
  // Only kCompleted ends the loop below, so an I/O error is asserted against in each round.
  DxImportRun::Outcome outcome;
  while ((outcome = importer.Step()) != DxImportRun::kCompleted) ASSERT_NE(outcome, DxImportRun::kIoError);
  EXPECT_TRUE(importer.Finish(true));
  EXPECT_EQ(importer.Inserted(), 6);
  EXPECT_EQ(importer.Rejected(), 0);
  // Compares all five fields of all six records, so a value that changed on its way through the
  // text would show.
  EXPECT_EQ(Dump(), before);
  EXPECT_TRUE(form.errors.empty());
}

TEST_F(DxViewRunTest, AnImportThatMeetsKnownKeysUpdatesThem) {
  const DxTemplate tmpl = Template("NAME,CITY");
  // Adams is one of the six records already present and Zed is not, so one line has to update and
  // the other to insert.
  const std::string text = "\"Adams\",\"Paris\"\r\n\"Zed\",\"Oslo\"\r\n";
  WriteWholeFile(dir.File("in.dx"), std::vector<uint8_t>(text.begin(), text.end()));
  ImportSettings settings;
  settings.inFile = dir.File("in.dx");
  settings.editOption = ImportSettings::kEditErrors;
  settings.suspenseOption = ImportSettings::kNoSuspense;
  DxFieldMap map;
  // Both fields come from controls, so the layout lies on the form.
  std::vector<DxControlField> controls = {{"name", view_->FindField(string("NAME")), true},
                                          {"CITY", view_->FindField(string("CITY")), true}};
  // The result is 0 although one control is called "name" and the template says NAME, so letter
  // case doesn't matter in the match.
  ASSERT_EQ(DxBuildFieldMap(Layout(tmpl), *view_, controls, true, map), 0);
  AllowingForm form;
  DxViewTarget target(*view_, *db->GetDictionary(), map, form);
  DxImportRun importer(tmpl, Layout(tmpl), map.fields, map.checked, settings, target, target);
  ASSERT_TRUE(importer.Open());
  while (importer.Step() != DxImportRun::kCompleted) {
  }
  EXPECT_EQ(importer.Updated(), 1);
  EXPECT_EQ(importer.Inserted(), 1);
  const std::string all = Dump();
  // The template leaves AGE out, so the update must change the city and keep the stored age of 30.
  EXPECT_NE(all.find("Adams|Paris|30|"), std::string::npos) << all;
  EXPECT_NE(all.find("Zed|Oslo|"), std::string::npos) << all;
}

TEST_F(DxViewRunTest, TheMapRefusesWhatTheRunCannotUse) {
  DxFieldMap map;
  EXPECT_EQ(DxBuildFieldMap(Layout(Template("NAME,NOSUCH")), *view_, {}, false, map), IDS_DX_UNKNOWN_FIELD);
  EXPECT_EQ(map.unknownField, "NOSUCH");
  // Without NAME an import couldn't tell which record a line belongs to, so the map refuses it.
  EXPECT_EQ(DxBuildFieldMap(Layout(Template("CITY,AGE")), *view_, {}, true, map), IDS_DX_NO_PRIMARY_KEY);
  // An export needs no key.
  EXPECT_EQ(DxBuildFieldMap(Layout(Template("CITY,AGE")), *view_, {}, false, map), 0);
}

TEST_F(DxViewRunTest, TheLayoutDialogOffersComparableFieldsWithTheirSizes) {
  ViewSpec spec;
  spec.SetTableId("PEOPLE");
  // The list has a space before PHOTO and a name that isn't in the dictionary. PHOTO and NOSUCH
  // both drop out without an error, and the rest keep the order of the list.
  spec.SetFieldList("NAME, PHOTO,CITY,NOSUCH,NOTES");
  std::vector<DxOfferedField> offered = DxOfferedFields(spec, *db->GetDictionary());
  std::vector<std::string> names;
  for (const DxOfferedField& field : offered) names.push_back(field.name + ":" + std::to_string(field.size));
  EXPECT_EQ(names, (std::vector<std::string>{"NAME:20", "CITY:12", "NOTES:9999"}));
}

// The link checks of an import through a view with lookups: a line whose
// customer or item has no record is rejected, the others are stored. The
// view target finds each checked field's view index once for the whole
// run; every line's check must still read its own links.
class DxViewLinkTest : public SalesFixture {};

TEST_F(DxViewLinkTest, LinesWhoseLinkedRecordsAreMissingAreRejected) {
  DatabaseView view(db.get(), string("ORDERS"), string("ORDERNO,CUSTNO,ITEMNO,QTY"), 1);
  ASSERT_TRUE(view.IsValid());
  ASSERT_EQ(view.OpenView(0, 0), 0);
  DxTemplate tmpl;
  tmpl.recordFormat = 2;
  tmpl.fieldNames = "ORDERNO,CUSTNO,ITEMNO,QTY";
  tmpl.widths = {6, 6, 6, 6};
  std::vector<DxLayoutField> layout;
  std::string error;
  ASSERT_TRUE(DxBuildLayout(tmpl, layout, error)) << error;
  // Customers 1 and 2 and items 10 and 20 exist, customer 77 and item 99 do not. The faulty lines
  // stand between good ones, so a check that kept the result of an earlier line would let 201
  // through or refuse 203.
  const std::string good1 = "\"200\",\"1\",\"10\",\"2\"\r\n";
  const std::string noCustomer = "\"201\",\"77\",\"10\",\"1\"\r\n";
  const std::string noItem = "\"202\",\"2\",\"99\",\"1\"\r\n";
  const std::string good2 = "\"203\",\"2\",\"20\",\"1\"\r\n";
  const std::string text = good1 + noCustomer + noItem + good2;
  WriteWholeFile(dir.File("in.dx"), std::vector<uint8_t>(text.begin(), text.end()));
  ImportSettings settings;
  settings.inFile = dir.File("in.dx");
  settings.suspenseFile = dir.File("bad.dx");
  settings.editOption = ImportSettings::kNoEditing;
  settings.suspenseOption = ImportSettings::kOverwriteSuspense;
  DxFieldMap map;
  // As there are no controls, this notice is expected and the map can still be used.
  ASSERT_EQ(DxBuildFieldMap(layout, view, {}, true, map), IDS_DX_FIELDS_NOT_ON_FORM);
  AllowingForm form;
  {
    DxViewTarget target(view, *db->GetDictionary(), map, form);
    DxImportRun importer(tmpl, layout, map.fields, map.checked, settings, target, target);
    ASSERT_TRUE(importer.Open());
    DxImportRun::Outcome outcome;
    // This run is driven by StepBatch where the others use Step, with the same outcomes to watch
    // for.
    while ((outcome = importer.StepBatch()) != DxImportRun::kCompleted)
      ASSERT_NE(outcome, DxImportRun::kIoError);
    EXPECT_TRUE(importer.Finish(true));
    EXPECT_EQ(importer.Inserted(), 2);
    EXPECT_EQ(importer.Rejected(), 2);
  }
  // Read after the block, when the run that wrote the file no longer exists. Both refused lines
  // must be there unchanged and in input order.
  const std::vector<uint8_t> bad = ReadWholeFile(dir.File("bad.dx"));
  EXPECT_EQ(std::string(bad.begin(), bad.end()), noCustomer + noItem);
  // Looks up each good order by its key, so the inserts are confirmed in the table and not only by
  // the counter.
  for (const char* order : {"200", "203"}) {
    view.ClearKey();
    ASSERT_EQ(view.GetKeyField(0)->SetText(order), 0);
    EXPECT_EQ(view.Get(btr::kOpGetEqual, nullptr), 0) << order;
  }
}

}  // namespace
