/*
 * Copies the regular files of a folder into memory and later writes them back through plain
 * descriptors. Take fills the map that Restore and Names read, so it has to run first, and a
 * second Take replaces what the first one held. Both add their descriptors to one list, which is
 * closed only by the destructor.
 */
#include "tests/platform/btrieve/CrashImage.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace btrtest {

CrashImage::~CrashImage() {
  for (int fd : fds_) close(fd);
}

void CrashImage::Take(const std::string& dir) {
  files_.clear();
  DIR* d = opendir(dir.c_str());
  if (d == nullptr) return;
  while (dirent* e = readdir(d)) {
    const std::string name = e->d_name;
    const int fd = open((dir + "/" + name).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) continue;
    fds_.push_back(fd);
    struct stat st {};
    // The entries "." and ".." open as directories and are dropped here, after their descriptors
    // have been listed for closing.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) continue;
    std::string bytes(static_cast<size_t>(st.st_size), '\0');
    size_t got = 0;
    while (got < bytes.size()) {
      const ssize_t n = pread(fd, &bytes[got], bytes.size() - got, static_cast<off_t>(got));
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    // If the file shrank during the copy, the unread zero bytes are cut off.
    bytes.resize(got);
    files_[name] = bytes;
  }
  closedir(d);
}

void CrashImage::Restore(const std::string& dir) {
  for (const auto& [name, bytes] : files_) {
    // In place, so that a connection that has the file open reads what a
    // crash left.
    const int fd = open((dir + "/" + name).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) continue;
    fds_.push_back(fd);
    // Emptying the file first keeps no old tail behind a shorter image.
    if (ftruncate(fd, 0) != 0) continue;
    size_t put = 0;
    while (put < bytes.size()) {
      const ssize_t n = pwrite(fd, bytes.data() + put, bytes.size() - put, static_cast<off_t>(put));
      if (n <= 0) break;
      put += static_cast<size_t>(n);
    }
  }
}

std::vector<std::string> CrashImage::Names() const {
  std::vector<std::string> names;
  for (const auto& entry : files_) names.push_back(entry.first);
  return names;
}

}  // namespace btrtest
