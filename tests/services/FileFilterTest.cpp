// The "|" filters of the program as the common dialogs take them.
#include "services/files/FileFilter.h"

#include <gtest/gtest.h>

namespace {

TEST(FileFilterTest, BarsBecomeZeroBytesAndTheListEndsInTwo) {
  using namespace std::string_literals;
  struct Case {
    const char* pairs;
    std::string filter;
  } cases[] = {
      {"Form Templates (*.frm)|*.frm|", "Form Templates (*.frm)\0*.frm\0\0"s},
      // Two types: the dialog offered one odd type when it got the bars.
      {"Form Templates (*.frm)|*.frm|Report Templates (*.rpt)|*.rpt|",
       "Form Templates (*.frm)\0*.frm\0Report Templates (*.rpt)\0*.rpt\0\0"s},
      {"Text Files (*.txt;*.csv)|*.txt;*.csv", "Text Files (*.txt;*.csv)\0*.txt;*.csv\0\0"s},
      {"", "\0"s},
      {nullptr, "\0"s},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CommonDialogFilter(c.pairs), c.filter) << (c.pairs ? c.pairs : "null");
}

}  // namespace
