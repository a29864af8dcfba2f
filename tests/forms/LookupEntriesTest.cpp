// A form's lookup entries over the sales orders: controls on CUSTNO and
// ITEMNO reach the customer and item members of the form's view.
#include "forms/lookups/LookupEntries.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "db/views/DatabaseView.h"
#include "db/fields/Field.h"
#include "platform/btrieve/BtrCall.h"
#include "tests/db/SalesDatabase.h"

namespace {

// Stands for a window: entries keep and hand back window pointers and never
// use them.
ScrollForm* WindowNo(int n) { return reinterpret_cast<ScrollForm*>(static_cast<uintptr_t>(0x1000 + 16 * n)); }

// Builds real views over the master, so that the tests can read actual field text, and notes the
// windows it is told to destroy or reload. The entries under test decide when each call comes; the
// host only answers and keeps the lists that the tests compare.
class RecordingHost : public LookupHost {
 public:
  explicit RecordingHost(DatabaseView* master) : master_(master) {}
  std::unique_ptr<DatabaseView> MakeLookupView(int member) override {
    // Noted before the refusal is looked at, so a refused request stands in made as well.
    made.push_back(member);
    if (refuse) return nullptr;
    auto view = std::make_unique<DatabaseView>(master_, member);
    // A view that is invalid or fails to open is dropped by the unique_ptr on this return, and the
    // caller sees the same null as for a refusal.
    if (!view->IsValid() || view->OpenView(0, 0) != 0) return nullptr;
    return view;
  }
  void DestroyLookupWindow(ScrollForm* window) override { destroyed.push_back(window); }
  // Keyed by window, so the map's size counts distinct windows; a second reload of one window
  // replaces its view.
  void ReloadLookupWindow(ScrollForm* window, DatabaseView* view) override { reloaded[window] = view; }

  bool refuse = false;
  std::vector<int> made;
  std::vector<ScrollForm*> destroyed;
  std::map<ScrollForm*, DatabaseView*> reloaded;

 private:
  // Borrowed: the fixture's master has to outlive this host and the views made from it.
  DatabaseView* master_;
};

class LookupEntriesTest : public SalesFixture {
 protected:
  void SetUp() override {
    SalesFixture::SetUp();
    master =
        std::make_unique<DatabaseView>(db.get(), string("ORDERS"), string("ORDERNO,CUSTNO,ITEMNO,QTY"), 1);
    ASSERT_TRUE(master->IsValid());
    ASSERT_EQ(master->OpenView(0, 0), 0);
    // The master needs a current order, because the lookup views show the records that order links
    // to.
    ASSERT_EQ(master->Get(btr::kOpGetFirst, nullptr), 0);
    customer = master->GetLookupMember(string("CUSTNO"));
    item = master->GetLookupMember(string("ITEMNO"));
    // Members must be above 0: 0 is what an entry holds before it takes a view, and -1 means the
    // field has no lookup.
    ASSERT_GT(customer, 0);
    ASSERT_GT(item, 0);
    ASSERT_NE(customer, item);
    host = std::make_unique<RecordingHost>(master.get());
    entries = std::make_unique<LookupEntries>(*host);
  }
  // Runs even when SetUp stopped at a fatal assertion. The entries go first, as their views were
  // made over the master that is closed next.
  void TearDown() override {
    entries.reset();
    if (master) master->Close();
  }
  std::string Text(DatabaseView* view, const char* field) {
    Field* f = view->FindField(string(field));
    return f ? f->TextOf() : "(none)";
  }

  // Declared before host and entries, so it is destroyed after both of them.
  std::unique_ptr<DatabaseView> master;
  int customer = 0;
  int item = 0;
  std::unique_ptr<RecordingHost> host;
  std::unique_ptr<LookupEntries> entries;
};

// Add answers the entry's index, and for a control already registered the index it has: 6001 gives
// 0 both times. A member of -1 takes no place, so four controls leave a count of 2. Registering
// alone asks the host for no view.
TEST_F(LookupEntriesTest, ControlsRegisterOnceAndOnlyWithALookupMember) {
  EXPECT_EQ(entries->Add(6001, customer), 0);
  EXPECT_EQ(entries->Add(6002, item), 1);
  EXPECT_EQ(entries->Add(6001, customer), 0);
  // QTY is no link key; an unknown field answers -1 too.
  EXPECT_EQ(entries->Add(6003, master->GetLookupMember(string("QTY"))), -1);
  EXPECT_EQ(entries->Add(6004, master->GetLookupMember(string("NOSUCH"))), -1);
  EXPECT_EQ(entries->Count(), 2u);
  EXPECT_EQ(entries->Find(6002), 1);
  EXPECT_EQ(entries->Find(6003), -1);
  EXPECT_EQ(entries->At(0).member, 0);
  EXPECT_EQ(entries->At(0).lookupView, nullptr);
  EXPECT_TRUE(host->made.empty());
}

// A view belongs to a link member and not to the entry that first asked for it; it closes when no
// entry holds it any more.
TEST_F(LookupEntriesTest, TwoControlsOnTheSameLinkShareOneViewUntilTheLastLetsGo) {
  entries->Add(6001, customer);
  entries->Add(6002, customer);
  entries->Add(6003, item);
  DatabaseView* first = entries->GetView(0, customer);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(entries->GetView(1, customer), first);
  DatabaseView* items = entries->GetView(2, item);
  ASSERT_NE(items, nullptr);
  EXPECT_NE(items, first);
  // Three requests made two views, since the second for the customer member was met from entry 0.
  EXPECT_EQ(host->made, (std::vector<int>{customer, item}));
  EXPECT_EQ(entries->OpenViewCount(), 2u);
  EXPECT_EQ(entries->FindView(customer), first);
  // The shared view shows the master's customer of the first order.
  EXPECT_EQ(Text(first, "NAME"), "Adams");

  // Entry 0 caused the view to be made, yet letting go leaves it open for entry 1.
  entries->ReleaseView(0);
  EXPECT_EQ(entries->At(0).member, LookupEntries::kReleased);
  EXPECT_EQ(entries->At(0).lookupView, nullptr);
  EXPECT_EQ(entries->OpenViewCount(), 2u);
  EXPECT_EQ(entries->FindView(customer), first);
  EXPECT_EQ(Text(entries->At(1).lookupView, "NAME"), "Adams");
  // Taken again it is lent by the entry still holding it.
  EXPECT_EQ(entries->GetView(0, customer), first);
  entries->ReleaseView(0);
  entries->ReleaseView(1);
  EXPECT_EQ(entries->OpenViewCount(), 1u);
  EXPECT_EQ(entries->FindView(customer), nullptr);
  // Member 0 names no link, so it yields no view.
  EXPECT_EQ(entries->GetView(0, 0), nullptr);
}

TEST_F(LookupEntriesTest, RemovingAnEntryDestroysItsWindowAndKeepsAViewOthersHold) {
  entries->Add(6001, customer);
  entries->Add(6002, customer);
  DatabaseView* shared = entries->GetView(0, customer);
  entries->GetView(1, customer);
  entries->SetWindow(0, WindowNo(1));
  EXPECT_EQ(entries->FindByWindow(WindowNo(1)), 0);
  EXPECT_EQ(entries->FindByWindow(WindowNo(2)), -1);
  entries->Remove(6001);
  EXPECT_EQ(host->destroyed, (std::vector<ScrollForm*>{WindowNo(1)}));
  ASSERT_EQ(entries->Count(), 1u);
  // The later entry moved down from index 1 to 0: an index holds only until the next Remove, while
  // the control id stays good.
  EXPECT_EQ(entries->At(0).control, 6002);
  EXPECT_EQ(entries->At(0).lookupView, shared);
  EXPECT_EQ(entries->OpenViewCount(), 1u);
  // Removing a control without an entry changes nothing.
  entries->Remove(6001);
  EXPECT_EQ(entries->Count(), 1u);
  entries->Remove(6002);
  EXPECT_EQ(entries->OpenViewCount(), 0u);
}

// A failure is not remembered: the entry stays registered and the next GetView asks the host
// again.
TEST_F(LookupEntriesTest, AViewThatCannotBeMadeLeavesTheEntryWithout) {
  entries->Add(6001, customer);
  host->refuse = true;
  EXPECT_EQ(entries->GetView(0, customer), nullptr);
  EXPECT_EQ(entries->At(0).lookupView, nullptr);
  EXPECT_EQ(entries->OpenViewCount(), 0u);
  host->refuse = false;
  EXPECT_NE(entries->GetView(0, customer), nullptr);
}

// The function passed to Reopen maps a control to its member in the rebuilt view. Entries 0 and 1
// share one new customer view, 6003 gets -1 and is removed with its window, and 6004 is skipped
// because its member is still 0, although the function would answer customer for it.
TEST_F(LookupEntriesTest, ReopeningGivesEveryUsedEntryANewViewAndDropsThoseThatGetNone) {
  entries->Add(6001, customer);
  entries->Add(6002, customer);
  entries->Add(6003, item);
  entries->Add(6004, item);  // never used: keeps its place untouched
  entries->GetView(0, customer);
  entries->GetView(1, customer);
  entries->GetView(2, item);
  entries->SetWindow(0, WindowNo(1));
  entries->SetWindow(2, WindowNo(3));
  host->made.clear();
  // The rebuilt view has no item member any more.
  entries->Reopen(-1, [&](int control) { return control == 6003 ? -1 : customer; });
  EXPECT_EQ(host->made, (std::vector<int>{customer}));
  ASSERT_EQ(entries->Count(), 3u);
  EXPECT_EQ(entries->At(0).control, 6001);
  EXPECT_EQ(entries->At(1).control, 6002);
  EXPECT_EQ(entries->At(2).control, 6004);
  EXPECT_EQ(entries->At(2).member, 0);
  DatabaseView* fresh = entries->At(0).lookupView;
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(entries->At(1).lookupView, fresh);
  // Entry 1 has a new view but no window, so only entry 0's window is reloaded.
  EXPECT_EQ(host->reloaded.size(), 1u);
  EXPECT_EQ(host->reloaded[WindowNo(1)], fresh);
  EXPECT_EQ(host->destroyed, (std::vector<ScrollForm*>{WindowNo(3)}));
  EXPECT_EQ(entries->OpenViewCount(), 1u);

  // One control only: the other entry's view stays where it was.
  entries->Reopen(6002, [&](int) { return customer; });
  EXPECT_EQ(entries->At(0).lookupView, fresh);
  // Entry 1 finds the customer view that entry 0 still holds and shares it again.
  EXPECT_EQ(entries->At(1).lookupView, fresh);
}

// With false the entries stay registered but released, without window or view; with true they are
// removed too.
TEST_F(LookupEntriesTest, ClosingAllDestroysEveryWindowAndReleasesEveryView) {
  entries->Add(6001, customer);
  entries->Add(6002, item);
  entries->GetView(0, customer);
  entries->GetView(1, item);
  entries->SetWindow(0, WindowNo(1));
  entries->SetWindow(1, WindowNo(2));
  entries->CloseAll(false);
  EXPECT_EQ(host->destroyed, (std::vector<ScrollForm*>{WindowNo(1), WindowNo(2)}));
  EXPECT_EQ(entries->OpenViewCount(), 0u);
  ASSERT_EQ(entries->Count(), 2u);
  EXPECT_EQ(entries->At(0).lookupWindow, nullptr);
  EXPECT_EQ(entries->At(1).member, LookupEntries::kReleased);
  entries->CloseAll(true);
  EXPECT_EQ(entries->Count(), 0u);
}

}  // namespace
