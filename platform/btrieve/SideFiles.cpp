#include "platform/btrieve/SideFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/btrieve/SqlStatement.h"
#include "platform/btrieve/TableFile.h"

namespace btr {

namespace {

// The end of a journal that names a super-journal (SQLite's pager, all
// numbers big-endian):
//   size-20-n  4  page number of the lock byte
//   size-16-n  n  super-journal path
//   size-16    4  n
//   size-12    4  checksum of the path
//   size-8     8  kJournalMagic
constexpr unsigned char kJournalMagic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
constexpr size_t kMaxSuperJournalPath = 4096;
// A super-journal lists its journals' paths, each ended by a zero byte.
constexpr off_t kMaxSuperJournalSize = 1 << 20;
// What follows "-mj" in a super-journal's name.
constexpr size_t kSuperJournalTail = kSuperJournalSuffix - 3;

// A side file of ours, or nothing: no link, no device, no pipe.
int OpenSideFile(const std::string& path, off_t* size) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return -1;
  }
  *size = st.st_size;
  return fd;
}

bool ReadAt(int fd, off_t at, size_t n, std::string* out) {
  out->assign(n, '\0');
  size_t got = 0;
  while (got < n) {
    const ssize_t r = pread(fd, &(*out)[got], n - got, at + static_cast<off_t>(got));
    if (r <= 0) return false;
    got += static_cast<size_t>(r);
  }
  return true;
}

uint32_t BigEndian32(const std::string& b, size_t at) {
  return (uint32_t{static_cast<uint8_t>(b[at])} << 24) | (uint32_t{static_cast<uint8_t>(b[at + 1])} << 16) |
         (uint32_t{static_cast<uint8_t>(b[at + 2])} << 8) | uint32_t{static_cast<uint8_t>(b[at + 3])};
}

struct Journal {
  bool exists = false;
  bool hot = false;       // its header is written: SQLite would play it back
  std::string superPath;  // the super-journal it names, if any
};

Journal ReadJournal(const std::string& path) {
  Journal j;
  off_t size = 0;
  const int fd = OpenSideFile(path, &size);
  if (fd < 0) return j;
  j.exists = true;
  std::string b;
  j.hot = size > 0 && ReadAt(fd, 0, 1, &b) && b[0] != 0;
  if (size >= 16 && ReadAt(fd, size - 16, 16, &b) && std::memcmp(&b[8], kJournalMagic, 8) == 0) {
    const uint32_t n = BigEndian32(b, 0);
    if (n > 0 && n <= kMaxSuperJournalPath && static_cast<off_t>(n) <= size - 16) {
      ReadAt(fd, size - 16 - static_cast<off_t>(n), n, &j.superPath);
    }
  }
  close(fd);
  return j;
}

std::vector<std::string> JournalsListedIn(const std::string& superPath) {
  std::vector<std::string> names;
  off_t size = 0;
  const int fd = OpenSideFile(superPath, &size);
  if (fd < 0) return names;
  std::string b;
  if (size <= kMaxSuperJournalSize && ReadAt(fd, 0, static_cast<size_t>(size), &b)) {
    for (size_t at = 0; at < b.size();) {
      const size_t end = b.find('\0', at);
      const std::string name = b.substr(at, end == std::string::npos ? std::string::npos : end - at);
      if (!name.empty()) names.push_back(name);
      if (end == std::string::npos) break;
      at = end + 1;
    }
  }
  close(fd);
  return names;
}

bool IsSuperJournalName(const std::string& path) {
  if (path.size() < kSuperJournalTail + 4) return false;
  const size_t mark = path.size() - kSuperJournalTail - 3;
  if (path.compare(mark, 3, "-mj") != 0) return false;
  for (size_t i = mark + 3; i < path.size(); ++i) {
    const char c = path[i];
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
  }
  return true;
}

// Super-journals of transactions whose first file is dbPath.
std::vector<std::string> SuperJournalsNamedAfter(const std::string& dbPath) {
  std::vector<std::string> found;
  const size_t slash = dbPath.rfind('/');
  if (slash == std::string::npos) return found;
  const std::string dir = slash == 0 ? "/" : dbPath.substr(0, slash);
  const std::string prefix = dbPath.substr(slash + 1) + "-mj";
  DIR* d = opendir(dir.c_str());
  if (d == nullptr) return found;
  while (dirent* e = readdir(d)) {
    const std::string path = dbPath.substr(0, slash + 1) + e->d_name;
    if (std::strlen(e->d_name) == prefix.size() + kSuperJournalTail &&
        std::strncmp(e->d_name, prefix.c_str(), prefix.size()) == 0 && IsSuperJournalName(path)) {
      found.push_back(path);
    }
  }
  closedir(d);
  return found;
}

// Removes a super-journal of a dead transaction unless a hot journal that
// it lists still names it. Another copy may remove it at the same moment:
// a failed unlink is fine.
void RemoveUnlessNamed(const std::string& superPath, const std::vector<std::string>& journals) {
  for (const std::string& path : journals) {
    const Journal j = ReadJournal(path);
    if (j.hot && j.superPath == superPath) return;
  }
  unlink(superPath.c_str());
}

}  // namespace

bool RemoveDeadSideFiles(sqlite3* db) {
  const char* dbName = sqlite3_db_filename(db, "main");
  if (dbName == nullptr || *dbName == '\0') return true;
  const std::string dbPath = dbName;
  const std::string journalPath = sqlite3_filename_journal(dbName);
  const std::vector<std::string> supers = SuperJournalsNamedAfter(dbPath);
  struct stat st {};
  const bool hasJournal = lstat(journalPath.c_str(), &st) == 0;
  if (!hasJournal && supers.empty()) return true;
  // Fails at once while another copy writes the file or recovers it.
  if (ExecSql(db, "BEGIN IMMEDIATE") != SQLITE_OK) return false;
  // A super-journal named after this file is one of a transaction that
  // began with it, and so is dead now, even if cut before it listed the
  // transaction's journals.
  for (const std::string& superPath : supers) RemoveUnlessNamed(superPath, JournalsListedIn(superPath));
  if (hasJournal) {
    const Journal own = ReadJournal(journalPath);
    if (own.exists) unlink(journalPath.c_str());
    // The one it names, written before that, must list it.
    if (own.exists && IsSuperJournalName(own.superPath)) {
      const std::vector<std::string> journals = JournalsListedIn(own.superPath);
      if (std::find(journals.begin(), journals.end(), journalPath) != journals.end()) {
        RemoveUnlessNamed(own.superPath, journals);
      }
    }
  }
  ExecSql(db, "ROLLBACK");
  return true;
}

}  // namespace btr
