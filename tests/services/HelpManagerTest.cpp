/*
 * Checks how HelpManager turns requests into calls of the help engine and how it keeps its stack
 * of context numbers. A recording caller takes the engine's place, so a test can read the command
 * and data that would have reached it. When a request names no context the manager picks one, and
 * the tests fix the order: the menu item's, then the top of the stack, then 13.
 */
#include "services/help/HelpManager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

struct HelpCall {
  WindowRef window;
  std::string file;
  unsigned command;
  std::uintptr_t data;
};

class RecordingCaller : public HelpCaller {
 public:
  bool Call(WindowRef window, const char* helpFile, unsigned command, std::uintptr_t data) override {
    // The file name is copied, but data stays a bare number: when it holds a pointer to a key, the
    // key can be read only while its text lives.
    calls.push_back({window, helpFile, command, data});
    return true;
  }
  std::vector<HelpCall> calls;
};

class HelpManagerTest : public ::testing::Test {
 protected:
  RecordingCaller caller_;
  HelpManager help_{caller_, 0x1234, "Z:\\TAVRIN\\TAVRIN.HLP"};

  std::vector<unsigned> Stack() {
    std::vector<unsigned> ids;
    // Popping from a copy leaves the tested manager's stack whole. Inserting at the front lists
    // the bottom first, so pushing 3 and then 7 reads {3, 7}.
    HelpManager copy = help_;
    while (copy.Depth()) {
      ids.insert(ids.begin(), copy.CurrentContext());
      copy.PopContext(0);
    }
    return ids;
  }
};

TEST_F(HelpManagerTest, ContextRequestWithoutContextOpensContextThirteen) {
  EXPECT_TRUE(help_.Help(kHelpContext, 0));
  ASSERT_EQ(caller_.calls.size(), 1u);
  EXPECT_EQ(caller_.calls[0].window, 0x1234u);
  EXPECT_EQ(caller_.calls[0].file, "Z:\\TAVRIN\\TAVRIN.HLP");
  EXPECT_EQ(caller_.calls[0].command, kHelpContext);
  EXPECT_EQ(caller_.calls[0].data, 13u);
  help_.PushContext(112);
  help_.Help(kHelpContext, 0);
  EXPECT_EQ(caller_.calls[1].data, 112u);
  // A context given in the request wins over the 112 on the stack.
  help_.Help(kHelpContext, 55);
  EXPECT_EQ(caller_.calls[2].data, 55u);
}

TEST_F(HelpManagerTest, PartialKeyWithoutAKeyPassesTheEmptyKey) {
  help_.Help(kHelpPartialKey, 0);
  ASSERT_EQ(caller_.calls.size(), 1u);
  // The engine gets a pointer to an empty string here, not null. The index command below passes
  // its 0 unchanged.
  ASSERT_NE(caller_.calls[0].data, 0u);
  EXPECT_STREQ(reinterpret_cast<const char*>(caller_.calls[0].data), "");
  help_.Help(kHelpIndex, 0);
  EXPECT_EQ(caller_.calls[1].data, 0u);
}

TEST_F(HelpManagerTest, HelpIsOpenUntilQuit) {
  EXPECT_FALSE(help_.IsHelpOpen());
  EXPECT_TRUE(help_.Help(kHelpHelpOnHelp, 0));
  EXPECT_TRUE(help_.IsHelpOpen());
  // Quit is passed on to the engine, yet Help returns false although the recording caller answers
  // true.
  EXPECT_FALSE(help_.Help(kHelpQuit, 0));
  EXPECT_FALSE(help_.IsHelpOpen());
  EXPECT_EQ(caller_.calls.back().command, kHelpQuit);
}

TEST_F(HelpManagerTest, PopTakesOnlyTheTopOrAnyWithZero) {
  // Popping an empty stack does nothing.
  help_.PopContext(0);
  EXPECT_EQ(help_.Depth(), 0u);
  help_.PushContext(3);
  help_.PushContext(7);
  // The top is 7, so a pop that names 5 is ignored.
  help_.PopContext(5);
  EXPECT_EQ(Stack(), (std::vector<unsigned>{3, 7}));
  help_.PopContext(7);
  EXPECT_EQ(Stack(), (std::vector<unsigned>{3}));
  help_.PopContext(0);
  // An empty stack reads as context 0.
  EXPECT_EQ(help_.CurrentContext(), 0u);
}

TEST_F(HelpManagerTest, SetReplacesTheTopOrStartsTheStack) {
  help_.SetContext(9, false);
  EXPECT_EQ(Stack(), (std::vector<unsigned>{9}));
  help_.ClearContexts();
  help_.PushContext(3);
  help_.PushContext(4);
  help_.SetContext(9, false);
  EXPECT_EQ(Stack(), (std::vector<unsigned>{3, 9}));
  // With true the whole stack is replaced, not just its top: {3, 9} becomes {21}.
  help_.SetContext(21, true);
  EXPECT_EQ(Stack(), (std::vector<unsigned>{21}));
}

TEST_F(HelpManagerTest, ContextMessagesPopPushOrSet) {
  help_.ApplyContextMessage(6, kHelpContextPush);
  help_.ApplyContextMessage(1222, kHelpContextPush);
  help_.ApplyContextMessage(1223, kHelpContextSet);
  // Actions 0 and 4 are none of pop, push and set, and leave the stack alone.
  help_.ApplyContextMessage(99, 0);
  help_.ApplyContextMessage(99, 4);
  EXPECT_EQ(Stack(), (std::vector<unsigned>{6, 1223}));
  // The set put 1223 in place of 1222, so this pop no longer matches the top; a window that
  // changes its context must pop the new one.
  help_.ApplyContextMessage(1222, kHelpContextPop);
  EXPECT_EQ(Stack(), (std::vector<unsigned>{6, 1223}));
  help_.ApplyContextMessage(1223, kHelpContextPop);
  EXPECT_EQ(Stack(), (std::vector<unsigned>{6}));
}

TEST_F(HelpManagerTest, ShowContextFallsBackToTheMenuItem) {
  help_.PushContext(40);
  help_.SetMenuContext(112);
  // The menu item's 112 comes before the 40 on the stack. The 7 given next beats both, and
  // clearing the menu context brings 40 back.
  help_.ShowContext(0);
  EXPECT_EQ(caller_.calls.back().data, 112u);
  help_.ShowContext(7);
  EXPECT_EQ(caller_.calls.back().data, 7u);
  help_.ClearMenuContext();
  help_.ShowContext(0);
  EXPECT_EQ(caller_.calls.back().data, 40u);
}

TEST_F(HelpManagerTest, InitReplacesOnlyWhatIsGiven) {
  // A window of 0 or a null file name means "keep the present one".
  help_.Init(0, "Z:\\OTHER.HLP");
  EXPECT_EQ(help_.Window(), 0x1234u);
  EXPECT_EQ(help_.HelpFile(), "Z:\\OTHER.HLP");
  help_.Init(0x99, nullptr);
  EXPECT_EQ(help_.Window(), 0x99u);
  EXPECT_EQ(help_.HelpFile(), "Z:\\OTHER.HLP");
}

}  // namespace
