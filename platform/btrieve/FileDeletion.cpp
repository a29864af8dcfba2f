#include "platform/btrieve/FileDeletion.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/btrieve/BtrCall.h"
#include "platform/btrieve/FileLocks.h"
#include "platform/btrieve/RecordManager.h"

namespace btr {

int16_t RecordManager::HoldAgainstAll(const std::string& path, int* fd) {
  *fd = -1;
  if (path.empty() || path.size() > kMaxPathLength) return kStatusInvalidFileName;
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return StatusFromErrno(errno);
  if (!S_ISREG(st.st_mode)) return kStatusIoError;
  // Opening and closing a descriptor of a file this process holds would
  // drop SQLite's locks on it: ask our own table first.
  auto known = files_.find({st.st_dev, st.st_ino});
  if (known != files_.end() && !known->second.expired()) return kStatusFileInUse;
  const int held = open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (held < 0) return StatusFromErrno(errno);
  // Every copy that has the file open holds the open byte shared; ours,
  // exclusive, keeps any copy from opening it until the name is gone.
  if (!TryLockByte(held, kOpenByte, true)) {
    close(held);
    return kStatusFileInUse;
  }
  *fd = held;
  return kStatusOk;
}

namespace {

// A create makes its file as "<path>.new<pid>-<n>" and renames it into
// place; one cut short by the death of its process leaves that file behind.
void RemoveDeadCreations(const std::string& path) {
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  const std::string stem = (slash == std::string::npos ? path : path.substr(slash + 1)) + ".new";
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return;
  while (dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name.compare(0, stem.size(), stem) != 0) continue;
    char* end = nullptr;
    const long pid = std::strtol(name.c_str() + stem.size(), &end, 10);
    if (pid <= 0 || end == nullptr || *end != '-') continue;
    if (pid != getpid() && (kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH)) continue;
    unlink((folder + "/" + name).c_str());
  }
  closedir(dir);
}

}  // namespace

int16_t RecordManager::DeleteTableFile(const std::string& path) {
  if (!path.empty() && path.size() <= kMaxPathLength) RemoveDeadCreations(path);
  int fd = -1;
  int16_t status = HoldAgainstAll(path, &fd);
  if (status != kStatusOk) return status;
  if (unlink(path.c_str()) != 0) {
    status = StatusFromErrno(errno);
  } else {
    // A journal would be played into whatever file takes the name next.
    unlink((path + "-journal").c_str());
  }
  close(fd);
  return status;
}

int16_t RecordManager::RenameTableFile(const std::string& from, const std::string& to) {
  if (to.empty() || to.size() > kMaxPathLength) return kStatusInvalidFileName;
  int source = -1;
  int16_t status = HoldAgainstAll(from, &source);
  if (status != kStatusOk) return status;
  // A file that the new name replaces must be free as well.
  int target = -1;
  struct stat st {};
  if (stat(to.c_str(), &st) == 0) {
    status = HoldAgainstAll(to, &target);
  } else if (errno != ENOENT) {
    status = StatusFromErrno(errno);
  }
  if (status == kStatusOk) {
    if (std::rename(from.c_str(), to.c_str()) != 0) {
      status = StatusFromErrno(errno);
    } else if (std::rename((from + "-journal").c_str(), (to + "-journal").c_str()) != 0) {
      // The journal belongs to the file, never to the name it now has.
      unlink((to + "-journal").c_str());
    }
  }
  if (target >= 0) close(target);
  close(source);
  return status;
}

}  // namespace btr

int16_t BtrDeleteFile(const char* path) {
  return btr::RecordManager::Instance().DeleteTableFile(path != nullptr ? path : "");
}

int16_t BtrRenameFile(const char* from, const char* to) {
  return btr::RecordManager::Instance().RenameTableFile(from != nullptr ? from : "", to != nullptr ? to : "");
}
