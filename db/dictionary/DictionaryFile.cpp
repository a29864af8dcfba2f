/*
 * Keeps a dictionary file open under a flock lock and replaces its contents through a temporary
 * file and a rename. Open and Reopen take the lock without waiting, and the descriptor in fd_
 * carries it until Close. Write fills a locked file beside the old one, syncs it, renames it over
 * the path and, when the dictionary was open, takes over the new descriptor. The path outlives
 * Close, which is what lets Reopen and a Write on a closed file work.
 */
#include "db/dictionary/DictionaryFile.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "db/dictionary/DictPaths.h"

namespace {

int FileCode(int error) {
  switch (error) {
    case ENOENT:
      return kFileNotFound;
    case ENOTDIR:
      return kFilePathNotFound;
    case EMFILE:
    case ENFILE:
      return kFileTooManyOpen;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return kFileAccessDenied;
    // flock with LOCK_NB reports a conflicting lock this way instead of waiting for it.
    case EWOULDBLOCK:
      return kFileSharingViolation;
    default:
      return kFileGeneralFailure;
  }
}

// Opens and locks: mode 0 shared, mode 1 alone. -1 with errno set on failure.
int OpenLocked(const std::string& path, int mode) {
  int fd = open(path.c_str(), (mode == 1 ? O_RDWR : O_RDONLY) | O_CLOEXEC);
  if (fd < 0) return -1;
  if (flock(fd, (mode == 1 ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
    // close may overwrite errno, and the callers still need the reason the lock failed.
    int error = errno;
    close(fd);
    errno = error;
    return -1;
  }
  return fd;
}

bool WriteAll(int fd, const uint8_t* bytes, size_t length) {
  while (length > 0) {
    ssize_t n = write(fd, bytes, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes += n;
    length -= static_cast<size_t>(n);
  }
  // The bytes must be on disk before the caller renames, or a crash could leave the new name on
  // incomplete contents.
  return fsync(fd) == 0;
}

// A new file beside `path`, locked alone; -1 when none can be made.
int CreateBeside(const std::string& path, std::string& tempPath) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".%d-%d.tmp", static_cast<int>(getpid()), attempt);
    tempPath = path + suffix;
    // O_EXCL makes an existing name fail with EEXIST, so a leftover file is never reused; the next
    // attempt number is tried instead.
    int fd = open(tempPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      flock(fd, LOCK_EX | LOCK_NB);  // nobody else knows the new file yet
      return fd;
    }
    if (errno != EEXIST) return -1;
  }
  return -1;
}

// A writer holds its new file locked until the rename; one whose lock is
// free was left by a writer that died, and goes.
void RemoveDeadWrites(const std::string& path) {
  const std::string directory = DirectoryOf(path);
  const size_t slash = path.rfind('/');
  const std::string stem = (slash == std::string::npos ? path : path.substr(slash + 1)) + ".";
  DIR* dir = opendir(directory.empty() ? "." : directory.c_str());
  if (!dir) return;
  while (dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    // For "A.DDF" the stem is "A.DDF.", so "A.DDF.123-0.tmp" passes and leaves the middle "123-0".
    // The length test demands at least one character between stem and ending.
    if (name.size() <= stem.size() + 4 || name.compare(0, stem.size(), stem) != 0 ||
        name.compare(name.size() - 4, 4, ".tmp") != 0)
      continue;
    const std::string middle = name.substr(stem.size(), name.size() - stem.size() - 4);
    if (middle.find_first_not_of("0123456789-") != std::string::npos) continue;
    const std::string full = (directory.empty() ? std::string(".") : directory) + "/" + name;
    struct stat st {};
    // Only regular files are opened: opening a FIFO for reading could block, and a symbolic link
    // must not lead elsewhere.
    if (lstat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    const int fd = open(full.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) continue;
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) unlink(full.c_str());
    close(fd);
  }
  closedir(dir);
}

// The rename changes the directory, so that is synced as well. Failure is ignored, because the new
// file is already in place.
void SyncDirectory(const std::string& path) {
  std::string directory = DirectoryOf(path);
  int fd = open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

DictionaryFile::~DictionaryFile() { Close(); }

int DictionaryFile::Open(const std::string& path, int mode) {
  if (IsOpen()) return -2;
  std::string full = AbsolutePath(path);
  int fd = OpenLocked(full, mode);
  if (fd < 0) return FileCode(errno);
  // Runs only once the lock is held, so a refused open deletes nothing.
  RemoveDeadWrites(full);
  fd_ = fd;
  mode_ = mode;
  path_ = full;
  return 0;
}

int DictionaryFile::Reopen(int mode) {
  if (IsOpen()) return -2;
  if (path_.empty()) return kFileNotFound;
  int fd = OpenLocked(path_, mode);
  if (fd < 0) return FileCode(errno);
  fd_ = fd;
  mode_ = mode;
  return 0;
}

void DictionaryFile::Close() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  mode_ = 0;
}

void DictionaryFile::SetPath(const std::string& path) { path_ = AbsolutePath(path); }

int DictionaryFile::ReadAll(std::vector<uint8_t>& bytes, size_t limit) const {
  bytes.clear();
  if (lseek(fd_, 0, SEEK_SET) != 0) return FileCode(errno);
  uint8_t chunk[8192];
  while (bytes.size() < limit) {
    // The last read is shortened to fit: a limit of 10000 asks for 8192 bytes, then at most 1808.
    // The result is 0 at the limit as well as at the end of the file.
    ssize_t n = read(fd_, chunk, std::min(sizeof chunk, limit - bytes.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return FileCode(errno);
    if (n == 0) return 0;
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  return 0;
}

int DictionaryFile::Write(const uint8_t* bytes, size_t length) {
  if (path_.empty() || (IsOpen() && mode_ != 1)) return kFileWriteFailed;
  // A closed file may still be open in another copy: hold it alone while it
  // is replaced.
  int guard = -1;
  if (!IsOpen()) {
    guard = OpenLocked(path_, 1);
    // A missing file needs no guard, as this write creates it. Any other failure, such as a lock
    // held by another copy, stops the write before anything is made.
    if (guard < 0 && errno != ENOENT) return kFileCannotCreate;
  }
  RemoveDeadWrites(path_);
  std::string tempPath;
  int fd = CreateBeside(path_, tempPath);
  if (fd < 0) {
    if (guard >= 0) close(guard);
    return kFileCannotCreate;
  }
  // The rename is reached only after a complete, synced write. On failure fd_ is untouched, so an
  // open dictionary stays locked on its old contents.
  if (!WriteAll(fd, bytes, length) || rename(tempPath.c_str(), path_.c_str()) != 0) {
    close(fd);
    unlink(tempPath.c_str());
    if (guard >= 0) close(guard);
    return kFileWriteFailed;
  }
  SyncDirectory(path_);
  if (guard >= 0) close(guard);
  if (IsOpen()) {
    // The old descriptor still refers to the replaced file, so its lock no longer covers the path.
    // It is closed only now, when the new file is in place.
    close(fd_);
    fd_ = fd;  // already locked alone: the new file stays held in mode 1
  } else {
    close(fd);
  }
  return 0;
}
