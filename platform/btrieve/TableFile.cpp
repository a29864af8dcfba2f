/*
 * Creates table files and opens connections to them, accepting only a file that matches what this
 * code would have written itself. SchemaSql is the link between the two halves: creation runs its
 * statements, and opening rebuilds them from the spec stored in the header row and compares them
 * with the schema found. Creation builds and syncs a temporary file before renaming it into place.
 * Opening waits for locks through WaitWhileBusy, which is installed only while the checks run, and
 * hands over the connection and the spec only when every check passed.
 */
#include "platform/btrieve/TableFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/btrieve/BtrCall.h"
#include "platform/btrieve/PositionList.h"
#include "platform/btrieve/RowCollector.h"
#include "platform/btrieve/SqlStatement.h"

namespace btr {

namespace {

const char kMagic[] = "Tavrin table file";
constexpr size_t kSqliteHeaderSize = 100;

// Counts on the steady clock, so that setting the system time neither stretches nor cuts a busy
// wait.
int64_t NowMillis() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Keeps the slash for a file in the root: "/a.dat" gives "/", where the plain cut would give an
// empty string. A bare "a.dat" gives ".".
std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

void SyncPath(const std::string& path, int flags) {
  const int fd = open(path.c_str(), flags);
  if (fd >= 0) {
    fsync(fd);
    close(fd);
  }
}

int16_t BuildFile(const std::string& temp, const FileSpec& spec) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(temp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return kStatusCreateIoError;
  }
  // Nobody else can see the temporary file: no journal needed while building.
  bool ok = ExecSql(db, "PRAGMA journal_mode=OFF") == SQLITE_OK &&
            ExecSql(db, ("PRAGMA application_id=" + std::to_string(kApplicationId)).c_str()) == SQLITE_OK &&
            ExecSql(db, ("PRAGMA user_version=" + std::to_string(kFormatVersion)).c_str()) == SQLITE_OK &&
            ExecSql(db, "BEGIN") == SQLITE_OK;
  // After the first failure ok stays false and the remaining statements are skipped.
  for (const std::string& sql : SchemaSql(spec)) ok = ok && ExecSql(db, sql.c_str()) == SQLITE_OK;
  if (ok) {
    // The inner scope finalizes the statement before sqlite3_close, which answers SQLITE_BUSY and
    // keeps the connection while a statement is still alive.
    SqlStatement st;
    ok = st.Prepare(db, "INSERT INTO header(id, magic, spec, next_pos) VALUES(1, ?1, ?2, 1)") == SQLITE_OK;
    if (ok) {
      const std::string magic(kMagic);
      const std::string image(spec.image.begin(), spec.image.end());
      st.BindBlob(1, magic);
      st.BindBlob(2, image);
      ok = st.Step() == SQLITE_DONE;
      // The strings are bound without a copy and die before st does, so the bindings are cleared
      // here while both still exist.
      st.Reset();
    }
  }
  ok = ok && ExecSql(db, "COMMIT") == SQLITE_OK;
  // The close stands first in the expression so that it runs even when an earlier step failed.
  ok = sqlite3_close(db) == SQLITE_OK && ok;
  return ok ? kStatusOk : kStatusCreateIoError;
}

}  // namespace

// The text matters byte for byte: SQLite stores it and OpenTableConnection compares it, in this
// order, so even a changed space makes existing files foreign. With key 0 unique and key 1 having
// duplicates and nullKey, records gets k0, k1 and s1, key0 is a unique index on (k0), and key1
// covers (k1, s1) WHERE k1 IS NOT NULL.
std::vector<std::string> SchemaSql(const FileSpec& spec) {
  std::vector<std::string> sql;
  sql.push_back(
      "CREATE TABLE header(id INTEGER PRIMARY KEY, magic TEXT NOT NULL, spec BLOB NOT NULL, "
      "next_pos INTEGER NOT NULL)");
  std::string records = "CREATE TABLE records(pos INTEGER PRIMARY KEY, data BLOB NOT NULL";
  for (size_t i = 0; i < spec.keys.size(); ++i) {
    const std::string n = std::to_string(i);
    records += ", k" + n + " BLOB";
    if (spec.keys[i].duplicates) records += ", s" + n + " INTEGER";
  }
  sql.push_back(records + ")");
  for (size_t i = 0; i < spec.keys.size(); ++i) {
    const std::string n = std::to_string(i);
    const KeyDef& key = spec.keys[i];
    std::string index = key.duplicates ? "CREATE INDEX key" + n + " ON records(k" + n + ", s" + n + ")"
                                       : "CREATE UNIQUE INDEX key" + n + " ON records(k" + n + ")";
    if (key.nullKey) index += " WHERE k" + n + " IS NOT NULL";
    sql.push_back(index);
  }
  return sql;
}

int16_t CreateTableFile(const std::string& path, const FileSpec& spec) {
  static unsigned counter = 0;
  const std::string temp = path + ".new" + std::to_string(getpid()) + "-" + std::to_string(++counter);
  if (CheckPathLength(temp) != kStatusOk) return kStatusInvalidFileName;
  // A file left under this name by a dead process with the same pid would be opened as an existing
  // database, and CREATE TABLE would fail on it.
  unlink(temp.c_str());
  int16_t status = BuildFile(temp, spec);
  if (status == kStatusOk) {
    // The content must reach the disk before the rename, or a power cut could leave path naming a
    // file that is only partly written.
    SyncPath(temp, O_RDONLY);
    // A journal left by a crash of the old file would be played into the new one.
    unlink((path + "-journal").c_str());
    if (rename(temp.c_str(), path.c_str()) != 0) {
      status = kStatusCreateIoError;
    } else {
      // The rename itself lives in the directory, so that is synced too.
      SyncPath(DirectoryOf(path), O_RDONLY | O_DIRECTORY);
    }
  }
  if (status != kStatusOk) unlink(temp.c_str());
  return status;
}

int16_t CheckPathLength(const std::string& path) {
  std::string canonical;
  if (char* resolved = realpath(path.c_str(), nullptr)) {
    canonical = resolved;
    free(resolved);
  } else if (errno == ENOENT) {
    // Not made yet: its folder's canonical path and its own name.
    const size_t slash = path.rfind('/');
    // For a bare name, slash is npos and slash + 1 wraps to 0, so the substr below takes the whole
    // name.
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    char* resolved = realpath(folder.c_str(), nullptr);
    if (resolved == nullptr) return errno == ENAMETOOLONG ? kStatusInvalidFileName : kStatusOk;
    canonical = std::string(resolved) + "/" + path.substr(slash + 1);
    free(resolved);
  } else {
    return errno == ENAMETOOLONG ? kStatusInvalidFileName : kStatusOk;
  }
  const sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
  const size_t limit = vfs != nullptr ? static_cast<size_t>(vfs->mxPathname) : 512;
  // With a limit of 512, a canonical path of 500 bytes still passes (500 + 12 = 512) and one of
  // 501 is refused.
  return canonical.size() + kSuperJournalSuffix > limit ? kStatusInvalidFileName : kStatusOk;
}

int16_t CheckTableHeader(int fd) {
  uint8_t header[kSqliteHeaderSize];
  size_t got = 0;
  while (got < sizeof header) {
    // pread may return fewer bytes than asked, hence the loop; 0 means that the file ends before
    // byte 100.
    const ssize_t n = pread(fd, header + got, sizeof header - got, static_cast<off_t>(got));
    if (n < 0) return kStatusIoError;
    if (n == 0) return kStatusNotTableFile;
    got += static_cast<size_t>(n);
  }
  static const char kSqliteMagic[] = "SQLite format 3";  // with its terminator: 16 bytes
  if (std::memcmp(header, kSqliteMagic, sizeof kSqliteMagic) != 0) return kStatusNotTableFile;
  // Bytes 18 and 19 are 1 in rollback-journal mode, 2 in WAL mode.
  if (header[18] != 1 || header[19] != 1) return kStatusNotTableFile;
  // SQLite keeps the application id big-endian at offset 68, so the bytes 54 76 62 46 (hex) match
  // kApplicationId.
  const uint32_t appId = (uint32_t{header[68]} << 24) | (uint32_t{header[69]} << 16) |
                         (uint32_t{header[70]} << 8) | uint32_t{header[71]};
  if (appId != static_cast<uint32_t>(kApplicationId)) return kStatusNotTableFile;
  return kStatusOk;
}

int ConfigureConnection(sqlite3* db) {
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
  const int rc = AddRowCollector(db);
  return rc != SQLITE_OK ? rc : AddPositionList(db);
}

int16_t OpenTableConnection(const std::string& path, bool writable, sqlite3** out, FileSpec* spec) {
  sqlite3* db = nullptr;
  // One thread at a time calls the record manager, so the connection needs
  // no mutex of its own (SQLite's default takes one for every column read).
  const int flags = (writable ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY) | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return kStatusFileNotFound;
  }
  int64_t start = 0;
  sqlite3_busy_handler(db, WaitWhileBusy, &start);
  if (ConfigureConnection(db) != SQLITE_OK) {
    sqlite3_close(db);
    return kStatusIoError;
  }

  int16_t status = kStatusOk;
  FileSpec parsed;
  {
    // Finalized at the end of this block, before any sqlite3_close below. The column pointers are
    // valid only until then, so the spec is parsed inside it.
    SqlStatement st;
    int rc = st.Prepare(db, "SELECT magic, spec FROM header WHERE id = 1");
    if (rc == SQLITE_OK) rc = st.Step();
    if (rc == SQLITE_ROW) {
      sqlite3_stmt* s = st.get();
      const void* magic = sqlite3_column_blob(s, 0);
      const size_t magicLength = static_cast<size_t>(sqlite3_column_bytes(s, 0));
      const uint8_t* image = static_cast<const uint8_t*>(sqlite3_column_blob(s, 1));
      const size_t imageLength = static_cast<size_t>(sqlite3_column_bytes(s, 1));
      if (magic == nullptr || magicLength != std::strlen(kMagic) ||
          std::memcmp(magic, kMagic, magicLength) != 0 || image == nullptr ||
          ParseFileSpec(image, imageLength, &parsed) != kStatusOk || parsed.image.size() != imageLength) {
        status = kStatusNotTableFile;
      }
    } else if (rc == SQLITE_BUSY || rc == SQLITE_CORRUPT || rc == SQLITE_IOERR) {
      status = StatusFromSqlite(rc);
    } else {
      // A missing header table, a missing row and a file that is no database all end here.
      status = kStatusNotTableFile;
    }
  }
  if (status == kStatusOk) {
    // The schema must be exactly ours, so that no foreign index, trigger or
    // view takes part in our statements.
    std::vector<std::string> expected = SchemaSql(parsed);
    SqlStatement st;
    int rc = st.Prepare(db, "SELECT sql FROM sqlite_schema ORDER BY rowid");
    size_t seen = 0;
    // Setting rc back to SQLITE_OK after a matching row keeps the loop going. It ends with
    // SQLITE_DONE after the last row, with an error, or by the break on a mismatch.
    while (rc == SQLITE_OK && (rc = st.Step()) == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(st.get(), 0);
      // An index that SQLite makes by itself has NULL as its sql, so it counts as foreign too.
      if (seen >= expected.size() || text == nullptr ||
          expected[seen] != reinterpret_cast<const char*>(text)) {
        status = kStatusNotTableFile;
        break;
      }
      ++seen;
      rc = SQLITE_OK;
    }
    if (status == kStatusOk && rc != SQLITE_DONE) status = StatusFromSqlite(rc);
    // Every row matched, but the file has fewer objects than its spec calls for.
    if (status == kStatusOk && seen != expected.size()) status = kStatusNotTableFile;
  }
  // The handler points at the local start, so it must be gone before this function returns. The
  // caller gets a connection without a busy handler.
  sqlite3_busy_handler(db, nullptr, nullptr);
  if (status != kStatusOk) {
    sqlite3_close(db);
    return status;
  }
  *spec = std::move(parsed);
  *out = db;
  return kStatusOk;
}

// SQLite passes count 0 on the first call for a lock, which restarts the clock. Answering 0 gives
// up, so that the statement fails with SQLITE_BUSY; 1 makes SQLite try again.
int WaitWhileBusy(void* startMillis, int count) {
  int64_t* start = static_cast<int64_t*>(startMillis);
  const int64_t now = NowMillis();
  if (count == 0) *start = now;
  if (now - *start >= kBusyWaitMillis) return 0;
  // Commits of other processes take a fraction of a millisecond: look again
  // at once at first, then less and less often.
  if (count < 20) {
    std::this_thread::yield();
  } else {
    // Counts 20 to 59 sleep 50 microseconds each, about 2 ms together; counts 60 to 119 sleep 1 ms
    // each, about 60 ms more; after that it is 5 ms a time until the limit.
    std::this_thread::sleep_for(std::chrono::microseconds(count < 60 ? 50 : count < 120 ? 1000 : 5000));
  }
  return 1;
}

}  // namespace btr
