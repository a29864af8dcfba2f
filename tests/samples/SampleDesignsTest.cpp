// The designs the sample database is made with: each reads back from its
// _FORMS record, names only fields its view has and the dictionary knows,
// and holds the parts the program is shown with (embedded lists, lookups,
// combo boxes over valid values, a check box and a push button); the saved
// desktop names stored designs.
#include "samples/SampleDesigns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "db/tables/BtrieveTable.h"
#include "db/dictionary/DataDictionary.h"
#include "designs/DesignHeader.h"
#include "designs/DesktopBody.h"
#include "designs/FormDesign.h"
#include "designs/FormsRecord.h"
#include "designs/ListDesign.h"
#include "resources/ResourceIds.h"
#include "samples/SampleDatabase.h"
#include "samples/SampleQuickForm.h"
#include "samples/SampleSchema.h"
#include "tests/samples/SampleDir.h"

namespace {

// One sample copy and one open dictionary serve the whole suite, because copying the database for
// each test would repeat the same slow work. The tests share no cursor: Load and the desktop test
// each open their own table on _FORMS over the shared dictionary.
class SampleDesignsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    sample_ = new SampleDir();
    ASSERT_EQ(0, sample_->Status());
    // Path() is the folder above the database, where the styles table lies, while Dictionary()
    // names the .DDF inside the SAMPLE folder.
    dictionary_ = new DataDictionary(sample_->Path(), nullptr);
    ASSERT_EQ(0, dictionary_->Open(sample_->Dictionary().c_str(), kDdRead));
  }
  static void TearDownTestSuite() {
    // The dictionary goes first: its files lie in the sample's folder, and the sample's destructor
    // stops the record manager.
    delete dictionary_;
    delete sample_;
  }

  // Finds a design by id and reads it. The kind doubles as a status: 0 from opening and finding
  // lets the next step run, then the loader puts the kind of the design there. If the table or the
  // record is not found, the body stays null, so a caller must assert the kind before it uses the
  // body.
  static std::unique_ptr<DesignBody> Load(const char* id, int* kind) {
    BtrieveTable forms(dictionary_, "_FORMS");
    std::unique_ptr<DesignBody> body;
    *kind = forms.Open(0);
    // This leaves the table on the design's record, and the loader below reads from there; it is
    // given no id of its own.
    if (*kind == 0) *kind = FindStoredDesign(forms, id);
    if (*kind == 0) *kind = LoadStoredDesign(forms, kSampleDatabaseId, nullptr, body, nullptr);
    // Reached after a failed step as well, so the table is closed on every path.
    forms.Close();
    return body;
  }
  // The cast is unchecked: the caller must have asserted kDesignForm and must keep the body alive
  // while it uses the reference.
  static const FormDesign& AsForm(const std::unique_ptr<DesignBody>& body) {
    return static_cast<const FormDesign&>(*body);
  }

  // Every control field and list column is in the view's field list and
  // resolves from its root table; nested lists and edit forms likewise.
  static void ExpectKnownFields(const DesignBody& body) {
    const ViewSpec& view = body.def.viewSpec;
    // The commas at both ends make the search match whole names: "CUSTNO,NAME" becomes
    // ",CUSTNO,NAME,", in which ",NAME," is found but ",CUST," is not.
    const std::string fields = "," + view.FieldList() + ",";
    auto known = [&](const std::string& name) {
      EXPECT_NE(fields.find("," + name + ","), std::string::npos) << name << " in " << view.TableId();
      FieldDef field;
      // Success here is 1, unlike the calls for opening and finding records, which answer 0.
      EXPECT_EQ(dictionary_->FindFieldPath(name.c_str(), view.TableId().c_str(), field), 1)
          << name << " from " << view.TableId();
    };
    if (body.Kind() == kDesignList) {
      const ListDesign& list = static_cast<const ListDesign&>(body);
      // A list without a column string counts as one with no columns, so the loop below does not
      // run.
      std::string columns = list.list.columns.value_or("");
      // For "NAME,CUSTNO,CITY" the commas are at 4 and 11, so the names start at 0, 5 and 12. The
      // last name has no comma after it and ends at the string's length, 16; start then becomes 17
      // and the loop ends.
      for (size_t start = 0; start < columns.size();) {
        size_t comma = columns.find(',', start);
        if (comma == std::string::npos) comma = columns.size();
        known(columns.substr(start, comma - start));
        start = comma + 1;
      }
      // There is one stop before the first column and one more for each column. Three columns have
      // two commas, which gives 1 + 2 + 1 = 4 stops.
      EXPECT_EQ(list.list.tabStops.size(), 1 + std::count(columns.begin(), columns.end(), ',') + 1);
      // The edit form is checked against its own view, which need not be the list's.
      if (list.editForm) ExpectKnownFields(*list.editForm);
      return;
    }
    // Lists have returned by now, so whatever arrives here is taken to be a form.
    const FormDesign& form = static_cast<const FormDesign&>(body);
    int regions = 0;
    for (const ControlDesign& control : form.controls) {
      if (control.desc.type == kControlScrollRegion) ++regions;
      // A button's field name is the command it sends.
      if (control.desc.type != kControlScrollRegion && control.desc.type != kControlFrame &&
          control.desc.type != kControlButton)
        known(control.desc.fieldName);
      // A lookup window is a list over another view, so its columns are looked up there and not in
      // this form's fields.
      if (control.lookupWindow) ExpectKnownFields(*control.lookupWindow);
    }
    EXPECT_EQ(regions, static_cast<int>(form.embeddedLists.size())) << "a scroll region per list";
    for (const EmbeddedList& embedded : form.embeddedLists) {
      // The list's columns belong to the list's view, but the field of its link, checked below,
      // must be known in the view of this form.
      ExpectKnownFields(*embedded.list);
      // A failure returns from this call before Rule(0) is read. With nested designs, the outer
      // call goes on with its remaining checks.
      ASSERT_EQ(embedded.link.RuleCount(), 1);
      known(embedded.link.Rule(0).FieldName());
    }
    if (form.searchWindow) ExpectKnownFields(*form.searchWindow);
  }

  // Static because the suite's set-up and tear-down run without a fixture object.
  static SampleDir* sample_;
  static DataDictionary* dictionary_;
};

SampleDir* SampleDesignsTest::sample_ = nullptr;
DataDictionary* SampleDesignsTest::dictionary_ = nullptr;

TEST_F(SampleDesignsTest, EveryDesignReadsBackAndNamesKnownFields) {
  struct Case {
    const char* id;
    int kind;
    const char* table;
  } cases[] = {{kSampleCustomerForm, kDesignForm, "CUSTOMER"}, {kSampleOrderForm, kDesignForm, "ORDERS"},
               {kSampleProductForm, kDesignForm, "PRODUCT"},   {kSampleProductList, kDesignList, "PRODUCT"},
               {kSampleCustomerList, kDesignList, "CUSTOMER"}, {kSampleCityList, kDesignList, "CUSTOMER"},
               {kSampleQuickForm, kDesignForm, "CUSTOMER"}};
  for (const Case& c : cases) {
    int kind = 0;
    std::unique_ptr<DesignBody> body = Load(c.id, &kind);
    // Stops before the body is dereferenced, since it is null when the design was not found.
    ASSERT_EQ(kind, c.kind) << c.id;
    EXPECT_EQ(body->def.id, c.id);
    EXPECT_EQ(body->def.viewSpec.TableId(), c.table);
    ExpectKnownFields(*body);
  }
}

TEST_F(SampleDesignsTest, TheCityListHeadsItsNameColumnWithTwoLinesOverOneLineHeadings) {
  int kind = 0;
  std::unique_ptr<DesignBody> body = Load(kSampleCityList, &kind);
  ASSERT_EQ(kind, kDesignList);
  const ListDesign& list = static_cast<const ListDesign&>(*body);
  // The \r parts the two heading lines and the tabs part their cells. The first line has blank
  // cells on both sides of "Customer", which puts it over "Name", the middle cell of the second
  // line.
  EXPECT_EQ("\t \tCustomer\t \t\r\tCity\tName\tPhone\t", list.list.headings.value_or(""));
  EXPECT_NE(0, list.list.flags & kListHeadings);
  // Each column as wide as its field: 4 x (size + 3) quarter characters.
  std::vector<int> stops;
  for (const ListTabStop& stop : list.list.tabStops) stops.push_back(stop.position);
  FieldDef city, name;
  ASSERT_EQ(1, dictionary_->FindField("CITY", city, "CUSTOMER", nullptr));
  ASSERT_EQ(1, dictionary_->FindField("NAME", name, "CUSTOMER", nullptr));
  // The count is asserted first because the stops are then read by index.
  ASSERT_EQ(4u, stops.size());
  EXPECT_EQ(2, stops[0]);
  // The stops add up from a margin of 2. With a city of 10 characters, for instance, the second
  // stop is 2 + 4 x 13 = 54, and a name of 20 would put the third at 54 + 4 x 23 = 146.
  EXPECT_EQ(2 + 4 * (city.Size() + 3), stops[1]);
  EXPECT_EQ(stops[1] + 4 * (name.Size() + 3), stops[2]);
}

TEST_F(SampleDesignsTest, TheCustomerCardsAreAnEditBoxPerFieldTitledByItsDescription) {
  int kind = 0;
  std::unique_ptr<DesignBody> body = Load(kSampleQuickForm, &kind);
  ASSERT_EQ(kind, kDesignForm);
  const FormDesign& form = AsForm(body);
  const std::vector<std::string> fields = {"CUSTNO", "NAME", "CITY", "STATE", "PHONE", "CREDIT"};
  // Equal counts make the index valid for both lists in the loop.
  ASSERT_EQ(fields.size(), form.controls.size());
  int above = 0;
  for (size_t i = 0; i < fields.size(); ++i) {
    const ControlDesc& desc = form.controls[i].desc;
    FieldDef def;
    ASSERT_EQ(1, dictionary_->FindField(fields[i].c_str(), def, "CUSTOMER", nullptr));
    EXPECT_EQ(kControlEdit, desc.type);
    EXPECT_EQ(fields[i], desc.fieldName);
    EXPECT_EQ(def.Description(), desc.title);
    // Each box must lie strictly below the one before it, so this also proves that the boxes
    // follow the order of the fields.
    EXPECT_GT(desc.top, above) << fields[i];
    above = desc.top;
    // All in one column, right of the titles.
    EXPECT_EQ(form.controls[0].desc.left, desc.left);
    EXPECT_GT(desc.left, 4);
  }
}

TEST_F(SampleDesignsTest, TheSavedDesktopNamesStoredFormsAndLists) {
  BtrieveTable forms(dictionary_, "_FORMS");
  ASSERT_EQ(forms.Open(0), 0);
  ASSERT_EQ(FindStoredDesign(forms, kSampleDesktop), 0);
  DesktopBody desktop;
  // A desktop has its own loader, which fills an object the caller owns and returns the design
  // kind on success.
  ASSERT_EQ(LoadStoredDesktop(forms, kSampleDatabaseId, nullptr, desktop), kDesignDesktop);
  forms.Close();
  // An empty desktop would pass the loop below with nothing checked.
  ASSERT_FALSE(desktop.entries.empty());
  for (const DesktopEntry& entry : desktop.entries) {
    int kind = 0;
    // The body is dropped at once, as the kind alone tells whether the entry names a stored form
    // or list.
    Load(entry.formId.c_str(), &kind);
    EXPECT_TRUE(kind == kDesignForm || kind == kDesignList) << entry.formId;
    // A size of 0 would leave the window where the design puts it.
    EXPECT_GT(entry.w, 0) << entry.formId;
    EXPECT_GT(entry.h, 0) << entry.formId;
  }
}

TEST_F(SampleDesignsTest, TheCustomerFormEmbedsTheCustomersOrders) {
  int kind = 0;
  std::unique_ptr<DesignBody> body = Load(kSampleCustomerForm, &kind);
  ASSERT_EQ(kind, kDesignForm);
  const FormDesign& form = AsForm(body);
  ASSERT_EQ(form.embeddedLists.size(), 1u);
  EXPECT_EQ(form.embeddedLists[0].list->def.viewSpec.TableId(), "ORDERS");
  // The orders shown are tied to the customer by this field, which both views therefore need.
  EXPECT_EQ(form.embeddedLists[0].link.Rule(0).FieldName(), "CUSTNO");
}

TEST_F(SampleDesignsTest, TheCustomerFormSearchesItsCustomersByName) {
  int kind = 0;
  std::unique_ptr<DesignBody> body = Load(kSampleCustomerForm, &kind);
  ASSERT_EQ(kind, kDesignForm);
  const FormDesign& form = AsForm(body);
  EXPECT_EQ(form.def.hasSearchWindow, 1);
  ASSERT_TRUE(form.searchWindow);
  const ListDesign& search = *form.searchWindow;
  EXPECT_EQ(search.def.viewSpec.TableId(), "CUSTOMER");
  // Comparing with the whole constant asks for all of its bits; a test for non-zero would accept
  // one of several.
  EXPECT_EQ(search.list.flags & kListSearchPopup, kListSearchPopup);
  EXPECT_EQ(search.list.flags & kListSearchBar, kListSearchBar);
  // The second index of the customers is by name.
  EXPECT_EQ(search.def.sortIndex, 1);
  EXPECT_EQ(search.list.columns.value_or(""), "NAME,CUSTNO,CITY");
}

TEST_F(SampleDesignsTest, TheOrderFormLooksUpProductsAndOffersValidValues) {
  int kind = 0;
  std::unique_ptr<DesignBody> body = Load(kSampleOrderForm, &kind);
  ASSERT_EQ(kind, kDesignForm);
  const FormDesign& form = AsForm(body);
  int combos = 0;
  for (const ControlDesign& control : form.controls) {
    if (control.desc.type != kControlCombo) continue;
    ++combos;
    FieldDef field;
    // The path is resolved from ORDERS, the form's root table, so a control may also show a field
    // reached through a relation.
    ASSERT_EQ(dictionary_->FindFieldPath(control.desc.fieldName.c_str(), "ORDERS", field), 1);
    EXPECT_NE(field.Validation(), kValidateNone) << control.desc.fieldName;
  }
  EXPECT_EQ(combos, 2);
  // A check box over a field with a two-character set, and a button that
  // carries a record command.
  bool check = false;
  bool button = false;
  for (const ControlDesign& control : form.controls) {
    if (control.desc.type == kControlCheck) {
      FieldDef field;
      ASSERT_EQ(dictionary_->FindFieldPath(control.desc.fieldName.c_str(), "ORDERS", field), 1);
      EXPECT_EQ(field.Validation(), kValidateSet);
      check = true;
    }
    if (control.desc.type == kControlButton) {
      EXPECT_EQ(control.desc.CommandNumber(), CM_CANCEL_RECORD);
      button = true;
    }
  }
  EXPECT_TRUE(check);
  EXPECT_TRUE(button);
  ASSERT_EQ(form.embeddedLists.size(), 1u);
  const ListDesign& lines = *form.embeddedLists[0].list;
  ASSERT_TRUE(lines.editForm);
  // The product lookup lies three steps down: the order form's embedded list, that list's edit
  // form, then the control for PRODNO. The pointer stays null if the control or its lookup is
  // missing, and it is valid only while the body lives.
  const ListDesign* products = nullptr;
  for (const ControlDesign& control : lines.editForm->controls)
    if (control.desc.fieldName == "PRODNO") products = control.lookupWindow.get();
  ASSERT_NE(products, nullptr);
  EXPECT_EQ(products->def.viewSpec.TableId(), "PRODUCT");
  EXPECT_EQ(products->list.flags & kListLookupPopup, kListLookupPopup);
}

}  // namespace
