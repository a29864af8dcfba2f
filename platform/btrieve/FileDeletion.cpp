#include "platform/btrieve/FileDeletion.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/btrieve/BtrCall.h"
#include "platform/btrieve/FileLocks.h"
#include "platform/btrieve/RecordManager.h"

namespace btr {

int16_t RecordManager::HoldAgainstAll(const std::string& path, int* fd) {
  *fd = -1;
  if (path.empty() || path.size() >= kMaxKeyLength) return kStatusInvalidFileName;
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

int16_t RecordManager::DeleteTableFile(const std::string& path) {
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
  if (to.empty() || to.size() >= kMaxKeyLength) return kStatusInvalidFileName;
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
