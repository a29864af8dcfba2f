// Diagnostics of stored form and list designs over a small database: the
// stored view, each control finding, the nested search window, embedded
// list, lookup list and popup edit form, and the one entry point.
#include "dbtools/diagnostics/FormDiagnostics.h"
#include "dbtools/diagnostics/ReportDiagnostics.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "db/Database.h"
#include "db/dictionary/DataDictionary.h"
#include "designs/CreateInfo.h"
#include "designs/FormDesign.h"
#include "tests/base/TempDir.h"
#include "tests/dbtools/DiagFixture.h"
#include "tests/designs/DesignFixture.h"
#include "tests/forms/EntryDatabase.h"

namespace {

// C.CNAME is reached through the link C. The ENTRY field DUE is left out, and a case further down
// relies on that.
const char kFields[] = "KEYNO,CODE,QTY,FLAG,NAME,NOTES,PHOTO,C.CNAME";

// A form over ENTRY whose every control fits its field.
std::unique_ptr<FormDesign> SoundForm() {
  auto form = std::make_unique<FormDesign>();
  form->def.id = "ENTRYF";
  form->def.description = "Entries";
  // The sort on CODE is what the search window of a later test is compared with.
  form->def.viewSpec = FixtureView("ENTRY", kFields, "CODE");
  // The numbers are left, top, right and bottom. The check box has 0 for right and bottom, which
  // raises no size finding. Tests refer to Key as controls[0] and Code as controls[1], so a new
  // control belongs at the end.
  form->controls.push_back(FixtureControl(kControlEdit, "KEYNO", "Key", 4, 4, 60, 14));
  form->controls.push_back(FixtureControl(kControlCombo, "CODE", "Code", 4, 20, 60, 80));
  form->controls.push_back(FixtureControl(kControlCheck, "FLAG", "Flag", 4, 40, 0, 0));
  form->controls.push_back(FixtureControl(kControlText, "NOTES", "Notes", 4, 60, 100, 90));
  form->controls.push_back(FixtureControl(kControlEdit, "C.CNAME", "", 4, 100, 60, 110));
  form->controls.push_back(FixtureControl(kControlButton, "307", "Update", 4, 120, 50, 134));
  form->controls.push_back(FixtureControl(kControlFrame, "", "", 0, 0, 200, 150));
  return form;
}

class FormDiagnosticsTest : public testing::Test {
 protected:
  void SetUp() override {
    // The files must exist before the database opens them. If it does not open, the failed
    // assertion keeps the test body from running.
    MakeEntryDatabase(dir_.Path());
    db_ = std::make_unique<Database>(dir_.File("ENTRY").c_str(), dir_.Path(), nullptr);
    ASSERT_TRUE(db_->IsOpen());
  }
  // A top-level run whose views are opened from the stored designs.
  int Check(const FormDesign& form, int threshold = 5) {
    // The default threshold of 5 lies above 4, the highest level these tests expect, so the helper
    // is there for the level and the text, not for what the host shows.
    StoredDesignWindows windows(db_.get(), nullptr, nullptr);
    FormDiagnostics diagnostics(&host_, db_.get(), &form, windows, nullptr);
    const int level = diagnostics.Run(threshold, false);
    // The diagnostics object ends with this call, so its text is copied out for the checks and
    // failure messages that follow.
    body_ = diagnostics.Body();
    return level;
  }
  int CheckList(const ListDesign& list) {
    StoredDesignWindows windows(db_.get(), nullptr, nullptr);
    ListDiagnostics diagnostics(&host_, db_.get(), &list, windows, nullptr);
    const int level = diagnostics.Run(5, false);
    body_ = diagnostics.Body();
    return level;
  }
  bool Says(const std::string& text) const { return body_.find(text) != std::string::npos; }

  // Members are destroyed in reverse order, so the database goes before the directory that holds
  // its files. Keep dir_ ahead of db_.
  TempDir dir_;
  std::unique_ptr<Database> db_;
  RecordingHost host_;
  std::string body_;
};

TEST_F(FormDiagnosticsTest, ASoundFormHasNoFindings) {
  // Many tests below start from this form and change one thing, so their levels mean something
  // only if the unchanged form gives 0.
  EXPECT_EQ(Check(*SoundForm()), 0) << body_;
  EXPECT_TRUE(Says("There were no errors detected in the Form.\r\n")) << body_;
  EXPECT_FALSE(Says("The following controls")) << body_;
}

TEST_F(FormDiagnosticsTest, ATextFieldInAnEditBoxWarnsAndAMissingFieldIsAnError) {
  auto form = SoundForm();
  form->controls.clear();
  form->controls.push_back(FixtureControl(kControlEdit, "NOTES", "Notes", 4, 4, 60, 14));
  // With no caption to go by, the report names this control by its field, in parentheses.
  form->controls.push_back(FixtureControl(kControlEdit, "NOSUCH", "", 4, 20, 60, 30));
  // Run returns the gravest level found: 2 stands for (W), 3 for (E) and 4 for (F). One warning
  // and one error therefore give 3.
  EXPECT_EQ(Check(*form), 3) << body_;
  EXPECT_TRUE(
      Says("The following controls on the form have errors:\r\n"
           "\t(W) Notes: the field data type is Text, but the control is not a Text Box\r\n"
           "\t(E) (NOSUCH): invalid Field ID\r\n"))
      << body_;
}

// Each case puts a single control on the form, so the level is due to it alone. A kind that does
// not suit its field is not always an error: a text box on a field that is not Text only warns.
TEST_F(FormDiagnosticsTest, ControlFindingsByKindAndField) {
  struct Case {
    int16_t kind;
    // Names are matched without regard to case, so "qty" finds QTY and gives no finding.
    const char* field;
    // The right edge, against a left edge fixed at 4. With 60 the control fits, while 2 gives a
    // width of -2 and so the size finding.
    int16_t right;
    int level;
    const char* reason;
  } cases[] = {
      {kControlEdit, "PHOTO", 60, 3, "wrong type of control for the Field Data Type"},
      {kControlText, "CODE", 60, 2, "control is a Text Box, but field data type is not Text"},
      {kControlCombo, "QTY", 60, 3, "control is a ComboBox, but field does not have Lookup validation type"},
      {kControlCombo, "PHOTO", 60, 3, "wrong type of control for the Field Data Type"},
      {kControlCheck, "NAME", 60, 3,
       "A checkbox field must have SET validation type, and a size of either 1 or 2 characters."},
      {kControlCheck, "PHOTO", 60, 3, "wrong type of control for the Field Data Type"},
      {kControlEdit, "C.NOSUCH", 60, 3, "invalid Field ID"},
      // A field of the table that the view lacks: the control could not
      // bind to it.
      {kControlEdit, "DUE", 60, 3, "The field is not included in the data view"},
      {kControlEdit, "qty", 60, 0, nullptr},
      {kControlEdit, "QTY", 2, 3, "incorrect size or position on form"},
      // Kinds without a field are not looked up.
      {kControlButton, "307", 60, 0, nullptr},
      {kControlScrollRegion, "", 60, 0, nullptr},
      {3, "NOSUCH", 60, 0, nullptr},
  };
  for (const Case& c : cases) {
    auto form = SoundForm();
    form->controls.clear();
    form->controls.push_back(FixtureControl(c.kind, c.field, "Box", 4, 4, c.right, 30));
    const std::string where = std::to_string(c.kind) + " " + c.field;
    EXPECT_EQ(Check(*form), c.level) << where << body_;
    // A case without a reason rests on its level of 0. The others have level 2 or 3, so two
    // prefixes are enough.
    if (c.reason) {
      const char* prefix = c.level == 2 ? "(W) " : "(E) ";
      EXPECT_TRUE(Says(std::string("\t") + prefix + "Box: " + c.reason + "\r\n")) << where << body_;
    }
  }
}

// A form whose fields are its own, in no table of the dictionary (the
// report start-up dialog's over "BUFFERTL"), has them found through its own
// lookup: every one was an invalid Field ID when they were looked up in the
// dictionary and in the stored view's field list. The checks of each kind
// still apply to what the lookup finds.
TEST_F(FormDiagnosticsTest, AFormsOwnFieldsAreFoundThroughItsLookup) {
  // The definitions are copied from ENTRY fields, so that each new name has the validation its
  // control needs: WANTED is like CODE for the combo box and RUSHED like FLAG for the check box.
  std::map<std::string, FieldDef> own;
  for (const auto& [name, like] :
       {std::pair<const char*, const char*>{"WANTED", "CODE"}, {"RUSHED", "FLAG"}, {"COUNT", "QTY"}})
    ASSERT_TRUE(db_->GetDictionary()->FindField(like, own[name], "ENTRY", nullptr)) << like;
  // Holds own by reference, so own has to outlive the runs below. It uses find because [] would
  // add an empty definition for an unknown name, which would then look known.
  const FormFieldLookup lookup = [&](const std::string& name, FieldDef& out) {
    auto at = own.find(name);
    if (at == own.end()) return false;
    out = at->second;
    return true;
  };
  // CODE exists in ENTRY but not in own, so its error shows that the dictionary is not asked once
  // the lookup has failed. COUNT is like QTY: accepted in an edit box, refused in a combo box.
  struct Case {
    int16_t kind;
    const char* field;
    const char* reason;
  } cases[] = {
      {kControlCombo, "WANTED", nullptr},
      {kControlCheck, "RUSHED", nullptr},
      {kControlEdit, "COUNT", nullptr},
      {kControlCombo, "COUNT", "control is a ComboBox, but field does not have Lookup validation type"},
      {kControlEdit, "CODE", "invalid Field ID"},
  };
  for (const Case& c : cases) {
    FormDesign form;
    form.def.id = "STARTUP";
    form.def.options = kOptDialogForm;
    form.def.viewSpec = FixtureView("BUFFERTL", "", "");
    form.controls.push_back(FixtureControl(c.kind, c.field, "Box", 4, 4, 60, 30));
    StoredDesignWindows windows(db_.get(), &form, nullptr, lookup);
    FormDiagnostics diagnostics(&host_, db_.get(), &form, windows, nullptr);
    // The level is left unused, since the checks below concern the control findings alone.
    diagnostics.Run(5, false);
    body_ = diagnostics.Body();
    const std::string where = std::to_string(c.kind) + " " + c.field;
    // The heading of the control findings is printed only when there is one, so its absence means
    // that the control passed.
    if (c.reason)
      EXPECT_TRUE(Says(std::string("\t(E) Box: ") + c.reason + "\r\n")) << where << body_;
    else
      EXPECT_FALSE(Says("The following controls")) << where << body_;
  }
}

TEST_F(FormDiagnosticsTest, BothFindingsOfOneControlAndTheWindowsRectangles) {
  // Plays the part of open windows: the view still comes from the stored design, but the
  // rectangles are made up, so that a control can be without a window.
  class Windows : public DesignWindows {
   public:
    explicit Windows(Database* database) : stored(database, nullptr, nullptr) {}
    DatabaseView* ViewOf(const DesignBody& design) override { return stored.ViewOf(design); }
    bool ControlRect(const FormDesign&, int index, int& l, int& t, int& r, int& b) override {
      // The rectangle is filled in even for the control that is then refused, so its size finding
      // comes from the false result and not from the numbers.
      l = t = 0;
      r = b = 10;
      return index != 1;  // the second control has no window
    }
    StoredDesignWindows stored;
  };
  auto form = SoundForm();
  // Keeps Key and Code. Code gets an unknown field but keeps its caption, so both of its findings
  // are listed under that caption.
  form->controls.resize(2);
  form->controls[1].desc.fieldName = "NOSUCH";
  Windows windows(db_.get());
  FormDiagnostics diagnostics(&host_, db_.get(), form.get(), windows, nullptr);
  EXPECT_EQ(diagnostics.Run(5, false), 3);
  // Searched for as one string, so the field finding has to come directly before the size finding.
  EXPECT_NE(diagnostics.Body().find(
                "\t(E) Code: invalid Field ID\r\n\t(E) Code: incorrect size or position on form\r\n"),
            std::string::npos)
      << diagnostics.Body();
  // Both errors count although they concern one control. Key adds none.
  EXPECT_EQ(diagnostics.Count(3), 2);
}

TEST_F(FormDiagnosticsTest, NoControlsIsFatalUnlessTheFormWorksAsADialog) {
  auto form = SoundForm();
  form->controls.clear();
  EXPECT_EQ(Check(*form), 4) << body_;
  // Searching backwards from position 0 can match only at the very start, so this finding has to
  // open the report.
  EXPECT_EQ(body_.rfind("(F) There are no input fields (controls) defined for the form\r\n", 0), 0u) << body_;
  // The form is still empty. The dialog option alone takes the level from 4 to 0.
  form->def.options = kOptDialogForm;
  EXPECT_EQ(Check(*form), 0) << body_;
}

TEST_F(FormDiagnosticsTest, TheStoredViewsFindings) {
  // A name with a dot may fail at its link or at its field, so X.CNAME and BOGUS get different
  // wordings. The "-" after a sort field is not part of its name: "QTY-" is reported as QTY, and
  // "code-" matches CODE in spite of its case.
  struct Case {
    const char* table;
    const char* fields;
    const char* sort;
    int level;
    const char* text;
  } cases[] = {
      {"", "CODE", nullptr, 4, "(F) A root table hasn't been defined for the view.\r\n"},
      {"NOTABLE", "CODE", nullptr, 4, "(F) The root table ID in the view is invalid: NOTABLE\r\n"},
      {"ENTRY", "CODE,X.CNAME", nullptr, 3,
       "The following field IDs defined in the view are invalid:\r\n\t(E) X.CNAME\t"
       "Either the field or a link ID is not defined in the table definition.\r\n"},
      {"ENTRY", "CODE,BOGUS", nullptr, 3,
       "\t(E) BOGUS\t The field is not defined in the table definition.\r\n"},
      {"ENTRY", "", nullptr, 4, "(F) There are no fields defined for the view.\r\n"},
      {"ENTRY", "CODE", "QTY-", 3,
       "The following fields defined in the sort specification are invalid:\r\n\t(E) QTY\t"
       " The sort field is not in the view's field list.\r\n"},
      {"ENTRY", "CODE", "code-", 0, nullptr},
  };
  for (const Case& c : cases) {
    auto form = SoundForm();
    form->controls.resize(1);
    form->def.viewSpec = FixtureView(c.table, c.fields, c.sort);
    StoredDesignWindows windows(db_.get(), nullptr, nullptr);
    FormDiagnostics diagnostics(&host_, db_.get(), form.get(), windows, nullptr);
    // Called directly instead of through Run, so that level and text hold the view's findings and
    // none about the controls.
    diagnostics.CheckView(form->def.viewSpec, nullptr);
    const std::string body = diagnostics.Body();
    EXPECT_EQ(diagnostics.Highest(), c.level) << c.table << c.fields << body;
    if (c.text) {
      EXPECT_NE(body.find(c.text), std::string::npos) << c.table << c.fields << body;
    }
  }
  // A buffer table's view has no findings at all.
  StoredDesignWindows none(nullptr, nullptr, nullptr);
  FormDiagnostics buffer(&host_, db_.get(), nullptr, none, nullptr);
  // For ENTRY an empty field list is fatal and a sort field outside the list is an error. Here the
  // view has both, and still no finding is expected.
  EXPECT_EQ(buffer.CheckView(FixtureView("BUFFERTL", "", "X"), nullptr), 0);
  EXPECT_TRUE(buffer.Body().empty());
}

TEST_F(FormDiagnosticsTest, AFilterRuleOnAnUnknownField) {
  auto form = SoundForm();
  FilterRule rule;
  rule.SetFieldName("BOGUS");
  // A not-null test needs no value, so the rule can be added without touching the filter's blob,
  // and its field name is the one thing wrong with it.
  rule.op = kFilterNotNull;
  form->def.viewSpec.Filter().rules.push_back(rule);
  EXPECT_EQ(Check(*form), 3) << body_;
  EXPECT_TRUE(
      Says("The following fields used in the view's filter rules are invalid:\r\n\t(E) BOGUS"
           " The field is not defined in the table definition.\r\n"))
      << body_;
}

TEST_F(FormDiagnosticsTest, ASearchWindowSortedOtherwiseIsFatalAndItsListIsNested) {
  auto form = SoundForm();
  // The form sorts by CODE and this list by KEYNO, which is the fatal finding. NOSUCH gives the
  // list an error of its own, and the form takes the graver of the two levels, 4.
  form->searchWindow = FixtureListOver("SEARCH", "ENTRY", "KEYNO,NOSUCH");
  form->searchWindow->def.viewSpec.SetSortList("KEYNO");
  EXPECT_EQ(Check(*form), 4) << body_;
  // The nested list's lines are one tab deeper and end with its own result
  // sentence; the summary is the form's alone and counts the list's.
  EXPECT_TRUE(
      Says("Diagnostics for the Search Window:\r\n"
           "\t(F) The Search Window does not have the same sort specification as the Form.\r\n"))
      << body_;
  EXPECT_TRUE(Says("\t\t(E) NOSUCH\t\t The field is not defined in the table definition.\r\n")) << body_;
  EXPECT_TRUE(
      Says("\tThere are errors in the Search Window that must be fixed to avoid unexpected results.\r\n"))
      << body_;
  EXPECT_TRUE(Says("There are fatal errors that must be corrected before using the Form.\r\n")) << body_;
  // The one fatal error is the differing sort. The unknown field is an error of level 3 and does
  // not count in this line.
  EXPECT_TRUE(Says("\t1\tFatal Error\r\n")) << body_;
  // The first and the last place found must be the same, so a second summary printed by the nested
  // list would fail here.
  EXPECT_EQ(body_.find("Summary:"), body_.rfind("Summary:")) << body_;

  // The same sort, compared without regard to case, is sound.
  form->searchWindow = FixtureListOver("SEARCH", "ENTRY", "KEYNO,CODE");
  form->searchWindow->def.viewSpec.SetSortList("code");
  EXPECT_EQ(Check(*form), 0) << body_;
}

TEST_F(FormDiagnosticsTest, EmbeddedAndLookupListsAreAnnouncedByTitle) {
  auto form = SoundForm();
  // Scroll boxes and embedded lists are added in the same order: the box without a caption belongs
  // to the unlinked list, the other to the linked one. Changing one order alone would upset the
  // texts expected below.
  form->controls.push_back(FixtureControl(kControlScrollRegion, "", "", 0, 160, 200, 220));
  form->controls.push_back(FixtureControl(kControlScrollRegion, "", "Linked", 0, 230, 200, 290));
  EmbeddedList unlinked;
  unlinked.list = FixtureListOver("EMB1", "ENTRY", "KEYNO");
  EmbeddedList linked;
  linked.list = FixtureListOver("EMB2", "ENTRY", "KEYNO");
  linked.link = FixtureLink("CODE", "CODE");
  form->embeddedLists.push_back(std::move(unlinked));
  form->embeddedLists.push_back(std::move(linked));
  form->controls[1].lookupWindow = FixtureListOver("LOOK", "CUST", "CODE,CNAME*");
  // The view's own field list is set without the asterisk, so that the mark stands in the display
  // list alone.
  form->controls[1].lookupWindow->def.viewSpec.SetFieldList("CODE,CNAME");
  // Level 2 comes from the missing link alone, which shows that a warning about an embedded list
  // raises the level of the whole form.
  EXPECT_EQ(Check(*form), 2) << body_;
  EXPECT_TRUE(
      Says("\r\nDiagnostics for the imbedded list in the ScrollBox control \"untitled\" \r\n"
           "\t(W) The imbedded list is not linked to the main form.\r\n"))
      << body_;
  EXPECT_TRUE(
      Says("Diagnostics for the imbedded list in the ScrollBox control \"Linked\" \r\n"
           "\tThere were no errors detected in the List.\r\n"))
      << body_;
  // A display field with a trailing asterisk is looked up without it.
  EXPECT_TRUE(
      Says("Diagnostics for the lookup list for \"Code\" \r\n"
           "\tThere were no errors detected in the Lookup Window.\r\n"))
      << body_;
}

TEST_F(FormDiagnosticsTest, ListDisplayFields) {
  auto list = FixtureListOver("ELIST", "ENTRY", "CODE*,QTY,NOSUCH");
  // Narrows the view to CODE. QTY is then known to the table but missing from the view, while
  // NOSUCH is unknown to the table, and each gets its own wording. "CODE*" passes.
  list->def.viewSpec.SetFieldList("CODE");
  EXPECT_EQ(CheckList(*list), 3) << body_;
  EXPECT_TRUE(
      Says("The following list display field IDs are invalid:\r\n"
           "\t(E) QTY\tThe field is not included in the data view\r\n"
           "\t(E) NOSUCH\t The field is not defined in the table definition.\r\n"))
      << body_;
  EXPECT_TRUE(Says("There are errors in the List")) << body_;

  // A list with nothing to display is graver than one with bad fields, so the level rises from 3
  // to 4.
  list->list.columns.reset();
  EXPECT_EQ(CheckList(*list), 4) << body_;
  EXPECT_TRUE(Says("(F) The List has no displayed fields.\r\n")) << body_;
}

TEST_F(FormDiagnosticsTest, APopupEditFormIsCheckedAsTheListsEditForm) {
  auto list = FixtureListOver("ELIST", "ENTRY", "CODE,QTY");
  // The popup form starts out sound, so the text box put on QTY is its single finding, and that
  // warning becomes the level of the list.
  list->editForm = SoundForm();
  list->editForm->controls.push_back(FixtureControl(kControlText, "QTY", "Qty", 4, 140, 60, 150));
  EXPECT_EQ(CheckList(*list), 2) << body_;
  EXPECT_TRUE(
      Says("\r\nDiagnostics for the Popup Edit Form\r\n\tThe following controls on the form have errors:\r\n"
           "\t\t(W) Qty: control is a Text Box, but field data type is not Text\r\n"))
      << body_;
  EXPECT_TRUE(
      Says("\tThere are warnings that should be corrected, but it's OK to use the List's Edit Form.\r\n"))
      << body_;
}

TEST_F(FormDiagnosticsTest, TheEntryPointShowsTheResultAtItsThreshold) {
  auto form = SoundForm();
  form->controls[0].desc.fieldName = "NOSUCH";
  // The window opened no view: the stored view is not opened in its place.
  EXPECT_EQ(RunDesignDiagnostics(&host_, db_.get(), *form, nullptr, nullptr, 3, false), 4);
  ASSERT_EQ(host_.shown.size(), 1u);
  const DiagResult& shown = host_.shown[0];
  EXPECT_EQ(shown.kind, kDiagKindForm);
  EXPECT_EQ(shown.caption, "Form Diagnostics: Entries");
  // Only the start of the heading is compared, so lines after the first may change without failing
  // this test.
  EXPECT_EQ(shown.heading.rfind("Diagnostic Report on Form ENTRYF, Entries\r\n", 0), 0u) << shown.heading;
  EXPECT_NE(shown.body.find("(F) The database view could not be opened\r\n"), std::string::npos)
      << shown.body;
  EXPECT_NE(shown.body.find("(E) Key: invalid Field ID\r\n"), std::string::npos) << shown.body;

  // A list below the threshold shows nothing.
  auto list = FixtureListOver("ELIST", "ENTRY", "CODE,QTY");
  // Opens a real view for the list, because a null one would bring the fatal finding seen with the
  // form above.
  StoredDesignWindows opener(db_.get(), nullptr, nullptr);
  DatabaseView* view = opener.ViewOf(*list);
  ASSERT_NE(view, nullptr);
  // Level 0 is below the threshold of 1, so the host still holds just the form's result.
  EXPECT_EQ(RunDesignDiagnostics(&host_, db_.get(), *list, view, nullptr, 1, false), 0);
  EXPECT_EQ(host_.shown.size(), 1u);
  // With no database the answer is a code in place of a level, even though a view is passed.
  EXPECT_EQ(RunDesignDiagnostics(&host_, nullptr, *list, view, nullptr, 0, false), kDiagNoDatabase);
}

// Without a database every kind answers -1, without its object -2; neither
// shows a window.
TEST_F(FormDiagnosticsTest, RunsWithoutADatabaseOrWithoutTheirObjectAnswerTheirCodes) {
  StoredDesignWindows windows(db_.get(), nullptr, nullptr);
  const std::unique_ptr<FormDesign> form = SoundForm();
  // Stays empty: it is passed only along with a null database, so its contents play no part.
  ListDesign list;
  struct Case {
    // Takes the database and whether to pass the object, so that three classes with different
    // constructors can go through one loop.
    const char* name;
    std::function<int(Database*, bool)> run;
  };
  const Case cases[] = {
      {"form",
       [&](Database* db, bool object) {
         return FormDiagnostics(&host_, db, object ? form.get() : nullptr, windows, nullptr).Run(0, false);
       }},
      {"list",
       [&](Database* db, bool object) {
         return ListDiagnostics(&host_, db, object ? &list : nullptr, windows, nullptr).Run(0, false);
       }},
      {"report",
       [&](Database* db, bool) { return ReportDiagnostics(&host_, db, nullptr, nullptr).Run(0, false); }},
  };
  for (const Case& c : cases) {
    // The report has no object in either call. Here it lacks both, and the code for the database
    // is expected, so that check has to come first.
    EXPECT_EQ(c.run(nullptr, true), kDiagNoDatabase) << c.name;
    EXPECT_EQ(c.run(db_.get(), false), kDiagNothingToCheck) << c.name;
  }
  // Six runs, each with a threshold of 0, must have left nothing on the host.
  EXPECT_TRUE(host_.shown.empty());
}

}  // namespace
