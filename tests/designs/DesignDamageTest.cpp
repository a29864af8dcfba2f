// Cut and damaged designs are refused with message 4031 and nothing of
// them is kept; every count and length is weighed against the bytes left.
#include <gtest/gtest.h>

#include <cstring>

#include "designs/DesignHeader.h"
#include "designs/DesignInput.h"
#include "designs/DesignStatus.h"
#include "designs/StoredDesign.h"
#include "designs/StoredParts.h"
#include "base/Coding.h"
#include "base/MemoryStream.h"
#include "resources/ResourceIds.h"
#include "tests/designs/DesignFixture.h"
#include "tests/designs/RecordingMessages.h"

namespace {

// Decodes and expects the refusal with exactly one message, 4031.
void ExpectRefused(const std::vector<uint8_t>& bytes, const std::string& what) {
  // The recorder is made anew for this call, so messages of an earlier case cannot count towards
  // this one.
  RecordingMessages messages;
  std::unique_ptr<DesignBody> body;
  EXPECT_EQ(DecodeDesign(bytes.data(), bytes.size(), kFixtureDatabaseId, messages.Manager(), body, nullptr),
            kDesignDamaged)
      << what;
  // The caller's pointer must stay null, so a half-read design is not handed out.
  EXPECT_FALSE(body) << what;
  EXPECT_EQ(messages.Shown(), std::vector<std::string>({messages.Text(IDS_NOT_A_FORM)})) << what;
}

// Measures the part by writing it, because its length depends on the field and sort lists and the
// filter. The offsets of what follows the view are built on this sum, so they move along when the
// fixture's view changes.
size_t ViewPartSize(const ViewSpec& view) {
  MemoryStream part(2000);
  WriteViewSpec(view, part);
  return part.Length();
}

TEST(DesignDamageTest, EveryCutOfAFormOrListIsRefused) {
  std::unique_ptr<FormDesign> form = FixtureForm();
  std::unique_ptr<ListDesign> list = FixtureList();
  // The casts give the braced list one element type; pointers to two different classes would not
  // deduce.
  for (const DesignBody* design :
       {static_cast<const DesignBody*>(form.get()), static_cast<const DesignBody*>(list.get())}) {
    const std::vector<uint8_t> bytes = FixtureBytes(*design);
    // Starts with no bytes at all and ends one byte before the full length, which is the first
    // length that may succeed.
    for (size_t length = 0; length < bytes.size(); ++length) {
      std::unique_ptr<DesignBody> body;
      // Only the length shrinks while the whole buffer stays in place, so the decoder has nothing
      // but that length to tell it where to stop.
      ASSERT_EQ(DecodeDesign(bytes.data(), length, kFixtureDatabaseId, nullptr, body, nullptr),
                kDesignDamaged)
          << design->Kind() << " cut to " << length;
    }
    ExpectRefused(std::vector<uint8_t>(bytes.begin(), bytes.end() - 1), "one byte short");
  }
}

TEST(DesignDamageTest, DamagedCountsOfAFormAreRefused) {
  std::unique_ptr<FormDesign> form = FixtureForm();
  const std::vector<uint8_t> good = FixtureBytes(*form);
  const size_t def = DesignHeader::kSize;
  const size_t view = def + FormDef::kSize;
  const size_t exchange = view + ViewPartSize(form->def.viewSpec);
  // Behind the template's block lie three widths, the names' length word, 18 bytes for
  // "CUSTNO,NAME,STATE" with its terminator, and the 8 bytes of the window rectangle. A change to
  // the fixture's template has to be repeated here.
  const size_t controls = exchange + DxTemplate::kSize + 3 * 2 + 2 + 18 + 8;
  // The first control has no style of its own, so its lookup byte directly follows the count word
  // and the descriptor.
  const size_t lookupFlag = controls + 2 + ControlDesc::kSize;  // of the first control
  struct Case {
    const char* what;
    size_t at;
    int value;
  } cases[] = {
      {"field-list length negative", view, -1},
      {"field-list length past the end", view, 0x7FFF},
      {"rule count negative", def + FormDef::kViewSpecAt + 35, -1},
      {"rule count past the end", def + FormDef::kViewSpecAt + 35, 0x7FFF},
      {"value length unlike the block's", def + FormDef::kViewSpecAt + 41, 3},
      {"template field count negative", exchange + 53, -1},
      {"template field count past the end", exchange + 53, 0x7FFF},
      {"template width negative", exchange + DxTemplate::kSize, -5},
      {"template names length past the end", exchange + DxTemplate::kSize + 6, 0x7FFF},
      {"control count negative", controls, -1},
      {"control count past the end", controls, 0x7FFF},
      {"control count one too many", controls, static_cast<int>(form->controls.size()) + 1},
  };
  for (const Case& c : cases) {
    // Damage is done to a fresh copy, so a case is refused for its own fault and not for one left
    // by the case before.
    std::vector<uint8_t> bytes = good;
    // The cast stores -1 as 0xFFFF, which a signed reader must reject as negative.
    EncodeFixed16(&bytes[c.at], static_cast<uint16_t>(c.value));
    ExpectRefused(bytes, c.what);
  }
  std::vector<uint8_t> bytes = good;
  // Proves that the computed offset really hits a lookup byte of 0 before it is overwritten;
  // otherwise the refusal might come from other damage.
  ASSERT_EQ(bytes[lookupFlag], 0);
  bytes[lookupFlag] = 2;
  ExpectRefused(bytes, "lookup flag neither 0 nor 1");
  bytes = good;
  bytes[3] = 'X';
  ExpectRefused(bytes, "another magic");
}

TEST(DesignDamageTest, DamagedCountsOfAListAreRefused) {
  std::unique_ptr<ListDesign> list = FixtureList();
  const std::vector<uint8_t> good = FixtureBytes(*list);
  // The list's own block follows the header, the definition, the view's part and the 8 bytes of
  // the rectangle.
  const size_t block = DesignHeader::kSize + FormDef::kSize + ViewPartSize(list->def.viewSpec) + 8;
  const size_t headings = block + ListOptions::kSize;
  struct Case {
    const char* what;
    size_t at;
    int value;
  } cases[] = {
      {"tab count negative", block + 12, -1},
      {"tab count past the end", block + 12, 0x7FFF},
      {"headings length negative", headings, -2},
      {"headings length past the end", headings, 0x7FFF},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = good;
    EncodeFixed16(&bytes[c.at], static_cast<uint16_t>(c.value));
    ExpectRefused(bytes, c.what);
  }
}

TEST(DesignDamageTest, EmbeddedListCountsMustMatchTheListsStored) {
  FormDesign form;
  std::vector<uint8_t> good = FixtureBytes(form);
  // An empty form ends with its count of embedded lists, so that count is the last word; a value
  // of 1 promises a list with no bytes behind it.
  const size_t count = good.size() - 2;
  for (int value : {-1, 1, 0x7FFF}) {
    std::vector<uint8_t> bytes = good;
    EncodeFixed16(&bytes[count], static_cast<uint16_t>(value));
    ExpectRefused(bytes, "embedded count " + std::to_string(value));
  }
}

TEST(DesignDamageTest, ALinkRuleWhoseValueLiesOutsideItsBlobIsRefused) {
  // The part is a rule count, one rule of 75 bytes, the blob's length word and the blob. The value
  // is 6 bytes at offset 0, so an offset of 5 would need bytes 5 to 10 of a 6-byte blob.
  FilterDef link = FixtureLink("CUSTNO", "CUSTNO");
  MemoryStream part(500);
  ASSERT_GT(WriteFilterDef(link, part), 0);
  const std::vector<uint8_t> good(part.Data(), part.Data() + part.Length());
  struct Case {
    const char* what;
    size_t at;
    int value;
  } cases[] = {
      {"value offset past the blob", 2 + 71, 5},       {"value offset negative", 2 + 71, -1},
      {"value length past the blob", 2 + 73, 100},     {"rule count past the end", 0, 2},
      {"value length word past the end", 2 + 75, 200},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = good;
    EncodeFixed16(&bytes[c.at], static_cast<uint16_t>(c.value));
    MemoryStream stream(bytes.data(), bytes.size());
    DesignInput in(stream, kDesignVersion);
    FilterDef read;
    EXPECT_FALSE(ReadFilterDef(read, in)) << c.what;
  }
  // The untouched bytes must read well, or the refusals above would prove nothing about the
  // damage.
  MemoryStream stream(good.data(), good.size());
  DesignInput in(stream, kDesignVersion);
  FilterDef read;
  ASSERT_TRUE(ReadFilterDef(read, in));
  EXPECT_EQ(read.blob, link.blob);
  EXPECT_EQ(read.Id(), "");

  // A rule name without its terminator is cut to its width.
  std::vector<uint8_t> unended = good;
  std::memset(&unended[2], 'X', kFieldNameWidth);
  MemoryStream named(unended.data(), unended.size());
  DesignInput namedIn(named, kDesignVersion);
  // The filter still holds the rule of the read before, so finding the new name as rule 0 also
  // shows that a read replaces the old rules.
  ASSERT_TRUE(ReadFilterDef(read, namedIn));
  EXPECT_EQ(read.Rule(0).FieldName(), std::string(kFieldNameWidth - 1, 'X'));
}

// Lists whose edit forms hold lookup lists, nested `depth` bodies deep.
std::unique_ptr<ListDesign> Nested(int depth) {
  auto list = std::make_unique<ListDesign>();
  list->list.flags = kListEditButtons;
  // One round adds two bodies, an edit form and the lookup list inside it, hence depth - 2.
  // Nested(5) gives list, form, list, form, list.
  if (depth > 2) {
    list->editForm = std::make_unique<FormDesign>();
    list->editForm->controls.push_back(FixtureControl(kControlEdit, "A", "A", 0, 0, 0, 0));
    list->editForm->controls[0].lookupWindow = Nested(depth - 2);
  }
  return list;
}

TEST(DesignDamageTest, BodiesNestedTooDeepAreRefused) {
  // The step is 2 because nesting grows by two bodies at a time: the limit itself must pass and
  // the next step must fail.
  for (int depth : {DesignInput::kMaxDepth, DesignInput::kMaxDepth + 2}) {
    std::unique_ptr<ListDesign> list = Nested(depth);
    MemoryStream written(1 << 20);
    // Writing has to succeed even beyond the limit, so that the refusal below comes from the
    // reader.
    ASSERT_GT(list->WriteBody(written), 0);
    MemoryStream stream(written.Data(), written.Length());
    DesignInput in(stream, kDesignVersion);
    ListDesign read;
    EXPECT_EQ(read.ReadBody(in), depth <= DesignInput::kMaxDepth ? kDesignOk : kDesignDamaged) << depth;
  }
}

}  // namespace
