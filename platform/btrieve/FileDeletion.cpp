#include "platform/btrieve/FileDeletion.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/btrieve/BtrCall.h"
#include "platform/btrieve/FileLocks.h"
#include "platform/btrieve/RecordManager.h"

namespace btr {

int16_t RecordManager::DeleteTableFile(const std::string& path) {
  if (path.empty() || path.size() >= kMaxKeyLength) return kStatusInvalidFileName;
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return StatusFromErrno(errno);
  if (!S_ISREG(st.st_mode)) return kStatusIoError;
  // Opening and closing a descriptor of a file this process holds would
  // drop SQLite's locks on it: ask our own table first.
  auto known = files_.find({st.st_dev, st.st_ino});
  if (known != files_.end() && !known->second.expired()) return kStatusFileInUse;
  const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return StatusFromErrno(errno);
  // Every copy that has the file open holds the open byte shared; ours,
  // exclusive, keeps any copy from opening it until the name is gone.
  if (!TryLockByte(fd, kOpenByte, true)) {
    close(fd);
    return kStatusFileInUse;
  }
  int16_t status = kStatusOk;
  if (unlink(path.c_str()) != 0) {
    status = StatusFromErrno(errno);
  } else {
    // A journal would be played into whatever file takes the name next.
    unlink((path + "-journal").c_str());
  }
  close(fd);
  return status;
}

}  // namespace btr

int16_t BtrDeleteFile(const char* path) {
  return btr::RecordManager::Instance().DeleteTableFile(path != nullptr ? path : "");
}
