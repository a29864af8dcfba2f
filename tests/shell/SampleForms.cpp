/*
 * Builds a four-field customer entry form in memory and writes a given design into the _FORMS
 * table of a sample copy on disk. The two functions share no state: one only returns an object the
 * caller owns, the other opens its own Database for the length of the call.
 */
#include "tests/shell/SampleForms.h"

#include <gtest/gtest.h>

#include <windows.h>

#include "db/tables/BtrieveTable.h"
#include "db/Database.h"
#include "designs/ControlDesc.h"
#include "designs/FormDesign.h"
#include "designs/FormsRecord.h"
#include "tests/designs/DesignFixture.h"

namespace {

constexpr uint32_t kTitleLeft = 0x0001;
constexpr uint32_t kBorder = 0x0020;

}  // namespace

std::unique_ptr<FormDesign> CustomerEntryForm(const char* id, const char* description) {
  auto form = std::make_unique<FormDesign>();
  form->def.id = id;
  form->def.description = description;
  form->def.windowStyle = WS_CHILD | WS_VISIBLE;
  // The view lists the same four fields as the edit boxes below, whose rows step by 14: 8, 22, 36,
  // 50.
  form->def.viewSpec = FixtureView("CUSTOMER", "CUSTNO,NAME,TERMS,CREDIT", nullptr);
  form->def.options = 1;
  form->controls.push_back(
      FixtureControl(kControlEdit, "CUSTNO", "Customer:", 60, 8, 0, 0, kTitleLeft | kBorder));
  form->controls.push_back(
      FixtureControl(kControlEdit, "NAME", "Company:", 60, 22, 200, 0, kTitleLeft | kBorder));
  form->controls.push_back(
      FixtureControl(kControlEdit, "TERMS", "Terms:", 60, 36, 120, 0, kTitleLeft | kBorder));
  form->controls.push_back(
      FixtureControl(kControlEdit, "CREDIT", "Credit:", 60, 50, 120, 0, kTitleLeft | kBorder));
  return form;
}

// A failed ASSERT returns from this function only, so the calling test runs on unless it checks
// for fatal failures itself.
void StoreInSample(const std::string& directory, const DesignBody& design) {
  Database db((directory + "/SAMPLE").c_str(), directory, nullptr);
  ASSERT_TRUE(db.IsOpen());
  BtrieveTable forms(db.GetDictionary(), "_FORMS");
  ASSERT_EQ(0, forms.Open(0));
  ASSERT_EQ(0, StoreDesign(forms, design, "SAMPLE", nullptr));
  forms.Close();
}
