// The label and envelope styles: their stored bytes, what reading takes from
// them (old envelope order, long and damaged names), comparing, and the
// default envelope placements.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "base/MemoryStream.h"
#include "base/PStream.h"
#include "reports/model/ReportStyle.h"
#include "reports/model/StyleFile.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Stores each value as 16 bits, low byte first: 8500 is 0x2134 and becomes 34 21. A negative value
// keeps its two's complement bits, so -1 becomes FF FF.
void Words(Bytes& out, std::initializer_list<int> words) {
  for (int w : words) {
    out.push_back(static_cast<uint8_t>(w & 0xFF));
    out.push_back(static_cast<uint8_t>((w >> 8) & 0xFF));
  }
}

// Base part: version 1, the name with its NUL counted, category, type, flags.
Bytes Base(const std::string& name, int category, int type, int flags, int nameLength = -1) {
  // With the default nameLength the stored length is the name's size plus one and a NUL follows,
  // so "x" gives length 2 and two bytes. A length of 0 or more is stored as given and no NUL is
  // added, so the caller can make length and name disagree.
  Bytes out;
  Words(out, {1, nameLength >= 0 ? nameLength : static_cast<int>(name.size()) + 1});
  out.insert(out.end(), name.begin(), name.end());
  if (nameLength < 0) out.push_back(0);
  Words(out, {category, type, flags});
  return out;
}

Bytes SheetBody(const std::string& name, int flags) {
  // The ten numbers after the leading 1 are the arguments of SetSheet and SetLabels in Sheet(), in
  // the same order. Change both helpers together, or the byte comparison in the first test fails.
  Bytes out = Base(name, kStyleLabel, kLabelSheet, flags);
  Words(out, {1, 8500, 11000, 188, 500, 3, 10, 2750, 1000, 2625, 1000});
  return out;
}

LabelStyle Sheet(const std::string& name) {
  LabelStyle style;
  style.SetName(name);
  style.SetSheet(8500, 11000, 188, 500);
  style.SetLabels(3, 10, 2750, 1000, 2625, 1000);
  return style;
}

template <typename Style>
int ReadInto(Style& style, const Bytes& bytes) {
  // The result is Read's own status; the tests below take 0 as success and anything else as a
  // refusal.
  MemoryStream stream(bytes.data(), bytes.size());
  return style.Read(stream);
}

TEST(ReportStyleTest, LabelStyleBytesAndHeader) {
  LabelStyle style = Sheet("Avery 5160");
  // All three flags are set so that the write has something to drop: the expected body carries
  // kStyleSystem alone, while the style in memory still reports 7.
  style.SetFlags(kStyleSystem | kStyleChanged | kStyleNew, 1);
  MemoryStream stream(200);
  StyleHeader header;
  const Bytes expected = SheetBody("Avery 5160", kStyleSystem);
  // Write returns the number of bytes stored, here 43: 4 for version and length, 11 for the name
  // with its NUL, 6 for category, type and flags, 22 for the sheet.
  EXPECT_EQ(style.Write(stream, &header), static_cast<int>(expected.size()));
  EXPECT_EQ(Bytes(stream.Data(), stream.Data() + stream.Length()), expected);
  // Only the stored copy loses the changed and new flags.
  EXPECT_EQ(style.Flags(), 7);
  EXPECT_EQ(header.tag, "LABEL");
  EXPECT_EQ(header.name, "Avery 5160");
  EXPECT_EQ(header.category, kStyleLabel);
  EXPECT_EQ(header.type, kLabelSheet);

  // Reading and writing again must give the same bytes, which also covers the fields that have no
  // check of their own here.
  LabelStyle back;
  ASSERT_EQ(ReadInto(back, expected), 0);
  EXPECT_EQ(back.Flags(), kStyleSystem);
  EXPECT_EQ(StyleBody(back), expected);
  EXPECT_EQ(back.HorizontalPitch(), 2750);
  EXPECT_EQ(back.LabelWidth(), 2625);
}

TEST(ReportStyleTest, EnvelopeStyleBytesAndTheFirstVersionsOrder) {
  EnvelopeStyle style;
  style.SetName("Business #10");
  // After the base come version 2, the paper (0, 9500 by 4125) and five elements as enabled, x, y,
  // width, height. Each default element reaches the right and bottom paper edges: the delivery
  // address has 3167 + 6333 = 9500 and 2750 + 1375 = 4125.
  Bytes expected = Base("Business #10", kStyleEnvelope, 0, 0);
  Words(expected, {2, 0, 9500, 4125});
  Words(expected, {1, 250, 250, 9250, 3875});
  Words(expected, {1, 3167, 2750, 6333, 1375});
  Words(expected, {0, 4750, 2000, 4750, 2125});
  Words(expected, {0, 3167, 2500, 6333, 1625});
  Words(expected, {0, 7000, 0, 2500, 4125});
  EXPECT_EQ(StyleBody(style), expected);

  // Version 1 stored the delivery address first; it reads back second and
  // is written in today's order.
  Bytes old = Base("Old", kStyleEnvelope, 0, 0);
  Words(old, {1, 0, 9500, 4125});
  Words(old, {1, 3000, 2700, 6500, 1425});
  Words(old, {0, 200, 200, 9300, 3925});
  // Fifteen zeros are the three remaining elements, five words each, so that the body has its full
  // length.
  Words(old, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  EnvelopeStyle back;
  ASSERT_EQ(ReadInto(back, old), 0);
  EXPECT_EQ(back.Item(kEnvelopeReturn), (EnvelopeItem{0, 200, 200, 9300, 3925}));
  EXPECT_EQ(back.Item(kEnvelopeDelivery), (EnvelopeItem{1, 3000, 2700, 6500, 1425}));
  // The second reading goes through a body in the current order, so it would differ from the first
  // if the two addresses were exchanged again.
  EnvelopeStyle again;
  ASSERT_EQ(ReadInto(again, StyleBody(back)), 0);
  EXPECT_TRUE(again.IsEqual(back));
}

TEST(ReportStyleTest, NamesAsStoredAndAsRead) {
  const std::string name32(32, 'N');
  LabelStyle style = Sheet(name32);
  const Bytes body = StyleBody(style);
  // Bytes 2 and 3 hold the name length, low byte first: 32 characters and the NUL make 33.
  EXPECT_EQ(body[2] | body[3] << 8, 33);
  LabelStyle back;
  ASSERT_EQ(ReadInto(back, body), 0);
  EXPECT_EQ(back.Name(), name32);

  // A longer stored name is read whole and cut to 32 characters; the
  // fields after it are still found.
  const std::string name40 = std::string(32, 'L') + "LONGNAME";
  // The stored length is 41, and the reader has to move past all 41 bytes even though it keeps 32.
  // Stopping earlier would take the category and the sizes out of "LONGNAME".
  Bytes long40 = SheetBody(name40, 0);
  LabelStyle cut;
  ASSERT_EQ(ReadInto(cut, long40), 0);
  EXPECT_EQ(cut.Name(), std::string(32, 'L'));
  EXPECT_EQ(cut.LabelHeight(), 1000);
}

TEST(ReportStyleTest, ANameLengthTheStreamDoesNotHoldIsRefused) {
  struct Case {
    const char* title;
    int nameLength;
  };
  // The body is 36 bytes long after its 4-byte start.
  const Case cases[] = {{"negative", -1}, {"past the end", 200}, {"largest", 0x7FFF}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    Bytes body = SheetBody("x", 0);
    // Only the length word is overwritten, the rest of the body stays sound: -1 is stored as FF FF
    // and 0x7FFF as FF 7F.
    body[2] = static_cast<uint8_t>(c.nameLength & 0xFF);
    body[3] = static_cast<uint8_t>((c.nameLength >> 8) & 0xFF);
    LabelStyle style = Sheet("kept");
    EXPECT_NE(ReadInto(style, body), 0);
    // The same bytes must also fail through the function that creates the style, which reports it
    // with a null result instead of a status.
    EXPECT_EQ(ReadStyleBody(kStyleLabel, body.data(), body.size()), nullptr);
  }
  // Every cut of a sound body fails too.
  const Bytes body = SheetBody("Cut", 0);
  // The loop runs from 0 to 35 for this 36-byte body and leaves out the full size, which is the
  // one that would be accepted.
  for (size_t size = 0; size < body.size(); ++size)
    EXPECT_EQ(ReadStyleBody(kStyleLabel, body.data(), size), nullptr) << size;
}

TEST(ReportStyleTest, EqualityIgnoresTheCaseOfNamesOnly) {
  EXPECT_TRUE(Sheet("Avery 5160").IsEqual(Sheet("AVERY 5160")));
  LabelStyle other = Sheet("Avery 5160");
  // Only the last argument differs, 999 against 1000, so a single unit in one measure is enough to
  // make styles unequal.
  other.SetLabels(3, 10, 2750, 1000, 2625, 999);
  EXPECT_FALSE(Sheet("Avery 5160").IsEqual(other));
  EXPECT_FALSE(Sheet("Avery 5160").IsEqual(EnvelopeStyle()));
  EnvelopeStyle a;
  EnvelopeStyle b;
  // Placing an element that already stands at its default changes nothing, so both envelopes are
  // still equal.
  b.PlaceElement(kEnvelopeFim);
  EXPECT_TRUE(a.IsEqual(b));
  EnvelopeItem fim = b.Item(kEnvelopeFim);
  fim.enabled = 1;
  b.SetItem(kEnvelopeFim, fim);
  EXPECT_FALSE(a.IsEqual(b));
}

TEST(ReportStyleTest, DefaultEnvelopePlacements) {
  const EnvelopeStyle style;
  EXPECT_EQ(style.Item(kEnvelopeReturn), (EnvelopeItem{1, 250, 250, 9250, 3875}));
  EXPECT_EQ(style.Item(kEnvelopeDelivery), (EnvelopeItem{1, 3167, 2750, 6333, 1375}));
  EXPECT_EQ(style.Item(kEnvelopeMessage), (EnvelopeItem{0, 4750, 2000, 4750, 2125}));
  EXPECT_EQ(style.Item(kEnvelopePostnet), (EnvelopeItem{0, 3167, 2500, 6333, 1625}));
  EXPECT_EQ(style.Item(kEnvelopeFim), (EnvelopeItem{0, 7000, 0, 2500, 4125}));
  // An element placed beyond a small envelope gets no negative size.
  EnvelopeStyle small;
  // The FIM element keeps its width of 2500 and is set against the right edge, so on paper 2000
  // wide its x is 2000 - 2500 = -500. Its height is the full paper height, 1000.
  small.SetPaper(0, 2000, 1000);
  small.PlaceElement(kEnvelopeFim);
  EXPECT_EQ(small.Item(kEnvelopeFim), (EnvelopeItem{0, -500, 0, 2500, 1000}));
  EnvelopeItem far = small.Item(kEnvelopeMessage);
  // The position lies outside the paper on both axes: 2000 - 2500 and 1000 - 1200 are negative,
  // and FitElement has to make both sizes 0.
  far.x = 2500;
  far.y = 1200;
  small.SetItem(kEnvelopeMessage, far);
  small.FitElement(kEnvelopeMessage);
  EXPECT_EQ(small.Item(kEnvelopeMessage).width, 0);
  EXPECT_EQ(small.Item(kEnvelopeMessage).height, 0);
  EXPECT_STREQ(EnvelopeElementName(kEnvelopePostnet), "POSTNET");
  // kEnvelopeKinds is no element of its own, so callers must be ready for a null name.
  EXPECT_EQ(EnvelopeElementName(kEnvelopeKinds), nullptr);
}

}  // namespace
