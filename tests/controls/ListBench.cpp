// Opening and scrolling a record list over a table of 100 records and over
// one of 1,000,000: the list asks only for the rows it shows, so one
// session of the same user actions should cost the same over both. Prints
// the requests and the time of a session for each size and their ratio,
// for the bare list over the table and for the list window's source: the
// rows read through a database view, each row's text made of its columns,
// and the view moved back onto the selected record after every fetch.
//
// Run by hand (not a ctest test; building the large table takes a while):
//   build/<native>/tests/controls/controls_list_bench
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "controls/ScrollInput.h"
#include "controls/TableRequest.h"
#include "db/BtrieveTable.h"
#include "db/Database.h"
#include "db/DatabaseView.h"
#include "db/Field.h"
#include "forms/ListColumns.h"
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

// The list window's source: a view of the table, the columns' texts, and
// the view read back at the selected record when a fetch ends.
class ViewHost : public FakeScrollHost {
 public:
  explicit ViewHost(DatabaseView& view) : view_(view) {
    for (const char* name : {"NAME", "CITY", "AGE"}) columns_.push_back(view.FindField(name));
  }
  long Request(int message, ScrollRow& row) override {
    ++requests;
    int32_t position = kNoKey;
    if (ReadRequestedRecord(view_, message, row.key, position) != 0) {
      row.key = kNoKey;
      return 0;
    }
    row.key = position;
    last_ = position;
    std::vector<std::string> values;
    for (Field* field : columns_) values.push_back(field->TextOf());
    text_ = RowTextOf(values);
    row.text = text_.c_str();
    return 1;
  }
  void Notify(int code) override {
    if (code != SWN_FETCHEND || !state || state->CurrentKey() == kNoKey || state->CurrentKey() == last_) return;
    if (view_.GetDirect(state->CurrentKey(), 0) == 0) last_ = state->CurrentKey();
  }
  const ScrollWindowState* state = nullptr;

 private:
  DatabaseView& view_;
  std::vector<Field*> columns_;
  std::string text_;
  int32_t last_ = kNoKey;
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

// One session: the table (or view) opened, the list of 20 rows loaded,
// paged and scrolled down and up, sent to its end and back, the thumb
// dragged to both ends; within the first 100 records, so that both sizes
// ask the same.
template <typename Host, typename Source>
int RunSession(Source& source) {
  Host host(source);
  host.client = ScrollRect{0, 0, 400, 300};
  ScrollWindowState state(host, SWS_WANTCHARS, 16);
  ScrollInput input(state, host);
  state.SetMetrics(7, 15, 7, 15);
  state.Layout();
  if constexpr (std::is_same_v<Host, ViewHost>) host.state = &state;
  state.Reload();
  Scroll(input);
  return host.requests;
}

void Session(Database& db, bool throughView, int& requests) {
  if (throughView) {
    DatabaseView view(&db, "PEOPLE", "NAME,CITY,AGE", 0);
    view.OpenView(0, 0);
    requests = RunSession<ViewHost>(view);
    view.Close();
    return;
  }
  BtrieveTable table(&db, "PEOPLE");
  table.Open(0);
  requests = RunSession<TableHost>(table);
  table.Close();
}

struct Figures {
  int requests = 0;
  double millis = 0;
};

Figures Time(Database& db, bool throughView) {
  Figures figures;
  Session(db, throughView, figures.requests);  // warm the caches
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kSessions; ++i) Session(db, throughView, figures.requests);
  std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
  figures.millis = elapsed.count() / kSessions;
  return figures;
}

// The bare list's figures and the list window's, over one table.
bool Measure(int records, Figures& bare, Figures& window) {
  TempDir dir;
  MakeShopDatabase(dir.Path());
  Database db(dir.File("SHOP").c_str(), dir.Path(), nullptr);
  if (!db.IsOpen() || !Fill(db, records)) {
    std::fprintf(stderr, "cannot make the table of %d records\n", records);
    return false;
  }
  bare = Time(db, false);
  window = Time(db, true);
  return true;
}

void Report(const char* what, const Figures& small, const Figures& large) {
  std::printf("%s\n%10s %10s %14s\n", what, "records", "requests", "ms a session");
  std::printf("%10d %10d %14.2f\n", 100, small.requests, small.millis);
  std::printf("%10d %10d %14.2f\n", 1000000, large.requests, large.millis);
  if (small.millis > 0)
    std::printf("ratio 1,000,000 / 100: %.2f (goal: under 2)\n", large.millis / small.millis);
}

}  // namespace

int main() {
  Figures smallBare, smallWindow, largeBare, largeWindow;
  if (!Measure(100, smallBare, smallWindow) || !Measure(1000000, largeBare, largeWindow)) return 1;
  Report("record list over the table", smallBare, largeBare);
  Report("list window over a view of it", smallWindow, largeWindow);
  return 0;
}
