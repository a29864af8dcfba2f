// Saved desktops as their records hold them: the bytes of entries and
// links, the round trip, and every damaged form refused.
#include "designs/DesktopBody.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/Coding.h"
#include "designs/DesignHeader.h"
#include "designs/DesignStatus.h"
#include "resources/ResourceIds.h"
#include "tests/designs/RecordingMessages.h"

namespace {

// Desktops are encoded to record bytes and decoded again, mostly with one sample of two entries
// and a link whose filter has one rule. The tests look into the bytes, or damage them, at fixed
// offsets: a 16-byte header, the count of entries, 37 bytes for each entry, the count of links,
// then the links. Decoding has to give a complete desktop or an empty one, and encoding a complete
// record or no bytes.
DesktopBody TwoWindows() {
  DesktopBody body;
  body.entries.push_back({"CUSTFORM", 10, 20, 300, 200, DesktopEntry::kNormal});
  body.entries.push_back({"ORDLIST", -4, 5, 640, 480, DesktopEntry::kMaximized});
  DesktopLink link;
  link.parentId = "CUSTFORM";
  link.childId = "ORDLIST";
  FilterRule rule;
  rule.SetFieldName("CUSTNO");
  rule.op = 0;
  // Offset and length pick the rule's value out of the filter's blob; the four bytes set below are
  // 1001, low byte first.
  rule.valueOffset = 0;
  rule.valueLength = 4;
  link.filter.rules.push_back(rule);
  link.filter.blob = {0xE9, 0x03, 0, 0};
  body.links.push_back(link);
  return body;
}

TEST(DesktopBodyTest, AnEmptyDesktopIsItsHeaderAndACount) {
  std::vector<uint8_t> bytes;
  ASSERT_EQ(EncodeDesktop(DesktopBody(), "SAMPLE", nullptr, bytes), kDesignOk);
  // 16 bytes of header and 2 for the count of entries. With no entries the count of links is left
  // out as well.
  ASSERT_EQ(bytes.size(), 18u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 5), std::string("DESK\0", 5));
  EXPECT_EQ(DecodeFixed16(&bytes[5]), 100);
  EXPECT_EQ(DecodeFixed16(&bytes[16]), 0);
  DesktopBody read;
  EXPECT_EQ(DecodeDesktop(bytes.data(), bytes.size(), "SAMPLE", nullptr, read), kDesignDesktop);
  EXPECT_TRUE(read.entries.empty());
}

TEST(DesktopBodyTest, EntriesAndLinksKeepTheirBytesAndComeBack) {
  std::vector<uint8_t> bytes;
  ASSERT_EQ(EncodeDesktop(TwoWindows(), "SAMPLE", nullptr, bytes), kDesignOk);
  // Header, n, two entries, m, one link with its filter (count, rule, length, values).
  ASSERT_EQ(bytes.size(), 16u + 2 + 2 * 37 + 2 + 18 + 2 + 75 + 2 + 4);
  const uint8_t* second = &bytes[18 + 37];
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(second)), "ORDLIST");
  // Read as unsigned, the stored -4 would come back as 65532.
  EXPECT_EQ(DecodeSigned16(second + 9), -4);
  EXPECT_EQ(DecodeFixed16(second + 13), 640);
  EXPECT_EQ(DecodeFixed16(second + 21), DesktopEntry::kMaximized);
  // The count of links sits at 18 + 74 = 92, directly after the last entry.
  EXPECT_EQ(DecodeFixed16(&bytes[18 + 2 * 37]), 1);

  DesktopBody read;
  ASSERT_EQ(DecodeDesktop(bytes.data(), bytes.size(), "SAMPLE", nullptr, read), kDesignDesktop);
  ASSERT_EQ(read.entries.size(), 2u);
  EXPECT_EQ(read.entries[0].formId, "CUSTFORM");
  EXPECT_EQ(read.entries[0].h, 200);
  EXPECT_EQ(read.entries[1].x, -4);
  ASSERT_EQ(read.links.size(), 1u);
  EXPECT_EQ(read.links[0].childId, "ORDLIST");
  ASSERT_EQ(read.links[0].filter.RuleCount(), 1);
  EXPECT_EQ(read.links[0].filter.Rule(0).FieldName(), "CUSTNO");
  EXPECT_EQ(read.links[0].filter.blob, (std::vector<uint8_t>{0xE9, 0x03, 0, 0}));
}

TEST(DesktopBodyTest, EveryCutAndDamagedDesktopIsRefused) {
  std::vector<uint8_t> whole;
  ASSERT_EQ(EncodeDesktop(TwoWindows(), "SAMPLE", nullptr, whole), kDesignOk);
  // Tries each length short of the whole. Cuts that fall inside the link come after two complete
  // entries, and even then the desktop must stay empty.
  for (size_t length = 0; length < whole.size(); ++length) {
    RecordingMessages messages;
    DesktopBody read;
    EXPECT_EQ(DecodeDesktop(whole.data(), length, "SAMPLE", messages.Manager(), read), kDesignDamaged)
        << length;
    EXPECT_TRUE(read.entries.empty()) << length;
    ASSERT_EQ(messages.Shown().size(), 1u) << length;
    EXPECT_EQ(messages.Shown()[0], messages.Text(IDS_NOT_A_FORM)) << length;
  }
  struct Damage {
    size_t at;
    uint16_t word;
  } damages[] = {{16, 0xFFFF}, {16, 200}, {18 + 2 * 37, 0x8000}, {18 + 2 * 37, 9}};
  // 0xFFFF and 0x8000 are negative as signed words; 200 entries or 9 links are possible counts,
  // but the bytes run out before that many are read.
  for (const Damage& damage : damages) {
    std::vector<uint8_t> bytes = whole;
    EncodeFixed16(&bytes[damage.at], damage.word);
    DesktopBody read;
    EXPECT_EQ(DecodeDesktop(bytes.data(), bytes.size(), "SAMPLE", nullptr, read), kDesignDamaged)
        << damage.at;
  }
  // A form's header is no desktop.
  std::vector<uint8_t> form = whole;
  // Four letters are replaced and the zero after them stays, so this is a valid form magic over an
  // intact desktop body.
  std::memcpy(form.data(), "FORM", 4);
  DesktopBody read;
  EXPECT_EQ(DecodeDesktop(form.data(), form.size(), "SAMPLE", nullptr, read), kDesignDamaged);
}

TEST(DesktopBodyTest, ADesktopOfAnotherDatabaseIsReadAfterAWarning) {
  std::vector<uint8_t> bytes;
  ASSERT_EQ(EncodeDesktop(TwoWindows(), "OTHER", nullptr, bytes), kDesignOk);
  RecordingMessages messages;
  DesktopBody read;
  EXPECT_EQ(DecodeDesktop(bytes.data(), bytes.size(), "SAMPLE", messages.Manager(), read), kDesignDesktop);
  EXPECT_EQ(read.entries.size(), 2u);
  EXPECT_EQ(messages.Shown().size(), 1u);
}

TEST(DesktopBodyTest, ADesktopBeyondTheRecordLimitWritesNothing) {
  DesktopBody body;
  // The entries alone make 500 * 37 = 18500 bytes, more than a record takes.
  for (int i = 0; i < 500; ++i) body.entries.push_back({"F" + std::to_string(i), 0, 0, 10, 10, 0});
  RecordingMessages messages;
  // Filled beforehand to show that a refused encoding also clears what the caller passed in.
  std::vector<uint8_t> bytes = {1, 2, 3};
  EXPECT_EQ(EncodeDesktop(body, "SAMPLE", messages.Manager(), bytes), kDesignTooLarge);
  EXPECT_TRUE(bytes.empty());
  ASSERT_EQ(messages.Shown().size(), 1u);
  EXPECT_EQ(messages.Shown()[0], messages.Text(DesignMessageId(kDesignTooLarge)));
}

}  // namespace
