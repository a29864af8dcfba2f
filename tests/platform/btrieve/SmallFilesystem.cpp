/*
 * Mounts a tmpfs of a chosen size at a path and uses up its free space on request. The constructor
 * needs root, then a private mount namespace, then the mount itself; the first step that fails
 * leaves mounted_ false and its cause in reason_. Fill and Empty work through one filler file.
 */
#include "tests/platform/btrieve/SmallFilesystem.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

SmallFilesystem::SmallFilesystem(const std::string& at, const char* size) : path_(at) {
  if (geteuid() != 0) {
    reason_ = "not root: no filesystem can be mounted";
    return;
  }
  // Static, so the process leaves the shared namespace once and later objects reuse the result.
  // Making "/" private recursively keeps the tmpfs from propagating back to the host's mounts.
  static const bool ownNamespace =
      unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
  if (!ownNamespace) {
    reason_ = std::string("no mount namespace of our own: ") + std::strerror(errno);
    return;
  }
  if (mkdir(path_.c_str(), 0700) != 0 || mount("tavrin-test", path_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV,
                                               (std::string("size=") + size).c_str()) != 0) {
    reason_ = std::string("tmpfs not mounted: ") + std::strerror(errno);
    return;
  }
  mounted_ = true;
}

SmallFilesystem::~SmallFilesystem() {
  if (mounted_ && umount2(path_.c_str(), 0) != 0) umount2(path_.c_str(), MNT_DETACH);
}

bool SmallFilesystem::Fill(int64_t room) {
  struct statvfs fs {};
  if (statvfs(path_.c_str(), &fs) != 0) return false;
  // With 256 free blocks of 4096 bytes and room 8192, take is 1040384.
  const int64_t take = static_cast<int64_t>(fs.f_bavail) * static_cast<int64_t>(fs.f_frsize) - room;
  const int fd = open(Filler().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  // posix_fallocate really reserves the space, where a sparse file would leave it free.
  const bool ok = take > 0 && posix_fallocate(fd, 0, take) == 0;
  close(fd);
  return ok;
}

void SmallFilesystem::Empty() { unlink(Filler().c_str()); }
