/*
 * Checks how MsgMgr turns a message number, or a format of the caller's own, into a box, a sound
 * and an answer. MapStrings supplies the entries and RecordingBoxes takes the place of the screen,
 * so a call returns at once and leaves its text, caption, style and beeps to be compared. The
 * fixture is built afresh for each test, which sets further entries or the answer before it calls
 * msg_.
 */
#include "services/messages/MsgMgr.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

class MapStrings : public StringTable {
 public:
  bool Load(int id, std::string& text) const override {
    auto it = texts.find(id);
    if (it == texts.end()) return false;
    text = it->second;
    return true;
  }
  std::map<int, std::string> texts;
};

struct Shown {
  WindowRef owner;
  std::string text, caption;
  unsigned style;
};

class RecordingBoxes : public MessageBoxes {
 public:
  int Show(WindowRef owner, const char* text, const char* caption, unsigned style) override {
    shown.push_back({owner, text, caption, style});
    return answer;
  }
  void Beep(unsigned type) override { beeps.push_back(type); }
  std::vector<Shown> shown;
  std::vector<unsigned> beeps;
  // Returned from Show for each box until a test changes it.
  int answer = kAnswerOk;
};

class MsgMgrTest : public ::testing::Test {
 protected:
  MsgMgrTest() {
    strings_.texts[0] = "Tavrin";
    strings_.texts[51] = "%s can't close because there is one or more background process running.";
    strings_.texts[4025] = "Are you sure you want to close the database \"%s\"?";
  }
  // Members are built in the order declared, so strings_ and boxes_ must stand before msg_, which
  // is built from them.
  MapStrings strings_;
  RecordingBoxes boxes_;
  MsgMgr msg_{strings_, boxes_, "Tavrin"};
};

TEST_F(MsgMgrTest, NotifyShowsTheFormattedEntryUnderTheCaptionWithTheExclamationIcon) {
  EXPECT_EQ(msg_.Notify(51, "Tavrin"), kAnswerOk);
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(boxes_.shown[0].text,
            "Tavrin can't close because there is one or more background process running.");
  EXPECT_EQ(boxes_.shown[0].caption, "Tavrin");
  EXPECT_EQ(boxes_.shown[0].style, 0x30u);
  EXPECT_EQ(boxes_.shown[0].owner, 0u);
  EXPECT_EQ(boxes_.beeps, std::vector<unsigned>{0x30});
}

// The argument has no format to go into and is dropped. The box names the missing number, while
// GetString answers only question marks.
TEST_F(MsgMgrTest, ANumberWithoutAnEntryShowsItsNumber) {
  msg_.Notify(9999, "ignored");
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(boxes_.shown[0].text, "Undefined Message No. 9999");
  EXPECT_EQ(boxes_.shown[0].caption, "Tavrin");
  EXPECT_EQ(boxes_.shown[0].style, 0x30u);
  EXPECT_EQ(msg_.GetString(9999), "???");
}

TEST_F(MsgMgrTest, AskIsAYesNoQuestionWithTheQuestionSound) {
  boxes_.answer = kAnswerNo;
  EXPECT_EQ(msg_.Ask(4025, "ORDERS"), kAnswerNo);
  EXPECT_EQ(boxes_.shown[0].text, "Are you sure you want to close the database \"ORDERS\"?");
  // 0x24 is the question icon 0x20 plus the Yes/No buttons 0x04; the beep gets the icon part
  // alone.
  EXPECT_EQ(boxes_.shown[0].style, 0x24u);
  EXPECT_EQ(boxes_.beeps, std::vector<unsigned>{0x20});
}

TEST_F(MsgMgrTest, NotifyStyleBeepsWithTheIconOfItsStyle) {
  boxes_.answer = kAnswerCancel;
  EXPECT_EQ(msg_.NotifyStyle(4025, kBoxIconExclamation | kBoxOkCancel | kBoxDefaultButton2, "X"),
            kAnswerCancel);
  // 0x131 is the icon 0x30, OK/Cancel 0x01 and second button as default 0x100.
  EXPECT_EQ(boxes_.shown[0].style, 0x131u);
  EXPECT_EQ(boxes_.beeps, std::vector<unsigned>{0x30});
}

TEST_F(MsgMgrTest, FormatOfTheCallersOwnIsTaskModalWithItsCaptionAndSilent) {
  msg_.Notify("Error %d opening %s.", "Open File", kBoxIconError, 2, "C:\\X%s.FRM");
  ASSERT_EQ(boxes_.shown.size(), 1u);
  // The %s inside the argument survives, so the result is not formatted a second time.
  EXPECT_EQ(boxes_.shown[0].text, "Error 2 opening C:\\X%s.FRM.");
  EXPECT_EQ(boxes_.shown[0].caption, "Open File");
  // 0x2010 is task modal 0x2000 plus the error icon 0x10.
  EXPECT_EQ(boxes_.shown[0].style, 0x2010u);
  EXPECT_TRUE(boxes_.beeps.empty());
}

TEST_F(MsgMgrTest, ShowMessageShowsTheTextAsItStands) {
  msg_.ShowMessage("100% done %s", "Cap", kBoxOk);
  EXPECT_EQ(boxes_.shown[0].text, "100% done %s");
  EXPECT_EQ(boxes_.shown[0].style, 0u);
}

TEST_F(MsgMgrTest, CaptionIsCutToFortyCharacters) {
  // 46 characters go in: the 40 digits stay and ABCDEF is cut.
  msg_.SetCaption("0123456789012345678901234567890123456789ABCDEF");
  EXPECT_EQ(msg_.Caption(), "0123456789012345678901234567890123456789");
  msg_.SetCaption(nullptr);
  EXPECT_EQ(msg_.Caption(), "");
  msg_.Notify(0);
  EXPECT_EQ(boxes_.shown[0].caption, "");
}

TEST_F(MsgMgrTest, GetStringFormatsAndStringZeroIsTheProgramName) {
  EXPECT_EQ(msg_.GetString(0), "Tavrin");
  EXPECT_EQ(msg_.GetString(4025, "DB"), "Are you sure you want to close the database \"DB\"?");
  EXPECT_TRUE(boxes_.shown.empty());
}

TEST_F(MsgMgrTest, LongEntriesAndResultsAreBounded) {
  strings_.texts[7] = std::string(600, 'e');
  strings_.texts[8] = "%s";
  // Two limits are at work: the 600-character entry is cut to kMaxEntry, while the short entry
  // "%s" grows to 900 characters and is cut to kMaxMessageLength.
  msg_.Notify(7);
  EXPECT_EQ(boxes_.shown[0].text.size(), MsgMgr::kMaxEntry);
  msg_.Notify(8, std::string(900, 'x'));
  EXPECT_EQ(boxes_.shown[1].text.size(), kMaxMessageLength);
}

}  // namespace
