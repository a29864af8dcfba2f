// Designs written by the fixture builder read back equal, and the version
// rules and the parts a writer must supply hold.
#include <gtest/gtest.h>

#include <cstring>

#include "designs/DesignHeader.h"
#include "designs/DesignInput.h"
#include "designs/DesignStatus.h"
#include "designs/StoredDesign.h"
#include "designs/StoredParts.h"
#include "base/Coding.h"
#include "base/MemoryStream.h"
#include "tests/designs/DesignCompare.h"
#include "tests/designs/DesignFixture.h"
#include "tests/designs/RecordingMessages.h"

namespace {

// Designs go out through FixtureBytes as header and body and come back through Decode, which
// answers the kind and version and shows no messages, as it passes a null manager. Tests on
// current designs compare the result with what went in, some after patching fields in the bytes.
// Layouts of older versions are put together piece by piece in stored order with the chained calls
// of Bytes. The body is null when the bytes are refused, and its type follows from the kind, so a
// caller checks the kind before it casts.
std::unique_ptr<DesignBody> Decode(const std::vector<uint8_t>& bytes, int* kind, int* version = nullptr) {
  std::unique_ptr<DesignBody> body;
  *kind = DecodeDesign(bytes.data(), bytes.size(), kFixtureDatabaseId, nullptr, body, version);
  return body;
}

// Appends little-endian words and blocks, for designs of older versions.
class Bytes {
 public:
  Bytes& Word(int value) {
    uint8_t word[2];
    EncodeFixed16(word, static_cast<uint16_t>(value));
    return Block(word, 2);
  }
  Bytes& Block(const uint8_t* data, size_t size) {
    bytes.insert(bytes.end(), data, data + size);
    return *this;
  }
  Bytes& Header(int version) {
    DesignHeader header = DesignHeader::For(kDesignForm, kFixtureDatabaseId);
    // For has already filled in the magic and the database id; the version alone is changed, so
    // that Decode takes the layout of that version.
    header.version = static_cast<int16_t>(version);
    uint8_t block[DesignHeader::kSize];
    header.Encode(block);
    return Block(block, sizeof block);
  }
  // The definition and its view's part.
  Bytes& Head(const FormDef& def) {
    uint8_t block[FormDef::kSize];
    def.Encode(block);
    Block(block, sizeof block);
    // The view's part grows with its field and sort lists, so it is written to a scratch stream
    // and just the bytes written are copied behind the fixed-size definition.
    MemoryStream part(1000);
    WriteViewSpec(def.viewSpec, part);
    return Block(part.Data(), part.Length());
  }
  // Eight bytes in the order x, y, width, height; the offset sum for the first control further
  // down counts on that size.
  Bytes& Rect(const DesignRect& rect) { return Word(rect.x).Word(rect.y).Word(rect.width).Word(rect.height); }
  Bytes& Desc(const ControlDesc& desc) {
    uint8_t block[ControlDesc::kSize];
    desc.Encode(block);
    return Block(block, sizeof block);
  }
  std::vector<uint8_t> bytes;
};

TEST(DesignRoundTripTest, FixtureFormReadsBackEqual) {
  std::unique_ptr<FormDesign> form = FixtureForm();
  std::vector<uint8_t> bytes = FixtureBytes(*form);
  ASSERT_FALSE(bytes.empty());
  // The length 5 is given because the magic includes its zero byte, which a plain literal would
  // leave out of the comparison.
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 5), std::string("FORM\0", 5));
  int kind = 0;
  int version = 0;
  std::unique_ptr<DesignBody> read = Decode(bytes, &kind, &version);
  ASSERT_EQ(kind, kDesignForm);
  EXPECT_EQ(version, kDesignVersion);
  EXPECT_TRUE(*form == static_cast<const FormDesign&>(*read));
  // The parts a reader makes windows from, one by one.
  const FormDesign& back = static_cast<const FormDesign&>(*read);
  ASSERT_EQ(back.controls.size(), 9u);
  ASSERT_TRUE(back.controls[2].lookupWindow);
  EXPECT_EQ(back.controls[2].lookupWindow->list.flags, 0x2162);
  ASSERT_EQ(back.embeddedLists.size(), 1u);
  // The link stores the name of the parent's field in place of a value: six letters without a
  // terminator.
  EXPECT_EQ(back.embeddedLists[0].link.blob, std::vector<uint8_t>({'C', 'U', 'S', 'T', 'N', 'O'}));
  ASSERT_TRUE(back.searchWindow);
  ASSERT_TRUE(back.exchange);
  EXPECT_EQ(back.exchange->fieldNames, "CUSTNO,NAME,STATE");
}

TEST(DesignRoundTripTest, FixtureListReadsBackEqual) {
  std::unique_ptr<ListDesign> list = FixtureList();
  std::vector<uint8_t> bytes = FixtureBytes(*list);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 5), std::string("SCRF\0", 5));
  int kind = 0;
  std::unique_ptr<DesignBody> read = Decode(bytes, &kind);
  ASSERT_EQ(kind, kDesignList);
  EXPECT_TRUE(*list == static_cast<const ListDesign&>(*read));
  // Makes sure that the comparison above had an edit form to compare.
  ASSERT_TRUE(static_cast<const ListDesign&>(*read).editForm);
}

TEST(DesignRoundTripTest, WriteBodyAnswersTheBytesItWrote) {
  std::unique_ptr<FormDesign> form = FixtureForm();
  std::unique_ptr<ListDesign> list = FixtureList();
  for (const DesignBody* body :
       {static_cast<const DesignBody*>(form.get()), static_cast<const DesignBody*>(list.get())}) {
    MemoryStream stream(kDesignLimit);
    const int length = body->WriteBody(stream);
    // The stream starts empty, so the returned count must be its whole length, and a complete
    // design is that plus the header, with no padding.
    EXPECT_EQ(static_cast<size_t>(length), stream.Length());
    EXPECT_EQ(FixtureBytes(*body).size(), DesignHeader::kSize + stream.Length());
  }
}

TEST(DesignRoundTripTest, AControlStoresItsStyleOnlyWhenItHasOne) {
  FormDesign plain;
  plain.controls.push_back(FixtureControl(kControlEdit, "A", "A", 0, 0, 0, 0));
  // A form without controls gives the base size, so the sums below show just what one control
  // adds: its description and one byte, the lookup part of a control that has no lookup window.
  const size_t empty = FixtureBytes(FormDesign()).size();
  EXPECT_EQ(FixtureBytes(plain).size(), empty + ControlDesc::kSize + 1);
  // Either the style bit or a high word asks for the style.
  for (uint32_t flags : {kControlOwnStyle, 0x00010000u}) {
    FormDesign styled;
    styled.controls.push_back(FixtureControl(kControlEdit, "A", "A", 0, 0, 0, 0, flags));
    // A recognisable colour shows that the style is read back into the control, which the size
    // alone would not tell.
    styled.controls[0].style.backColor = 0x123456;
    std::vector<uint8_t> bytes = FixtureBytes(styled);
    EXPECT_EQ(bytes.size(), empty + ControlDesc::kSize + ControlStyle::kSize + 1);
    int kind = 0;
    std::unique_ptr<DesignBody> read = Decode(bytes, &kind);
    ASSERT_EQ(kind, kDesignForm);
    EXPECT_EQ(static_cast<FormDesign&>(*read).controls[0].style.backColor, 0x123456u);
  }
}

// Version 110 has the exchange template between the view's part and the rectangle even though the
// definition does not ask for it, so the reader must go by the version there and not by the
// option.
TEST(DesignRoundTripTest, AnOldFormCarriesItsExchangeTemplateWithoutTheOption) {
  FormDef def;
  def.objectType = kDesignForm;
  def.id = "OLD";
  DxTemplate exchange;
  exchange.recordFormat = 2;
  exchange.widths = {30, 20, 5};
  exchange.fieldNames = "NAME,CITY,ZIP";
  MemoryStream section(500);
  exchange.Write(section);
  Bytes old;
  // After the section come the rectangle, the count of controls, here 0, and one more zero word.
  old.Header(110).Head(def).Block(section.Data(), section.Length()).Rect({1, 2, 3, 4}).Word(0).Word(0);
  int kind = 0;
  int version = 0;
  std::unique_ptr<DesignBody> read = Decode(old.bytes, &kind, &version);
  ASSERT_EQ(kind, kDesignForm);
  EXPECT_EQ(version, 110);
  FormDesign& form = static_cast<FormDesign&>(*read);
  ASSERT_TRUE(form.exchange);
  EXPECT_TRUE(*form.exchange == exchange);
  EXPECT_TRUE(form.rect == DesignRect({1, 2, 3, 4}));

  // Written again it has version 200 and, without the option, no section.
  std::vector<uint8_t> again = FixtureBytes(form);
  EXPECT_EQ(DecodeFixed16(again.data() + 5), kDesignVersion);
  // The form has no controls, hence no lookup parts that version 200 would add, and the two
  // encodings differ by the section alone.
  EXPECT_EQ(again.size(), old.bytes.size() - section.Length());
  read = Decode(again, &kind);
  EXPECT_FALSE(static_cast<FormDesign&>(*read).exchange);
}

TEST(DesignRoundTripTest, ControlsOfAFormBeforeVersion200HaveNoLookupPart) {
  FormDef def;
  def.objectType = kDesignForm;
  ControlDesc first;
  first.Clear(kControlEdit);
  first.fieldName = "CUSTNO";
  ControlDesc second;
  second.Clear(kControlCheck);
  second.fieldName = "ACTIVE";
  // 199 is the last version below the change. At these versions a form with the option off has no
  // exchange section, so the rectangle directly follows the view's part, unlike in the version 110
  // bytes above.
  for (int version : {120, 150, 199}) {
    Bytes old;
    old.Header(version).Head(def).Rect({}).Word(2).Desc(first).Desc(second).Word(0);
    int kind = 0;
    std::unique_ptr<DesignBody> read = Decode(old.bytes, &kind);
    ASSERT_EQ(kind, kDesignForm) << version;
    FormDesign& form = static_cast<FormDesign&>(*read);
    ASSERT_EQ(form.controls.size(), 2u);
    // The second name comes out right only if the reader moved on by exactly ControlDesc::kSize
    // after the first control.
    EXPECT_EQ(form.controls[1].desc.fieldName, "ACTIVE");
    EXPECT_FALSE(form.controls[0].lookupWindow);
  }
  // At version 200 the same bytes lack the lookup parts.
  Bytes current;
  current.Header(200).Head(def).Rect({}).Word(2).Desc(first).Desc(second).Word(0);
  int kind = 0;
  // The reader now expects a lookup part behind each description, so the bytes no longer line up.
  // It refuses the whole form and gives no body, not the controls it could read.
  EXPECT_FALSE(Decode(current.bytes, &kind));
  EXPECT_EQ(kind, kDesignDamaged);
}

// Each fill covers a name array to its last byte, terminator included, and leaves its neighbours
// alone, so the parts behind it stay where they were. The reader has to stop at the width less
// one: 9 bytes give 8 characters, 33 give 32, 65 give 64. Without that bound a name would run on
// into the next field.
TEST(DesignRoundTripTest, NameArraysWithoutTerminatorAreCutToTheirWidth) {
  std::unique_ptr<FormDesign> form = FixtureForm();
  std::vector<uint8_t> bytes = FixtureBytes(*form);
  const size_t def = DesignHeader::kSize;
  std::memset(&bytes[def + 0], 'I', 9);     // id
  std::memset(&bytes[def + 9], 'D', 33);    // description
  std::memset(&bytes[def + 104], 'R', 9);   // report id
  std::memset(&bytes[def + 121], 'F', 32);  // title font face
  std::memset(&bytes[def + 57], 'V', 9);    // view id
  MemoryStream part(1000);
  WriteViewSpec(form->def.viewSpec, part);
  // Walks to the first control: definition, view's part, then the exchange template with its fixed
  // part, three widths of 2 bytes, a word and the text CUSTNO,NAME,STATE with its terminator (17 +
  // 1 = 18), then the rectangle (8) and the count of controls (2). A change to the fixture's
  // template moves this offset.
  size_t control = def + FormDef::kSize + part.Length() + DxTemplate::kSize + 3 * 2 + 2 + 18 + 8 + 2;
  // The view's part opens with the field list and the sort list, each a word, the text and a
  // terminator. The first filter rule follows and begins with its field name.
  const size_t rule = def + FormDef::kSize + 2 + form->def.viewSpec.FieldList().size() + 1 + 2 +
                      form->def.viewSpec.SortList().size() + 1;
  std::memset(&bytes[rule], 'U', 65);          // the filter rule's field name
  std::memset(&bytes[control + 2], 'N', 65);   // field name
  std::memset(&bytes[control + 79], 'T', 32);  // title
  int kind = 0;
  std::unique_ptr<DesignBody> read = Decode(bytes, &kind);
  ASSERT_EQ(kind, kDesignForm);
  FormDesign& back = static_cast<FormDesign&>(*read);
  EXPECT_EQ(back.def.id, std::string(8, 'I'));
  EXPECT_EQ(back.def.description, std::string(32, 'D'));
  EXPECT_EQ(back.def.reportId, std::string(8, 'R'));
  EXPECT_EQ(back.def.titleFont.face, std::string(31, 'F'));
  EXPECT_EQ(back.def.viewSpec.SpecId(), std::string(8, 'V'));
  EXPECT_EQ(back.def.viewSpec.Filter().Rule(0).FieldName(), std::string(64, 'U'));
  EXPECT_EQ(back.controls[0].desc.fieldName, std::string(64, 'N'));
  EXPECT_EQ(back.controls[0].desc.title, std::string(31, 'T'));
}

TEST(DesignRoundTripTest, PartsThatTheOptionsAnnounceAreAlwaysStored) {
  // Data exchange on, no template held: an empty template is stored.
  FormDesign exchange;
  // The reader expects a template because the option is set; with none written it would take the
  // rectangle's bytes for one.
  exchange.def.dxEnabled = 1;
  int kind = 0;
  std::unique_ptr<DesignBody> read = Decode(FixtureBytes(exchange), &kind);
  ASSERT_EQ(kind, kDesignForm);
  ASSERT_TRUE(static_cast<FormDesign&>(*read).exchange);
  EXPECT_TRUE(*static_cast<FormDesign&>(*read).exchange == DxTemplate());

  // A search window option without a window is stored clear.
  FormDesign search;
  // Here the writer clears the option instead of making up a window, so the reader looks for no
  // part.
  search.def.hasSearchWindow = 1;
  read = Decode(FixtureBytes(search), &kind);
  ASSERT_EQ(kind, kDesignForm);
  EXPECT_EQ(read->def.hasSearchWindow, 0);

  // Add, Edit and Delete buttons without an edit form: a blank one.
  ListDesign edit;
  // A default FormDesign is written in place of the missing one, so the part that the buttons
  // announce is there to be read.
  edit.list.flags = kListEditButtons;
  read = Decode(FixtureBytes(edit), &kind);
  ASSERT_EQ(kind, kDesignList);
  ASSERT_TRUE(static_cast<ListDesign&>(*read).editForm);
  EXPECT_TRUE(*static_cast<ListDesign&>(*read).editForm == FormDesign());
}

TEST(DesignRoundTripTest, AListThatDeniesAddingAndEditingStoresNoEditForm) {
  struct Case {
    int16_t permissions;
    bool stored;
  } cases[] = {{0, true},
               {kDenyAdding, true},
               {kDenyEditing, true},
               {kDenyDeleting, true},
               {kDenyAdding | kDenyEditing, false}};
  // The edit form serves both adding and editing, so denying one leaves it needed for the other,
  // and denying deletion has no bearing on it. The two bits together drop it from the bytes,
  // although the list in memory still holds one.
  for (const Case& c : cases) {
    std::unique_ptr<ListDesign> list = FixtureList();
    list->def.permissions = c.permissions;
    int kind = 0;
    std::unique_ptr<DesignBody> read = Decode(FixtureBytes(*list), &kind);
    ASSERT_EQ(kind, kDesignList);
    EXPECT_EQ(static_cast<ListDesign&>(*read).editForm != nullptr, c.stored) << c.permissions;
  }
}

TEST(DesignRoundTripTest, NullAndEmptyListTextsStayApart) {
  ListDesign list;
  // Headings are present but empty, columns are absent. The bytes have to tell the two apart, or a
  // list without columns would read back as one with an empty text.
  list.list.headings = std::string();
  list.list.columns.reset();
  int kind = 0;
  std::unique_ptr<DesignBody> read = Decode(FixtureBytes(list), &kind);
  ASSERT_EQ(kind, kDesignList);
  const ListOptions& back = static_cast<ListDesign&>(*read).list;
  EXPECT_TRUE(back.headings.has_value());
  EXPECT_FALSE(back.columns.has_value());
}

}  // namespace

namespace {

TEST(DesignRoundTripTest, AButtonReadsAsACommandOnlyWhenItStoresAButtonCommand) {
  // A stored button's id was taken from whatever digits its field name
  // began with, so a damaged design could make it fire any command.
  struct Case {
    // Goes into the control's field name, which is where a button keeps its command.
    const char* stored;
    int command;
  } cases[] = {
      {"307", 307}, {"322", 322}, {"340", 0},
      {"360", 0},   {"30 7", 0},  {"307;", 0},
      {"3O7", 0},   {"", 0},      {"999999999999999999999999999999999999999999999999999999999999999", 0},
  };
  // The whole text must be a number, and that number a button command. 340 and 360 are numbers but
  // give 0; a space, a semicolon or the letter O spoils the text; and the run of nines, far too
  // big for an int, gives 0 and not some wrapped number.
  for (const Case& c : cases) {
    FormDesign form;
    form.controls.push_back(FixtureControl(kControlButton, c.stored, "Go", 4, 4, 0, 0));
    int kind = 0;
    std::unique_ptr<DesignBody> read = Decode(FixtureBytes(form), &kind);
    // A text that is no command does not damage the design: the form still reads, and its button
    // has command 0.
    ASSERT_EQ(kind, kDesignForm) << c.stored;
    EXPECT_EQ(static_cast<FormDesign&>(*read).controls.at(0).desc.CommandNumber(), c.command) << c.stored;
  }
}

}  // namespace
