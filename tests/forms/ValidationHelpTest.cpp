// What the Lookup and Valid Values dialogs show, read from the shop
// database's validation records.
#include "forms/records/ValidationHelp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/dictionary/DataDictionary.h"
#include "db/dictionary/DictRecords.h"
#include "resources/ResourceIds.h"
#include "tests/db/PeopleFixture.h"
#include "tests/designs/RecordingMessages.h"

namespace {

class ValidationHelpTest : public PeopleFixture {
 protected:
  // EXPECT is used because ASSERT can't be used in a function that returns a value. After a failed
  // search the test goes on with def as it stands.
  FieldDef Field(const char* id) {
    FieldDef def;
    EXPECT_TRUE(db->GetDictionary()->FindField(id, def, "CHECKS", nullptr)) << id;
    return def;
  }
};

// A row is the code, a tab and its description. selected is a zero-based index, so "I" in the
// second row gives 1, and a code that matches no row gives -1.
TEST_F(ValidationHelpTest, LookupRowsComeInCodeOrderWithTheCurrentOneSelected) {
  LookupRows rows = ReadLookupRows(*db->GetDictionary(), Field("STATUS"), "I");
  EXPECT_EQ(rows.rows, (std::vector<std::string>{"A\tActive", "I\tInactive"}));
  EXPECT_EQ(rows.selected, 1);
  EXPECT_EQ(ReadLookupRows(*db->GetDictionary(), Field("STATUS"), "Q").selected, -1);
  // A field without lookup codes has no rows.
  EXPECT_TRUE(ReadLookupRows(*db->GetDictionary(), Field("AMOUNT"), "").rows.empty());
}

// The code is the text before the tab, or the whole row without one. The size includes the
// terminating null: size 5 leaves four characters, "LONG", and size 1 leaves none.
TEST_F(ValidationHelpTest, TheChosenCodeFitsTheCallersBuffer) {
  const struct {
    const char* row;
    int size;
    const char* code;
  } cases[] = {{"A\tActive", 26, "A"}, {"LONGCODE\tx", 5, "LONG"}, {"NOTAB", 26, "NOTAB"}, {"X\t", 1, ""}};
  for (const auto& c : cases) EXPECT_EQ(LookupRowCode(c.row, c.size), c.code) << c.row;
  // A larger buffer doesn't help past 100 characters.
  EXPECT_EQ(LookupRowCode(std::string(300, 'c'), 400).size(), 100u);
}

TEST_F(ValidationHelpTest, TheSentenceFollowsTheKindOfValidation) {
  RecordingMessages messages;
  DataDictionary& dictionary = *db->GetDictionary();
  EXPECT_EQ(ValidValuesText(dictionary, Field("AMOUNT"), "Amount", *messages.Manager()),
            "The value of Amount must be between 10 and 500 (inclusive).");
  const std::string set = ValidValuesText(dictionary, Field("GRADE"), "Grade", *messages.Manager());
  // Finding the text at 0 pins only the beginning; what follows the set is left open.
  EXPECT_EQ(
      set.find("The characters in the value of Grade must belong to the following set:\r\n\r\n  ABC\r\n\r\n"),
      0u)
      << set;
  // STATUS has lookup codes, which are shown as rows, so there is no sentence for it.
  EXPECT_EQ(ValidValuesText(dictionary, Field("STATUS"), "Status", *messages.Manager()), "");
}

}  // namespace
