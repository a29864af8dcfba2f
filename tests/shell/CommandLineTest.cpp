#include "shell/CommandLine.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLineTest, DatabaseArgumentTakesTheWholeLineOrTheQuotedPath) {
  struct Case {
    const char* line;
    const char* expected;
  } cases[] = {
      {"", ""},
      {"   ", ""},
      {"C:\\DATA\\ORDERS", "C:\\DATA\\ORDERS"},
      {"  C:\\DATA\\ORDERS \r\n", "C:\\DATA\\ORDERS"},
      // A path with blanks need not be quoted: the whole line is the path.
      {"C:\\MY DATA\\ORDERS", "C:\\MY DATA\\ORDERS"},
      // A quoted path used to be opened with its quotes and was never found.
      {"\"C:\\MY DATA\\ORDERS\"", "C:\\MY DATA\\ORDERS"},
      {" \"C:\\MY DATA\\ORDERS\" ", "C:\\MY DATA\\ORDERS"},
      {"\"C:\\MY DATA\\ORDERS", "C:\\MY DATA\\ORDERS"},
      {"\"\"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(DatabaseArgument(c.line), c.expected) << "[" << c.line << "]";
}

}  // namespace
