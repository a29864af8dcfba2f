/*
 * Checks a binary file stream against real files in the test temp directory: the exact bytes
 * written, reading back, updating in place, and refusal once the stream is missing, ended or
 * closed. The fixture gives each test its own path and removes the file before and after. Inner
 * blocks end a writer's life before the file is read again.
 */
#include "base/FileStream.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

class FileStreamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name in the path keeps tests from sharing a file. Removing leftovers first
    // matters to the missing-file test, which relies on there being none.
    path_ = ::testing::TempDir() + "tavrin_filestream_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::remove(path_.c_str());
  }
  void TearDown() override { std::remove(path_.c_str()); }

  std::vector<uint8_t> Contents() const {
    std::ifstream in(path_, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
  }

  std::string path_;
};

}  // namespace

TEST_F(FileStreamTest, WritesExactBytesAndReadsThemBack) {
  {
    FileStream out(path_.c_str(), FileMode::kCreate);
    ASSERT_TRUE(out.IsOpen());
    out.WriteWord(0x0201);
    out.WriteLong(0x06050403u);
    // A string is stored as a 16-bit length that counts the null, then the characters and the
    // null: 2, 0, 'X', 0. With the 2-byte word and 4-byte long, that makes 10 bytes.
    out.WriteString("X");
    EXPECT_EQ(10u, out.Tell());
    EXPECT_TRUE(out.Close());
  }
  const std::vector<uint8_t> want = {1, 2, 3, 4, 5, 6, 2, 0, 'X', 0};
  EXPECT_EQ(want, Contents());

  FileStream in(path_.c_str(), FileMode::kRead);
  uint16_t w;
  uint32_t l;
  std::string text;
  ASSERT_TRUE(in.ReadWord(w));
  ASSERT_TRUE(in.ReadLong(l));
  ASSERT_TRUE(in.ReadString(text));
  EXPECT_EQ(0x0201, w);
  EXPECT_EQ(0x06050403u, l);
  EXPECT_EQ("X", text);
}

TEST_F(FileStreamTest, MissingFileIsNotOpenAndRefusesEverything) {
  FileStream in(path_.c_str(), FileMode::kRead);
  EXPECT_FALSE(in.IsOpen());
  EXPECT_EQ(kStreamNotOpen, in.Status());
  uint8_t b;
  EXPECT_FALSE(in.ReadByte(b));
  EXPECT_FALSE(in.WriteByte(1));
}

TEST_F(FileStreamTest, ReadPastTheEndFails) {
  {
    FileStream out(path_.c_str(), FileMode::kCreate);
    out.WriteBytes("abc", 3);
  }
  FileStream in(path_.c_str(), FileMode::kRead);
  uint32_t l;
  // Three bytes cannot fill a 4-byte value, so a partial read counts as a failure with the end
  // status.
  EXPECT_FALSE(in.ReadLong(l));
  EXPECT_EQ(kStreamEnd, in.Status());
}

TEST_F(FileStreamTest, UpdateRewritesFromTheStartWithoutShortening) {
  {
    FileStream out(path_.c_str(), FileMode::kCreate);
    out.WriteBytes("ABCDEFGH", 8);
  }
  {
    FileStream file(path_.c_str(), FileMode::kUpdate);
    char first[2];
    ASSERT_TRUE(file.ReadBytes(first, 2));
    // Writing straight after reading must land at the current offset.
    ASSERT_TRUE(file.WriteBytes("xy", 2));
    // Back at the start, "12" replaces "AB" and leaves the offset at 2, where the next read must
    // find the 'x' written earlier. The untouched "EFGH" shows that the file keeps its length.
    ASSERT_TRUE(file.Seek(0));
    ASSERT_TRUE(file.WriteBytes("12", 2));
    char next;
    ASSERT_TRUE(file.ReadBytes(&next, 1));
    EXPECT_EQ('x', next);
    EXPECT_TRUE(file.Close());
  }
  const std::vector<uint8_t> want = {'1', '2', 'x', 'y', 'E', 'F', 'G', 'H'};
  EXPECT_EQ(want, Contents());
}

TEST_F(FileStreamTest, ClosedStreamRefusesFurtherWrites) {
  FileStream out(path_.c_str(), FileMode::kCreate);
  ASSERT_TRUE(out.Close());
  EXPECT_FALSE(out.WriteByte(1));
  // A closed stream reports the same status as one that never opened.
  EXPECT_EQ(kStreamNotOpen, out.Status());
}
