// Style files: entries of a 43-byte header and the style's body, written and
// read back whole, and each damaged form refused with the entries before it
// kept.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/Coding.h"
#include "base/MemoryStream.h"
#include "reports/model/StyleFile.h"
#include "resources/ResourceIds.h"

namespace {

// Makes a default style with nothing but its name set, so two calls with the same type and name
// serve as value and expectation. The temporary pointer lives to the end of the full expression,
// so `*Named<...>()` may be passed to a call but not kept as a reference.
template <typename Style>
std::unique_ptr<Style> Named(const char* name) {
  auto style = std::make_unique<Style>();
  style->SetName(name);
  return style;
}

// Header and body come from the same style, so tag, category and body agree; the damage cases
// start from this sound form.
std::vector<uint8_t> Entry(const ReportStyle& style) {
  uint8_t header[kStyleHeaderSize];
  StyleHeader::Of(style).Encode(header);
  std::vector<uint8_t> file;
  const std::vector<uint8_t> body = StyleBody(style);
  AppendStyleEntry(file, header, body.data(), body.size());
  return file;
}

// The two entries lie back to back, so the second starts at the size of the first.
// DamagedStyleFile works out that offset again from the same type and name; change them in both
// places.
std::vector<uint8_t> TwoStyleFile() {
  std::vector<uint8_t> file = Entry(*Named<LabelStyle>("Avery 5160"));
  const std::vector<uint8_t> second = Entry(*Named<EnvelopeStyle>("Business #10"));
  file.insert(file.end(), second.begin(), second.end());
  return file;
}

TEST(StyleFile, HeaderBytes) {
  uint8_t bytes[kStyleHeaderSize];
  StyleHeader::Of(*Named<EnvelopeStyle>("Business #10")).Encode(bytes);
  // The zero fill stands for the padding behind the tag and the name and for the last two bytes.
  // The tag starts at 0, the name at 6, and the category is a little-endian word at 39, so the
  // envelope's 2 goes into byte 39 and byte 40 stays 0.
  std::vector<uint8_t> expected(kStyleHeaderSize, 0);
  std::memcpy(expected.data(), "ENVEL", 5);
  std::memcpy(expected.data() + 6, "Business #10", 12);
  expected[39] = 2;
  EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + kStyleHeaderSize), expected);
}

TEST(StyleFile, RoundTripKeepsEveryEntry) {
  const std::vector<uint8_t> file = TwoStyleFile();
  std::vector<StyleFileEntry> entries;
  ASSERT_EQ(0, ReadStyleFile(file.data(), file.size(), entries));
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].header.tag, "LABEL");
  EXPECT_EQ(entries[0].header.name, "Avery 5160");
  EXPECT_EQ(entries[0].header.category, kStyleLabel);
  EXPECT_EQ(entries[0].header.type, kLabelSheet);
  // Encoding the style read back and comparing bytes covers all that the body stores without a
  // check per field.
  EXPECT_EQ(StyleBody(*entries[0].style), StyleBody(*Named<LabelStyle>("Avery 5160")));
  EXPECT_EQ(entries[1].header.tag, "ENVEL");
  EXPECT_EQ(entries[1].style->Name(), "Business #10");
  EXPECT_EQ(StyleBody(*entries[1].style), StyleBody(*Named<EnvelopeStyle>("Business #10")));
  // A file of no bytes, even with a null pointer, is a valid file without entries and not a
  // damaged one.
  std::vector<StyleFileEntry> none;
  EXPECT_EQ(0, ReadStyleFile(nullptr, 0, none));
  EXPECT_TRUE(none.empty());
}

// The change is a plain function pointer, so the lambdas below must not capture; all they need
// arrives as the file and the offset.
struct Damage {
  const char* title;
  // Changes the second entry, which starts at `second`.
  void (*apply)(std::vector<uint8_t>& file, size_t second);
};

class DamagedStyleFile : public ::testing::TestWithParam<Damage> {};

// The first entry is read; the damaged second one ends the file with 5213.
TEST_P(DamagedStyleFile, IsRefusedAfterTheSoundEntries) {
  std::vector<uint8_t> file = TwoStyleFile();
  const size_t second = Entry(*Named<LabelStyle>("Avery 5160")).size();
  GetParam().apply(file, second);
  std::vector<StyleFileEntry> entries;
  EXPECT_EQ(IDS_NOT_A_STYLE_FILE, ReadStyleFile(file.data(), file.size(), entries));
  // Stops the test on a wrong count, since the next line indexes the first entry.
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].header.name, "Avery 5160");
}

// The titles become test names, so they may hold letters and digits but no spaces. Offsets are
// taken from the second entry: 39 is the category word, and HeaderCutShort leaves 20 of the 43
// header bytes. The name length is the word 2 bytes into the body, where 0xFFFF reads as -1 when
// signed.
INSTANTIATE_TEST_SUITE_P(
    Forms, DamagedStyleFile,
    ::testing::Values(
        Damage{"UnknownTag", [](std::vector<uint8_t>& f, size_t at) { std::memcpy(&f[at], "STYLE", 5); }},
        Damage{"UnknownCategory", [](std::vector<uint8_t>& f, size_t at) { EncodeFixed16(&f[at + 39], 3); }},
        Damage{"TagAndCategoryDisagree",
               [](std::vector<uint8_t>& f, size_t at) { EncodeFixed16(&f[at + 39], kStyleLabel); }},
        Damage{"HeaderCutShort", [](std::vector<uint8_t>& f, size_t at) { f.resize(at + 20); }},
        Damage{"BodyCutShort", [](std::vector<uint8_t>& f, size_t) { f.resize(f.size() - 3); }},
        Damage{"NoBody", [](std::vector<uint8_t>& f, size_t at) { f.resize(at + kStyleHeaderSize); }},
        Damage{"BodyOfAnotherCategory",
               [](std::vector<uint8_t>& f, size_t at) {
                 // The envelope header stays whole and a complete label body follows it, so the
                 // mismatch between the two is what must be refused, not a missing byte.
                 const std::vector<uint8_t> label = StyleBody(*Named<LabelStyle>("x"));
                 f.resize(at + kStyleHeaderSize);
                 f.insert(f.end(), label.begin(), label.end());
               }},
        Damage{"NegativeNameLength",
               [](std::vector<uint8_t>& f,
                  size_t at) { EncodeFixed16(&f[at + kStyleHeaderSize + 2], 0xFFFF); }}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.title); });

}  // namespace
