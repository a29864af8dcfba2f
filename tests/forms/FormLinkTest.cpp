// The link list of a data window: with recording windows for the order of
// calls on the children, and with windows over real views of the sales
// database for what a child shows as its parent moves.
#include "forms/links/FormLink.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "db/views/DatabaseView.h"
#include "platform/btrieve/BtrCall.h"
#include "tests/db/FilterRules.h"
#include "tests/db/SalesDatabase.h"
#include "tests/db/ViewReading.h"

namespace {

// Records what the links ask of it; groups are numbered from 10.
class RecordingWindow : public LinkedWindow {
 public:
  // The log keeps only the rule count and the flags, and names the old group just when it is to be
  // replaced. Each call hands out a new number, so a replaced rule set shows up as a changed
  // group: 10 for the first call, 11 for the second.
  int AddFilterRules(const FilterDef& rules, DatabaseView*, bool reread, bool replace,
                     int oldGroup) override {
    calls.push_back("add " + std::to_string(rules.RuleCount()) + (reread ? " reread" : "") +
                    (replace ? " replace " + std::to_string(oldGroup) : ""));
    return nextGroup++;
  }
  // A removed number is not given out again: after "remove 10" the next rules get 11, so a test
  // can tell a renewed link from one that was never taken away.
  int RemoveFilterRules(int group, bool reread) override {
    calls.push_back("remove " + std::to_string(group) + (reread ? " reread" : ""));
    return 0;
  }
  void SelectionChanged(int group) override { calls.push_back("reread " + std::to_string(group)); }
  // Kept but not logged, so the tests compare the parent on its own and the expected call lists
  // say nothing about when it was set.
  void SetLinkParent(LinkedWindow* to) override { parent = to; }
  void UpdateCaption() override { calls.push_back("caption"); }
  bool InDesignMode() const override { return design; }
  // Recorded with the group the links hold for the window by then, when
  // they are given.
  void LinkChanged() override {
    // Asking for the group at this very moment is the point: a group stored only after the notice
    // would be logged with its old value.
    if (links) calls.push_back("changed " + std::to_string(links->GroupOf(this)));
  }

  std::vector<std::string> calls;
  LinkedWindow* parent = nullptr;
  bool design = false;
  int nextGroup = 10;
  // Not owned, and null in most tests, whose expected lists therefore hold no "changed" entries.
  // It has to be set before the first call that is to be recorded.
  const FormLinks* links = nullptr;
};

// Only the field names F0, F1 and so on are filled in. The tests tell one rule set from another by
// its count, so rule sets that must be told apart are given different counts.
FilterDef Pairs(int count) {
  FilterDef link;
  for (int i = 0; i < count; ++i) {
    FilterRule rule;
    rule.SetFieldName(("F" + std::to_string(i)).c_str());
    link.rules.push_back(rule);
  }
  return link;
}

using Calls = std::vector<std::string>;

// Stands for a view that no call dereferences.
DatabaseView* SomeView() { return reinterpret_cast<DatabaseView*>(static_cast<uintptr_t>(0x4000)); }

// The first call registers the child and updates its caption; the second finds the entry and
// passes its group 10 as the one to replace. So there is one entry with group 11 and two rules,
// and "caption" is logged once.
TEST(FormLinkTest, ALinkAddedTwiceToOneChildReplacesItsRules) {
  RecordingWindow parent, child;
  FormLinks links(parent);
  EXPECT_EQ(links.AddLink(&child, Pairs(1), SomeView()), 10);
  EXPECT_EQ(links.AddLink(&child, Pairs(2), SomeView()), 11);
  ASSERT_EQ(links.Count(), 1);
  EXPECT_EQ(links.Entries()[0].kind, kLinkDesktop);
  EXPECT_EQ(links.Entries()[0].group, 11);
  EXPECT_EQ(links.Entries()[0].filter.RuleCount(), 2);
  EXPECT_EQ(child.parent, &parent);
  EXPECT_EQ(child.calls, (Calls{"caption", "add 1 reread", "add 2 reread replace 10"}));
  EXPECT_EQ(links.GroupOf(&child), 11);
  // A window without an entry has group -1 and no filter. The parent is such a window in its own
  // list.
  EXPECT_EQ(links.GroupOf(&parent), -1);
  EXPECT_EQ(links.GetLinkFilter(&parent), nullptr);
}

// Regression: the Edit Link dialog hands back an entry's own rules; adding
// a second child moved the entries while those rules were still read.
TEST(FormLinkTest, AnEntrysOwnRulesCanBeGivenBackWhileTheListGrows) {
  RecordingWindow parent, first, second, third;
  FormLinks links(parent);
  links.AddLink(&first, Pairs(3), SomeView());
  // The argument refers to the rules of the very entry this call overwrites, so they must be
  // copied before the entry is changed.
  links.AddLink(&first, links.Entries()[0].filter, SomeView());
  EXPECT_EQ(links.Entries()[0].filter.RuleCount(), 3);
  // Here the argument lies inside the list that grows by one. Growth may move the entries, after
  // which a reference taken earlier no longer points to the rules.
  links.AddLink(&second, links.Entries()[0].filter, SomeView());
  links.AddLink(&third, links.Entries()[1].filter, SomeView());
  ASSERT_EQ(links.Count(), 3);
  for (const FormLink& link : links.Entries()) EXPECT_EQ(link.filter.RuleCount(), 3);
}

// An entry and a link in force are two things: entries are made at once, while a group exists only
// after OpenLinks has found a view and neither the parent nor the child in design mode.
TEST(FormLinkTest, LinksComeInForceOnlyOutsideDesignModeAndWithAView) {
  RecordingWindow parent, list, designed;
  FormLinks links(parent);
  links.AddEmbedded(&list, Pairs(1));
  links.AddEmbedded(&designed, Pairs(1));
  // The second call for a child is ignored as a whole, rules included: the link later opens with
  // "add 1", not "add 4".
  links.AddEmbedded(&list, Pairs(4));  // one entry a child
  ASSERT_EQ(links.Count(), 2);
  EXPECT_EQ(links.Entries()[0].kind, kLinkEmbedded);
  EXPECT_EQ(list.parent, &parent);
  EXPECT_TRUE(list.calls.empty()) << "an embedded list's link waits for OpenLinks";

  designed.design = true;
  // A null first argument addresses every link, a window only its own. The second argument is the
  // parent's view, and without it nothing is opened.
  links.OpenLinks(nullptr, nullptr);
  EXPECT_TRUE(list.calls.empty()) << "no view, no link";
  parent.design = true;
  links.OpenLinks(nullptr, SomeView());
  EXPECT_TRUE(list.calls.empty()) << "a parent in design mode restricts nothing";
  parent.design = false;
  links.OpenLinks(nullptr, SomeView());
  // An entry that already has a group is passed over; adding its rules again would log a second
  // "add".
  links.OpenLinks(&list, SomeView());  // already in force
  EXPECT_EQ(list.calls, (Calls{"add 1 reread"}));
  EXPECT_TRUE(designed.calls.empty());
  EXPECT_EQ(links.GroupOf(&list), 10);
  EXPECT_EQ(links.GroupOf(&designed), -1);

  // The first refresh passes group 10 to the list. Closing removes the rules and resets the group
  // to -1, so the second refresh finds no link in force and the log ends with the removal.
  links.RefreshLinks();
  links.CloseLinks(nullptr);
  links.RefreshLinks();
  EXPECT_EQ(list.calls, (Calls{"add 1 reread", "reread 10", "remove 10 reread"}));
  EXPECT_EQ(links.GroupOf(&list), -1);
  EXPECT_TRUE(designed.calls.empty());
  EXPECT_EQ(list.parent, &parent) << "a closed link stays an entry";
}

// A deleted embedded list comes back into its place among the links.
TEST(FormLinkTest, AnEmbeddedListComesBackAtItsPlace) {
  const struct {
    int position;
    // Two entries exist before the insertion, so 0, 1 and 2 are real places. Position 7 lies past
    // the end and -1 before the start; both append, which gives index 2.
    int expected;
  } kCases[] = {{0, 0}, {1, 1}, {2, 2}, {7, 2}, {-1, 2}};
  for (const auto& c : kCases) {
    RecordingWindow parent, first, second, back;
    FormLinks links(parent);
    links.AddEmbedded(&first, Pairs(1));
    links.AddEmbedded(&second, Pairs(1));
    links.InsertEmbedded(c.position, &back, Pairs(2));
    // Inserting a child that has an entry must change nothing. A second entry at 0 would push the
    // restored list one place down and raise the count to 4.
    links.InsertEmbedded(0, &first, Pairs(3));  // already an entry
    ASSERT_EQ(links.Count(), 3) << c.position;
    EXPECT_EQ(links.Entries()[static_cast<size_t>(c.expected)].child, &back) << c.position;
    EXPECT_EQ(links.Entries()[static_cast<size_t>(c.expected)].kind, kLinkEmbedded);
    EXPECT_EQ(links.GetLinkFilter(&back)->RuleCount(), 2);
    EXPECT_EQ(links.GetLinkFilter(&first)->RuleCount(), 1);
    EXPECT_EQ(back.parent, &parent);
  }
}

// Before the link is in force the new rules are only stored, so opening it adds 2 rules, not the
// original 1. Afterwards the 3 rules replace group 10 at once and the entry takes group 11. A
// window without an entry gets neither a call nor an entry.
TEST(FormLinkTest, NewRulesForALinkReplaceItsGroupOnlyWhileInForce) {
  RecordingWindow parent, list, stranger;
  FormLinks links(parent);
  links.AddEmbedded(&list, Pairs(1));
  links.SetLinkFilter(&list, Pairs(2), SomeView());
  EXPECT_TRUE(list.calls.empty()) << "kept for when the link comes in force";
  links.OpenLinks(nullptr, SomeView());
  links.SetLinkFilter(&list, Pairs(3), SomeView());
  links.SetLinkFilter(&stranger, Pairs(3), SomeView());
  EXPECT_EQ(list.calls, (Calls{"add 2 reread", "add 3 reread replace 10"}));
  EXPECT_EQ(links.GroupOf(&list), 11);
  EXPECT_EQ(links.GetLinkFilter(&list)->RuleCount(), 3);
  EXPECT_EQ(links.Count(), 1);
  EXPECT_TRUE(stranger.calls.empty());
}

// Regression: a list's edit form asked whether the link fills its fields
// while the link's group was not yet stored, and refused new records.
TEST(FormLinkTest, TheChildHearsOfItsLinkOnceItsGroupIsKnown) {
  // Each step changes the child's rules, stores the new group and then notifies. Opening gives 10
  // and closing -1. AddLink then finds the entry out of force and adds without replacing, which
  // gives 11; the new filter replaces 11 with 12, and the removal ends at -1.
  RecordingWindow parent, child;
  FormLinks links(parent);
  child.links = &links;
  links.AddEmbedded(&child, Pairs(1));
  links.OpenLinks(nullptr, SomeView());
  links.CloseLinks(nullptr);
  links.AddLink(&child, Pairs(1), SomeView());
  links.SetLinkFilter(&child, Pairs(2), SomeView());
  links.RemoveLinkTo(&child, false, false);
  EXPECT_EQ(child.calls,
            (Calls{"add 1 reread", "changed 10", "remove 10 reread", "changed -1", "add 1 reread",
                   "changed 11", "add 2 reread replace 11", "changed 12", "remove 12", "changed -1"}));
}

// The last argument decides whether the entry goes as well. With false the entry stays and no
// second "caption" is logged, yet the child loses its parent in both cases.
TEST(FormLinkTest, RemovingALinkTakesItsRulesAndUnlinksTheChild) {
  struct Case {
    bool reread;
    bool remove;
    Calls calls;
    int count;
  } cases[] = {
      {true, true, {"caption", "add 1 reread", "remove 10 reread", "caption"}, 0},
      {false, false, {"caption", "add 1 reread", "remove 10"}, 1},
  };
  for (const Case& c : cases) {
    RecordingWindow parent, child;
    FormLinks links(parent);
    links.AddLink(&child, Pairs(1), SomeView());
    links.RemoveLinkTo(&child, c.reread, c.remove);
    EXPECT_EQ(child.calls, c.calls);
    EXPECT_EQ(child.parent, nullptr);
    EXPECT_EQ(links.Count(), c.count);
    links.RemoveLinkTo(&parent, true, true);  // no entry: nothing
    // Index 5 is beyond the list in both cases, with one entry left or none, and must be ignored
    // like the unknown window above.
    links.RemoveLink(5, true, true);
    EXPECT_EQ(links.Count(), c.count);
  }
}

// A window over a real view: the link's rules take their values from the
// parent's view, and a re-read shows what passes.
class ViewWindow : public LinkedWindow {
 public:
  // The view is only referred to and must stay open while the links can still call this window.
  explicit ViewWindow(DatabaseView& view) : view_(view) {}
  // The old group goes before the new one comes, or both would restrict the rows together. The
  // re-read is last, since it has to see the new rules.
  int AddFilterRules(const FilterDef& rules, DatabaseView* parentView, bool reread, bool replace,
                     int oldGroup) override {
    if (replace) view_.RemoveFilter(oldGroup);
    const int group =
        parentView ? view_.AddFilterFromTable(&rules, parentView) : view_.AddFilter(&rules, nullptr);
    if (reread) SelectionChanged(group);
    return group;
  }
  // The group no longer exists by the time of the re-read, so -1 is passed; this window ignores
  // the number anyway.
  int RemoveFilterRules(int group, bool reread) override {
    view_.RemoveFilter(group);
    if (reread) SelectionChanged(-1);
    return 0;
  }
  void SelectionChanged(int) override { shown = Rows(view_); }
  void SetLinkParent(LinkedWindow*) override {}
  void UpdateCaption() override {}
  bool InDesignMode() const override { return false; }

  // The rows of the last re-read, with the fields joined by a bar: "100|1" is order 100 of
  // customer 1. A filter change without a re-read leaves them as they were.
  std::vector<std::string> shown;

 private:
  DatabaseView& view_;
};

class FormLinkViewTest : public SalesFixture {
 protected:
  // The base fixture comes first because both views need its database. A failed assertion here
  // keeps the test body from running, so the test can count on open views.
  void SetUp() override {
    SalesFixture::SetUp();
    customers = std::make_unique<DatabaseView>(db.get(), string("CUSTOMER"), string("CUSTNO"), 0);
    orders = std::make_unique<DatabaseView>(db.get(), string("ORDERS"), string("ORDERNO,CUSTNO"), 0);
    ASSERT_EQ(customers->OpenView(0, 0), 0);
    ASSERT_EQ(orders->OpenView(0, 0), 0);
  }
  void TearDown() override {
    orders->Close();
    customers->Close();
  }
  std::unique_ptr<DatabaseView> customers;
  std::unique_ptr<DatabaseView> orders;
};

TEST_F(FormLinkViewTest, TheChildShowsTheRecordsOfTheParentsRecordAndFollowsIt) {
  ViewWindow form(*customers), list(*orders);
  FormLinks links(form);
  links.AddEmbedded(&list, MakeFilter({{"CUSTNO", kFilterEq, "CUSTNO", kConnectAnd, kRuleFieldValue}}));
  // The parent must stand on a record before the link opens, because the rule compares the order's
  // CUSTNO with the value in that record. Customer 1 gives orders 100 and 104.
  ASSERT_EQ(customers->Get(btr::kOpGetFirst, nullptr), 0);
  links.OpenLinks(nullptr, customers.get());
  EXPECT_EQ(list.shown, (std::vector<std::string>{"100|1", "104|1"}));
  ASSERT_EQ(customers->Get(btr::kOpGetNext, nullptr), 0);
  // Moving the parent's view does not reach the child by itself; the refresh makes it read again
  // with customer 2.
  links.RefreshLinks();
  EXPECT_EQ(list.shown, (std::vector<std::string>{"101|2"}));
  // Out of force the child shows every order again.
  links.CloseLinks(nullptr);
  EXPECT_EQ(list.shown.size(), 6u);
}

}  // namespace
