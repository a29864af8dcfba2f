/*
 * Takes, drops and probes open-file-description locks without waiting for their holders, and
 * compares a path with an open descriptor; Range builds the request that the lock calls share.
 */
#include "platform/btrieve/FileLocks.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

namespace btr {

namespace {

struct flock Range(short type, off_t offset, off_t length = 1) {
  struct flock fl {};
  fl.l_type = type;
  fl.l_whence = SEEK_SET;
  fl.l_start = offset;
  fl.l_len = length;
  fl.l_pid = 0;  // required for open-file-description locks
  return fl;
}

}  // namespace

bool TryLockByte(int fd, off_t offset, bool exclusive) {
  struct flock fl = Range(exclusive ? F_WRLCK : F_RDLCK, offset);
  int rc;
  do {
    // Only an interrupted call is repeated; a conflicting lock ends the loop at once and answers
    // false.
    rc = fcntl(fd, F_OFD_SETLK, &fl);
  } while (rc != 0 && errno == EINTR);
  return rc == 0;
}

void UnlockByte(int fd, off_t offset) {
  struct flock fl = Range(F_UNLCK, offset);
  fcntl(fd, F_OFD_SETLK, &fl);
}

bool ByteHeldElsewhere(int fd, off_t offset) { return RangeHeldElsewhere(fd, offset, offset); }

bool RangeHeldElsewhere(int fd, off_t first, off_t last) {
  // Both ends count: first 5 and last 5 give length 1. A length of 0 would reach to the end of the
  // file.
  struct flock fl = Range(F_WRLCK, first, last - first + 1);
  if (fcntl(fd, F_OFD_GETLK, &fl) != 0) return false;
  return fl.l_type != F_UNLCK;
}

bool NamesFile(const std::string& path, int fd) {
  struct stat byPath {};
  struct stat byFd {};
  return stat(path.c_str(), &byPath) == 0 && fstat(fd, &byFd) == 0 && byPath.st_dev == byFd.st_dev &&
         byPath.st_ino == byFd.st_ino;
}

}  // namespace btr
