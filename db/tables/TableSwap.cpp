#include "db/tables/TableSwap.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>

#include "base/Coding.h"
#include "db/dictionary/DataDictionary.h"
#include "db/fields/FixedText.h"
#include "platform/btrieve/BtrCall.h"
#include "platform/btrieve/FileDeletion.h"

// The journal, little-endian:
//   offset      size  meaning
//   0           4     "TVSJ"
//   4           2     version, 1
//   6           9     table id, NUL-padded
//   15          2     n, length of the temporary file's name
//   17          n     that name, in the table file's directory
//   17+n        4     m, length of the old definition block
//   21+n        m     the table's definition block before the swap
//   21+n+m      4     "DONE": the journal was written whole
namespace {

constexpr char kMagic[4] = {'T', 'V', 'S', 'J'};
constexpr char kDone[4] = {'D', 'O', 'N', 'E'};
constexpr uint16_t kVersion = 1;
constexpr size_t kIdBytes = 9;
constexpr size_t kHeadBytes = 17;
constexpr size_t kMaxJournal = 1 << 20;

struct Journal {
  std::string tableId;
  std::string tempName;
  std::vector<uint8_t> oldBlock;
};

std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
}

std::string Beside(const std::string& filePath, const std::string& name) {
  const size_t slash = filePath.rfind('/');
  return slash == std::string::npos ? name : filePath.substr(0, slash + 1) + name;
}

bool Exists(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0;
}

std::vector<uint8_t> Encode(const Journal& journal) {
  std::vector<uint8_t> bytes(kHeadBytes + journal.tempName.size() + 4 + journal.oldBlock.size() + 4, 0);
  std::memcpy(bytes.data(), kMagic, 4);
  EncodeFixed16(bytes.data() + 4, kVersion);
  std::memcpy(bytes.data() + 6, journal.tableId.data(), std::min(journal.tableId.size(), kIdBytes - 1));
  EncodeFixed16(bytes.data() + 15, static_cast<uint16_t>(journal.tempName.size()));
  uint8_t* at = bytes.data() + kHeadBytes;
  std::memcpy(at, journal.tempName.data(), journal.tempName.size());
  at += journal.tempName.size();
  EncodeFixed32(at, static_cast<uint32_t>(journal.oldBlock.size()));
  if (!journal.oldBlock.empty()) std::memcpy(at + 4, journal.oldBlock.data(), journal.oldBlock.size());
  std::memcpy(at + 4 + journal.oldBlock.size(), kDone, 4);
  return bytes;
}

// False for a journal cut short or not ours.
bool Decode(const std::vector<uint8_t>& bytes, Journal& journal) {
  if (bytes.size() < kHeadBytes || std::memcmp(bytes.data(), kMagic, 4) != 0 ||
      DecodeFixed16(bytes.data() + 4) != kVersion)
    return false;
  const char* id = reinterpret_cast<const char*>(bytes.data() + 6);
  journal.tableId.assign(id, strnlen(id, kIdBytes));
  const size_t n = DecodeFixed16(bytes.data() + 15);
  if (bytes.size() - kHeadBytes < n + 4) return false;
  journal.tempName.assign(reinterpret_cast<const char*>(bytes.data() + kHeadBytes), n);
  const uint8_t* at = bytes.data() + kHeadBytes + n;
  const size_t m = DecodeFixed32(at);
  if (bytes.size() - kHeadBytes - n - 4 < m + 4) return false;
  journal.oldBlock.assign(at + 4, at + 4 + m);
  if (std::memcmp(at + 4 + m, kDone, 4) != 0) return false;
  // A name that leaves the directory is no name this program wrote.
  return !journal.tempName.empty() && journal.tempName.find('/') == std::string::npos &&
         journal.tempName != "." && journal.tempName != "..";
}

bool WriteWhole(int fd, const std::vector<uint8_t>& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return fsync(fd) == 0;
}

void SyncDirectory(const std::string& path) {
  const int fd = open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// Opens and locks the journal at `path`: the descriptor, -1 when there is
// none or a live copy holds it (*busy then set).
int LockJournal(const std::string& path, bool* busy) {
  *busy = false;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return -1;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    *busy = true;
    return -1;
  }
  // The journal may have been finished and removed between open and lock.
  struct stat held {
  }, named{};
  if (fstat(fd, &held) != 0 || stat(path.c_str(), &named) != 0 || held.st_ino != named.st_ino ||
      held.st_dev != named.st_dev) {
    close(fd);
    return -1;
  }
  return fd;
}

std::vector<uint8_t> ReadJournal(int fd) {
  std::vector<uint8_t> bytes;
  uint8_t chunk[4096];
  for (;;) {
    const ssize_t n = read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0 || bytes.size() > kMaxJournal) break;
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  return bytes;
}

// A temporary name as Begin chooses it for the table `tableId`: the first
// three letters of the id, four hex digits, ".TMP".
bool IsTempNameOf(const std::string& name, const std::string& tableId) {
  const std::string prefix = tableId.substr(0, 3);
  if (name.size() != prefix.size() + 8 || name.compare(0, prefix.size(), prefix) != 0 ||
      name.compare(prefix.size() + 4, 4, ".TMP") != 0)
    return false;
  for (size_t i = prefix.size(); i < prefix.size() + 4; ++i)
    if (!std::isdigit(static_cast<unsigned char>(name[i])) && (name[i] < 'A' || name[i] > 'F')) return false;
  return true;
}

// True when `path` is the file of some table of the dictionary, by whatever
// path the table names it.
bool IsTableFile(const DataDictionary& dictionary, const std::string& path) {
  struct stat file {};
  if (stat(path.c_str(), &file) != 0) return false;
  TableDef table;
  for (int position = 0; dictionary.GetTable(kGetAt, position, table) >= 0; ++position) {
    struct stat other {};
    if (stat(dictionary.FilePath(table).c_str(), &other) == 0 && other.st_dev == file.st_dev &&
        other.st_ino == file.st_ino)
      return true;
  }
  return false;
}

// Acts on the journal held by `fd` for the file at `filePath`, the file of
// the table `tableId`. A journal that names another table, or a temporary
// file that Begin would not have named, was not written by a swap of this
// table: it and every file are left as they are (false).
bool Recover(DataDictionary& dictionary, SwapSteps& steps, const std::string& filePath,
             const std::string& tableId, int fd) {
  Journal journal;
  const std::string backup = SwapBackupPath(filePath);
  if (Decode(ReadJournal(fd), journal)) {
    const std::string temp = Beside(filePath, journal.tempName);
    if (!SameId(journal.tableId, tableId.c_str()) || !IsTempNameOf(journal.tempName, journal.tableId) ||
        IsTableFile(dictionary, temp))
      return false;
    const bool committed = dictionary.ExportTable(tableId.c_str(), 0) != journal.oldBlock;
    if (committed) {
      if (!Exists(filePath) && Exists(temp)) steps.Rename(temp, filePath);
    } else if (Exists(backup)) {
      steps.Rename(backup, filePath);
    }
    steps.Remove(temp);
  }
  // A journal cut short was written before any file was touched.
  if (Exists(backup) && Exists(filePath)) steps.Remove(backup);
  if (!Exists(backup)) unlink(SwapJournalPath(filePath).c_str());
  return true;
}

}  // namespace

int SwapSteps::Rename(const std::string& from, const std::string& to) {
  return BtrRenameFile(from.c_str(), to.c_str());
}

int SwapSteps::Remove(const std::string& path) { return BtrDeleteFile(path.c_str()); }

int SwapSteps::SaveDictionary(DataDictionary& dictionary) { return dictionary.Save(); }

std::string SwapJournalPath(const std::string& filePath) { return filePath + "-swap"; }

std::string SwapBackupPath(const std::string& filePath) { return filePath + "-old"; }

TableSwap::TableSwap(SwapSteps* steps) : steps_(steps ? steps : &own_) {}

TableSwap::~TableSwap() { Release(); }

void TableSwap::Release() {
  if (journal_ >= 0) close(journal_);
  journal_ = -1;
}

int TableSwap::Begin(DataDictionary& dictionary, const std::string& filePath, const char* tableId,
                     const std::vector<uint8_t>& oldBlock) {
  Release();
  filePath_ = filePath;
  swapped_ = false;
  const std::string journalPath = SwapJournalPath(filePath);
  bool busy = false;
  const int left = LockJournal(journalPath, &busy);
  if (busy) return btr::kStatusFileInUse;
  if (left >= 0) {
    const bool ours = Recover(dictionary, *steps_, filePath, tableId ? tableId : "", left);
    close(left);
    if (!ours) return btr::kStatusFileInUse;
  }
  Journal journal;
  journal.tableId = tableId ? tableId : "";
  journal.oldBlock = oldBlock;
  // As the system names its temporary files: up to three letters of the
  // prefix, four hex digits and ".TMP".
  const std::string prefix = journal.tableId.substr(0, 3);
  unsigned seed = static_cast<unsigned>(getpid()) * 2654435761u ^ static_cast<unsigned>(std::time(nullptr));
  for (int tries = 0; tries < 0x10000 && journal.tempName.empty(); ++tries) {
    char name[32];
    std::snprintf(name, sizeof name, "%s%04X.TMP", prefix.c_str(), (seed + tries) & 0xFFFF);
    if (!Exists(Beside(filePath, name))) journal.tempName = name;
  }
  if (journal.tempName.empty()) return btr::kStatusDiskFull;
  const int fd = open(journalPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) return errno == EEXIST ? btr::kStatusFileInUse : btr::kStatusDiskFull;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0 || !WriteWhole(fd, Encode(journal))) {
    unlink(journalPath.c_str());
    close(fd);
    return btr::kStatusDiskFull;
  }
  SyncDirectory(journalPath);
  journal_ = fd;
  tempPath_ = Beside(filePath, journal.tempName);
  return 0;
}

int TableSwap::SwapFiles() {
  const std::string backup = SwapBackupPath(filePath_);
  int status = steps_->Rename(filePath_, backup);
  if (status != 0) return status;
  status = steps_->Rename(tempPath_, filePath_);
  if (status != 0) {
    steps_->Rename(backup, filePath_);
    return status;
  }
  swapped_ = true;
  return 0;
}

void TableSwap::Commit() {
  if (!Active()) return;
  if (swapped_) steps_->Remove(SwapBackupPath(filePath_));
  // A backup that stays keeps the journal, so that the next open finishes.
  if (!Exists(SwapBackupPath(filePath_))) unlink(SwapJournalPath(filePath_).c_str());
  Release();
}

void TableSwap::RollBack() {
  if (!Active()) return;
  const std::string backup = SwapBackupPath(filePath_);
  if (Exists(backup)) steps_->Rename(backup, filePath_);
  steps_->Remove(tempPath_);
  if (!Exists(backup)) unlink(SwapJournalPath(filePath_).c_str());
  swapped_ = false;
  Release();
}

std::vector<std::string> RecoverTableSwaps(DataDictionary& dictionary) {
  SwapSteps steps;
  std::vector<std::string> foreign;
  TableDef table;
  for (int position = 0; dictionary.GetTable(kGetAt, position, table) >= 0; ++position) {
    const std::string filePath = dictionary.FilePath(table);
    if (filePath.empty()) continue;
    bool busy = false;
    const int fd = LockJournal(SwapJournalPath(filePath), &busy);
    if (fd < 0) continue;
    if (!Recover(dictionary, steps, filePath, table.Id(), fd)) foreign.push_back(SwapJournalPath(filePath));
    close(fd);
  }
  return foreign;
}
