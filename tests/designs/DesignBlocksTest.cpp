// The fixed blocks of a design, each field given a value of its own and
// found at its offset, so that no two fields share or swap their bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/Coding.h"
#include "base/MemoryStream.h"
#include "designs/ControlDesc.h"
#include "designs/ControlStyle.h"
#include "designs/DesignInput.h"
#include "designs/DxTemplate.h"
#include "designs/FormDef.h"
#include "designs/ListOptions.h"
#include "tests/designs/DesignCompare.h"

namespace {

// A field of a block: its offset, its width (2 or 4 for a number, else a
// text width) and the number or text it must hold.
struct At {
  // The bytes from offset to offset + width count as accounted for, so a wrong width also shifts
  // what is checked as reserved.
  size_t offset;
  size_t width;
  uint32_t number;
  // Null marks a number; otherwise the number is ignored. A single character such as the delimiter
  // is given as a text of width 1.
  const char* text;
};

// Checks the listed fields first, then demands zero in the bytes that no field claimed. A value
// written to a wrong place therefore fails twice: at the offset where it is missing and at the one
// where it turned up.
void ExpectAt(const uint8_t* block, size_t size, std::initializer_list<At> fields) {
  std::vector<bool> covered(size, false);
  for (const At& f : fields) {
    if (f.text) {
      std::string expected(f.text);
      // The expected text is padded with zeros to the full width, so leftovers behind a short text
      // fail too: "ID" in a width of 9 needs seven zero bytes after it.
      expected.resize(f.width, '\0');
      EXPECT_EQ(std::string(reinterpret_cast<const char*>(block + f.offset), f.width), expected)
          << "text at " << f.offset;
    } else if (f.width == 2) {
      EXPECT_EQ(DecodeFixed16(block + f.offset), f.number) << "word at " << f.offset;
    } else {
      EXPECT_EQ(DecodeFixed32(block + f.offset), f.number) << "long at " << f.offset;
    }
    for (size_t i = f.offset; i < f.offset + f.width; ++i) covered[i] = true;
  }
  for (size_t i = 0; i < size; ++i)
    if (!covered[i]) {
      EXPECT_EQ(block[i], 0) << "reserved byte " << i;
    }
}

TEST(DesignBlocksTest, FormDefFieldsSitAtTheirOffsets) {
  FormDef def;
  def.id = "ID";
  def.description = "Description";
  def.objectType = 3;
  def.windowStyle = 0x50010000;
  def.viewSpec.SetSpecId("VIEW");
  def.viewSpec.SetTableId("TABLE");
  def.reportId = "REPORT";
  def.placement = {11, 12, 13, 14};
  def.titleFont.face = "Arial";
  def.titleFont.points = 9;
  def.titleFont.flags = kFontBold;
  def.titleFont.color = 0x0A0B0C;
  def.dataFont.face = "Courier";
  // The data font's flags and color are left alone and not listed below, so bytes 195 to 200,
  // between its point size and the word at 201, must come out as zero.
  def.dataFont.points = 10;
  def.dxEnabled = 21;
  def.hasSearchWindow = 22;
  // A negative number shows that the sign survives: the word is read unsigned, hence 0xFFFF in the
  // table, and the comparison at the end expects -1 again.
  def.sortIndex = -1;
  def.formColor = 0x00112233;
  def.formColorSet = 23;
  def.dataBackColor = 0x00445566;
  def.dataBackColorSet = 24;
  def.titleColorSet = 25;
  def.dataColorSet = 26;
  def.permissions = 27;
  def.reportOptions = 28;
  def.options = 534;
  def.ownedPopup = 29;
  // The buffer is not cleared beforehand, so Encode itself has to write the zeros that ExpectAt
  // looks for in the gaps, such as bytes 48 to 56.
  uint8_t block[FormDef::kSize];
  def.Encode(block);
  ExpectAt(block, sizeof block,
           {{0, 9, 0, "ID"},
            {9, 33, 0, "Description"},
            {42, 2, 3, nullptr},
            {44, 4, 0x50010000, nullptr},
            {57, 9, 0, "VIEW"},
            {66, 9, 0, "TABLE"},
            {104, 9, 0, "REPORT"},
            {113, 2, 11, nullptr},
            {115, 2, 12, nullptr},
            {117, 2, 13, nullptr},
            {119, 2, 14, nullptr},
            {121, 32, 0, "Arial"},
            {153, 2, 9, nullptr},
            {155, 2, kFontBold, nullptr},
            {157, 4, 0x0A0B0C, nullptr},
            {161, 32, 0, "Courier"},
            {193, 2, 10, nullptr},
            {201, 2, 21, nullptr},
            {203, 2, 22, nullptr},
            {209, 2, 0xFFFF, nullptr},
            {211, 4, 0x00112233, nullptr},
            {215, 2, 23, nullptr},
            {217, 4, 0x00445566, nullptr},
            {221, 2, 24, nullptr},
            {223, 2, 25, nullptr},
            {225, 2, 26, nullptr},
            {227, 2, 27, nullptr},
            {229, 2, 28, nullptr},
            {246, 2, 534, nullptr},
            {248, 2, 29, nullptr}});
  FormDef back;
  back.Decode(block);
  // Equality of two definitions includes the view, so without this copy the comparison would fail
  // on a part that Decode does not restore in full. It also means that the view is not tested
  // here.
  back.viewSpec = def.viewSpec;  // the view is read with its part
  EXPECT_TRUE(back == def);
}

TEST(DesignBlocksTest, ControlDescAndStyleFieldsSitAtTheirOffsets) {
  ControlDesc desc;
  // The kind handed to Clear comes out as the word 5 at offset 0.
  desc.Clear(kControlCombo);
  desc.fieldName = "L_CUST.NAME";
  // Bits are set in both halves, so a descriptor that kept just the low 16 bits would fail.
  desc.flags = 0xFFFF8421;
  desc.left = 1;
  desc.top = 2;
  desc.right = 3;
  desc.bottom = 4;
  desc.title = "Title";
  uint8_t descBlock[ControlDesc::kSize];
  desc.Encode(descBlock);
  ExpectAt(descBlock, sizeof descBlock,
           {{0, 2, 5, nullptr},
            {2, 65, 0, "L_CUST.NAME"},
            {67, 4, 0xFFFF8421, nullptr},
            {71, 2, 1, nullptr},
            {73, 2, 2, nullptr},
            {75, 2, 3, nullptr},
            {77, 2, 4, nullptr},
            {79, 32, 0, "Title"}});
  ControlDesc descBack;
  descBack.Decode(descBlock);
  EXPECT_TRUE(descBack == desc);

  ControlStyle style;
  style.font.face = "Symbol";
  style.font.points = 12;
  style.font.flags = kFontColorSet;
  style.font.color = 0x00FF0000;
  style.backColor = 0x00ABCDEF;
  style.ownFont = 1;
  style.ownTextColor = 2;
  style.ownBackColor = 3;
  // Reserved members are given values as well, because they must be carried through a write and a
  // read instead of being reset.
  style.reserved = 0x0405;
  // Seven characters go in without a terminator; the rest of the 30 bytes must still be the zeros
  // of a new style.
  std::memcpy(style.reservedText, "carried", 7);
  uint8_t styleBlock[ControlStyle::kSize];
  style.Encode(styleBlock);
  ExpectAt(styleBlock, sizeof styleBlock,
           {{0, 32, 0, "Symbol"},
            {32, 2, 12, nullptr},
            {34, 2, kFontColorSet, nullptr},
            {36, 4, 0x00FF0000, nullptr},
            {40, 4, 0x00ABCDEF, nullptr},
            {44, 2, 1, nullptr},
            {46, 2, 2, nullptr},
            {48, 2, 3, nullptr},
            {50, 2, 0x0405, nullptr},
            {52, 30, 0, "carried"}});
  ControlStyle styleBack;
  styleBack.Decode(styleBlock);
  EXPECT_TRUE(styleBack == style);
}

TEST(DesignBlocksTest, ExchangeTemplateAndListBlockFieldsSitAtTheirOffsets) {
  DxTemplate exchange;
  exchange.recordFormat = 1;
  exchange.dateFormat = 7;
  exchange.upperCase = 1;
  exchange.delimiter = '|';
  exchange.widths = {30, 20};
  exchange.fieldNames = "NAME,CITY";
  MemoryStream written(200);
  // After the fixed block come two widths of 2 bytes, a length word and the names: 9 characters
  // and their terminator, which the length 10 includes.
  ASSERT_EQ(exchange.Write(written), DxTemplate::kSize + 4 + 2 + 10);
  const uint8_t* block = written.Data();
  ExpectAt(block, DxTemplate::kSize,
           {{46, 2, 1, nullptr},
            {48, 2, 7, nullptr},
            {50, 2, 1, nullptr},
            {52, 1, 0, "|"},
            {53, 2, 2, nullptr},
            {55, 4, 1, nullptr},
            {59, 4, 1, nullptr}});
  // The fixed block is 85 bytes long, so the first width sits at 85, the second at 87, the names'
  // length at 89 and the text at 91.
  EXPECT_EQ(DecodeFixed16(block + 85), 30);
  EXPECT_EQ(DecodeFixed16(block + 87), 20);
  EXPECT_EQ(DecodeFixed16(block + 89), 10);
  // The explicit length 10 brings the terminator into the comparison; a string made from the
  // literal alone would stop before it.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(block + 91), 10), std::string("NAME,CITY", 10));

  ListOptions list;
  list.flags = 0x1062;
  list.reserved = 9;
  // The headings are set and the column list stays empty, which shows both cases: the long at 4 is
  // 1, the one at 8 is 0.
  list.headings = "\tName";
  list.tabStops = {{2, 0}, {130, 1}};
  MemoryStream listWritten(200);
  // The parts are the headings' length word, 6 bytes of text with the terminator, a zero length
  // for the missing column list, and two tab stops of 4 bytes.
  ASSERT_EQ(list.Write(listWritten), ListOptions::kSize + 2 + 6 + 2 + 8);
  const uint8_t* listBlock = listWritten.Data();
  ExpectAt(listBlock, ListOptions::kSize,
           {{0, 2, 0x1062, nullptr},
            {2, 2, 9, nullptr},
            {4, 4, 1, nullptr},
            {8, 4, 0, nullptr},
            {12, 2, 2, nullptr},
            {14, 4, 1, nullptr}});
  const uint8_t* parts = listBlock + ListOptions::kSize;
  EXPECT_EQ(DecodeFixed16(parts), 6);
  EXPECT_EQ(DecodeFixed16(parts + 8), 0) << "no column list";
  // The tab stops follow directly, position before alignment; their number stands in the fixed
  // block at 12, not here.
  EXPECT_EQ(DecodeFixed16(parts + 10), 2);
  EXPECT_EQ(DecodeFixed16(parts + 12), 0);
  EXPECT_EQ(DecodeFixed16(parts + 14), 130);
  EXPECT_EQ(DecodeFixed16(parts + 16), 1);
  MemoryStream stream(listWritten.Data(), listWritten.Length());
  DesignInput in(stream, 200);
  ListOptions back;
  ASSERT_TRUE(back.Read(in));
  EXPECT_TRUE(back == list);
}

}  // namespace
