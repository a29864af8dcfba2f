// A running copy for the rebuild crash test: opens the shop database given
// on its command line and, until it is killed, converts CUSTOMER back and
// forth between NAME of 10 and of 30 characters, with a plain rebuild
// between. It writes one line per finished round, so that the test knows
// it is under way.
#include <cstdio>
#include <string>

#include "db/dictionary/DataDictionary.h"
#include "dbtools/tables/TableRebuild.h"
#include "tests/dbtools/RebuildFixture.h"

namespace {

int RunOnce(DataDictionary& dictionary, const std::vector<uint8_t>* block) {
  TableRebuild rebuild(&dictionary, kCustomer, block, 2, nullptr);
  if (!rebuild.Start()) return rebuild.StartReason();
  int reason = TableRebuild::kGoOn;
  while (reason == TableRebuild::kGoOn) reason = rebuild.Step();
  return rebuild.Cleanup(reason);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::string directory = argv[1];
  for (long round = 0;; ++round) {
    DataDictionary dictionary(directory, nullptr);
    if (dictionary.Open((directory + "/SHOP.DDF").c_str(), kDdRead) != 0) return 3;
    const int size = FieldSize(dictionary, kCustomer, "NAME") == 10 ? 30 : 10;
    const std::vector<uint8_t> block =
        EditedBlock(dictionary, [size](TableBlock& b) { Resize(b, "NAME", size); });
    if (block.empty() || RunOnce(dictionary, &block) != 0 || RunOnce(dictionary, nullptr) != 0) return 4;
    std::printf("%ld\n", round);
    std::fflush(stdout);
  }
}
