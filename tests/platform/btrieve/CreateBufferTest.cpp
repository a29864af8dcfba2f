// Create (14) with good and impossible create buffers, and what Stat (15)
// gives back.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/platform/btrieve/BtrTestSupport.h"

using namespace btr;
using namespace btrtest;

namespace {

// A path that stat cannot reach for whatever reason counts as absent, and a directory counts as
// existing.
bool Exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

// Takes the buffer by value, so the shared good buffer stays as it was for the next case. The
// offset must lie within the buffer, as nothing checks it.
std::vector<uint8_t> Patched(std::vector<uint8_t> b, size_t at, uint8_t value) {
  b[at] = value;
  return b;
}

TEST(CreateBuffer, ImpossibleBuffersAnswerAStatusAndCreateNothing) {
  const std::vector<uint8_t> good = CreateBuffer(20).Key({{1, 4, kTypeInteger}}, 0).Bytes();
  const std::vector<uint8_t> upper =
      CreateBuffer(20).Key({{1, 4, kTypeString, kKeyAltSequence}}, 0).WithUpper().Bytes();
  // Loses only its last byte, so the sequence still starts correctly but runs out; the expected
  // status is the one for the sequence, not for the buffer length.
  std::vector<uint8_t> truncatedUpper = upper;
  truncatedUpper.resize(upper.size() - 1);
  // Offsets into the buffer: the file specification fills bytes 0 to 15 and each key segment the
  // next 16. Record length is at 0, page size at 2, key count at 4, a segment's flags at +4 and
  // its type at +10. Setting byte 3 to 0x12 gives 0x1200 = 4608, a multiple of 512 that fails only
  // for being above 4096. Offset 32 + 4 is the second segment's flags, and size - 265 is the first
  // byte of the trailing sequence.
  struct Case {
    const char* name;
    std::vector<uint8_t> buffer;
    int16_t status;
  } cases[] = {
      {"shorter than the file specification", std::vector<uint8_t>(10, 0), kStatusDataBufferLength},
      {"record length 0", Patched(good, 0, 0), kStatusRecordLength},
      {"page size not a multiple of 512", Patched(good, 2, 1), kStatusPageSize},
      {"page size above 4096", Patched(Patched(good, 2, 0), 3, 0x12), kStatusPageSize},
      {"key-only file without a key", CreateBuffer(8, kFileKeyOnly).Bytes(), kStatusNumberOfKeys},
      {"key-only file with two keys",
       CreateBuffer(8, kFileKeyOnly).Key({{1, 4, kTypeInteger}}, 0).Key({{5, 4, kTypeInteger}}, 0).Bytes(),
       kStatusNumberOfKeys},
      {"key specification missing", Patched(good, 4, 2), kStatusDataBufferLength},
      {"key past the record", CreateBuffer(20).Key({{18, 4, kTypeInteger}}, 0).Bytes(), kStatusKeyPosition},
      {"key at position 0", CreateBuffer(20).Key({{0, 4, kTypeInteger}}, 0).Bytes(), kStatusKeyPosition},
      {"unknown key type", Patched(good, 16 + 10, 99), kStatusKeyType},
      {"integer of 3 bytes", CreateBuffer(20).Key({{1, 3, kTypeInteger}}, 0).Bytes(), kStatusKeyLength},
      {"float of 2 bytes", CreateBuffer(20).Key({{1, 2, kTypeFloat}}, 0).Bytes(), kStatusKeyLength},
      {"key longer than 255",
       CreateBuffer(400).Key({{1, 200, kTypeString}, {201, 100, kTypeString}}, 0).Bytes(), kStatusKeyLength},
      {"segments disagree on duplicates",
       Patched(CreateBuffer(20).Key({{1, 4, kTypeInteger}, {5, 4, kTypeInteger}}, 0).Bytes(), 32 + 4,
               0x01 | 0x00),
       kStatusInconsistentKeyFlags},
      {"sequence missing", Patched(upper, upper.size() - 265, 0), kStatusAltSequence},
      {"sequence cut short", truncatedUpper, kStatusAltSequence},
  };
  for (const Case& c : cases) {
    // A fresh directory for each case keeps a file left by one from showing up in the next.
    TempDir dir;
    const std::string path = dir.File("bad.dat");
    EXPECT_EQ(c.status, Create(path, c.buffer)) << c.name;
    EXPECT_FALSE(Exists(path)) << c.name;
  }
}

TEST(CreateBuffer, StatGivesTheSpecificationBackWithTheRecordCount) {
  TempDir dir;
  const std::string path = dir.File("stat.dat");
  // As a dictionary table: variable length, two indexes, case-insensitive.
  const std::vector<uint8_t> buffer = CreateBuffer(50, kFileVariable, 2048)
                                          .Key({{3, 8, kTypeString, kKeyAltSequence}}, 0)
                                          .Key({{11, 32, kTypeString, kKeyAltSequence}}, kKeyModifiable)
                                          .WithUpper()
                                          .Bytes();
  ASSERT_EQ(0, Create(path, buffer));
  Table t;
  ASSERT_EQ(0, t.Open(path));
  for (int i = 0; i < 3; ++i) {
    // 2 + 8 + 32 + 8 bytes make the 50 of the record length; the keys at positions 3 and 11 count
    // from 1, so the first begins right after the length word.
    ASSERT_EQ(0, t.Insert(Le16(50) + Pad("ID" + std::to_string(i), 8) + Pad("D" + std::to_string(i), 32) +
                          std::string(8, 'x')));
  }
  std::vector<uint8_t> image;
  ASSERT_EQ(0, t.Stat(&image));
  std::vector<uint8_t> expected = buffer;
  // Byte 6 is the low byte of the record count. Everything else, the sequence included, must come
  // back exactly as it went in.
  expected[6] = 3;
  EXPECT_EQ(expected, image);

  // A buffer too short for the image answers 22.
  std::vector<uint8_t> small(40, 0);
  // The file and two key specifications alone take 16 + 2 * 16 = 48 bytes, so 40 cannot hold even
  // those.
  uint16_t length = 40;
  EXPECT_EQ(kStatusDataBufferLength, BtrCall(kOpStat, t.block(), small.data(), &length, nullptr, 0));
}

TEST(CreateBuffer, CreateReplacesAnExistingFileButNotOneInUse) {
  TempDir dir;
  const std::string path = dir.File("t.dat");
  const std::vector<uint8_t> buffer = CreateBuffer(6).Key({{1, 2, kTypeInteger}}, 0).Bytes();
  ASSERT_EQ(0, Create(path, buffer));
  {
    Table t;
    ASSERT_EQ(0, t.Open(path));
    ASSERT_EQ(0, t.Insert(Le16(1) + Le32(7)));
    EXPECT_EQ(kStatusFileInUse, Create(path, buffer));
    // The refused create must leave the open file and its record untouched.
    EXPECT_EQ(1u, t.Count());
  }
  // The table went out of scope above, so the file is no longer in use and the same call now
  // replaces it.
  ASSERT_EQ(0, Create(path, buffer));
  Table t;
  ASSERT_EQ(0, t.Open(path));
  EXPECT_EQ(0u, t.Count());
}

TEST(CreateBuffer, CreateFillsTheEmptyFileThatATemporaryNameLeft) {
  TempDir dir;
  const std::string path = dir.File("SRT1234.TMP");
  // Opening for writing makes a file of zero bytes, which Create must accept as a target.
  FILE* f = fopen(path.c_str(), "w");
  fclose(f);
  ASSERT_EQ(
      0,
      Create(
          path,
          CreateBuffer(8, kFileKeyOnly).Key({{1, 4, kTypeString}, {5, 4, kTypeUnsignedBinary}}, 0).Bytes()));
  Table t;
  EXPECT_EQ(0, t.Open(path, kModeAccelerated));
}

}  // namespace
