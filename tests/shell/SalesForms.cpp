/*
 * Makes the database files first, then opens them once, so that the caller's changes are in place
 * before the designs are stored in list order.
 */
#include "tests/shell/SalesForms.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "db/tables/BtrieveTable.h"
#include "db/Database.h"
#include "designs/DesignBody.h"
#include "designs/FormsRecord.h"
#include "tests/db/SalesDatabase.h"

void MakeSalesWithDesigns(const std::string& directory, std::initializer_list<const DesignBody*> designs,
                          const std::function<void(Database&)>& fill) {
  mkdir(directory.c_str(), 0777);
  ASSERT_NO_FATAL_FAILURE(MakeSalesDatabase(directory));
  Database db((directory + "/SALES").c_str(), directory, nullptr);
  ASSERT_TRUE(db.IsOpen());
  if (fill) {
    // A fatal assertion inside `fill` leaves only `fill`; this wrapper makes it end the setup too.
    ASSERT_NO_FATAL_FAILURE(fill(db));
  }
  BtrieveTable forms(db.GetDictionary(), "_FORMS");
  ASSERT_EQ(0, forms.Open(0));
  for (const DesignBody* design : designs) ASSERT_EQ(0, StoreDesign(forms, *design, "SALES", nullptr));
  forms.Close();
}
