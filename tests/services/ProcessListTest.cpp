/*
 * Checks how a process list keeps its links: how many it holds, the order it ticks them in, and
 * what happens when a link leaves, dies or changes lists, even in the middle of a walk. The links
 * of a test write one letter each to a shared log string, so the log shows who was ticked and in
 * what order, while the result of NotifyAll shows how many. The log belongs to the test and has to
 * outlive the ticks.
 */
#include "services/process/ProcessList.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

class CountingLink : public ProcessLink {
 public:
  CountingLink(ProcessList* list, std::string* log, char name) : ProcessLink(list), log_(log), name_(name) {}
  bool Tick() override {
    *log_ += name_;
    // The letter is logged before the hook runs, so a link that detaches itself here still shows
    // its turn.
    if (onTick) onTick();
    return true;
  }
  std::function<void()> onTick;

 private:
  std::string* log_;
  char name_;
};

TEST(ProcessListTest, AttachingTwiceLeavesTheLinkInTheListOnce) {
  ProcessList list;
  std::string log;
  CountingLink a(&list, &log, 'a');
  EXPECT_FALSE(a.IsAttached());
  EXPECT_EQ(list.Count(), 0);
  EXPECT_TRUE(a.Attach(nullptr));
  EXPECT_TRUE(a.Attach(nullptr));
  // Naming the list the link is already in adds nothing either: three calls, one entry.
  EXPECT_TRUE(a.Attach(&list));
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(list.NotifyAll(), 1);
  EXPECT_EQ(log, "a");
}

TEST(ProcessListTest, NotifyAllTicksInListOrder) {
  ProcessList list;
  std::string log;
  CountingLink a(&list, &log, 'a'), b(&list, &log, 'b'), c(&list, &log, 'c');
  b.Attach(nullptr);
  a.Attach(nullptr);
  c.Attach(nullptr);
  EXPECT_EQ(list.NotifyAll(), 3);
  EXPECT_EQ(log, "bac");
}

// A link that ended during its own tick used to make the walk skip the link
// that moved into its place.
TEST(ProcessListTest, ALinkDetachingInItsTickDoesNotCostTheNextOneItsTurn) {
  ProcessList list;
  std::string log;
  CountingLink a(&list, &log, 'a'), b(&list, &log, 'b'), c(&list, &log, 'c');
  a.Attach(nullptr);
  b.Attach(nullptr);
  c.Attach(nullptr);
  a.onTick = [&] { a.Detach(); };
  // The first link was ticked before it left, so the walk counts three although two remain.
  EXPECT_EQ(list.NotifyAll(), 3);
  EXPECT_EQ(log, "abc");
  EXPECT_EQ(list.Count(), 2);
}

TEST(ProcessListTest, ALinkRemovedByAnotherTickIsNotTicked) {
  ProcessList list;
  std::string log;
  CountingLink a(&list, &log, 'a');
  auto b = std::make_unique<CountingLink>(&list, &log, 'b');
  a.Attach(nullptr);
  b->Attach(nullptr);
  // Destroys the second link while the walk still has it ahead, so the walk must not hold on to a
  // next link it fetched earlier.
  a.onTick = [&] { b.reset(); };
  EXPECT_EQ(list.NotifyAll(), 1);
  EXPECT_EQ(log, "a");
  EXPECT_EQ(list.Count(), 1);
}

TEST(ProcessListTest, DestroyingAnAttachedLinkRemovesIt) {
  ProcessList list;
  std::string log;
  {
    CountingLink a(&list, &log, 'a');
    a.Attach(nullptr);
    EXPECT_EQ(list.Count(), 1);
  }
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.NotifyAll(), 0);
}

// Links used to keep a pointer to a destroyed list, and attaching again then
// reached into freed memory.
TEST(ProcessListTest, DestroyingTheListLeavesEveryLinkDetachedAndListless) {
  std::string log;
  auto list = std::make_unique<ProcessList>();
  CountingLink a(list.get(), &log, 'a'), b(list.get(), &log, 'b');
  a.Attach(nullptr);
  b.Attach(nullptr);
  list.reset();
  EXPECT_FALSE(a.IsAttached());
  EXPECT_FALSE(b.IsAttached());
  EXPECT_EQ(a.List(), nullptr);
  // Null stands for the list the link remembers, which is now none, so attaching fails.
  EXPECT_FALSE(a.Attach(nullptr));
  b.Detach();
}

TEST(ProcessListTest, AttachingToAnotherListLeavesTheFirst) {
  ProcessList first, second;
  std::string log;
  CountingLink a(&first, &log, 'a');
  a.Attach(nullptr);
  EXPECT_TRUE(a.Attach(&second));
  EXPECT_EQ(first.Count(), 0);
  EXPECT_EQ(second.Count(), 1);
  a.Detach();
  EXPECT_EQ(second.Count(), 0);
  EXPECT_FALSE(a.IsAttached());
  ProcessLink orphan(nullptr);
  EXPECT_FALSE(orphan.Attach(nullptr));
}

}  // namespace
