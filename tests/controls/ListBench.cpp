// Opening and scrolling a record list over a table of 100 records and over
// one of 1,000,000: the list asks only for the rows it shows, so one
// session of the same user actions should cost the same over both. Prints
// the requests and the time of a session for each size and their ratio.
//
// Run by hand (not a ctest test; building the large table takes a while):
//   build/<native>/tests/controls/controls_list_bench
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "controls/ScrollInput.h"
#include "controls/TableRequest.h"
#include "db/BtrieveTable.h"
#include "db/Database.h"
#include "db/Field.h"
#include "platform/btrieve/BtrCall.h"
#include "tests/controls/FakeScrollHost.h"
#include "tests/db/ShopDatabase.h"
#include "tests/db/TempDir.h"

namespace {

constexpr int kSessions = 20;

// The list's owner: answers from the table as a list window does.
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

// Fills PEOPLE with n records in one transaction.
bool Fill(Database& db, int n) {
  BtrieveTable table(&db, "PEOPLE");
  if (table.Open(0) != 0) return false;
  uint8_t block[128] = {};
  uint16_t length = 0;
  BtrCall(btr::kOpBeginTransaction, block, nullptr, &length, nullptr, 0);
  for (int i = 0; i < n; ++i) {
    table.ClearRecord();
    char name[21];
    std::snprintf(name, sizeof name, "Name %08lld", static_cast<long long>(i) * 7919 % n);
    table.FindField("NAME")->SetText(name);
    int32_t position;
    if (table.Insert(&position) != 0) return false;
  }
  BtrCall(btr::kOpEndTransaction, block, nullptr, &length, nullptr, 0);
  return table.Close() == 0;
}

// One session: the table opened, the list of 20 rows loaded, paged and
// scrolled down and up, sent to its end and back, the thumb dragged to both
// ends; within the first 100 records, so that both sizes ask the same.
void Session(Database& db, int& requests) {
  BtrieveTable table(&db, "PEOPLE");
  table.Open(0);
  TableHost host(table);
  host.client = ScrollRect{0, 0, 400, 300};
  ScrollWindowState state(host, SWS_WANTCHARS, 16);
  ScrollInput input(state, host);
  state.SetMetrics(7, 15, 7, 15);
  state.Layout();
  state.Reload();
  for (int i = 0; i < 4; ++i) input.KeyDown(ScrollKey::kPageDown);
  for (int i = 0; i < 20; ++i) input.KeyDown(ScrollKey::kDown);
  input.KeyDown(ScrollKey::kEnd);
  for (int i = 0; i < 4; ++i) input.KeyDown(ScrollKey::kPageUp);
  for (int i = 0; i < 20; ++i) input.VScroll(kSbLineUp, 0);
  input.KeyDown(ScrollKey::kHome);
  input.VScroll(kSbThumbPosition, 2);
  input.VScroll(kSbThumbPosition, 0);
  table.Close();
  requests = host.requests;
}

struct Figures {
  int requests = 0;
  double millis = 0;
};

Figures Measure(int records) {
  TempDir dir;
  MakeShopDatabase(dir.Path());
  Database db(dir.File("SHOP").c_str(), dir.Path(), nullptr);
  Figures figures;
  if (!db.IsOpen() || !Fill(db, records)) {
    std::fprintf(stderr, "cannot make the table of %d records\n", records);
    return figures;
  }
  Session(db, figures.requests);  // warm the caches
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kSessions; ++i) Session(db, figures.requests);
  std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
  figures.millis = elapsed.count() / kSessions;
  return figures;
}

}  // namespace

int main() {
  Figures small = Measure(100);
  Figures large = Measure(1000000);
  std::printf("%10s %10s %14s\n", "records", "requests", "ms a session");
  std::printf("%10d %10d %14.2f\n", 100, small.requests, small.millis);
  std::printf("%10d %10d %14.2f\n", 1000000, large.requests, large.millis);
  if (small.millis > 0)
    std::printf("ratio 1,000,000 / 100: %.2f (goal: under 2)\n", large.millis / small.millis);
  return small.millis > 0 && large.millis > 0 ? 0 : 1;
}
