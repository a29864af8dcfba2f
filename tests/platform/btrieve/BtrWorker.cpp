// A second running program for the multi-process tests: reads one command a
// line on stdin, answers one line on stdout. Records of the test files are
// 6 bytes: id (int2, key 0, unique) and value (int4).
//   open SLOT PATH MODE | close SLOT | insert SLOT ID VALUE -> status pos
//   get SLOT OP ID -> status id value | direct SLOT OP POS -> status id value
//   update SLOT ID VALUE | delete SLOT | unlock SLOT KEYNUM POS
//   count SLOT -> status count | scan SLOT -> status of the step that
//   ended a walk by position, records seen | begin | end | abort
//   fill SLOT FROM COUNT BYTES: inserts ids FROM.. (value = id), each with
//   BYTES of filler after its 6 bytes (a variable-length file) -> status
//   crashloop PATH0 PATH1 PATH2: committed transactions forever (below)
//   swaploop PATH: prints "swapping", then replaces the file at PATH with a
//   new empty one forever, as a rebuild's swap does (below)
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include "platform/btrieve/FileDeletion.h"
#include "tests/platform/btrieve/BtrTestSupport.h"

using namespace btr;
using namespace btrtest;

namespace {

int ValueOf(const std::string& r, size_t at, size_t n) {
  int v = 0;
  for (size_t i = 0; i < n; ++i) v |= static_cast<uint8_t>(r[at + i]) << (8 * i);
  if (n == 2 && v >= 0x8000) v -= 0x10000;
  return v;
}

std::string Rec(int id, int value) {
  return Le16(static_cast<uint16_t>(id)) + Le32(static_cast<uint32_t>(value));
}

int16_t Transaction(uint16_t op) {
  uint16_t length = 0;
  return BtrCall(op, nullptr, nullptr, &length, nullptr, 0);
}

// Transaction t inserts record (t, t) into each file and sets record 0 of
// the third file to t; after each End it prints "committed t". It goes on
// from the highest id it finds, so a killed loop can be started again.
int CrashLoop(const std::string& p0, const std::string& p1, const std::string& p2) {
  Table files[3];
  if (files[0].Open(p0) || files[1].Open(p1) || files[2].Open(p2)) return 1;
  int next = 1;
  if (files[0].Get(kOpGetLast, 0) == 0) next = ValueOf(files[0].record(), 0, 2) + 1;
  for (int t = next; t < 30000; ++t) {
    if (Transaction(kOpBeginTransaction) != 0) return 2;
    int16_t s = 0;
    for (Table& f : files) s = s ? s : f.Insert(Rec(t, t));
    if (s == 0) s = files[2].Get(kOpGetEqual, 0, Le16(0));
    if (s == 0) s = files[2].Update(Rec(0, t));
    if (s != 0) {
      Transaction(kOpAbortTransaction);
      std::printf("failed %d %d\n", t, s);
      std::fflush(stdout);
      return 3;
    }
    if (Transaction(kOpEndTransaction) == 0) {
      std::printf("committed %d\n", t);
      std::fflush(stdout);
    }
  }
  return 0;
}

// Each round makes an empty file beside PATH, moves the file at PATH to a
// backup name, the new file to PATH, and deletes the backup. A round that
// finds the file held (85) throws its new file away and starts again.
int SwapLoop(const std::string& path) {
  const std::vector<uint8_t> spec = CreateBuffer(6).Key({{1, 2, kTypeInteger}}, 0).Bytes();
  const std::string fresh = path + ".new";
  const std::string backup = path + "-old";
  std::printf("swapping\n");
  std::fflush(stdout);
  for (;;) {
    if (Create(fresh, spec) != 0) return 1;
    if (BtrRenameFile(path.c_str(), backup.c_str()) != 0) {
      BtrDeleteFile(fresh.c_str());
      continue;
    }
    if (BtrRenameFile(fresh.c_str(), path.c_str()) != 0) return 2;
    if (BtrDeleteFile(backup.c_str()) != 0) return 3;
  }
}

}  // namespace

int main() {
  std::map<int, Table> slots;
  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream in(line);
    std::string cmd;
    in >> cmd;
    std::ostringstream out;
    int slot = 0;
    if (cmd == "open") {
      std::string path;
      int mode;
      in >> slot >> path >> mode;
      out << slots[slot].Open(path, static_cast<int8_t>(mode));
    } else if (cmd == "close") {
      in >> slot;
      out << slots[slot].Close();
    } else if (cmd == "insert") {
      int id, value;
      in >> slot >> id >> value;
      uint32_t pos = 0;
      int16_t s = slots[slot].Insert(Rec(id, value));
      if (s == 0) slots[slot].GetPosition(&pos);
      out << s << " " << pos;
    } else if (cmd == "get" || cmd == "direct") {
      unsigned op, arg;
      in >> slot >> op >> arg;
      int16_t s = cmd == "get"
                      ? slots[slot].Get(static_cast<uint16_t>(op), 0, Le16(static_cast<uint16_t>(arg)))
                      : slots[slot].GetDirect(arg, 0, static_cast<uint16_t>(op - kOpGetDirect));
      out << s;
      if (s == 0)
        out << " " << ValueOf(slots[slot].record(), 0, 2) << " " << ValueOf(slots[slot].record(), 2, 4);
    } else if (cmd == "update") {
      int id, value;
      in >> slot >> id >> value;
      out << slots[slot].Update(Rec(id, value));
    } else if (cmd == "delete") {
      in >> slot;
      out << slots[slot].Delete();
    } else if (cmd == "unlock") {
      int keyNum;
      uint32_t pos;
      in >> slot >> keyNum >> pos;
      out << slots[slot].Unlock(keyNum == 0 ? 0 : pos);
    } else if (cmd == "count") {
      in >> slot;
      out << "0 " << slots[slot].Count();
    } else if (cmd == "scan") {
      in >> slot;
      int seen = 0;
      int16_t s = slots[slot].Step(kOpStepFirst);
      for (; s == 0; s = slots[slot].Step(kOpStepNext)) ++seen;
      out << s << " " << seen;
    } else if (cmd == "fill") {
      int from, count, bytes;
      in >> slot >> from >> count >> bytes;
      const std::string filler(static_cast<size_t>(bytes), 'f');
      int16_t s = 0;
      for (int id = from; s == 0 && id < from + count; ++id) s = slots[slot].Insert(Rec(id, id) + filler);
      out << s;
    } else if (cmd == "begin") {
      out << Transaction(kOpBeginTransaction);
    } else if (cmd == "end") {
      out << Transaction(kOpEndTransaction);
    } else if (cmd == "abort") {
      out << Transaction(kOpAbortTransaction);
    } else if (cmd == "crashloop") {
      std::string p0, p1, p2;
      in >> p0 >> p1 >> p2;
      return CrashLoop(p0, p1, p2);
    } else if (cmd == "swaploop") {
      std::string path;
      in >> path;
      return SwapLoop(path);
    } else {
      out << "unknown";
    }
    std::cout << out.str() << std::endl;
  }
  return 0;
}
