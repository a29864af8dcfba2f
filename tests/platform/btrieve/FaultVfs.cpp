/*
 * Wraps SQLite's default file system so that tests can limit writes, run a hook before a sync or
 * delete, and record write offsets. Constructing a FaultVfs makes it the default; Open then pairs
 * each real file with a wrapper whose method table leads to FaultFileMethods. Those methods find
 * the owning FaultVfs through the wrapper, apply its budget, hooks and recording, and hand the
 * call to the real file. The budget and hooks belong to the FaultVfs, so all files opened through
 * it share them.
 */
#include "tests/platform/btrieve/FaultVfs.h"

#include <cstring>

namespace btrtest {

namespace {

// Our file object, followed in the same allocation by the real one.
struct FaultFile {
  // Must stay the first member: SQLite knows the file only as a sqlite3_file pointer, and Cast
  // turns that pointer back into a FaultFile.
  sqlite3_file base;
  FaultVfs* owner;
  const char* name;  // SQLite keeps it valid until xClose; null for temporary files
  sqlite3_file* real;
};

FaultFile* Cast(sqlite3_file* f) { return reinterpret_cast<FaultFile*>(f); }
sqlite3_file* Real(sqlite3_file* f) { return Cast(f)->real; }

}  // namespace

// Stands outside the unnamed namespaces because the header's friend declaration names
// btrtest::FaultFileMethods; a struct in an unnamed namespace would be another type without access
// to the private members.
struct FaultFileMethods {
  static int Close(sqlite3_file* f) {
    const int rc = Real(f)->pMethods->xClose(Real(f));
    // A null method table tells SQLite that the file is closed.
    Cast(f)->base.pMethods = nullptr;
    return rc;
  }
  static int Read(sqlite3_file* f, void* p, int n, sqlite3_int64 at) {
    return Real(f)->pMethods->xRead(Real(f), p, n, at);
  }
  static int Write(sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
    FaultVfs* owner = Cast(f)->owner;
    // A write passes whole or not at all, and a refused one costs nothing. With a budget of 5000,
    // a first write of 4096 leaves 904, a second fails, and a later one of 512 still passes.
    if (owner->budget_ >= 0) {
      if (owner->budget_ < n) return SQLITE_FULL;
      owner->budget_ -= n;
    }
    // The null check must come before Matches, which would build a string from the name. The
    // offset is kept before the real write, so it stays recorded even if that write fails; writes
    // refused by the budget never get here.
    if (!owner->recordSuffix_.empty() && Cast(f)->name != nullptr &&
        FaultVfs::Matches(Cast(f)->name, owner->recordSuffix_)) {
      owner->written_.insert(at);
    }
    return Real(f)->pMethods->xWrite(Real(f), p, n, at);
  }
  static int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    return Real(f)->pMethods->xTruncate(Real(f), size);
  }
  static int Sync(sqlite3_file* f, int flags) {
    // Fires before the real sync, so the hook finds the data written but not yet synced by this
    // call.
    FaultVfs::Fire(&Cast(f)->owner->sync_, Cast(f)->name);
    return Real(f)->pMethods->xSync(Real(f), flags);
  }
  static int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return Real(f)->pMethods->xFileSize(Real(f), size);
  }
  static int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
  static int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
  static int CheckReservedLock(sqlite3_file* f, int* out) {
    return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
  }
  static int FileControl(sqlite3_file* f, int op, void* arg) {
    return Real(f)->pMethods->xFileControl(Real(f), op, arg);
  }
  static int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
  static int DeviceCharacteristics(sqlite3_file* f) {
    return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
  }
  // Changes that SQLite makes through this mapped memory do not pass through Write, so they
  // neither use the budget nor get recorded.
  static int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** p) {
    return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, p);
  }
  static int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
  }
  static void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
  static int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
  }
  static int Fetch(sqlite3_file* f, sqlite3_int64 at, int n, void** p) {
    return Real(f)->pMethods->xFetch(Real(f), at, n, p);
  }
  static int Unfetch(sqlite3_file* f, sqlite3_int64 at, void* p) {
    return Real(f)->pMethods->xUnfetch(Real(f), at, p);
  }
};

namespace {

// Version 3 like the default file system's own files; we only ever wrap those.
const sqlite3_io_methods kMethods = {
    3,
    FaultFileMethods::Close,
    FaultFileMethods::Read,
    FaultFileMethods::Write,
    FaultFileMethods::Truncate,
    FaultFileMethods::Sync,
    FaultFileMethods::FileSize,
    FaultFileMethods::Lock,
    FaultFileMethods::Unlock,
    FaultFileMethods::CheckReservedLock,
    FaultFileMethods::FileControl,
    FaultFileMethods::SectorSize,
    FaultFileMethods::DeviceCharacteristics,
    FaultFileMethods::ShmMap,
    FaultFileMethods::ShmLock,
    FaultFileMethods::ShmBarrier,
    FaultFileMethods::ShmUnmap,
    FaultFileMethods::Fetch,
    FaultFileMethods::Unfetch,
};

FaultVfs* Owner(sqlite3_vfs* vfs) { return static_cast<FaultVfs*>(vfs->pAppData); }

}  // namespace

// The default must be looked up before this object is registered; afterwards the lookup would
// return this object and every call would forward to itself.
FaultVfs::FaultVfs() : real_(sqlite3_vfs_find(nullptr)) {
  // Version 2 is the one that adds xCurrentTimeInt64; the system call methods of version 3 are not
  // offered.
  vfs_.iVersion = 2;
  // SQLite allocates this many bytes per file, enough for the wrapper and the real file object
  // behind it.
  vfs_.szOsFile = static_cast<int>(sizeof(FaultFile)) + real_->szOsFile;
  vfs_.mxPathname = real_->mxPathname;
  vfs_.zName = "tavrin-fault";
  vfs_.pAppData = this;
  vfs_.xOpen = Open;
  vfs_.xDelete = Delete;
  vfs_.xAccess = Access;
  vfs_.xFullPathname = FullPathname;
  vfs_.xRandomness = Randomness;
  vfs_.xSleep = Sleep;
  vfs_.xCurrentTime = CurrentTime;
  vfs_.xGetLastError = GetLastError;
  vfs_.xCurrentTimeInt64 = CurrentTimeInt64;
  sqlite3_vfs_register(&vfs_, 1);
}

FaultVfs::~FaultVfs() {
  sqlite3_vfs_unregister(&vfs_);
  // Registering the real one again explicitly makes it the default, rather than leaving the choice
  // to SQLite.
  sqlite3_vfs_register(real_, 1);
}

void FaultVfs::OnSync(const std::string& suffix, std::function<void(const std::string&)> hook) {
  // Replaces a hook set earlier, even one that has not run yet.
  sync_ = {suffix, std::move(hook)};
}

void FaultVfs::OnDelete(const std::string& suffix, std::function<void(const std::string&)> hook) {
  delete_ = {suffix, std::move(hook)};
}

void FaultVfs::RecordWrites(const std::string& suffix) {
  recordSuffix_ = suffix;
  written_.clear();
}

bool FaultVfs::Matches(const std::string& name, const std::string& suffix) {
  // A super-journal's name goes on after "-mj" with further characters, so an end match would miss
  // it. The search covers the whole path, directories included.
  if (suffix == "-mj") return name.find("-mj") != std::string::npos;
  // The size check keeps the subtraction below from wrapping around when the name is shorter than
  // the suffix.
  return name.size() >= suffix.size() &&
         name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

void FaultVfs::Fire(Hook* hook, const char* name) {
  // A call that does not match leaves the hook armed for a later one.
  if (!hook->run || name == nullptr || !Matches(name, hook->suffix)) return;
  // Disarmed before it runs, so a hook that itself syncs or deletes through this file system does
  // not start again, and one that sets a new hook does not have it wiped afterwards.
  auto run = std::move(hook->run);
  hook->run = nullptr;
  run(name);
}

int FaultVfs::Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
  FaultFile* f = Cast(file);
  f->base.pMethods = nullptr;
  f->owner = Owner(vfs);
  f->name = name;
  // The real file object begins right behind the wrapper, in the space that szOsFile reserved.
  f->real = reinterpret_cast<sqlite3_file*>(f + 1);
  sqlite3_vfs* real = Owner(vfs)->real_;
  const int rc = real->xOpen(real, name, f->real, flags, outFlags);
  // Depends on the real method table and not on rc: SQLite closes a file whose table is set even
  // when the open failed, and Close must then reach the real file.
  if (f->real->pMethods != nullptr) f->base.pMethods = &kMethods;
  return rc;
}

int FaultVfs::Delete(sqlite3_vfs* vfs, const char* name, int syncDir) {
  // Runs while the file is still there, so the hook can copy it.
  Fire(&Owner(vfs)->delete_, name);
  sqlite3_vfs* real = Owner(vfs)->real_;
  return real->xDelete(real, name, syncDir);
}

int FaultVfs::Access(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
  // The real file system is passed as its own first argument, since its methods may read their own
  // data from it.
  sqlite3_vfs* real = Owner(vfs)->real_;
  return real->xAccess(real, name, flags, out);
}

int FaultVfs::FullPathname(sqlite3_vfs* vfs, const char* name, int n, char* out) {
  sqlite3_vfs* real = Owner(vfs)->real_;
  return real->xFullPathname(real, name, n, out);
}

int FaultVfs::Randomness(sqlite3_vfs* vfs, int n, char* out) {
  sqlite3_vfs* real = Owner(vfs)->real_;
  return real->xRandomness(real, n, out);
}

int FaultVfs::Sleep(sqlite3_vfs* vfs, int micros) {
  sqlite3_vfs* real = Owner(vfs)->real_;
  return real->xSleep(real, micros);
}

int FaultVfs::CurrentTime(sqlite3_vfs* vfs, double* now) {
  sqlite3_vfs* real = Owner(vfs)->real_;
  return real->xCurrentTime(real, now);
}

int FaultVfs::GetLastError(sqlite3_vfs* vfs, int n, char* out) {
  sqlite3_vfs* real = Owner(vfs)->real_;
  return real->xGetLastError(real, n, out);
}

int FaultVfs::CurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* now) {
  sqlite3_vfs* real = Owner(vfs)->real_;
  return real->xCurrentTimeInt64(real, now);
}

}  // namespace btrtest
