// The message manager over the program's string table and real message boxes.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/messages/MsgMgr.h"
#include "services/messages/ResourceStrings.h"
#include "services/messages/WinMessageBoxes.h"
#include "resources/ResourceIds.h"
#include "tests/services/WinTestSupport.h"

namespace {

// Stands in for real boxes: it answers OK at once and notes what it was asked to show, so a test
// can call Notify without anyone to press a button.
class RecordingBoxes : public MessageBoxes {
 public:
  int Show(WindowRef, const char* text, const char* caption, unsigned style) override {
    // The characters are copied, so the record stays valid after the caller's buffers are gone.
    // Text and caption must not be null.
    texts.push_back(text);
    captions.push_back(caption);
    styles.push_back(style);
    return kAnswerOk;
  }
  void Beep(unsigned) override {}
  std::vector<std::string> texts, captions;
  std::vector<unsigned> styles;
};

class WinMsgMgrTest : public ::testing::Test {
 protected:
  ResourceStrings strings_{GetModuleHandleA(nullptr)};
  RecordingBoxes boxes_;
  // Must stay below strings_ and boxes_: members are constructed in the order they are declared,
  // and this one is built from both.
  MsgMgr msg_{strings_, boxes_, "Tavrin"};
};

TEST_F(WinMsgMgrTest, TextAndCaptionComeFromTheStringTableByNumber) {
  // The argument fills the entry's %s, and the quotes around ORDERS come from the entry itself.
  msg_.Notify(IDS_ASK_CLOSE_DATABASE, "ORDERS");
  msg_.Notify(IDS_PROCESS_RUNNING, msg_.GetString(IDS_APP_NAME));
  // Asserted rather than expected, since the lines below index into the vectors.
  ASSERT_EQ(boxes_.texts.size(), 2u);
  EXPECT_EQ(boxes_.texts[0], "Are you sure you want to close the database \"ORDERS\"?");
  EXPECT_EQ(boxes_.texts[1], "Tavrin can't close because there is one or more background process running.");
  EXPECT_EQ(boxes_.captions[0], "Tavrin");
  // The style arrives as Windows' own flag bits, ready to be passed to a real message box.
  EXPECT_EQ(boxes_.styles[0], static_cast<unsigned>(MB_ICONEXCLAMATION | MB_OK));
}

TEST_F(WinMsgMgrTest, ANumberWithoutAnEntryShowsTheUndefinedMessageText) {
  msg_.Notify(3999);
  ASSERT_EQ(boxes_.texts.size(), 1u);
  EXPECT_EQ(boxes_.texts[0], "Undefined Message No. 3999");
  EXPECT_EQ(boxes_.captions[0], "Tavrin");
  EXPECT_EQ(msg_.GetString(3999), "???");
}

// Entries are kept as users and other copies know them: typos, double spaces,
// quotes, line breaks and trailing blanks included.
TEST_F(WinMsgMgrTest, EntriesKeepTheirExactCharacters) {
  // Load returns entries as they are stored, so %s and %d stay unfilled here; only the manager
  // puts arguments in.
  struct {
    int id;
    const char* text;
  } cases[] = {
      {IDS_LOW_MEMORY,
       "There is not enough memory to perform the requested action.  Close some "
       "desktop objects or other applications and try again."},
      {IDS_DESKTOP_NO_ID, "You must enter a unique identifer under which to save the desktop layout."},
      {IDS_INDEX_KEY_NOT_REQUIRED,
       "The index field \"%s\" in the primary key (index 0) must be "
       "defined with the \"Non-null value required\" option (Define "
       "Field dialog)."},
      {IDS_VALUE_CHARACTER_SET,
       "The characters in the value of %s must belong to the following "
       "set:\r\n\r\n  %s\r\n\r\n%s"},
      {IDS_DIAG_SUMMARY_LINE, "%d\t%s"},
      {IDS_FORM_SORT_NOT_INDEX,
       "Warning: you specified a sort for this form that isn't an index "
       "of the root table, so the form can't be used to add or delete "
       "records. "},
      {IDS_DIAG_VIEW_FIELD_UNDEFINED, " The field is not defined in the table definition."},
      {IDS_STATUS_OK, "OK"},
      {IDS_RECENT_MAX_RANGE, "The maximum number of recent entries must be between 1 and %d."},
  };
  for (const auto& c : cases) {
    // Adds the id to a failure's output, as the cases share the same lines.
    SCOPED_TRACE(c.id);
    std::string text;
    // A missing entry ends the whole test here, so the cases after it aren't checked.
    ASSERT_TRUE(strings_.Load(c.id, text));
    EXPECT_EQ(text, c.text);
  }
  EXPECT_EQ(msg_.GetString(IDS_APP_NAME), "Tavrin");
  EXPECT_EQ(msg_.GetString(IDS_VERSION_NOTICE_KEY), "LegalCopyright");
}

TEST(WinMessageBoxesTest, NotifyShowsABoxWithTheCaptionTextAndOkButton) {
  ResourceStrings strings(GetModuleHandleA(nullptr));
  WinMessageBoxes boxes;
  MsgMgr msg(strings, boxes, "Tavrin");
  int answer = 0;
  // Notify doesn't return until the box is closed, so it runs inside the helper, which presses the
  // given button and reports what the box showed. The answer comes back through the captured
  // variable.
  SeenBox box = AnswerMessageBox(IDOK, [&] { answer = msg.Notify(IDS_DATABASE_NOT_OPENED, "Z:\\DB"); });
  // Without a box the other fields would say nothing, so the test stops here.
  ASSERT_TRUE(box.seen);
  EXPECT_EQ(box.caption, "Tavrin");
  EXPECT_EQ(box.text, "The database \"Z:\\DB\" cannot be opened.");
  EXPECT_TRUE(box.hasOk);
  EXPECT_FALSE(box.hasYes);
  // The manager passes on the id of the button that was pressed.
  EXPECT_EQ(answer, IDOK);
}

TEST(WinMessageBoxesTest, AskOffersYesAndNoAndAnswersTheChoice) {
  ResourceStrings strings(GetModuleHandleA(nullptr));
  WinMessageBoxes boxes;
  MsgMgr msg(strings, boxes, "Tavrin");
  int answer = 0;
  // No is pressed first and Yes in a second box, which shows that the answer follows the button
  // and isn't a fixed value.
  SeenBox box = AnswerMessageBox(IDNO, [&] { answer = msg.Ask(IDS_ASK_DELETE_RECORD); });
  ASSERT_TRUE(box.seen);
  EXPECT_EQ(box.text, "Are you sure you want to delete this record?");
  EXPECT_TRUE(box.hasYes);
  EXPECT_TRUE(box.hasNo);
  EXPECT_EQ(answer, IDNO);
  box = AnswerMessageBox(IDYES, [&] { answer = msg.Ask(IDS_ASK_DELETE_RECORD); });
  EXPECT_EQ(answer, IDYES);
}

}  // namespace
