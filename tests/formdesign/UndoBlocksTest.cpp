// The byte images of the design undo steps: exact bytes where the layout
// is fixed, reading back by the marks, and cut images refused.
#include <gtest/gtest.h>

#include <vector>

#include "base/MemoryStream.h"
#include "designs/DesignHeader.h"
#include "designs/DesignInput.h"
#include "formdesign/undo/UndoBlocks.h"
#include "tests/designs/DesignFixture.h"
#include "tests/formdesign/UndoFakeForm.h"

namespace {

// Copies the bytes out of the stream, so the result can be compared or altered on its own.
std::vector<uint8_t> Bytes(const MemoryStream& stream) {
  return std::vector<uint8_t>(stream.Data(), stream.Data() + stream.Length());
}

TEST(UndoBlocksTest, PositionsAndRectanglesAreLittleEndianWords) {
  MemoryStream out(64);
  // The image is a count word, then an id and four coordinates for each position. 6001 is 0x1771
  // and is stored as 71 17, -2 becomes FE FF, and 40000 is cut to 32767, stored as FF 7F.
  ASSERT_TRUE(WritePositions({{6001, {1, -2, 300, 40000}}}, out));
  // A coordinate beyond 16 bits is kept at the end of the range.
  EXPECT_EQ((std::vector<uint8_t>{1, 0, 0x71, 0x17, 1, 0, 0xFE, 0xFF, 0x2C, 0x01, 0xFF, 0x7F}), Bytes(out));
  MemoryStream in(out.Data(), out.Length());
  DesignInput input(in, kDesignVersion);
  std::vector<UndoPosition> positions;
  ASSERT_TRUE(ReadPositions(input, &positions));
  ASSERT_EQ(1u, positions.size());
  EXPECT_EQ(6001, positions[0].id);
  EXPECT_EQ((Rect{1, -2, 300, 32767}), positions[0].rect);
}

TEST(UndoBlocksTest, ControlAndColourBlocksHaveTheirSizesAndOrder) {
  ControlBlock block;
  block.kind = kControlEdit;
  block.id = 6002;
  block.index = 3;
  block.rect = {5, 6, 7, 8};
  block.desc = FixtureControl(kControlEdit, "NAME", "Name", 40, 10, 160, 22).desc;
  block.style.backColor = 0x00FF00;
  MemoryStream out(512);
  ASSERT_TRUE(WriteControlBlock(block, out));
  // Seven words come first (kind, id, index and the rectangle), 14 bytes in all, then 111 bytes of
  // description. The style fills the remaining 82.
  ASSERT_EQ(207u, out.Length());
  EXPECT_EQ((std::vector<uint8_t>{1, 0, 0x72, 0x17, 3, 0, 5, 0, 6, 0, 7, 0, 8, 0, 1, 0}),
            std::vector<uint8_t>(out.Data(), out.Data() + 16));
  // The style's background colour sits 40 bytes into the style.
  EXPECT_EQ(0xFF, out.Data()[14 + 111 + 40 + 1]);

  MemoryStream colors(64);
  // Each of the four colours takes four bytes and is followed by its flag as a word, which makes
  // 24 bytes.
  ASSERT_TRUE(WriteColors({0x01020304, 1, 0x05060708, 0, 0x090A0B0C, 1, 0x0D0E0F10, 0}, colors));
  EXPECT_EQ((std::vector<uint8_t>{4,   3,   2,   1, 1, 0, 8,    7,   6,   5,   0, 0,
                                  0xC, 0xB, 0xA, 9, 1, 0, 0x10, 0xF, 0xE, 0xD, 0, 0}),
            Bytes(colors));
}

// A scroll region without a list stores only its marks, so the control
// after it reads back as itself.
TEST(UndoBlocksTest, DeletedControlsReadBackByTheirMarks) {
  // A link without a list is not among the cases, because the reader refuses that combination.
  const struct {
    bool list;
    bool link;
  } kRegions[] = {{false, false}, {true, false}, {true, true}};
  for (const auto& region : kRegions) {
    DeletedControl first;
    first.block.kind = kControlScrollRegion;
    first.block.desc.Clear(kControlScrollRegion);
    if (region.list) {
      first.list = FixtureListOver("", "ORDERS", "ORDERNO,TOTAL");
      first.listIndex = 2;
      first.hasLink = region.link;
      // Filled in even where hasLink is false: the flag alone decides whether the link is stored.
      first.link = FixtureLink("CUSTNO", "CUSTNO");
    }
    DeletedControl second;
    second.block.kind = kControlEdit;
    second.block.id = 6010;
    second.block.desc = FixtureControl(kControlEdit, "CITY", "City", 1, 2, 3, 4).desc;
    second.lookupWindow = FixtureListOver("", "CITIES", "CITY");
    // Both controls go into one stream, so a wrong length for the first would garble the second.
    MemoryStream out(8000);
    ASSERT_TRUE(WriteDeletedControl(first, out));
    if (!region.list) {
      // The block is followed by one byte for the lookup flag and one for the marks, 209 bytes in
      // all.
      EXPECT_EQ(207u + 2u, out.Length());
    }
    ASSERT_TRUE(WriteDeletedControl(second, out));

    MemoryStream in(out.Data(), out.Length());
    DesignInput input(in, kDesignVersion);
    DeletedControl a, b;
    ASSERT_TRUE(ReadDeletedControl(input, &a));
    ASSERT_TRUE(ReadDeletedControl(input, &b));
    // Nothing may be left over: the two reads together consume exactly what was written.
    EXPECT_EQ(0u, input.Left());
    EXPECT_EQ(region.list, a.list != nullptr);
    // Without a stored list the index reads as -1, not as the 0 that would name a first list.
    EXPECT_EQ(region.list ? 2 : -1, a.listIndex);
    EXPECT_EQ(region.link, a.hasLink);
    if (region.link) {
      EXPECT_EQ(1, a.link.RuleCount());
    }
    EXPECT_EQ(6010, b.block.id);
    EXPECT_EQ("City", b.block.desc.title);
    ASSERT_NE(nullptr, b.lookupWindow);
    EXPECT_EQ("CITIES list", b.lookupWindow->def.description);
  }
}

TEST(UndoBlocksTest, CutOrBadlyMarkedImagesAreRefused) {
  DeletedControl region;
  region.block.kind = kControlScrollRegion;
  region.list = FixtureListOver("", "ORDERS", "ORDERNO,TOTAL");
  region.listIndex = 0;
  region.hasLink = true;
  region.link = FixtureLink("CUSTNO", "CUSTNO");
  MemoryStream out(8000);
  ASSERT_TRUE(WriteDeletedControl(region, out));
  std::vector<uint8_t> bytes = Bytes(out);
  // Tries each shorter length from 0 up to one byte less than the whole, so cuts between fields
  // are covered as well as cuts inside them.
  for (size_t length = 0; length < bytes.size(); ++length) {
    MemoryStream in(bytes.data(), length);
    DesignInput input(in, kDesignVersion);
    DeletedControl read;
    EXPECT_FALSE(ReadDeletedControl(input, &read)) << length;
  }
  // The marks byte follows the block and the lookup flag.
  for (uint8_t marks : {uint8_t{kDeletedLink}, uint8_t{0x04}, uint8_t{0xFF}}) {
    // A fresh copy for each value keeps the marks byte the only difference from the good image.
    std::vector<uint8_t> bad = bytes;
    bad[ControlBlock::kSize + 1] = marks;
    MemoryStream in(bad.data(), bad.size());
    DesignInput input(in, kDesignVersion);
    DeletedControl read;
    // The conversion to int makes a failure print the number instead of a character.
    EXPECT_FALSE(ReadDeletedControl(input, &read)) << int{marks};
  }
}

}  // namespace
