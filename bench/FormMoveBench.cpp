// Moving a form through a table of 1,000,000 records against the same moves
// through one of 100. Measures the path a form's Next and Previous take
// without its window: the form's view opened as a form opens it (OpenView,
// then Get First), and each move a view Get Next or Get Previous followed by
// every shown field's text read, as the controls load their values. The
// moves stay within the first 100 records (50 Next, 50 Previous, ten
// times), so both tables are asked the same.
//
// The two tables take turns, chunk by chunk; a side's figure is the median
// of its chunks' nanoseconds per move. Prints both, their ratio (goal: at
// most 1.5) and the record-manager queries that opening the view and
// showing its first record made over each table.
//
//   build/bench/bench/formmove_bench [records]
// The large table's size comes from the argument, else FORM_BENCH_RECORDS,
// else 1,000,000. Files go to /dev/shm unless TAVRIN_BENCH_DIR names
// another place.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/PeopleBench.h"
#include "db/tables/BtrieveTable.h"
#include "db/Database.h"
#include "db/views/DatabaseView.h"
#include "db/fields/Field.h"
#include "platform/btrieve/BtrCall.h"
#include "platform/btrieve/TableStore.h"
#include "tests/db/ShopDatabase.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSmallRecords = 100;
constexpr int kMovesPerChunk = 1000;
constexpr int kStride = 50;
constexpr int kChunks = 15;
const char kFields[] = "NAME,CITY,AGE,SALARY,RATE,BORN";

// One table in a folder of its own, with the form's view over it.
class Side {
 public:
  Side(const std::string& dir, long records) : dir_(dir) {
    MakeShopDatabase(dir);
    db_ = std::make_unique<Database>((dir + "/SHOP").c_str(), dir, nullptr);
    Check(db_->IsOpen(), "opening the database");
    FillPeople(*db_, records);
    const uint64_t before = btr::TableStore::ReadCount();
    view_ = std::make_unique<DatabaseView>(db_.get(), string("PEOPLE"), string(kFields), 0);
    Check(view_->OpenView(0, 1) == 0, "opening the view");
    std::string list = kFields;
    for (size_t at = 0; at != std::string::npos;) {
      const size_t comma = list.find(',', at);
      fields_.push_back(view_->FindField(string(list.substr(at, comma - at).c_str())));
      Check(fields_.back() != nullptr, "a field of the view");
      at = comma == std::string::npos ? comma : comma + 1;
    }
    int32_t position = -1;
    Check(view_->Get(btr::kOpGetFirst, &position) == 0, "the first record");
    ShowFields();
    openQueries = btr::TableStore::ReadCount() - before;
  }
  ~Side() {
    view_->Close();
    view_.reset();
    db_.reset();
  }

  // A chunk of moves from the first record: ns per move.
  double Chunk() {
    int32_t position = -1;
    Check(view_->Get(btr::kOpGetFirst, &position) == 0, "the first record");
    const auto start = Clock::now();
    int moves = 0;
    while (moves < kMovesPerChunk) {
      for (int op : {btr::kOpGetNext, btr::kOpGetPrevious})
        for (int i = 0; i < kStride && moves < kMovesPerChunk; ++i, ++moves) {
          Check(view_->Get(op, &position) == 0, "a move");
          ShowFields();
        }
    }
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / kMovesPerChunk;
  }

  uint64_t openQueries = 0;
  size_t shownBytes = 0;

 private:
  void ShowFields() {
    for (Field* field : fields_) shownBytes += field->TextOf().size();
  }

  std::string dir_;
  std::unique_ptr<Database> db_;
  std::unique_ptr<DatabaseView> view_;
  std::vector<Field*> fields_;
};

std::string MakeDir(const char* base, const char* name) {
  std::string pattern = std::string(base) + "/" + name + ".XXXXXX";
  Check(mkdtemp(pattern.data()) != nullptr, "the work folder");
  return pattern;
}

}  // namespace

int main(int argc, char** argv) {
  const char* env = std::getenv("FORM_BENCH_RECORDS");
  const char* given = argc > 1 ? argv[1] : env;
  const long records = given ? std::max(static_cast<long>(kSmallRecords), std::atol(given)) : 1000000;
  const char* base = std::getenv("TAVRIN_BENCH_DIR");
  if (!base) base = "/dev/shm";
  const std::string smallDir = MakeDir(base, "formmove_small");
  const std::string largeDir = MakeDir(base, "formmove_large");
  BtrInit("");
  {
    Side small(smallDir, kSmallRecords);
    Side large(largeDir, records);
    small.Chunk();  // warm the caches
    large.Chunk();
    const bool showChunks = std::getenv("TAVRIN_BENCH_CHUNKS") != nullptr;
    std::vector<double> smalls, larges;
    for (int chunk = 0; chunk < kChunks; ++chunk) {
      // The side that goes first changes every chunk.
      if (chunk % 2 == 0) {
        smalls.push_back(small.Chunk());
        larges.push_back(large.Chunk());
      } else {
        larges.push_back(large.Chunk());
        smalls.push_back(small.Chunk());
      }
      if (showChunks) std::printf("chunk %2d: %9.0f ns  %9.0f ns\n", chunk, smalls.back(), larges.back());
    }
    const double smallNs = Median(smalls), largeNs = Median(larges);
    std::printf("form moves, %d a chunk (Next/Previous within the first %d records), median of %d chunks\n",
                kMovesPerChunk, kSmallRecords, kChunks);
    std::printf("%10s %14s %22s\n", "records", "ns a move", "queries opening");
    std::printf("%10d %14.0f %22llu\n", kSmallRecords, smallNs,
                static_cast<unsigned long long>(small.openQueries));
    std::printf("%10ld %14.0f %22llu\n", records, largeNs,
                static_cast<unsigned long long>(large.openQueries));
    std::printf("ratio %ld / %d: %.2f (goal: at most 1.5)\n", records, kSmallRecords, largeNs / smallNs);
  }
  BtrStop();
  std::system(("rm -rf '" + smallDir + "' '" + largeDir + "'").c_str());
  return 0;
}
