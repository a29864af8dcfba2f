/*
 * Checks how the option string for the record manager is put together from a default switch, the
 * user's own options and a transaction file path. A single table holds the inputs and the exact
 * string expected for each combination.
 */
#include "shell/BtrieveOptions.h"

#include <gtest/gtest.h>

namespace {

struct OptionCase {
  const char* name;
  int useDefault;
  const char* options;
  const char* transfile;
  const char* expected;
};

// A non-zero useDefault gives an empty string whatever else is set. Otherwise own options replace
// the built-in ones entirely, and the transaction file is appended as /t: unless the options
// already name one.
const OptionCase kCases[] = {
    {"no keys give the built-in options", 0, "", "", "/m:48 /p:4096 /f:125 /l:20 /n:12"},
    {"default wins over options and transfile", 1, "/m:64", "C:\\T.TRN", ""},
    {"any non-zero default counts", -3, "", "", ""},
    {"a transfile follows the built-in options", 0, "", "C:\\T.TRN",
     "/m:48 /p:4096 /f:125 /l:20 /n:12 /t:C:\\T.TRN"},
    {"own options stand as written", 0, "/m:64 /p:1024", "", "/m:64 /p:1024"},
    {"a transfile follows own options", 0, "/m:64", "D:\\LOG\\TX.TRN", "/m:64 /t:D:\\LOG\\TX.TRN"},
    {"options naming a transaction file keep it", 0, "/m:64 /t:E:\\OWN.TRN", "C:\\T.TRN",
     "/m:64 /t:E:\\OWN.TRN"},
    // A transaction file path longer than 80 characters used to be cut, and
    // the record manager was then started on another file.
    {"long transfile paths stay whole", 0, "",
     "C:\\A VERY LONG DIRECTORY NAME\\ANOTHER VERY LONG DIRECTORY NAME\\AND ONE MORE LEVEL\\TRANS.TRN",
     "/m:48 /p:4096 /f:125 /l:20 /n:12 /t:C:\\A VERY LONG DIRECTORY NAME\\ANOTHER VERY LONG "
     "DIRECTORY NAME\\AND ONE MORE LEVEL\\TRANS.TRN"},
};

TEST(BtrieveOptionsTest, OptionStringFollowsTheBtrieveKeys) {
  // A failed row is reported by its name and the remaining rows still run.
  for (const OptionCase& c : kCases)
    EXPECT_EQ(BtrieveOptionString(c.useDefault, c.options, c.transfile), c.expected) << c.name;
}

}  // namespace
