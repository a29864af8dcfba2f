// The dialog template reader over templates built byte by byte: class
// numbers, long and non-ASCII strings, creation data, alignment, and every
// way a template can fail to fit in its resource.
#include "services/dialogs/DialogTemplate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/fonts/FontSpec.h"
#include "base/Coding.h"

namespace {

// Writes a template the way the resource compiler lays it out.
class TemplateBytes {
 public:
  // Each writer appends to the bytes and returns the builder, so a chain of calls spells out the
  // template in the order it is stored.
  TemplateBytes& Word(uint16_t v) {
    uint8_t b[2];
    EncodeFixed16(b, v);
    bytes_.insert(bytes_.end(), b, b + 2);
    return *this;
  }
  TemplateBytes& Long(uint32_t v) {
    uint8_t b[4];
    EncodeFixed32(b, v);
    bytes_.insert(bytes_.end(), b, b + 4);
    return *this;
  }
  // An empty text is a single zero word, which is also how a template says that it has no menu or
  // no class.
  TemplateBytes& Text(const std::u16string& text) {
    for (char16_t c : text) Word(static_cast<uint16_t>(c));
    return Word(0);
  }
  // The word 0xFFFF in place of a string says that a number follows, such as 0x80 for the
  // predefined Button class.
  TemplateBytes& Number(uint16_t n) { return Word(0xFFFF).Word(n); }
  TemplateBytes& Align() {
    while (bytes_.size() % 4) bytes_.push_back(0);
    return *this;
  }
  TemplateBytes& Byte(uint8_t b) {
    bytes_.push_back(b);
    return *this;
  }
  // A DLGTEMPLATE header without menu and class.
  TemplateBytes& Header(uint32_t style, uint16_t count, const std::u16string& caption) {
    // After the style come the extended style, the item count, the rectangle 1, 2, 300, 200, and
    // one zero word each for menu and class. With kDialogSetFont in the style the caller must add
    // the point size and face next.
    return Long(style).Long(0).Word(count).Word(1).Word(2).Word(300).Word(200).Word(0).Word(0).Text(caption);
  }
  // A DLGITEMTEMPLATE header, aligned.
  TemplateBytes& Item(uint16_t id, uint32_t style) {
    // The caller has to go on with the class, the title and the length of the creation data, as
    // these end every item.
    return Align().Long(style).Long(0).Word(5).Word(6).Word(70).Word(12).Word(id);
  }
  const std::vector<uint8_t>& Bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

DialogTemplate Read(const std::vector<uint8_t>& bytes, size_t size) {
  return DialogTemplate(bytes.data(), size);
}

// Two items: a predefined class with creation data, and a class number no
// predefined class has.
TemplateBytes TwoItems() {
  TemplateBytes t;
  t.Header(0x80C00000, 2, u"Two");
  // The three data bytes end the first item at offset 67, so the second starts at 68 only if the
  // reader aligns as the builder does.
  t.Item(7, 0x50010000).Number(0x80).Text(u"&Go").Word(3).Byte(9).Byte(8).Byte(7);
  // The predefined classes run from 0x80 to 0x85, so 0x86 is the first number without a name.
  t.Item(8, 0x50000000).Number(0x86).Text(u"Other").Word(0);
  return t;
}

TEST(DialogTemplateTest, ItemsGiveTheirClassTextAndCreationData) {
  TemplateBytes t = TwoItems();
  DialogTemplate d = Read(t.Bytes(), t.Bytes().size());
  ASSERT_TRUE(d.loaded);
  EXPECT_FALSE(d.extended);
  EXPECT_EQ(d.caption, "Two");
  int x, y, cx, cy;
  d.GetRect(x, y, cx, cy);
  EXPECT_EQ((std::vector<int>{x, y, cx, cy}), (std::vector<int>{1, 2, 300, 200}));
  ASSERT_EQ(d.Count(), 2);
  const DialogItem& go = d.items[0];
  EXPECT_EQ(go.className, "Button");
  EXPECT_EQ(go.text, "&Go");
  EXPECT_EQ(go.id, 7u);
  EXPECT_EQ(go.style, 0x50010000u);
  EXPECT_EQ((std::vector<int>{go.x, go.y, go.cx, go.cy}), (std::vector<int>{5, 6, 70, 12}));
  EXPECT_EQ(go.extraData, (std::vector<uint8_t>{9, 8, 7}));
  // An unknown class number leaves the class empty; the rest is still read.
  EXPECT_EQ(d.items[1].className, "");
  EXPECT_EQ(d.items[1].text, "Other");
  EXPECT_TRUE(d.items[1].extraData.empty());
}

TEST(DialogTemplateTest, WithoutAFontThePointSizeIsZeroAndTheFaceEmpty) {
  TemplateBytes t = TwoItems();
  DialogTemplate d = Read(t.Bytes(), t.Bytes().size());
  ASSERT_TRUE(d.loaded);
  // The style 0x80C00000 lacks the font bit, so the reader must take the words after the caption
  // as the first item and not as a font.
  EXPECT_FALSE(d.HasFont());
  EXPECT_EQ(d.pointSize, 0);
  EXPECT_EQ(d.faceName, "");
}

TEST(DialogTemplateTest, ItemsOutsideTheRangeAnswerTheFirstAndNoItemsAnswerNone) {
  TemplateBytes t = TwoItems();
  DialogTemplate d = Read(t.Bytes(), t.Bytes().size());
  ASSERT_EQ(d.Count(), 2);
  // The addresses are compared, so GetItem has to point into the template's own list and not at a
  // copy.
  EXPECT_EQ(d.GetItem(-1), &d.items[0]);
  EXPECT_EQ(d.GetItem(2), &d.items[0]);
  EXPECT_EQ(d.GetItem(1), &d.items[1]);
  TemplateBytes empty;
  empty.Header(0, 0, u"");
  DialogTemplate none = Read(empty.Bytes(), empty.Bytes().size());
  // A template with no items is still a valid one. It differs from a failed read by loaded, not by
  // its count.
  EXPECT_TRUE(none.loaded);
  EXPECT_EQ(none.GetItem(0), nullptr);
}

TEST(DialogTemplateTest, StringsAreCutTo159CharactersAndWhatFollowsIsStillRead) {
  std::u16string longText(200, u'x');
  TemplateBytes t;
  // The caption keeps 159 characters, but the reader must step over the other 41 and the
  // terminator, or the item after it would be read from the wrong place.
  t.Header(0, 1, longText);
  t.Item(3, 0).Text(u"MyClass").Text(longText).Word(0);
  DialogTemplate d = Read(t.Bytes(), t.Bytes().size());
  ASSERT_TRUE(d.loaded);
  EXPECT_EQ(d.caption, std::string(159, 'x'));
  ASSERT_EQ(d.Count(), 1);
  EXPECT_EQ(d.items[0].className, "MyClass");
  EXPECT_EQ(d.items[0].text, std::string(159, 'x'));
}

TEST(DialogTemplateTest, WideCharactersBecomeWindows1252) {
  TemplateBytes t;
  // The three cases are a letter with the same code in Windows-1252, the euro sign that moves to
  // 0x80, and a character the code page lacks, which becomes a question mark.
  t.Header(0, 0, u"caf\u00e9 \u20ac5 \u4e00");
  DialogTemplate d = Read(t.Bytes(), t.Bytes().size());
  ASSERT_TRUE(d.loaded);
  // The literal is split because a hex escape takes every hex digit after it, and the 5 would
  // become part of \x80.
  EXPECT_EQ(d.caption,
            "caf\xe9 \x80"
            "5 ?");
}

TEST(DialogTemplateTest, NamesGivenByNumberReadAsHashAndTheNumber) {
  TemplateBytes t;
  // The words are written by hand because Header always leaves menu and class empty, while this
  // template gives both by number.
  t.Long(0).Long(0).Word(1).Word(0).Word(0).Word(10).Word(10);
  t.Number(3902).Number(5).Text(u"");
  // Style 3 on a Static is SS_ICON, where the title names the icon resource, here number 21.
  t.Item(12, 0x50000003).Number(0x82).Number(21).Word(0);
  DialogTemplate d = Read(t.Bytes(), t.Bytes().size());
  ASSERT_TRUE(d.loaded);
  EXPECT_EQ(d.menuName, "#3902");
  EXPECT_EQ(d.className, "#5");
  ASSERT_EQ(d.Count(), 1);
  EXPECT_EQ(d.items[0].className, "Static");
  EXPECT_EQ(d.items[0].text, "#21");
}

TEST(DialogTemplateTest, FontIsTheTemplatesFaceCutToAFontSpecInBold) {
  std::u16string face(40, u'F');
  TemplateBytes t;
  // The font bit in the style is what makes the point size and face after the caption part of the
  // template.
  t.Header(kDialogSetFont, 0, u"Font").Word(10).Text(face);
  DialogTemplate d = Read(t.Bytes(), t.Bytes().size());
  ASSERT_TRUE(d.loaded);
  EXPECT_EQ(d.pointSize, 10);
  EXPECT_EQ(d.faceName, std::string(40, 'F'));
  FontSpec spec;
  spec.flags = kFontItalic;
  // The template keeps all 40 characters of the face, while the spec holds 31. GetFont adds bold
  // to the flags already set, so the italic put in beforehand stays.
  EXPECT_EQ(d.GetFont(spec), 1);
  EXPECT_EQ(spec.face, std::string(31, 'F'));
  EXPECT_EQ(spec.points, 10);
  EXPECT_EQ(spec.flags, kFontItalic | kFontBold);
}

// Whatever the cut, a template that does not fit in its resource gives an
// empty, unloaded object, and the reader stays inside the bytes it was
// given (the sanitizers watch every read).
TEST(DialogTemplateTest, EveryCutTemplateIsNotLoadedAndKeepsNothing) {
  TemplateBytes t = TwoItems();
  const std::vector<uint8_t>& all = t.Bytes();
  for (size_t size = 0; size < all.size(); ++size) {
    // The copy is exactly as long as the cut, which lets a sanitizer see a read of even one byte
    // beyond it.
    std::vector<uint8_t> cut(all.begin(), all.begin() + size);
    DialogTemplate d(cut.data(), cut.size());
    EXPECT_FALSE(d.loaded) << "cut at " << size;
    EXPECT_TRUE(d.items.empty()) << "cut at " << size;
    // A cut at 30 bytes comes just after the complete caption, so what was already read has to be
    // dropped when a later item fails.
    EXPECT_EQ(d.caption, "") << "cut at " << size;
    EXPECT_EQ(d.header.count, 0) << "cut at " << size;
  }
  // The same bytes at full length must load, which shows that the cuts alone caused the failures
  // above.
  EXPECT_TRUE(Read(all, all.size()).loaded);
}

TEST(DialogTemplateTest, CountsAndLengthsBeyondTheResourceAreRefused) {
  struct Case {
    const char* what;
    TemplateBytes bytes;
  };
  std::vector<Case> cases;
  {
    TemplateBytes t;
    // The header promises three items and only one follows.
    t.Header(0, 3, u"Three");
    t.Item(1, 0).Number(0x80).Text(u"one").Word(0);
    cases.push_back({"an item count above the items", t});
  }
  {
    TemplateBytes t;
    t.Header(0, 1, u"Data");
    // The length word claims 500 bytes of creation data where two are left.
    t.Item(1, 0).Number(0x80).Text(u"one").Word(500).Byte(1).Byte(2);
    cases.push_back({"creation data longer than the resource", t});
  }
  {
    TemplateBytes t;
    // These are the style words, the item count, the rectangle and the empty menu and class, so
    // the two letters that follow are read as a caption and the bytes end before its zero word.
    t.Long(0).Long(0).Word(0).Word(0).Word(0).Word(0).Word(0).Word(0).Word(0);
    t.Word('a').Word('b');
    cases.push_back({"a caption without its terminator", t});
  }
  {
    TemplateBytes t;
    // The words 1 and 0xFFFF mark the extended form. The bytes stop after the item count, at 18 of
    // the 26 that the fixed part of its header needs.
    t.Word(1).Word(0xFFFF).Long(0).Long(0).Long(0).Word(0xFFFF);
    cases.push_back({"an extended header cut short", t});
  }
  for (const Case& c : cases) {
    DialogTemplate d = Read(c.bytes.Bytes(), c.bytes.Bytes().size());
    EXPECT_FALSE(d.loaded) << c.what;
    EXPECT_TRUE(d.items.empty()) << c.what;
  }
}

TEST(DialogTemplateTest, NoBytesGiveAnEmptyTemplate) {
  // With a size of zero the null pointer must not be read at all.
  DialogTemplate none(nullptr, 0);
  EXPECT_FALSE(none.loaded);
  EXPECT_EQ(none.Count(), 0);
  EXPECT_EQ(none.GetItem(0), nullptr);
  DialogTemplate empty;
  EXPECT_FALSE(empty.loaded);
}

}  // namespace
