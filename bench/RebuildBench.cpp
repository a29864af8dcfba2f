// Rebuilding a table of 100,000 records against copying the same records
// with record-manager operations directly, in the same run:
//   rebuild  TableRebuild from Start through its steps to Cleanup, the swap
//            of the files included;
//   direct   the same file created from the same definition, every record
//            read in physical order (Step First, Step Next) and inserted
//            (accelerated mode), the file closed.
// The two take turns over several rounds; prints each side's median, their
// ratio (the goal is at most 2) and the longest step.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "db/tables/BtrieveTable.h"
#include "db/dictionary/BuiltinData.h"
#include "db/tables/CreateBuffer.h"
#include "db/dictionary/DataDictionary.h"
#include "db/fields/Field.h"
#include "db/dictionary/SystemTables.h"
#include "dbtools/tables/TableRebuild.h"
#include "platform/btrieve/BtrCall.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRecords = 100000;
constexpr const char* kTable = "CUSTOMER";

double Millis(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "%s failed\n", what);
  std::exit(1);
}

FieldDef Field(const char* id, int type, int size, int offset) {
  FieldDef field;
  field.SetTableId(kTable);
  field.SetId(id);
  field.SetDescription(id);
  field.SetType(type);
  field.SetSize(size);
  field.SetStorageSize(DataDictionary::GetStorageSize(kTableTypeBtrieve, type, size));
  field.SetOffset(offset);
  field.SetFlags(kFieldComparable);
  return field;
}

// CUSTOMER: CUSTNO Long (unique index), NAME Character 30 (index with
// duplicates), CITY Character 20.
void MakeDatabase(const std::string& directory) {
  DataDictionary maker(directory, nullptr);
  maker.Clear();
  TableDef table;
  table.SetId(kTable);
  table.SetDescription("Customers");
  table.SetType(kTableTypeBtrieve);
  table.SetUserTable(1);
  table.SetRecordLength(2 + 4 + 31 + 21);
  table.SetPageSize(4096);
  table.SetFileName("CUSTOMER.DAT");
  maker.Tables()->Append(table);
  maker.Fields()->Append(Field("CUSTNO", kFieldLong, 4, 2));
  maker.Fields()->Append(Field("NAME", kFieldCharacter, 30, 6));
  maker.Fields()->Append(Field("CITY", kFieldCharacter, 20, 37));
  const char* segments[] = {"CUSTNO", "NAME"};
  for (int i = 0; i < 2; ++i) {
    IndexDef index;
    index.SetTableId(kTable);
    index.SetName(i == 0 ? "by Number" : "by Name");
    index.SetFlags(i == 0 ? 0 : kIndexDuplicates);
    index.SetSegmentCount(1);
    index.SetSegment(0, segments[i]);
    maker.Indexes()->Append(index);
  }
  Check(SystemTables::Add(maker, "BENCH", "Rebuild benchmark", directory.c_str()) == 0, "dictionary");
  DataDictionary dictionary(directory, nullptr);
  Check(dictionary.Open((directory + "/BENCH.DDF").c_str(), kDdRead) == 0, "open");
  std::unique_ptr<BtrieveTable> file = dictionary.OpenTable(kTable);
  Check(file && file->Open(btr::kModeAccelerated) == 0, "open table");
  for (int i = 0; i < kRecords; ++i) {
    file->ClearRecord();
    file->FindField("CUSTNO")->SetLong(i);
    file->FindField("NAME")->SetText(("Customer " + std::to_string((i * 7919) % kRecords)).c_str());
    file->FindField("CITY")->SetText(("City " + std::to_string(i % 97)).c_str());
    int32_t position = 0;
    Check(file->Insert(&position) == 0, "insert");
  }
  Check(file->Close() == 0, "close");
}

// Returns the longest step in milliseconds.
double Rebuild(DataDictionary& dictionary) {
  TableRebuild rebuild(&dictionary, kTable, nullptr, kRebuildAsk, nullptr);
  Check(rebuild.Start() == 1, "rebuild start");
  double longest = 0;
  int reason = TableRebuild::kGoOn;
  while (reason == TableRebuild::kGoOn) {
    const Clock::time_point begin = Clock::now();
    reason = rebuild.Step();
    longest = std::max(longest, Millis(Clock::now() - begin));
  }
  Check(rebuild.Cleanup(reason) == 0, "rebuild");
  Check(rebuild.Value(TableRebuild::kWritten) == kRecords, "rebuild count");
  return longest;
}

void DirectCopy(DataDictionary& dictionary, const std::string& source, const std::string& target) {
  std::vector<uint8_t> create;
  Check(BuildCreateBuffer(dictionary, kTable, kUpperCollation, create) == 0, "create buffer");
  std::vector<char> from(source.begin(), source.end()), to(target.begin(), target.end());
  from.resize(256, '\0');
  to.resize(256, '\0');
  uint8_t in[btr::kPositionBlockSize] = {}, out[btr::kPositionBlockSize] = {};
  uint16_t length = static_cast<uint16_t>(create.size());
  Check(BtrCall(btr::kOpCreate, out, create.data(), &length, to.data(), 0) == 0, "create");
  length = 0;
  Check(BtrCall(btr::kOpOpen, in, nullptr, &length, from.data(), btr::kModeReadOnly) == 0, "open source");
  length = 0;
  Check(BtrCall(btr::kOpOpen, out, nullptr, &length, to.data(), btr::kModeAccelerated) == 0, "open target");
  std::vector<uint8_t> record(4096);
  char key[256] = {};
  int copied = 0;
  for (uint16_t op = btr::kOpStepFirst;; op = btr::kOpStepNext) {
    length = static_cast<uint16_t>(record.size());
    const int status = BtrCall(op, in, record.data(), &length, key, 0);
    if (status == btr::kStatusEndOfFile) break;
    Check(status == 0, "step");
    Check(BtrCall(btr::kOpInsert, out, record.data(), &length, key, 0) == 0, "insert copy");
    ++copied;
  }
  length = 0;
  BtrCall(btr::kOpClose, in, nullptr, &length, nullptr, 0);
  length = 0;
  Check(BtrCall(btr::kOpClose, out, nullptr, &length, nullptr, 0) == 0, "close copy");
  Check(copied == kRecords, "copy count");
  unlink(target.c_str());
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const char* base = std::getenv("TAVRIN_BENCH_DIR");
  const std::string directory =
      std::string(base ? base : "/dev/shm") + "/tavrin-rebuild-bench-" + std::to_string(getpid());
  mkdir(directory.c_str(), 0700);
  MakeDatabase(directory);
  DataDictionary dictionary(directory, nullptr);
  Check(dictionary.Open((directory + "/BENCH.DDF").c_str(), kDdRead) == 0, "open");
  TableDef table;
  dictionary.FindTable(kTable, table);
  const std::string source = dictionary.FilePath(table);
  const std::string target = directory + "/COPY.DAT";
  std::vector<double> ours, direct;
  double longest = 0;
  for (int round = 0; round < rounds; ++round) {
    for (int side = 0; side < 2; ++side) {
      const bool rebuildSide = (side == 0) == (round % 2 == 0);
      const Clock::time_point begin = Clock::now();
      if (rebuildSide)
        longest = std::max(longest, Rebuild(dictionary));
      else
        DirectCopy(dictionary, source, target);
      (rebuildSide ? ours : direct).push_back(Millis(Clock::now() - begin));
    }
  }
  const double a = Median(ours), b = Median(direct);
  std::printf("rebuild of %d records: %.1f ms (median of %d)\n", kRecords, a, rounds);
  std::printf("direct record-manager copy: %.1f ms\n", b);
  std::printf("ratio rebuild / direct copy: %.2f (goal at most 2)\n", a / b);
  std::printf("longest step: %.2f ms\n", longest);
  dictionary.Close(1);
  std::system(("rm -rf '" + directory + "'").c_str());
  return 0;
}
