// Opening and paging a record list over a table of 100 records against the
// same over one of 1,000,000: the list asks only for the rows it shows, so
// one session of the same user actions should cost the same over both.
//
// Two roads, each timed over both tables:
// - the bare record list: the row engine answered from the table directly;
// - the list window's road: the rows read through a database view, each
//   row's text made from its columns by the list window's own ListRowText,
//   and the view moved back onto the selected record after every fetch by
//   its own RepositionAfterFetch. The window itself needs Wine and a
//   display, which this native build has not; everything it does between
//   the grid's requests and the view is here.
// A session opens the table (or view), loads a list of 20 rows, pages and
// scrolls it down and up, sends it to its end and back and drags the thumb
// to both ends, all within the first 100 records so that both tables are
// asked the same.
//
// The two tables take turns, chunk by chunk, the one that goes first
// changing every chunk; a figure is the median of the chunks' ms a session.
// Prints the requests and ms of a session for each size and their ratio
// (goal: under 2) for both roads.
//
//   build/bench/bench/list_bench [records]
// The large table's size comes from the argument, else 1,000,000. Files go
// to /dev/shm unless TAVRIN_BENCH_DIR names another place.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "controls/scrollwindow/ScrollInput.h"
#include "controls/scrollwindow/TableRequest.h"
#include "bench/PeopleBench.h"
#include "db/tables/BtrieveTable.h"
#include "db/Database.h"
#include "db/views/DatabaseView.h"
#include "db/fields/Field.h"
#include "forms/lists/ListRecords.h"
#include "platform/btrieve/BtrCall.h"
#include "tests/controls/FakeScrollHost.h"
#include "tests/db/ShopDatabase.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr long kSmallRecords = 100;
constexpr int kSessionsPerChunk = 10;
constexpr int kChunks = 11;
const char kColumns[] = "NAME,CITY,AGE";

// The bare list's owner: answers from the table.
class TableHost : public FakeScrollHost {
 public:
  explicit TableHost(KeyedTable& table) : table_(table) {}
  long Request(int message, ScrollRow& row) override {
    ++requests;
    int32_t position = kNoKey;
    if (ReadRequestedRecord(table_, message, row.key, position) != 0) {
      row.key = kNoKey;
      return 0;
    }
    row.key = position;
    text_ = table_.FindField("NAME")->TextOf();
    row.text = text_.c_str();
    return 1;
  }
  void Notify(int) override {}

 private:
  KeyedTable& table_;
  std::string text_;
};

// The list window's road: its view, its row texts, and the view read back
// at the selected record when a fetch ends.
class ViewHost : public FakeScrollHost {
 public:
  explicit ViewHost(DatabaseView& view) : view_(view) {
    std::string names = kColumns;
    for (size_t at = 0; at != std::string::npos;) {
      const size_t comma = names.find(',', at);
      columns_.push_back(view.FindField(string(names.substr(at, comma - at).c_str())));
      Check(columns_.back() != nullptr, "a column of the view");
      descriptions_.push_back(false);
      at = comma == std::string::npos ? comma : comma + 1;
    }
  }
  long Request(int message, ScrollRow& row) override {
    ++requests;
    if (ReadRequestedRecord(view_, message, row.key, position_) != 0) {
      row.key = kNoKey;
      return 0;
    }
    row.key = position_;
    text_ = ListRowText(columns_, descriptions_, nullptr);
    row.text = text_.c_str();
    return 1;
  }
  void Notify(int code) override {
    if (code == SWN_FETCHEND && state)
      RepositionAfterFetch(&view_, state->CurrentKey(), remembered_, position_);
  }
  const ScrollWindowState* state = nullptr;

 private:
  DatabaseView& view_;
  std::vector<Field*> columns_;
  std::vector<bool> descriptions_;
  std::string text_;
  int32_t position_ = kNoKey;
  int32_t remembered_ = kNoKey;
};

// The user's actions of a session on a list that is loaded.
void Scroll(ScrollInput& input) {
  for (int i = 0; i < 4; ++i) input.KeyDown(ScrollKey::kPageDown);
  for (int i = 0; i < 20; ++i) input.KeyDown(ScrollKey::kDown);
  input.KeyDown(ScrollKey::kEnd);
  for (int i = 0; i < 4; ++i) input.KeyDown(ScrollKey::kPageUp);
  for (int i = 0; i < 20; ++i) input.VScroll(kSbLineUp, 0);
  input.KeyDown(ScrollKey::kHome);
  input.VScroll(kSbThumbPosition, 2);
  input.VScroll(kSbThumbPosition, 0);
}

template <typename Host, typename Source>
int RunSession(Source& source) {
  Host host(source);
  host.client = Rect{0, 0, 400, 300};
  ScrollWindowState state(host, SWS_WANTCHARS, 16);
  ScrollInput input(state, host);
  state.SetMetrics(7, 15, 7, 15);
  state.Layout();
  if constexpr (std::is_same_v<Host, ViewHost>) host.state = &state;
  state.Reload();
  Scroll(input);
  return host.requests;
}

// One table in a folder of its own.
class Side {
 public:
  Side(const std::string& dir, long records) : records(records) {
    MakeShopDatabase(dir);
    db_ = std::make_unique<Database>((dir + "/SHOP").c_str(), dir, nullptr);
    Check(db_->IsOpen(), "opening the database");
    FillPeople(*db_, records);
  }

  // A chunk of sessions on one road: ms a session.
  double Chunk(bool throughView) {
    const auto start = Clock::now();
    for (int i = 0; i < kSessionsPerChunk; ++i) {
      if (throughView) {
        DatabaseView view(db_.get(), string("PEOPLE"), string(kColumns), 0);
        Check(view.OpenView(0, 0) == 0, "opening the view");
        requests[1] = RunSession<ViewHost>(view);
        view.Close();
      } else {
        BtrieveTable table(db_.get(), "PEOPLE");
        Check(table.Open(0) == 0, "opening the table");
        requests[0] = RunSession<TableHost>(table);
        table.Close();
      }
    }
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / kSessionsPerChunk;
  }

  const long records;
  int requests[2] = {0, 0};

 private:
  std::unique_ptr<Database> db_;
};

std::string MakeDir(const char* base, const char* name) {
  std::string pattern = std::string(base) + "/" + name + ".XXXXXX";
  Check(mkdtemp(pattern.data()) != nullptr, "the work folder");
  return pattern;
}

void Report(const char* what, int road, const Side& small, double smallMs, const Side& large,
            double largeMs) {
  std::printf("%s\n%10s %10s %14s\n", what, "records", "requests", "ms a session");
  std::printf("%10ld %10d %14.3f\n", small.records, small.requests[road], smallMs);
  std::printf("%10ld %10d %14.3f\n", large.records, large.requests[road], largeMs);
  std::printf("ratio %ld / %ld: %.2f (goal: under 2)\n\n", large.records, small.records, largeMs / smallMs);
}

}  // namespace

int main(int argc, char** argv) {
  const long records = argc > 1 ? std::max(kSmallRecords, std::atol(argv[1])) : 1000000;
  const char* base = std::getenv("TAVRIN_BENCH_DIR");
  if (!base) base = "/dev/shm";
  const std::string smallDir = MakeDir(base, "list_small");
  const std::string largeDir = MakeDir(base, "list_large");
  BtrInit("");
  {
    Side small(smallDir, kSmallRecords);
    Side large(largeDir, records);
    const bool showChunks = std::getenv("TAVRIN_BENCH_CHUNKS") != nullptr;
    for (int road : {0, 1}) {
      small.Chunk(road == 1);  // warm the caches
      large.Chunk(road == 1);
      std::vector<double> smalls, larges;
      for (int chunk = 0; chunk < kChunks; ++chunk) {
        if (chunk % 2 == 0) {
          smalls.push_back(small.Chunk(road == 1));
          larges.push_back(large.Chunk(road == 1));
        } else {
          larges.push_back(large.Chunk(road == 1));
          smalls.push_back(small.Chunk(road == 1));
        }
        if (showChunks) std::printf("chunk %2d: %9.3f ms  %9.3f ms\n", chunk, smalls.back(), larges.back());
      }
      Report(road == 0 ? "record list over the table" : "list window's road over a view of the table", road,
             small, Median(smalls), large, Median(larges));
    }
  }
  BtrStop();
  std::system(("rm -rf '" + smallDir + "' '" + largeDir + "'").c_str());
  return 0;
}
