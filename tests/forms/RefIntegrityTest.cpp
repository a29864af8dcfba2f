// Referential integrity on delete over real table files: the action each
// link's options give, cascading, nulling, refusing and leaving dependents,
// the questions through the host, a dependent record locked by another
// running copy, and a transaction that cannot begin.
#include "forms/records/RefIntegrity.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <random>
#include <thread>
#include <string>
#include <map>
#include <set>
#include <vector>

#include "db/tables/BtrieveTable.h"
#include "db/dictionary/DataDictionary.h"
#include "db/Database.h"
#include "db/views/DatabaseView.h"
#include "db/fields/Field.h"
#include "db/dictionary/SystemTables.h"
#include "platform/btrieve/BtrCall.h"
#include "resources/ResourceIds.h"
#include "services/messages/MessageBoxes.h"
#include "tests/db/DictionaryFixture.h"
#include "tests/base/TempDir.h"
#include "tests/platform/btrieve/WorkerProcess.h"

namespace {

// Option bits of a link, combined with |, as in kCascade | kPrompt for a cascade that asks first.
constexpr int kLeave = 0x10, kNull = 0x20, kCascade = 0x40, kRefuse = 0x80, kPrompt = 0x100;

// Stands in for the user: each call is logged as "message id, space, name", and questions get the
// answer set beforehand. The tests compare these logs whole, so an extra or missing call fails
// them.
class RecordingHost : public RefIntegrityHost {
 public:
  int Ask(int message, const std::string& table) override {
    asked.push_back(std::to_string(message) + " " + table);
    return answer;
  }
  void Tell(int message, const std::string& text) override {
    told.push_back(std::to_string(message) + " " + text);
  }
  void TableChanged(const std::string& table) override { changed.push_back(table); }

  // Set this before DeleteRecord runs; a test that leaves it alone agrees to whatever is asked.
  int answer = kAnswerYes;
  std::vector<std::string> asked, told, changed;
};

struct DependentSpec {
  const char* id;
  int options;
  bool required;  // the link field is required
  bool indexed;   // an index leads with the link field
};

// PARENT (PID key) with parents 1 and 2, and for each dependent a table (its own
// key, PID) linked to PARENT by PID, holding two records for parent 1 and
// one for parent 2.
class RefIntegrityTest : public testing::Test {
 protected:
  // Builds the dictionary in memory, stores it, reopens it as a real database, fills the tables
  // and opens the view on PARENT. The order of specs is the order in which the links are added,
  // and the undo tests depend on it. It returns void because the ASSERT macros need that.
  void Make(const std::vector<DependentSpec>& specs) {
    DataDictionary maker(dir_.Path(), nullptr);
    maker.Clear();
    maker.Tables()->Append(MakeTable("PARENT", "PARENT.DAT", 20));
    FieldDef pid = MakeField("PARENT", "PID", kFieldLong, 4, 2);
    pid.SetFlags(pid.Flags() | kFieldRequired | kFieldPrimarySegment);
    maker.Fields()->Append(pid);
    maker.Indexes()->Append(MakeIndex("PARENT", "by Id", 0, {"PID"}));
    for (const DependentSpec& spec : specs) {
      maker.Tables()->Append(MakeTable(spec.id, (std::string(spec.id) + ".DAT").c_str(), 20));
      FieldDef own = MakeField(spec.id, "OWN", kFieldLong, 4, 2);
      own.SetFlags(own.Flags() | kFieldRequired | kFieldPrimarySegment);
      maker.Fields()->Append(own);
      // PID sits right behind OWN in the record: OWN starts at 2 and takes 4 bytes, so PID starts
      // at 6.
      FieldDef link = MakeField(spec.id, "PID", kFieldLong, 4, 6);
      if (spec.required) link.SetFlags(link.Flags() | kFieldRequired);
      maker.Fields()->Append(link);
      maker.Indexes()->Append(MakeIndex(spec.id, "by Own", 0, {"OWN"}));
      // The index must allow duplicates, since records 10 and 11 share parent 1, and must be
      // modifiable, since nulling or relinking a dependent changes its key value.
      if (spec.indexed)
        maker.Indexes()->Append(
            MakeIndex(spec.id, "by Parent", kIndexDuplicates | kIndexModifiable, {"PID"}));
      LinkDef to = MakeLink(spec.id, "P", "PARENT", {"PID"});
      to.SetIntegrity(spec.options);
      maker.Links()->Append(to);
    }
    ASSERT_EQ(0, SystemTables::Add(maker, "RI", "Integrity", dir_.Path().c_str()));
    database_ = std::make_unique<Database>(dir_.File("RI.DDF").c_str(), dir_.Path(), nullptr);
    ASSERT_TRUE(database_->IsOpen());
    Insert("PARENT", {{1, 0}, {2, 0}});
    // The keys carry the parent in their tens: 10 and 11 belong to parent 1, 20 to parent 2. The
    // kill test relies on this to trace a nulled record back to its parent.
    for (const DependentSpec& spec : specs) Insert(spec.id, {{10, 1}, {11, 1}, {20, 2}});
    view_ = std::make_unique<DatabaseView>(database_.get(), "PARENT", "PID", 0);
    ASSERT_EQ(0, view_->OpenView(0, 1));
  }

  // Each pair is {own key, parent}. For PARENT the first number goes into PID and the second is
  // ignored, hence the zeros callers pass. No transaction may be open on entry, because the Begin
  // below would then fail.
  void Insert(const char* table, std::vector<std::pair<int, int>> records) {
    std::unique_ptr<BtrieveTable> file = database_->GetDictionary()->OpenTable(table);
    ASSERT_EQ(0, file->Open(0));
    uint16_t none = 0;
    // One transaction: a commit for each record would make large fixtures slow.
    ASSERT_EQ(0, BtrCall(btr::kOpBeginTransaction, nullptr, nullptr, &none, nullptr, 0));
    for (auto [own, parent] : records) {
      file->ClearRecord();
      file->FindField(std::string(table) == "PARENT" ? "PID" : "OWN")->SetLong(own);
      if (std::string(table) != "PARENT") file->FindField("PID")->SetLong(parent);
      int32_t position = 0;
      ASSERT_EQ(0, file->Insert(&position));
    }
    ASSERT_EQ(0, BtrCall(btr::kOpEndTransaction, nullptr, nullptr, &none, nullptr, 0));
    file->Close();
  }

  // "OWN:PID" of every record of the table in key order ("-" for a null PID).
  std::vector<std::string> Records(const char* table) {
    std::vector<std::string> out;
    std::unique_ptr<BtrieveTable> file = database_->GetDictionary()->OpenTable(table);
    EXPECT_EQ(0, file->Open(-2));
    int32_t position = 0;
    // The first pass reads the first record and later passes the next one; any nonzero status ends
    // the walk. The continue below still runs the step to GetNext.
    for (int op = btr::kOpGetFirst; file->Get(op, &position) == 0; op = btr::kOpGetNext) {
      int32_t own = 0, parent = 0;
      file->FindField(std::string(table) == "PARENT" ? "PID" : "OWN")->GetLong(own);
      if (std::string(table) == "PARENT") {
        out.push_back(std::to_string(own));
        continue;
      }
      Field* pid = file->FindField("PID");
      pid->GetLong(parent);
      // A null link must differ from a link to some number, so it is written as "-": a nulled
      // record 10 reads "10:-", a linked one "10:1".
      out.push_back(std::to_string(own) + ":" + (pid->IsNull() ? "-" : std::to_string(parent)));
    }
    file->Close();
    return out;
  }

  // Puts back the deleted parents with their cascaded dependents, and links
  // their nulled dependents to them again.
  template <typename Children>
  void Refill(const std::set<int>& gone, Children children) {
    // The two dependent tables need different repairs. Cascaded records no longer exist and are
    // inserted again, while nulled records are still there, so inserting them would duplicate
    // their OWN keys; they are updated in place through parentOf, which maps each OWN key to its
    // parent.
    std::vector<std::pair<int, int>> parents, dependents;
    std::map<int, int> parentOf;
    for (int p : gone) {
      parents.push_back({p, 0});
      for (int own : children(p)) {
        dependents.push_back({own, p});
        parentOf[own] = p;
      }
    }
    Insert("PARENT", parents);
    Insert("CASC", dependents);
    std::unique_ptr<BtrieveTable> file = database_->GetDictionary()->OpenTable("NULLS");
    ASSERT_EQ(0, file->Open(0));
    uint16_t none = 0;
    ASSERT_EQ(0, BtrCall(btr::kOpBeginTransaction, nullptr, nullptr, &none, nullptr, 0));
    int32_t position = 0;
    for (int op = btr::kOpGetFirst; file->Get(op, &position) == 0; op = btr::kOpGetNext) {
      int32_t own = 0;
      file->FindField("OWN")->GetLong(own);
      // Dependents of parents that still stand kept their link and are passed over.
      if (parentOf.count(own) == 0) continue;
      // A record about to be relinked must have been nulled by the delete; a link still present
      // here would mean the refill was hiding a wrong state.
      ASSERT_TRUE(file->FindField("PID")->IsNull()) << own;
      file->FindField("PID")->SetLong(parentOf[own]);
      ASSERT_EQ(0, file->Update(&position));
    }
    ASSERT_EQ(0, BtrCall(btr::kOpEndTransaction, nullptr, nullptr, &none, nullptr, 0));
    file->Close();
  }

  // The position of parent 1 in the view.
  int32_t ParentOne() {
    // Looks the parent up by key, then asks for its record position, which is what DeleteRecord
    // takes. EXPECT is used since ASSERT cannot be used in a function that returns a value.
    view_->ClearKey();
    view_->GetKeyField(0)->SetLong(1);
    int32_t position = 0;
    EXPECT_EQ(0, view_->Get(btr::kOpGetEqual, &position));
    EXPECT_EQ(0, view_->GetPosition(&position));
    return position;
  }

  // Members are destroyed in reverse order, so the view goes before the database it points to, and
  // the directory goes after both.
  TempDir dir_;
  std::unique_ptr<Database> database_;
  std::unique_ptr<DatabaseView> view_;
  RecordingHost host_;
};

// The cases fix the precedence. A null option on a required field becomes a delete, because the
// field cannot be empty; null wins over refuse; with no action bit a required link deletes and an
// optional one does nothing. The prompt bit alone gives no action.
TEST(RefAction, OptionsAndTheRequiredFlagGiveTheAction) {
  struct Case {
    int options;
    bool required;
    int action;
  } cases[] = {
      {kNull, false, kRefActionSetNull},   {kNull, true, kRefActionDelete},
      {kRefuse, false, kRefActionRefuse},  {kRefuse, true, kRefActionRefuse},
      {kCascade, false, kRefActionDelete}, {0, true, kRefActionDelete},
      {0, false, kRefActionNone},          {kNull | kRefuse, false, kRefActionSetNull},
      {kPrompt, false, kRefActionNone},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RefAction(c.options, c.required), c.action) << c.options << c.required;
}

// One table per kind of link, all with the same three records, so that any difference afterwards
// comes from the options. LEAVE also carries the cascade bit and is required, which shows that the
// leave bit outranks both.
TEST_F(RefIntegrityTest, EachLinkDoesWhatItsOptionsSay) {
  Make({{"CASC", kCascade, false, true},
        {"NULLS", kNull, false, true},
        {"NONE", 0, false, true},
        {"LEAVE", kLeave | kCascade, true, true},
        {"NOIDX", kCascade, true, false}});
  RefIntegrity handler(database_.get(), &host_, view_.get());
  EXPECT_EQ(0, handler.DeleteRecord(ParentOne()));
  // The three are CASC, NULLS and NONE: a link whose action is to do nothing still counts as a
  // dependent.
  EXPECT_EQ(3, handler.GetDependentCount())
      << "the left-alone link and the one without an index take no part";
  EXPECT_EQ(Records("PARENT"), (std::vector<std::string>{"2"}));
  EXPECT_EQ(Records("CASC"), (std::vector<std::string>{"20:2"}));
  EXPECT_EQ(Records("NULLS"), (std::vector<std::string>{"10:-", "11:-", "20:2"}));
  EXPECT_EQ(Records("NONE"), (std::vector<std::string>{"10:1", "11:1", "20:2"}));
  EXPECT_EQ(Records("LEAVE"), (std::vector<std::string>{"10:1", "11:1", "20:2"}));
  EXPECT_EQ(Records("NOIDX"), (std::vector<std::string>{"10:1", "11:1", "20:2"}));
  EXPECT_TRUE(host_.asked.empty());
  // Just the tables whose records really changed are reported, in link order; NONE is counted
  // above but is absent here.
  EXPECT_EQ(host_.changed, (std::vector<std::string>{"CASC", "NULLS"}));
}

// CASC comes first on purpose: its records 10 and 11 are already deleted when RESTRICT refuses, so
// finding them again proves a rollback and not merely an early exit.
TEST_F(RefIntegrityTest, ARestrictingLinkRefusesAndUndoesTheOthers) {
  Make({{"CASC", kCascade, false, true}, {"RESTRICT", kRefuse, false, true}});
  RefIntegrity handler(database_.get(), &host_, view_.get());
  EXPECT_EQ(kRefRefused, handler.DeleteRecord(ParentOne()));
  EXPECT_EQ(host_.told, (std::vector<std::string>{std::to_string(IDS_RI_DEPENDENTS_EXIST) + " RESTRICT"}));
  EXPECT_EQ(Records("PARENT"), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(Records("CASC"), (std::vector<std::string>{"10:1", "11:1", "20:2"})) << "the cascade was undone";
  EXPECT_TRUE(host_.changed.empty());
}

// The answer given, the status expected from DeleteRecord, and what Records must then return for
// PARENT and for the dependent table.
struct AnswerCase {
  int answer;
  int status;
  std::vector<std::string> parents;
  std::vector<std::string> dependents;
};

// Adds a parameter to the fixture, so each answer runs as its own test on freshly made tables.
class RefQuestionTest : public RefIntegrityTest, public testing::WithParamInterface<AnswerCase> {};

// Parent 1 has two dependents, yet exactly one question is expected: the answer covers the whole
// table, not a single record.
TEST_P(RefQuestionTest, OneQuestionPerTableAndItsAnswerDecides) {
  const AnswerCase& c = GetParam();
  Make({{"ASKED", kCascade | kPrompt, false, true}});
  host_.answer = c.answer;
  RefIntegrity handler(database_.get(), &host_, view_.get());
  EXPECT_EQ(c.status, handler.DeleteRecord(ParentOne()));
  EXPECT_EQ(host_.asked, (std::vector<std::string>{std::to_string(IDS_RI_ASK_DELETE) + " ASKED"}));
  EXPECT_EQ(Records("PARENT"), c.parents);
  EXPECT_EQ(Records("ASKED"), c.dependents);
  EXPECT_TRUE(host_.told.empty()) << "no further message";
}

// No and Cancel both keep the dependents but differ for the parent. No deletes it and leaves 10
// and 11 pointing at the missing parent 1; Cancel gives up the whole delete and returns
// kRefCancelled.
INSTANTIATE_TEST_SUITE_P(
    Answers, RefQuestionTest,
    testing::Values(AnswerCase{kAnswerYes, 0, {"2"}, {"20:2"}},
                    AnswerCase{kAnswerNo, 0, {"2"}, {"10:1", "11:1", "20:2"}},
                    AnswerCase{kAnswerCancel, kRefCancelled, {"1", "2"}, {"10:1", "11:1", "20:2"}}));

TEST_F(RefIntegrityTest, ADependentLockedByAnotherCopyStopsTheDeleteAndChangesNothing) {
  // CASC is again the first link, so its records are deleted before the handler meets the lock in
  // LOCKED and there is something to undo.
  Make({{"CASC", kCascade, false, true}, {"LOCKED", kCascade, false, true}});
  // Another running copy holds a lock on LOCKED's first record of parent 1.
  btrtest::WorkerProcess other(BTR_WORKER);
  ASSERT_EQ(0, btrtest::StatusOf(other.Send("open 0 " + dir_.File("LOCKED.DAT") + " 0")));
  std::unique_ptr<BtrieveTable> file = database_->GetDictionary()->OpenTable("LOCKED");
  ASSERT_EQ(0, file->Open(-2));
  int32_t position = 0;
  ASSERT_EQ(0, file->Get(btr::kOpGetFirst, &position));
  ASSERT_EQ(0, file->GetPosition(&position));
  // The position identifies the record in the file itself, so it can be handed to the other
  // process after this handle is closed.
  file->Close();
  // Adding 100 to the operation code makes the read take a lock as well. The worker object lives
  // to the end of the test, which keeps the lock held while DeleteRecord runs.
  ASSERT_EQ(0, btrtest::StatusOf(other.Send("direct 0 " + std::to_string(btr::kOpGetDirect + 100) + " " +
                                            std::to_string(position))));

  RefIntegrity handler(database_.get(), &host_, view_.get());
  // Just failure is required, not a particular status; the message checked next tells which table
  // stopped the delete.
  EXPECT_NE(0, handler.DeleteRecord(ParentOne()));
  EXPECT_EQ(host_.told, (std::vector<std::string>{std::to_string(IDS_RI_DEPENDENT_FAILED) + " LOCKED"}));
  EXPECT_EQ(Records("PARENT"), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(Records("CASC"), (std::vector<std::string>{"10:1", "11:1", "20:2"}))
      << "the first table's deletes were undone";
  EXPECT_EQ(Records("LOCKED"), (std::vector<std::string>{"10:1", "11:1", "20:2"}));
}

TEST_F(RefIntegrityTest, WithoutATransactionDependentsAreNeverChanged) {
  Make({{"CASC", kCascade, false, true}});
  uint16_t none = 0;
  // A transaction already open makes the handler's own Begin fail.
  ASSERT_EQ(0, BtrCall(btr::kOpBeginTransaction, nullptr, nullptr, &none, nullptr, 0));
  RefIntegrity handler(database_.get(), &host_, view_.get());
  EXPECT_NE(0, handler.DeleteRecord(ParentOne()));
  // The abort succeeding shows that the handler, whose own Begin failed, did not end a transaction
  // it had not started.
  ASSERT_EQ(0, BtrCall(btr::kOpAbortTransaction, nullptr, nullptr, &none, nullptr, 0));
  EXPECT_EQ(Records("PARENT"), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(Records("CASC"), (std::vector<std::string>{"10:1", "11:1", "20:2"}));
}

TEST_F(RefIntegrityTest, ATableWithoutDependentsDeletesWithoutAQuestion) {
  // With no specs both loops in Make do nothing, leaving PARENT as the sole table.
  Make({});
  RefIntegrity handler(database_.get(), &host_, view_.get());
  EXPECT_EQ(0, handler.DeleteRecord(ParentOne()));
  EXPECT_EQ(0, handler.GetDependentCount());
  EXPECT_EQ(Records("PARENT"), (std::vector<std::string>{"2"}));
  EXPECT_TRUE(host_.asked.empty());
  EXPECT_TRUE(host_.told.empty());
}

// A copy deleting parents with cascading and null-setting dependents is
// killed at random moments; after each kill every parent either stands
// with all its dependents as they were, or is gone with its cascaded
// dependents deleted and its nulled ones still there, nulled. Regression:
// the nulled dependents were counted but never checked (deleting them
// instead passed), and the test stopped without a word below the kills it
// was asked for once the parents ran out; they are now refilled.
TEST_F(RefIntegrityTest, KilledDeletesAreWholeOrAbsent) {
  // The environment variable sets the number of kills. Text that is not a number makes atoi return
  // 0, so no round runs and the final check on deletions fails.
  const char* env = std::getenv("TAVRIN_RI_KILLS");
  const int kills = env ? std::atoi(env) : 200;
  // An exclusive bound: the parents are 1 to 599, two of them from Make and 597 added below.
  constexpr int kParents = 600;
  // Fewer parents than this standing after a kill: the deleted ones come back.
  constexpr int kRefillBelow = 100;
  Make({{"CASC", kCascade, false, true}, {"NULLS", kNull, false, true}});
  // This process deletes nothing here; the worker processes do, and the checks read the tables
  // through Records.
  view_.reset();
  // The OWN keys of each parent's dependents in either table.
  auto children = [](int p) {
    return p == 1   ? std::vector<int>{10, 11}
           : p == 2 ? std::vector<int>{20}
                    : std::vector<int>{p * 10, p * 10 + 1};
  };
  std::vector<std::pair<int, int>> parents, dependents;
  for (int p = 3; p < kParents; ++p) {
    parents.push_back({p, 0});
    for (int own : children(p)) dependents.push_back({own, p});
  }
  Insert("PARENT", parents);
  Insert("CASC", dependents);
  Insert("NULLS", dependents);
  // A fixed seed gives the same sequence of delays in each run, although the point the worker has
  // reached when killed still varies.
  std::mt19937 random(20261226);
  int deletions = 0;
  std::set<int> goneBefore;
  int round = 0;
  for (; round < kills; ++round) {
    {
      // The wait starts after the worker reports ready, so the delay falls into its deleting and
      // not its startup. It lasts 1000 to 30999 microseconds, to hit different points of a delete.
      // The inner block ends the worker object before the tables are read.
      btrtest::WorkerProcess worker(RI_WORKER, dir_.Path());
      ASSERT_EQ("ready", worker.ReadLine(20000)) << "round " << round;
      std::this_thread::sleep_for(std::chrono::microseconds(1000 + random() % 30000));
      worker.Kill();
    }
    std::set<int> present, gone;
    for (const std::string& p : Records("PARENT")) present.insert(std::stoi(p));
    // Counts per parent number. Reading a missing key gives 0, which is what the checks below
    // expect for a parent with no such records.
    std::map<int, int> cascadedOf, linkedOf, nulledOf;
    for (const std::string& r : Records("CASC")) ++cascadedOf[std::stoi(r.substr(r.find(':') + 1))];
    for (const std::string& r : Records("NULLS")) {
      const std::string link = r.substr(r.find(':') + 1);
      // A nulled record no longer names its parent, so the parent is worked out from the key:
      // "371:-" gives 371 / 10 = 37.
      if (link == "-")
        ++nulledOf[std::stoi(r.substr(0, r.find(':'))) / 10];
      else
        ++linkedOf[std::stoi(link)];
    }
    // For parent 37 with two dependents, the counts cascaded, linked and nulled must be 2, 2, 0 if
    // it stands and 0, 0, 2 if it is gone. Any mixture means a kill left half a delete behind.
    for (int p = 1; p < kParents; ++p) {
      const int count = static_cast<int>(children(p).size());
      const bool stands = present.count(p) == 1;
      if (!stands) gone.insert(p);
      ASSERT_EQ(stands ? count : 0, cascadedOf[p]) << "round " << round << " cascaded of parent " << p;
      ASSERT_EQ(stands ? count : 0, linkedOf[p]) << "round " << round << " linked of parent " << p;
      ASSERT_EQ(stands ? 0 : count, nulledOf[p]) << "round " << round << " nulled of parent " << p;
    }
    // Deletes seen in an earlier round were committed, so a later kill must not bring them back.
    for (int p : goneBefore)
      ASSERT_EQ(1u, gone.count(p)) << "round " << round << ": a committed delete came back";
    // The loop above proved that gone contains goneBefore, so the difference in size is the number
    // of parents deleted in this round.
    deletions += static_cast<int>(gone.size() - goneBefore.size());
    goneBefore = gone;
    // Reached once 500 or more of the 599 parents are gone. The refill brings them back
    // legitimately, so goneBefore is emptied; otherwise the next round would take them for lost
    // deletes.
    if (present.size() < kRefillBelow) {
      Refill(gone, children);
      goneBefore.clear();
    }
  }
  EXPECT_EQ(kills, round);
  // If no parent was ever deleted, each round would compare untouched tables and pass without
  // testing anything.
  EXPECT_GT(deletions, 0) << "the killed copies never got to delete";
}

}  // namespace
