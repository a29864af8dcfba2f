// The mapped first page of a file: read while whole, a failed read once cut
// to nothing, and every other bus error still fatal.
#include "platform/btrieve/HeaderMap.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <string>

#include "tests/platform/btrieve/BtrTestSupport.h"

using btr::HeaderMap;

namespace {

int MakeFile(const std::string& path, const std::string& bytes) {
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  EXPECT_EQ(static_cast<ssize_t>(bytes.size()), write(fd, bytes.data(), bytes.size()));
  return fd;
}

TEST(HeaderMap, ReadsTheFileAsItChangesAndFailsOnceItIsCut) {
  TempDir dir;
  std::string bytes(100, '\0');
  bytes.replace(24, 4, "\x01\x02\x03\x04", 4);
  const int fd = MakeFile(dir.File("f"), bytes);
  HeaderMap map(fd);
  uint32_t value = 0;
  ASSERT_TRUE(map.Read32(24, &value));
  EXPECT_EQ(0x01020304u, value);
  ASSERT_EQ(4, pwrite(fd, "\x00\x00\x01\x00", 4, 24));
  ASSERT_TRUE(map.Read32(24, &value));
  EXPECT_EQ(0x100u, value);
  ASSERT_EQ(0, ftruncate(fd, 0));
  EXPECT_FALSE(map.Read32(24, &value));
  EXPECT_FALSE(map.Read32(24, &value)) << "a second fault is caught too";
  ASSERT_EQ(0, ftruncate(fd, 100));
  ASSERT_TRUE(map.Read32(24, &value));
  EXPECT_EQ(0u, value);
  close(fd);
}

// Our handler must not swallow a fault that is not on a header mapping.
TEST(HeaderMap, AnyOtherBusErrorStillKillsTheProcess) {
  TempDir dir;
  EXPECT_DEATH(
      {
        const int fd = MakeFile(dir.File("f"), std::string(100, 'x'));
        HeaderMap map(fd);
        uint32_t value = 0;
        map.Read32(0, &value);
        const int empty = MakeFile(dir.File("empty"), std::string());
        void* other = mmap(nullptr, 4096, PROT_READ, MAP_SHARED, empty, 0);
        value = *static_cast<volatile uint8_t*>(other);
        _exit(0);
      },
      "");
}

}  // namespace
