// One small form against its bytes, laid out by hand from the stored
// format: header, definition block with the view's block inside it, the
// view's part, the window rectangle, one edit box, no embedded lists.
#include <gtest/gtest.h>

#include <cstring>

#include "designs/DesignHeader.h"
#include "designs/DesignStatus.h"
#include "designs/StoredDesign.h"
#include "tests/designs/DesignCompare.h"
#include "tests/designs/DesignFixture.h"

namespace {

FormDesign SmallForm() {
  FormDesign form;
  form.def.id = "SMALL";
  form.def.description = "Small";
  form.def.windowStyle = 0x50000000;
  form.def.viewSpec = FixtureView("T", "A,B", nullptr);
  form.def.placement = {1, 2, 3, 4};
  form.def.options = 1;
  form.rect = {10, 20, 300, 200};
  form.controls.push_back(FixtureControl(kControlEdit, "A", "A:", 40, 4, 0, 0, 0x0021));
  return form;
}

class Layout {
 public:
  explicit Layout(size_t size) : bytes(size, 0) {}
  void Text(size_t at, const char* text) { std::memcpy(&bytes[at], text, std::strlen(text)); }
  void Word(size_t at, uint16_t value) {
    bytes[at] = static_cast<uint8_t>(value);
    bytes[at + 1] = static_cast<uint8_t>(value >> 8);
  }
  void Bytes(size_t at, std::initializer_list<uint8_t> values) {
    for (uint8_t value : values) bytes[at++] = value;
  }
  std::vector<uint8_t> bytes;
};

std::vector<uint8_t> SmallFormBytes() {
  Layout l(16 + 250 + 10 + 8 + 2 + 111 + 1 + 2);
  // Header.
  l.Text(0, "FORM");
  l.Word(5, 200);
  l.Text(7, "FIXTURE");
  // FormDef.
  const size_t d = 16;
  l.Text(d + 0, "SMALL");
  l.Text(d + 9, "Small");
  l.Word(d + 42, 1);
  l.Bytes(d + 44, {0x00, 0x00, 0x00, 0x50});
  l.Text(d + 57, "T");            // view id
  l.Text(d + 66, "T");            // root table
  l.Bytes(d + 75, {1, 0, 0, 0});  // a field list follows; no sort list
  l.Word(d + 113, 1);             // placement
  l.Word(d + 115, 2);
  l.Word(d + 117, 3);
  l.Word(d + 119, 4);
  for (size_t font : {d + 121, d + 161}) {
    l.Text(font, "MS Sans Serif");
    l.Word(font + 32, 8);
  }
  l.Word(d + 246, 1);  // options
  // The view's part: field list, no sort list, no rules, no value blob.
  const size_t v = d + 250;
  l.Word(v, 4);
  l.Text(v + 2, "A,B");
  // Window rectangle.
  const size_t r = v + 10;
  l.Word(r, 10);
  l.Word(r + 2, 20);
  l.Word(r + 4, 300);
  l.Word(r + 6, 200);
  // One control: its descriptor and a lookup byte of 0.
  l.Word(r + 8, 1);
  const size_t c = r + 10;
  l.Word(c, 1);
  l.Text(c + 2, "A");
  l.Word(c + 67, 0x0021);
  l.Word(c + 71, 40);
  l.Word(c + 73, 4);
  l.Text(c + 79, "A:");
  // No embedded lists (the count ends the body).
  return l.bytes;
}

TEST(DesignBytesTest, ASmallFormIsStoredAsLaidOut) { EXPECT_EQ(FixtureBytes(SmallForm()), SmallFormBytes()); }

TEST(DesignBytesTest, TheHandMadeBytesReadAsTheSmallForm) {
  std::vector<uint8_t> bytes = SmallFormBytes();
  std::unique_ptr<DesignBody> body;
  int version = 0;
  ASSERT_EQ(DecodeDesign(bytes.data(), bytes.size(), "fixture", nullptr, body, &version), kDesignForm);
  EXPECT_EQ(version, 200);
  EXPECT_TRUE(SmallForm() == static_cast<const FormDesign&>(*body));
}

}  // namespace
