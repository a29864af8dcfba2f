/*
 * Checks that a report written by WriteReportStream comes back unchanged through ReadReportStream,
 * that older versions are converted while reading, and that damaged or oversized streams are
 * refused. Reports come from two sources: fixture factories that build live objects, and byte
 * streams laid out by hand with StreamBuilder. The hand-made streams carry named marks, and tests
 * add fixed offsets to these to reach one word or byte, so the layouts and the offsets must change
 * together. Refusals are seen through a null report, a status id and, where a Messages object is
 * passed in, the text of a recorded message box.
 */
#include "reports/model/ReportStream.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "db/Database.h"
#include "services/messages/MsgMgr.h"
#include "db/fields/MakeField.h"
#include "base/Date.h"
#include "base/MemoryStream.h"
#include "reports/model/StyleFile.h"
#include "tests/reports/ReportFixtures.h"
#include "tests/reports/StreamBuilder.h"

namespace {

using namespace report_fixtures;

// Refuses each lookup, which makes the message manager fall back to showing the message number
// that Messages::Showed searches for.
class NoStrings : public StringTable {
 public:
  bool Load(int, std::string&) const override { return false; }
};

// Stands in for real message boxes: Show keeps the text and answers OK at once, so a test runs
// without a user and can count the boxes afterwards.
class CountingBoxes : public MessageBoxes {
 public:
  int Show(WindowRef, const char* text, const char*, unsigned) override {
    shown.push_back(text);
    return kAnswerOk;
  }
  void Beep(unsigned) override {}
  std::vector<std::string> shown;
};

// Messages by number: an id without an entry shows its number.
struct Messages {
  // Members are constructed in the order of their declaration, so strings and boxes must stay
  // declared ahead of manager, whose constructor receives both.
  Messages() : manager(strings, boxes, "Tavrin") {}
  // Searches each recorded text for the decimal digits of the id. This depends on NoStrings
  // finding no wording, because a real message text would not contain its number.
  bool Showed(int id) const {
    for (const std::string& text : boxes.shown)
      if (text.find(std::to_string(id)) != std::string::npos) return true;
    return false;
  }
  NoStrings strings;
  CountingBoxes boxes;
  MsgMgr manager;
};

// Writes without a message manager. The status check is an EXPECT, so a failed write marks the
// test as failed but still returns whatever bytes there are.
std::vector<uint8_t> Store(Report& report) {
  std::vector<uint8_t> bytes;
  EXPECT_EQ(WriteReportStream(report, "SAMPLE", bytes, nullptr), 0);
  return bytes;
}

// Reads without a database or a message manager, so a refusal shows only as a null pointer and, if
// the caller asks for it, in status.
std::unique_ptr<Report> Load(const std::vector<uint8_t>& bytes, int* status = nullptr) {
  return ReadReportStream(bytes.data(), bytes.size(), nullptr, nullptr, nullptr, status);
}

// Every object a report stores, compared with another report.
void ExpectSameReport(const Report& a, const Report& b) {
  // Definitions are compared as whole byte records, which also covers bytes that have no accessor
  // in this test.
  EXPECT_EQ(0, std::memcmp(a.settings.bytes, b.settings.bytes, ReportSettings::kSize));
  // The counts are asserted before each loop because the loops index both reports by the count of
  // the first. A failed ASSERT leaves only this helper; the calling test goes on.
  ASSERT_EQ(a.GetRegionCount(), b.GetRegionCount());
  for (int i = 0; i < a.GetRegionCount(); ++i)
    EXPECT_EQ(0, std::memcmp(a.RegionAt(i)->def.bytes, b.RegionAt(i)->def.bytes, ReportRegion::kSize));
  ASSERT_EQ(a.GetElementCount(), b.GetElementCount());
  for (int i = 0; i < a.GetElementCount(); ++i) {
    const ReportElement& x = *a.ElementAt(i);
    const ReportElement& y = *b.ElementAt(i);
    SCOPED_TRACE(x.def.Name());
    EXPECT_EQ(0, std::memcmp(x.def.bytes, y.def.bytes, ElementDef::kSize));
    EXPECT_EQ(x.GetText(), y.GetText());
    EXPECT_EQ(x.FieldRefs(), y.FieldRefs());
    EXPECT_EQ(x.GetTabStops(), y.GetTabStops());
    // Each report owns its own regions, so the two pointers can't be equal; only whether the
    // element is placed at all is compared.
    EXPECT_EQ(x.GetPlacement() != nullptr, y.GetPlacement() != nullptr);
    FilterDef fx, fy;
    ASSERT_EQ(x.GetFilterDef(fx), y.GetFilterDef(fy));
    EXPECT_EQ(fx.Id(), fy.Id());
    EXPECT_EQ(fx.RuleCount(), fy.RuleCount());
    EXPECT_EQ(fx.blob, fy.blob);
  }
  EXPECT_EQ(a.CommonTabs(), b.CommonTabs());
  const ReportDataView& va = a.GetDataView();
  const ReportDataView& vb = b.GetDataView();
  EXPECT_STREQ(va.GetPrimaryTable().CStr(), vb.GetPrimaryTable().CStr());
  EXPECT_STREQ(va.GetSpecId().CStr(), vb.GetSpecId().CStr());
  EXPECT_STREQ(va.GetSortList().CStr(), vb.GetSortList().CStr());
  EXPECT_STREQ(va.GetBreakList().CStr(), vb.GetBreakList().CStr());
  ASSERT_EQ(va.GetFieldCount(), vb.GetFieldCount());
  for (int i = 0; i < va.GetFieldCount(); ++i) {
    const ViewField& x = *va.GetViewField(i);
    const ViewField& y = *vb.GetViewField(i);
    SCOPED_TRACE(x.name.CStr());
    EXPECT_STREQ(x.name.CStr(), y.name.CStr());
    EXPECT_EQ(x.kind, y.kind);
    EXPECT_STREQ(x.expression.CStr(), y.expression.CStr());
    EXPECT_STREQ(x.sourceField.CStr(), y.sourceField.CStr());
    EXPECT_EQ(x.counterMode, y.counterMode);
    EXPECT_EQ(x.event, y.event);
    EXPECT_EQ(0, std::memcmp(x.def.bytes, y.def.bytes, FieldDef::kSize));
  }
  ASSERT_EQ(va.GetEventCount(), vb.GetEventCount());
  for (int i = 0; i < va.GetEventCount(); ++i) {
    EXPECT_EQ(va.GetEvent(i)->id, vb.GetEvent(i)->id);
    EXPECT_EQ(va.GetEvent(i)->type, vb.GetEvent(i)->type);
    EXPECT_STREQ(va.GetEvent(i)->breakField.CStr(), vb.GetEvent(i)->breakField.CStr());
  }
  // Both reports must have a style or neither, otherwise the comparison below would dereference a
  // null pointer.
  ASSERT_EQ(a.GetLabelStyle() != nullptr, b.GetLabelStyle() != nullptr);
  if (a.GetLabelStyle()) {
    EXPECT_EQ(StyleBody(*a.GetLabelStyle()), StyleBody(*b.GetLabelStyle()));
  }
  ASSERT_EQ(a.GetEnvelopeStyle() != nullptr, b.GetEnvelopeStyle() != nullptr);
  if (a.GetEnvelopeStyle()) {
    EXPECT_EQ(StyleBody(*a.GetEnvelopeStyle()), StyleBody(*b.GetEnvelopeStyle()));
  }
  EXPECT_EQ(a.StartupDesign(), b.StartupDesign());
}

// Maps a readable name to a factory, not to a finished report, so each use gets a fresh object
// that no earlier test has changed. The map is built on the first call and shared after that.
const std::map<std::string, std::function<std::unique_ptr<Report>()>>& Kinds() {
  static const std::map<std::string, std::function<std::unique_ptr<Report>()>> kinds = {
      {"customer list", [] { return CustomerList(); }},
      {"labels", [] { return AddressLabels(); }},
      {"envelopes", [] { return Envelopes(); }},
      {"start-up dialog", [] { return WithStartupDialog(300); }},
      {"new standard", [] { return std::make_unique<Report>(kReportStandard, nullptr); }},
      {"new labels", [] { return std::make_unique<Report>(kReportLabels, nullptr); }},
      {"new envelopes", [] { return std::make_unique<Report>(kReportEnvelopes, nullptr); }},
  };
  return kinds;
}

TEST(ReportStreamTest, EveryKindReadsBackEqual) {
  for (const auto& [name, make] : Kinds()) {
    SCOPED_TRACE(name);
    std::unique_ptr<Report> report = make();
    std::vector<uint8_t> bytes = Store(*report);
    // Starts at a value other than the expected 0, so the check below proves that the reader set
    // it on success too.
    int status = -1;
    std::unique_ptr<Report> read = Load(bytes, &status);
    ASSERT_TRUE(read) << status;
    EXPECT_EQ(status, 0);
    ExpectSameReport(*report, *read);
    // Writing the copy again must give the same bytes. This catches a stored value that changed in
    // reading but that ExpectSameReport doesn't look at.
    EXPECT_EQ(Store(*read), bytes);
    EXPECT_EQ(read->isNew, 0);
    EXPECT_EQ(read->modified, 0);
  }
}

// A counter made in the Counter Field dialog holds its counted field as its
// target only; the stream wrote the counter's empty expression instead, so
// the report read back counted nothing.
TEST(ReportStreamTest, ACountersTargetIsStoredAndReadBack) {
  std::unique_ptr<Report> report = CustomerList();
  // Only sourceField and counterMode are filled in and the expression stays empty, so the target
  // can survive the round trip only if the writer takes it from sourceField.
  ViewField counter(string("CREDSUM"), FieldDef(), kViewFieldCounter);
  counter.sourceField = string("CREDIT");
  counter.counterMode = 0;
  report->GetDataView().AddViewField(std::make_unique<ViewField>(counter));
  std::unique_ptr<Report> read = Load(Store(*report));
  ASSERT_TRUE(read);
  const ReportDataView& view = read->GetDataView();
  const ViewField* back = view.GetViewField(view.FindField(string("CREDSUM")));
  ASSERT_TRUE(back);
  EXPECT_STREQ(back->sourceField.CStr(), "CREDIT");
}

TEST(ReportStreamTest, OnlyTheLastBarCodeElementIsCounted) {
  std::unique_ptr<Report> report = Envelopes();
  ReportElement* message = report->FindElement("Message");
  ElementDef def = message->def;
  // Turns the third element into a bar code as well, so the envelope now has two. The expected
  // number counts from 1 and belongs to the later of them.
  def.SetElementClass(kElementBarCode);
  message->SetDefinition(def);
  std::unique_ptr<Report> read = Load(Store(*report));
  ASSERT_TRUE(read);
  // Return, Delivery, Message, POSTNET: the POSTNET element is the fourth.
  EXPECT_EQ(read->settings.BarCodeElement(), 4);
}

// The stream of a small report of the current version, laid out by hand.
struct SmallReport {
  SmallReport() {
    // The header takes 16 bytes: three letters, a NUL, one free byte, the version word at offset 5
    // and the 9-byte database id. Version201MapsNamesAndVersion202KeepsThem and HeaderChecks patch
    // it by these positions.
    b.Raw("RPT").Byte(0).Byte(0).Word(202).Fixed("SAMPLE", 9);
    // Settings.
    b.Fixed("SMALL", 9).Fixed("Small Report", 33).Word(0).Word(8500).Word(11000);
    b.Word(1000).Word(1000).Word(1000).Word(1000);
    b.Fixed("Arial", 32).Word(10).Word(0).Long(0);
    b.Zeros(9).Word(0).Word(0).Word(0).Word(202).Zeros(25);
    // The 27 is the next free id, one above the region's 25 and the element's 26 used further
    // down.
    b.Word(0).Word(0).Word(0).Word(1).Word(0).Word(1).Word(27).Word(0).Zeros(16);
    // View section.
    b.Mark("view").Fixed("V1", 9).Fixed("CUSTOMER", 9).Long(1).Long(1);
    b.Fixed("CUSTOMER", 9).Word(0).Long(0).Word(0).Long(0);
    b.Counted("NAME").Counted("STATE,NAME").Word(0).Counted("STATE");
    // One common tab stop.
    b.Word(1).Word(2000).Word(kTabRight);
    // One region.
    b.Mark("regions").Word(1).Word(25).Fixed("Report Body", 33).Word(0).Word(0);
    b.Word(0).Word(3).Word(0).Word(0).Word(0).Word(0).Word(0).Word(0).Word(0);
    // One element over it with a field token.
    b.Mark("elements").Word(1);
    // The element's id is 26. Its own version, the word 120 two lines down, is separate from the
    // stream version 202 and lies 99 bytes into this record, where
    // NewerElementDefinitionIsDowngraded overwrites it.
    b.Word(26).Fixed("Detail", 33).Word(0x10).Word(0).Word(0).Word(0).Word(0).Word(0).Word(0);
    b.Word(0).Fixed("Arial", 32).Word(8).Word(0).Long(0);
    b.Word(0).Word(0).Word(0).Word(0).Word(120).Zeros(2).Word(1).Word(25).Word(2);
    // The length 11 counts 6 bytes of plain text, 4 bytes of token and the NUL. In the token, 1
    // and 2 are the start and end bytes, the first 32 is the kind and the second 32 is the id of
    // the reference stored next.
    b.Mark("text").Word(11).Raw("Name: ").Raw({1, 32, 32, 2}).Byte(0);
    b.Mark("refs").Word(1).Word(32).Fixed("NAME", 37).Long(0).Long(0);
    // A filter byte of 0 follows an element of version 120; elements of versions 100 and 130 in
    // the other tests have no such byte.
    b.Mark("filter").Byte(0);
    // One database field.
    FieldDef name = MakeFieldDef("CUSTOMER", "NAME", kFieldCharacter, 30);
    b.Mark("fields").Word(1).Word(kViewFieldDatabase).Fixed("NAME", 33).Fixed("", 65);
    b.Word(0).Word(-1);
    b.bytes.insert(b.bytes.end(), name.bytes, name.bytes + FieldDef::kSize);
    // The two break events of STATE.
    b.Mark("events").Word(2);
    b.Word(5).Word(5).Word(0).Zeros(47).Counted("STATE");
    b.Word(6).Word(6).Word(0).Zeros(47).Counted("STATE");
    b.Mark("end");
  }
  StreamBuilder b;
};

TEST(ReportStreamTest, HandMadeCurrentVersionReadsToItsObjects) {
  SmallReport small;
  std::unique_ptr<Report> report = Load(small.b.bytes);
  ASSERT_TRUE(report);
  EXPECT_EQ(report->settings.Id(), "SMALL");
  EXPECT_EQ(report->settings.Name(), "Small Report");
  EXPECT_EQ(report->settings.NextId(), 27);
  EXPECT_EQ(report->settings.Font().face, "Arial");
  EXPECT_EQ(report->settings.Font().points, 10);
  const ReportDataView& view = report->GetDataView();
  EXPECT_EQ(view.GetKind(), kDataViewReport);
  EXPECT_STREQ(view.GetPrimaryTable().CStr(), "CUSTOMER");
  EXPECT_STREQ(view.GetSpecId().CStr(), "V1");
  EXPECT_STREQ(view.GetSortList().CStr(), "STATE,NAME");
  EXPECT_STREQ(view.GetBreakList().CStr(), "STATE");
  // The stream holds only NAME. The three dotted system fields are there without being stored, and
  // come first in the list.
  EXPECT_STREQ(view.GetFieldNames(-1).CStr(), ".Page,.Date,.Time,NAME");
  // The five standard events, then the stored break events.
  ASSERT_EQ(view.GetEventCount(), 7);
  EXPECT_EQ(view.GetEvent(5)->type, kEventBreakHeader);
  EXPECT_STREQ(view.GetEvent(6)->GetName().CStr(), "Break Footer: STATE");
  ASSERT_EQ(report->GetRegionCount(), 1);
  // The region was stored as "Report Body", so this also shows that the lookup by name ignores
  // case.
  EXPECT_EQ(report->FindRegion("report body"), report->RegionAt(0));
  EXPECT_EQ(report->RegionAt(0)->def.HeightMode(), kRegionFloat);
  ReportElement* detail = report->GetElement(26);
  ASSERT_TRUE(detail);
  // The stream links the element to its region by the number 25; after reading, that link must be
  // a pointer to the region object itself.
  EXPECT_EQ(detail->GetPlacement(), report->GetRegion(25));
  // The length 10 is the stored 11 without the terminating NUL.
  EXPECT_EQ(detail->GetText(), std::string("Name: \x01\x20\x20\x02", 10));
  ASSERT_EQ(detail->FieldRefs().size(), 1u);
  EXPECT_EQ(detail->FieldRefs()[0].name, "NAME");
  EXPECT_EQ(detail->GetTabStops(), (std::vector<TabStop>{{2000, kTabRight}}));
  EXPECT_EQ(report->settings.StartupVersion(), 202);
  // Written again, byte for byte.
  EXPECT_EQ(Store(*report), small.b.bytes);
}

// A label report as version 119 stored it: the old start-up dialog, then
// the 62-byte label layout; names of system fields and "@" references.
struct OldLabelReport {
  explicit OldLabelReport(int version) {
    b.Raw("RPT").Byte(0).Byte(7).Word(version).Fixed("SAMPLE", 9);
    b.Fixed("OLDLBL", 9).Fixed("Old Labels", 33).Word(kReportLabels).Word(8500).Word(11000);
    // The 500 and 188 are the top and left page margins. The old label layout at the end of the
    // stream has no margins of its own, and the converted label style takes these.
    b.Word(500).Word(0).Word(188).Word(0);
    b.Fixed("Arial", 32).Word(10).Word(0).Long(0);
    b.Zeros(9).Word(0).Word(0).Word(0).Word(0).Zeros(25);
    // Orientation 0, a start-up dialog, no start-up version.
    b.Word(0).Word(0).Word(0).Word(1).Word(0).Word(0).Word(25).Word(1).Zeros(16);
    b.Fixed("", 9).Fixed("CUSTOMER", 9).Long(0).Long(0);
    b.Fixed("", 9).Word(0).Long(0).Word(0).Long(0);
    b.Word(0).Word(0).Word(0).Word(0);
    b.Word(0);  // no common tabs
    b.Word(1).Word(1).Fixed("Label Sheet", 33).Zeros(16).Word(2).Zeros(4);
    b.Word(1);
    b.Word(1).Fixed("Label", 33).Word(0x11).Word(2750).Word(1000).Word(100).Word(100);
    b.Word(0).Word(0).Word(1).Fixed("Arial", 32).Word(8).Word(0).Long(0);
    b.Word(125).Word(0).Word(0).Word(0).Word(100).Zeros(2).Word(1).Word(1).Word(2);
    // The length 16 is made up of three 4-byte tokens, 3 plain characters and the NUL. The token
    // ids 32, 33 and 34 name the three references below in order.
    b.Word(16).Raw({1, 32, 32, 2}).Raw(" p.").Raw({1, 32, 33, 2}).Raw({1, 32, 34, 2}).Byte(0);
    b.Word(3).Word(32).Fixed("@CN", 37).Long(0).Long(0);
    b.Word(32).Fixed("PAGE", 37).Long(0).Long(0);
    b.Word(32).Fixed("page", 37).Long(0).Long(0);
    // No filter byte: the element is of version 100.
    FieldDef name = MakeFieldDef("CUSTOMER", "NAME", kFieldCharacter, 30);
    FieldDef count = MakeFieldDef("", "N", kFieldLong, 10);
    b.Word(2);
    // In this old form the first name is the "@" reference and the real name NAME stands in the
    // second place. The reader has to move NAME to the front and turn each "@CN" in the stream
    // into it.
    b.Word(kViewFieldDatabase).Fixed("@CN", 33).Fixed("NAME", 65).Word(0).Word(-1);
    b.bytes.insert(b.bytes.end(), name.bytes, name.bytes + FieldDef::kSize);
    // The counter names its target by the old reference "@CN", so it can be resolved only through
    // the database field stored before it. The word 10 is its counter mode.
    b.Word(kViewFieldCounter).Fixed("N", 33).Fixed("@CN", 65).Word(10).Word(0);
    b.bytes.insert(b.bytes.end(), count.bytes, count.bytes + FieldDef::kSize);
    b.Word(0);
    // The old start-up dialog: a 44-byte header and one control.
    b.Mark("startup").Fixed("DLG", 44).Word(1).Fixed("control", 111);
    // The layout adds up to 62 bytes: a 48-byte name and seven words. The words checked after
    // reading are the type 0, 3 labels across, 10 down, a horizontal pitch of 2750 and a label
    // width of 2625.
    b.Mark("layout").Fixed("Avery 5160", 48).Word(0);
    b.Word(3).Word(10).Word(2750).Word(1000).Word(2625).Word(1000);
  }
  StreamBuilder b;
};

TEST(ReportStreamTest, OldLabelReportIsConverted) {
  OldLabelReport old(119);
  std::unique_ptr<Report> report = Load(old.b.bytes);
  ASSERT_TRUE(report);
  EXPECT_EQ(report->StreamVersion(), 119);
  EXPECT_EQ(report->settings.Orientation(), 1);
  // The stream stores 0 as the start-up version, and the dialog then takes the version of the
  // stream it came from.
  EXPECT_EQ(report->settings.StartupVersion(), 119);
  // The design is kept in its old form: 44 header bytes and the count word make 46, and the single
  // control adds 111.
  EXPECT_EQ(report->StartupDesign().size(), 46u + 111u);
  EXPECT_EQ(report->StartupDesign()[0], 'D');
  // The database field kept its name at the second place; its old reference
  // names it in the element; the counter counts it.
  const ReportDataView& view = report->GetDataView();
  const ViewField* name = view.GetViewField(view.FindField(string("NAME")));
  ASSERT_TRUE(name);
  EXPECT_EQ(name->kind, kViewFieldDatabase);
  EXPECT_TRUE(name->expression.IsEmpty());
  const ViewField* count = view.GetViewField(view.FindField(string("N")));
  ASSERT_TRUE(count);
  EXPECT_STREQ(count->sourceField.CStr(), "NAME");
  EXPECT_EQ(count->counterMode, 10);
  ReportElement* label = report->FindElement("Label");
  ASSERT_TRUE(label);
  ASSERT_EQ(label->FieldRefs().size(), 3u);
  EXPECT_EQ(label->FieldRefs()[0].name, "NAME");
  EXPECT_EQ(label->FieldRefs()[1].name, ".Page");
  // The mapping of system names is case-sensitive: "PAGE" became ".Page", while the lower-case
  // "page" stays as an ordinary name.
  EXPECT_EQ(label->FieldRefs()[2].name, "page");
  EXPECT_EQ(label->GetText().size(), 15u);
  // The old layout became a label style on the report's page.
  const LabelStyle* style = report->GetLabelStyle();
  ASSERT_TRUE(style);
  EXPECT_EQ(style->Name(), "Avery 5160");
  EXPECT_EQ(style->Type(), kLabelSheet);
  EXPECT_EQ(style->Across(), 3);
  EXPECT_EQ(style->Down(), 10);
  EXPECT_EQ(style->HorizontalPitch(), 2750);
  EXPECT_EQ(style->LabelWidth(), 2625);
  // The sheet width and the margins below come from the page settings, the other style values from
  // the old layout.
  EXPECT_EQ(style->SheetWidth(), 8500);
  EXPECT_EQ(style->LeftMargin(), 188);
  EXPECT_EQ(style->TopMargin(), 500);
  // Stored again as the current version and read back the same. The counter
  // once went on to count itself: it was stored with its old "@" reference,
  // which then named nothing but the counter.
  EXPECT_STREQ(count->expression.CStr(), "NAME");
  std::vector<uint8_t> bytes = Store(*report);
  std::unique_ptr<Report> again = Load(bytes);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->StreamVersion(), 202);
  ExpectSameReport(*report, *again);
}

TEST(ReportStreamTest, NewerElementDefinitionIsDowngraded) {
  SmallReport small;
  // An element of version 130: no filter byte follows it.
  StreamBuilder& b = small.b;
  // The mark stands on the element count. Two bytes for that word and 99 into the record reach the
  // version, and since 130 fits in one byte the high byte can stay 0.
  const size_t version = b.marks.at("elements") + 2 + 99;
  b.bytes[version] = 130;
  // The filter byte must go, or the reader would take it as the start of the field section. The
  // version offset lies before it and isn't shifted, but marks behind this point are now one too
  // high.
  b.bytes.erase(b.bytes.begin() + static_cast<long>(b.marks.at("filter")));
  std::unique_ptr<Report> report = Load(b.bytes);
  ASSERT_TRUE(report);
  EXPECT_EQ(report->GetElement(26)->def.Version(), 100);
  // The definition in memory no longer matches the stored one, so the report counts as modified
  // straight after reading.
  EXPECT_EQ(report->modified, 1);
}

TEST(ReportStreamTest, Version201MapsNamesAndVersion202KeepsThem) {
  Report made(kReportStandard, nullptr);
  AddElement(made, "E", made.RegionAt(1)->def.Id(), kEventNextRecord, {"{DATE} {TIME} {@XY} {@CN}"});
  ViewField& name = AddField(made, kViewFieldValue, "CNAME", MakeFieldDef("", "CNAME", kFieldCharacter, 30));
  // This expression is what ties "@CN" to CNAME: for version 201 the reader looks for the view
  // field whose text is the reference and puts in that field's name.
  name.expression = string("@CN");
  std::vector<uint8_t> bytes = Store(made);
  for (int version : {201, 202}) {
    SCOPED_TRACE(version);
    // Only the low byte of the version word is patched, which is enough as 201 and 202 are both
    // below 256. The rest of the stream is the same for both passes, so any difference comes from
    // the version alone.
    bytes[5] = static_cast<uint8_t>(version);
    std::unique_ptr<Report> report = Load(bytes);
    ASSERT_TRUE(report);
    const std::vector<FieldRef>& refs = report->FindElement("E")->FieldRefs();
    ASSERT_EQ(refs.size(), 4u);
    EXPECT_EQ(refs[0].name, version == 201 ? ".Date" : "DATE");
    EXPECT_EQ(refs[1].name, version == 201 ? ".Time" : "TIME");
    // No view field has "@XY" as its text: the name stays.
    EXPECT_EQ(refs[2].name, "@XY");
    EXPECT_EQ(refs[3].name, version == 201 ? "CNAME" : "@CN");
  }
}

TEST(ReportStreamTest, FixedNamesEndInsideTheirFields) {
  SmallReport small;
  std::vector<uint8_t>& bytes = small.b.bytes;
  // The settings' id, the region's and the element's names and the field
  // reference's name without their terminators.
  std::memset(bytes.data() + kReportHeaderSize, 'I', 9);
  std::memset(bytes.data() + small.b.marks.at("regions") + 4, 'R', 33);
  std::memset(bytes.data() + small.b.marks.at("elements") + 4, 'E', 33);
  std::memset(bytes.data() + small.b.marks.at("refs") + 4, 'F', 37);
  std::unique_ptr<Report> report = Load(bytes);
  ASSERT_TRUE(report);
  EXPECT_EQ(report->settings.Id(), std::string(8, 'I'));
  EXPECT_EQ(report->RegionAt(0)->def.Name(), std::string(32, 'R'));
  EXPECT_EQ(report->ElementAt(0)->def.Name(), std::string(32, 'E'));
  EXPECT_EQ(report->ElementAt(0)->FieldRefs()[0].name, std::string(36, 'F'));
  std::unique_ptr<Report> again = Load(Store(*report));
  ASSERT_TRUE(again);
  EXPECT_EQ(again->ElementAt(0)->def.Name(), std::string(32, 'E'));
}

TEST(ReportStreamTest, EveryCutStreamIsRefused) {
  for (const auto& [name, make] : Kinds()) {
    SCOPED_TRACE(name);
    std::vector<uint8_t> bytes = Store(*make());
    // Tries each proper prefix, from the empty stream to one byte short. A section that could be
    // left off the end unnoticed would make one of these load.
    for (size_t size = 0; size < bytes.size(); ++size) {
      int status = 0;
      std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(size));
      EXPECT_FALSE(Load(cut, &status)) << size;
      EXPECT_EQ(status, IDS_NOT_A_REPORT_FILE) << size;
    }
  }
}

TEST(ReportStreamTest, CountsAndLengthsNoWriterMakesAreRefused) {
  struct Damage {
    const char* what;
    const char* mark;
    size_t offset;
    int value;
  };
  // Offsets count from the mark. In the view section the fields of 9, 9, 4, 4 and 9 bytes put the
  // rule count at 35; that word and a 4-byte value put the blob length at 41. As for the 225
  // references, a token's one-byte id starts at 32 and leaves only 224 values up to 255.
  const Damage damages[] = {
      {"view rules past the stream", "view", 35, 200},
      {"negative view rule count", "view", 35, -1},
      {"view blob longer than stored", "view", 41, 4},
      {"negative region count", "regions", 0, -1},
      {"257 regions", "regions", 0, 257},
      {"negative element count", "elements", 0, -1},
      {"257 elements", "elements", 0, 257},
      {"negative text length", "text", 0, -2},
      {"text longer than the stream", "text", 0, 0x7FFF},
      {"negative reference count", "refs", 0, -1},
      {"225 references", "refs", 0, 225},
      {"negative field count", "fields", 0, -1},
      {"negative event count", "events", 0, -1},
      {"more events than stored", "events", 0, 3},
  };
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.what);
    SmallReport small;
    // PutWord takes the name of a mark, so the target position is entered as a mark of its own.
    // The report is built anew for each row, so a refusal comes from that row's damage alone.
    small.b.marks["at"] = small.b.marks.at(damage.mark) + damage.offset;
    small.b.PutWord("at", damage.value);
    Messages messages;
    int status = 0;
    EXPECT_FALSE(ReadReportStream(small.b.bytes.data(), small.b.bytes.size(), nullptr, nullptr,
                                  &messages.manager, &status));
    EXPECT_EQ(status, IDS_NOT_A_REPORT_FILE);
    EXPECT_TRUE(messages.Showed(IDS_NOT_A_REPORT_FILE));
  }
}

TEST(ReportStreamTest, OversizedStartupDialogsAreRefused) {
  // 135 old-form controls would pass the 15000-byte design buffer.
  OldLabelReport old(119);
  old.b.marks["count"] = old.b.marks.at("startup") + 44;
  // The design would take 46 + 135 * 111 = 15031 bytes. With 134 controls it would be 14920 and
  // still fit the buffer.
  old.b.PutWord("count", 135);
  EXPECT_FALSE(Load(old.b.bytes));
  std::unique_ptr<Report> report = WithStartupDialog(10);
  std::vector<uint8_t> bytes = Store(*report);
  // The size word stands right before the design's 10 bytes at the end.
  bytes[bytes.size() - 12] = 0x99;
  bytes[bytes.size() - 11] = 0x3A;  // 15001
  EXPECT_FALSE(Load(bytes));
}

TEST(ReportStreamTest, HeaderChecks) {
  SmallReport small;
  std::vector<uint8_t> bytes = small.b.bytes;
  bytes[0] = 'X';
  Messages messages;
  int status = 0;
  EXPECT_FALSE(ReadReportStream(bytes.data(), bytes.size(), nullptr, nullptr, &messages.manager, &status));
  EXPECT_EQ(status, IDS_NOT_A_REPORT_FILE);
  // The byte after the NUL means nothing.
  bytes = small.b.bytes;
  bytes[4] = 0x55;
  EXPECT_TRUE(Load(bytes));
}

// A database that opens nothing and answers the id it is given.
class NamedDatabase : public Database {
 public:
  explicit NamedDatabase(const char* id) : Database("/nonexistent/NONE.DDF", "/tmp", nullptr), id_(id) {}
  // The reader compares this answer with the id in the stream header, which is "SAMPLE" in
  // SmallReport.
  std::string GetId() const override { return id_; }

 private:
  std::string id_;
};

TEST(ReportStreamTest, AReportOfAnotherDatabaseIsReadAfterAWarning) {
  const std::vector<uint8_t> bytes = SmallReport().b.bytes;
  // "sample" brings no warning, because the ids are compared without regard to case. A foreign id
  // costs one message box, but the report is still returned with status 0.
  for (const auto& [id, warned] : {std::pair<const char*, bool>{"OTHER", true}, {"sample", false}}) {
    SCOPED_TRACE(id);
    NamedDatabase database(id);
    Messages messages;
    int status = -1;
    EXPECT_TRUE(ReadReportStream(bytes.data(), bytes.size(), &database, nullptr, &messages.manager, &status));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(messages.Showed(IDS_FORM_OTHER_DATABASE), warned);
    EXPECT_EQ(messages.boxes.shown.size(), warned ? 1u : 0u);
  }
}

TEST(ReportStreamTest, StreamsPastTheLimitAreRefusedWhole) {
  // The size with an empty dialog gives the fixed part, and each design byte adds one byte to the
  // stream. The difference to the limit is therefore the largest design that still fits, and one
  // byte more must be refused.
  const size_t base = Store(*WithStartupDialog(0)).size();
  const int fits = static_cast<int>(kReportStreamLimit - base);
  EXPECT_EQ(Store(*WithStartupDialog(fits)).size(), kReportStreamLimit);
  for (int size : {fits + 1, 14000, 20000}) {
    SCOPED_TRACE(size);
    std::unique_ptr<Report> report = WithStartupDialog(size);
    Messages messages;
    // Filled beforehand so that the check for an empty vector proves that a refused write clears
    // its output and leaves no partial stream.
    std::vector<uint8_t> out = {1, 2, 3};
    EXPECT_EQ(WriteReportStream(*report, "SAMPLE", out, &messages.manager), IDS_REPORT_TOO_LARGE);
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(messages.Showed(IDS_REPORT_TOO_LARGE));
  }
}

// An element record's text length is a signed 16-bit count with the NUL:
// the longest text it holds is written and read back whole, and nothing
// longer is taken or written.
TEST(ReportStreamTest, AnElementRecordHoldsTextsUpToItsLengthWord) {
  std::unique_ptr<Report> report = CustomerList();
  ReportElement& element = *report->ElementAt(0);
  const std::string longest(static_cast<size_t>(kMaxStoredElementText), 'x');
  ASSERT_TRUE(element.SetText(longest.data(), longest.size()));
  MemoryStream out(2 * longest.size());
  ASSERT_TRUE(element.Write(out));
  MemoryStream in(out.Data(), out.Length());
  ReportElement back(report.get(), ElementDef());
  ASSERT_EQ(back.Read(in, nullptr), 0);
  EXPECT_EQ(back.GetText(), longest);

  // A text one character too long is turned down as a whole, and the element keeps the text it
  // had.
  EXPECT_FALSE(element.SetText((longest + "y").data(), longest.size() + 1));
  EXPECT_EQ(element.GetText(), longest);
  element.Text().SetPos(0);
  // Inserting through Text() goes past the length check of SetText, so Write has to check the
  // length again by itself.
  ASSERT_TRUE(element.Text().Insert('y'));
  MemoryStream refused(2 * longest.size());
  EXPECT_FALSE(element.Write(refused));
}

TEST(ReportStreamTest, TokensWithoutAFieldPrintQuestionMarks) {
  SmallReport small;
  // The token names reference 5, but the element has one reference.
  small.b.bytes[small.b.marks.at("text") + 2 + 6 + 2] = 32 + 5;
  std::unique_ptr<Report> report = Load(small.b.bytes);
  ASSERT_TRUE(report);
  ReportElement& detail = *report->ElementAt(0);
  EXPECT_EQ(detail.ExpandLine(0), "Name: ???");
  EXPECT_EQ(detail.RefForToken(32 + 5), nullptr);

  std::unique_ptr<Report> good = Load(SmallReport().b.bytes);
  ReportElement& element = *good->ElementAt(0);
  // Here the reference exists but has no run field yet, and it prints the same question marks as a
  // missing reference.
  EXPECT_EQ(element.ExpandLine(0), "Name: ???");
  std::unique_ptr<Field> name = MakeField(MakeFieldDef("CUSTOMER", "NAME", kFieldCharacter, 30), nullptr, 0);
  name->SetText("  Ames Hardware ");
  // The reference takes a plain pointer and name keeps the ownership, so name must live through
  // the ExpandLine call below. The expected line shows that blanks around the value are trimmed.
  element.FieldRefs()[0].field = name.get();
  EXPECT_EQ(element.ExpandLine(0), "Name: Ames Hardware");
}

// A date prints in the format of the element that prints it, also when
// elements of other formats share its run field; the run used to print
// every date in the first format, whatever the element asked for.
TEST(ReportStreamTest, DatesExpandInTheirElementsFormat) {
  std::unique_ptr<Field> date = MakeField(MakeFieldDef("CUSTOMER", "SINCE", kFieldDate, 4), nullptr, 0);
  ASSERT_EQ(date->SetDate(Date(2026, 3, 4)), 0);
  const struct {
    int format;
    const char* text;
  } cases[] = {{9, "Wednesday March  4, 2026"}, {0, "3/ 4/2026"}, {10, "4 Mar 2026"}, {99, "3/ 4/2026"}};
  std::unique_ptr<Report> report = Load(SmallReport().b.bytes);
  ReportElement& element = *report->ElementAt(0);
  const char token[] = {kTokenStart, static_cast<char>(kTokenField), static_cast<char>(kFirstFieldId),
                        kTokenEnd};
  // The token isn't NUL-terminated, so its length of 4 is passed explicitly.
  ASSERT_TRUE(element.SetText(token, sizeof token));
  element.FieldRefs()[0].field = date.get();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    // Only the element's format changes between the passes while the same field stays attached, so
    // the printed form must be chosen at each expansion and not be fixed in the field.
    element.def.SetDateFormat(c.format);
    EXPECT_EQ(element.ExpandLine(0), c.text);
  }
}

}  // namespace
