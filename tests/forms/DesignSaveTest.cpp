// Saving a design to a template file, and what the user is told when the
// file cannot be written.
#include "forms/datawindow/DesignSave.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "designs/DesignFile.h"
#include "designs/DesignHeader.h"
#include "designs/FormDesign.h"
#include "resources/ResourceIds.h"
#include "tests/base/TempDir.h"
#include "tests/designs/DesignFixture.h"
#include "tests/designs/RecordingMessages.h"

namespace {

TEST(DesignSaveTest, ASavedDesignReadsBack) {
  TempDir dir;
  RecordingMessages messages;
  const std::string path = dir.File("CUSTOMER.FRM");
  EXPECT_EQ(SaveDesignToFile(path.c_str(), *FixtureForm(), kFixtureDatabaseId, messages.Manager()), 0);
  EXPECT_TRUE(messages.Shown().empty());
  std::unique_ptr<DesignBody> body;
  EXPECT_EQ(ReadDesignFile(path.c_str(), kFixtureDatabaseId, nullptr, body, nullptr), kDesignForm);
}

// Writing used to fail without a word, so the user took the design for saved.
TEST(DesignSaveTest, AFileThatCannotBeWrittenIsReported) {
  TempDir dir;
  RecordingMessages messages;
  const std::string path = dir.File("MISSING/CUSTOMER.FRM");
  EXPECT_EQ(SaveDesignToFile(path.c_str(), *FixtureForm(), kFixtureDatabaseId, messages.Manager()),
            kDesignFileError);
  EXPECT_EQ(messages.Shown(), std::vector<std::string>({"The design could not be written to \"" + path +
                                                        "\".  It was not saved."}));
  struct stat info;
  EXPECT_NE(stat(path.c_str(), &info), 0);
}

}  // namespace
