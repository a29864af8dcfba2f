// An SQLite file system over the default one that the record-manager tests
// put in its place while they live: it fails writes as a full disk does,
// and calls a test's hook at a chosen sync or delete, so that a test can
// copy a commit's files at that moment (a crash image) or play another
// running copy. Only connections opened while it lives use it.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>

namespace btrtest {

class FaultVfs {
 public:
  FaultVfs();   // becomes the default
  ~FaultVfs();  // REQUIRES: no connection opened through it is still open
  FaultVfs(const FaultVfs&) = delete;
  FaultVfs& operator=(const FaultVfs&) = delete;

  // Writes answer SQLITE_FULL once this many more bytes have been written;
  // a negative budget writes without limit.
  void SetWriteBudget(int64_t bytes) { budget_ = bytes; }
  // hook(name) runs once, before the first sync (or delete) of a file whose
  // name ends in suffix ("-mj" matches any super-journal).
  void OnSync(const std::string& suffix, std::function<void(const std::string&)> hook);
  void OnDelete(const std::string& suffix, std::function<void(const std::string&)> hook);
  // From now on keeps the offsets of the writes into files whose name ends
  // in suffix: the pages SQLite writes there.
  void RecordWrites(const std::string& suffix);
  const std::set<int64_t>& writtenOffsets() const { return written_; }

 private:
  struct Hook {
    std::string suffix;
    std::function<void(const std::string&)> run;
  };
  static bool Matches(const std::string& name, const std::string& suffix);
  static void Fire(Hook* hook, const char* name);
  static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags);
  static int Delete(sqlite3_vfs* vfs, const char* name, int syncDir);
  static int Access(sqlite3_vfs* vfs, const char* name, int flags, int* out);
  static int FullPathname(sqlite3_vfs* vfs, const char* name, int n, char* out);
  static int Randomness(sqlite3_vfs* vfs, int n, char* out);
  static int Sleep(sqlite3_vfs* vfs, int micros);
  static int CurrentTime(sqlite3_vfs* vfs, double* now);
  static int GetLastError(sqlite3_vfs* vfs, int n, char* out);
  static int CurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* now);
  friend struct FaultFileMethods;

  sqlite3_vfs vfs_{};
  sqlite3_vfs* real_ = nullptr;
  int64_t budget_ = -1;
  Hook sync_;
  Hook delete_;
  std::string recordSuffix_;
  std::set<int64_t> written_;
};

}  // namespace btrtest
