// The caption of a data window in each of its states.
#include "forms/datawindow/FormCaption.h"

#include <gtest/gtest.h>

namespace {

TEST(FormCaptionTest, PartsComeInTheirOrder) {
  struct Case {
    CaptionState state;
    const char* caption;
  } cases[] = {
      {{false, "Customers", kProcessNone, false, false, "", false}, "Customers"},
      {{true, "Customers", kProcessNone, false, false, "", false}, "Design Customers"},
      {{false, "", kProcessNone, false, false, "", false}, "untitled"},
      {{false, "Customers", kProcessSorting, false, false, "", false}, "Customers - Sorting"},
      // An owned popup says nothing about its sort or its new record.
      {{false, "Search", kProcessSorting, true, false, "", true}, "Search"},
      {{false, "Customers", kProcessImporting, false, false, "", false}, "Customers - Importing"},
      {{false, "Customers", kProcessExporting, true, false, "", false}, "Customers - Exporting"},
      {{false, "Orders", kProcessNone, false, true, "Customer List", true},
       "Orders (linked to Customer List) [New Record]"},
      {{false, "Orders", kProcessNone, false, true, "", false}, "Orders (linked to untitled)"},
      // While a process runs the link is not named.
      {{false, "Orders", kProcessSorting, false, true, "Customer List", false}, "Orders - Sorting"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.caption, DataWindowCaption(c.state));
}

}  // namespace
