// Start-up values and printing single records, over rows given in code: what
// the start-up dialog is asked and what it types reach the run; a report
// opened for records prints exactly the records it is handed; the attached
// report of a form loads, checks, keeps or closes its report.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/Coding.h"
#include "db/fields/Field.h"
#include "db/fields/FieldList.h"
#include "db/views/ViewLink.h"
#include "db/views/ViewSpec.h"
#include "designs/DesignStatus.h"
#include "designs/FormDesign.h"
#include "reports/run/AttachedReport.h"
#include "reports/output/PrinterSpec.h"
#include "reports/model/Report.h"
#include "reports/run/StartupValues.h"
#include "tests/designs/RecordingMessages.h"
#include "tests/reports/RecordingOutput.h"
#include "tests/reports/ReportFixtures.h"

namespace {

using report_fixtures::AddElement;
using report_fixtures::AddField;
using report_fixtures::MakeFieldDef;
using Rows = std::vector<std::vector<const char*>>;
using Strings = std::vector<std::string>;

// Each row gives its values in the order of the columns. Records are addressed by position from 1,
// so position 2 is Bloom in NY.
const std::vector<SourceColumn> kColumns = {{"STATE", kFieldCharacter, 2}, {"NAME", kFieldCharacter, 10}};
const Rows kRows = {{"CA", "Ames"}, {"NY", "Bloom"}, {"TX", "Cole"}};

// A report over STATE and NAME with a prompt value field WANTED (default
// "CA"): the header prints it, each record its NAME and STATE.
std::unique_ptr<Report> PromptReport(bool withDialog, const char* table = "CUSTOMER") {
  auto report = std::make_unique<Report>(kReportStandard, nullptr);
  report->settings.SetName("By State");
  ViewSpec spec;
  spec.SetSpecId("V");
  spec.SetTableId(table);
  // Only the view's root table follows `table`; the fields below are defined over CUSTOMER
  // whatever it is. That lets a test change the root table without touching the rest of the
  // report.
  report->GetDataView().SetFromSpec(spec);
  for (const SourceColumn& column : kColumns)
    AddField(*report, kViewFieldDatabase, column.name,
             MakeFieldDef("CUSTOMER", column.name, column.type, column.size));
  AddField(*report, kViewFieldValue, "WANTED", MakeFieldDef("", "WANTED", kFieldCharacter, 2)).expression =
      string("CA");
  report->settings.SetHasStartupDialog(withDialog ? 1 : 0);
  // All three elements sit in this one region and differ in the event that prints them: once at
  // the start, once for each record, once at the end.
  const int body = report->RegionAt(1)->def.Id();
  AddElement(*report, "RH", body, kEventReportHeader, {"asked {WANTED}"});
  AddElement(*report, "Detail", body, kEventNextRecord, {"{NAME} {STATE}"});
  AddElement(*report, "RF", body, kEventReportFooter, {"RF"});
  return report;
}

// Stands in for the start-up dialog: records what it was asked and types
// its value into the first prompt field.
class TypingDialog : public StartupDialogRunner {
 public:
  // The request is recorded before anything is typed, so `prompts` holds the defaults and not the
  // answer.
  int Run(owl::Window*, StartupRequest& request) override {
    ++runs;
    caption = request.caption;
    flags = request.flags;
    hadSpec = request.spec != nullptr;
    for (Field* field : PromptFields(*request.report))
      prompts.push_back(field->GetName() + "=" + field->TextOf());
    // Cancelling returns before the field, the page or the changed mark is touched, so nothing of
    // the dialog can reach the report.
    if (!answer) return kStartupCancelled;
    std::vector<Field*> fields = PromptFields(*request.report);
    if (!fields.empty()) fields[0]->SetText(typed);
    // The request has a spec only when the output has printer settings. Landscape differs from the
    // report's own portrait page, which makes the choice visible in PrinterLike's orientations.
    if (request.spec) request.spec->orientation = kLandscape;
    request.changed = 1;
    return kStartupOk;
  }
  // Nonzero answers OK, zero cancels.
  int answer = 1;
  const char* typed = "NY";
  int runs = 0;
  std::string caption;
  // Neither -1 here nor the empty caption comes from a request; they stand until the dialog has
  // run.
  int flags = -1;
  bool hadSpec = false;
  Strings prompts;
};

// The runner is one setting shared by the whole program. Resetting it at the end of the scope
// keeps a later test from calling a dialog that is gone, so the guard must be declared after the
// dialog it installs and is thus destroyed before it.
class Installed {
 public:
  explicit Installed(StartupDialogRunner* runner) { SetStartupDialogRunner(runner); }
  ~Installed() { SetStartupDialogRunner(nullptr); }
};

// A printer as far as the engine sees one: it has settings (never looked
// into) and takes the page the report asks for.
class PrinterLike : public RecordingOutput {
 public:
  PrinterLike() : RecordingOutput(kOutputPrinter) {}
  PrinterSettings* PrinterSetup(int, const PrinterSpec*) override {
    // Only the pointer's being non-null matters. It leads to a plain int, so code that read
    // settings through it would read an object of another type.
    return reinterpret_cast<PrinterSettings*>(&token_);
  }
  // Layouts are appended in the order they arrive, so a test can tell the report's own page from a
  // later choice.
  void ApplyLayout(const PrinterSpec& spec) override { orientations.push_back(spec.orientation); }
  std::vector<int> orientations;

 private:
  int token_ = 0;
};

// For a text of blanks alone, or an empty one, the search yields npos; adding 1 wraps to 0 and the
// result is empty. "Ames  " keeps 3 + 1 = 4 characters.
std::string Trimmed(const std::string& text) { return text.substr(0, text.find_last_not_of(' ') + 1); }

TEST(StartupValues, TypedValuesReachTheRunAndCancelRunsNothing) {
  struct Case {
    const char* title;
    bool withDialog;
    int answer;
    Strings trace;
    int result;
    // How often the dialog must have run: once even when it is cancelled, not at all for a report
    // without one.
    int asked;
  };
  // The typed NY appears in the header, yet all three records print: the value is shown, not used
  // to select records. The cancelled run must not even leave a "start" line.
  const Case cases[] = {
      {"typed",
       true,
       1,
       {"start By State", "RH: asked NY", "Detail: Ames CA", "Detail: Bloom NY", "Detail: Cole TX", "RF: RF",
        "end"},
       kRunCompleted,
       1},
      {"cancelled", true, 0, {}, kRunNotPrepared, 1},
      // Without a start-up dialog the default stands and nothing is asked.
      {"no dialog",
       false,
       1,
       {"start By State", "RH: asked CA", "Detail: Ames CA", "Detail: Bloom NY", "Detail: Cole TX", "RF: RF",
        "end"},
       kRunCompleted,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    TypingDialog dialog;
    dialog.answer = c.answer;
    Installed installed(&dialog);
    auto report = PromptReport(c.withDialog);
    TableSource source(kColumns, kRows);
    UseSource(*report, &source);
    RecordingOutput output;
    report->Run(nullptr, &output, nullptr);
    Strings trace;
    for (const std::string& line : output.trace) trace.push_back(Trimmed(line));
    EXPECT_EQ(trace, c.trace);
    EXPECT_EQ(report->RunResult(), c.result);
    EXPECT_EQ(dialog.runs, c.asked);
    if (c.asked) {
      // The dialog sees the prompt field holding its default.
      EXPECT_EQ(dialog.prompts, Strings({"WANTED=CA"}));
      // This output is no printer: the caption says Display, and the request carries no spec whose
      // page could be chosen.
      EXPECT_EQ(dialog.caption, "Display: By State");
      EXPECT_FALSE(dialog.hadSpec);
    }
  }
}

// No runner is installed here, and the report insists on its dialog. The run ends the same way as
// a cancelled one, before the output is started, instead of going on with the default.
TEST(StartupValues, WithoutADialogToAskTheRunDoesNotStart) {
  auto report = PromptReport(true);
  TableSource source(kColumns, kRows);
  UseSource(*report, &source);
  RecordingOutput output;
  report->Run(nullptr, &output, nullptr);
  EXPECT_TRUE(output.trace.empty());
  EXPECT_EQ(report->RunResult(), kRunNotPrepared);
}

TEST(StartupValues, CaptionAndOptionBits) {
  struct Case {
    int kind;
    int editorCreated;
    int outputKind;  // -1: no output
    bool designMode;
    const char* caption;
    int flags;
  };
  // Design mode takes away both the caption's prefix and the printer bit, even with a printer as
  // output. Labels add the bits 2 and 4, envelopes only 4, and a label report with editorCreated
  // set adds neither.
  const Case cases[] = {
      {kReportStandard, 0, kOutputPrinter, false, "Print: Sales", kStartupToPrinter},
      {kReportStandard, 0, kOutputWindow, false, "Display: Sales", 0},
      {kReportStandard, 0, kOutputFile, false, "Report: Sales", 0},
      {kReportStandard, 0, -1, false, "Sales", 0},
      {kReportStandard, 0, kOutputPrinter, true, "Sales", kStartupDesignMode},
      {kReportLabels, 0, kOutputPrinter, false, "Print: Sales", kStartupToPrinter | 6},
      {kReportEnvelopes, 0, kOutputWindow, false, "Display: Sales", 4},
      // A label report the editor made offers no Layout button.
      {kReportLabels, 1, kOutputPrinter, false, "Print: Sales", kStartupToPrinter},
  };
  for (const Case& c : cases) {
    Report report(c.kind, nullptr);
    report.settings.SetName("Sales");
    report.editorCreated = c.editorCreated;
    // For -1 this output is built but not passed on: the caption gets a null pointer, while the
    // flags, which take a kind and not an output, are asked for a window.
    RecordingOutput output(c.outputKind < 0 ? kOutputWindow : c.outputKind);
    EXPECT_EQ(StartupCaption(report, c.outputKind < 0 ? nullptr : &output, c.designMode), c.caption);
    EXPECT_EQ(StartupFlags(report, c.outputKind < 0 ? kOutputWindow : c.outputKind, c.designMode), c.flags)
        << c.kind << " " << c.outputKind;
  }
}

TEST(StartupValues, ClearingApplyPrintAdjustmentsZeroesTheOffsets) {
  // The starting report is the same both times, with the flag set and four nonzero values, so
  // whatever differs at the end comes from the one choice.
  for (int apply : {0, 1}) {
    Report report(kReportStandard, nullptr);
    report.settings.SetFlags(kReportFlagPrintAdjust);
    report.settings.SetOffsetX(120);
    report.settings.SetOffsetY(-40);
    report.settings.SetRotation(90);
    report.settings.SetAlignment(2);
    PrinterSpec spec;
    StartupChoices choices = CurrentStartupChoices(report, &spec);
    EXPECT_EQ(choices.applyAdjustments, 1);
    choices.applyAdjustments = apply;
    choices.orientation = kLandscape;
    choices.bin = kManualFeedBin;
    ApplyStartupChoices(report, &spec, choices);
    // Orientation and bin go to the printer spec whether or not the adjustments are kept.
    EXPECT_EQ(spec.orientation, kLandscape);
    EXPECT_EQ(spec.bin, kManualFeedBin);
    // Masked, so other flags of the report don't disturb the comparison.
    EXPECT_EQ(report.settings.Flags() & kReportFlagPrintAdjust, apply ? kReportFlagPrintAdjust : 0);
    const int kept[] = {report.settings.OffsetX(), report.settings.OffsetY(), report.settings.Rotation(),
                        report.settings.Alignment()};
    const std::vector<int> expected =
        apply ? std::vector<int>{120, -40, 90, 2} : std::vector<int>{0, 0, 0, 0};
    EXPECT_EQ(std::vector<int>(kept, kept + 4), expected) << apply;
  }
}

// Makes a control of a fixed size, 40 wide and 12 high, from its top-left corner.
ControlDesign Control(int16_t type, const char* field, int16_t left, int16_t top, const char* title) {
  ControlDesign control;
  control.desc.Clear(type);
  control.desc.fieldName = field;
  control.desc.left = left;
  control.desc.top = top;
  // The sum is computed as int and needs the cast back to 16 bits; left 5 gives right 45.
  control.desc.right = static_cast<int16_t>(left + 40);
  control.desc.bottom = static_cast<int16_t>(top + 12);
  control.desc.title = title;
  return control;
}

TEST(StartupDesign, ControlsComeBackFromTheStoredDesign) {
  FormDesign form;
  form.def.id = "STARTUP";
  form.controls.push_back(Control(kControlText, "", 4, 6, "State"));
  form.controls.push_back(Control(kControlEdit, "WANTED", 40, 4, ""));
  const std::vector<uint8_t> bytes = WriteStartupDesign(form, "SAMPLE");
  // Stops the test before the reads at size() - 4 and size() - 2 could start outside a design that
  // came out empty or tiny.
  ASSERT_GT(bytes.size(), 20u);
  // Building the string from a char pointer stops at the first zero byte, so this also requires a
  // zero right after the four letters.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data())), "FORM");
  // The view's links close the design: version 200, none stored.
  EXPECT_EQ(DecodeFixed16(bytes.data() + bytes.size() - 4), 200);
  EXPECT_EQ(DecodeFixed16(bytes.data() + bytes.size() - 2), 0);
  std::vector<ControlDesc> controls;
  // Version 202 makes the reader expect the current layout; the tests below pass 110 for the old
  // one.
  ASSERT_TRUE(ReadStartupControls(bytes, 202, &controls));
  ASSERT_EQ(controls.size(), 2u);
  EXPECT_EQ(controls[1].type, kControlEdit);
  EXPECT_EQ(controls[1].fieldName, "WANTED");
  EXPECT_EQ(controls[1].left, 40);
  EXPECT_EQ(controls[0].title, "State");

  // Cut short or of another kind, a design gives no controls.
  const std::vector<std::vector<uint8_t>> damaged = {std::vector<uint8_t>(bytes.begin(), bytes.begin() + 40),
                                                     std::vector<uint8_t>(20, 'x')};
  // The list still holds the two controls read above, so finding it empty shows that a failed read
  // clears its output.
  for (const std::vector<uint8_t>& bad : damaged) {
    EXPECT_FALSE(ReadStartupControls(bad, 202, &controls));
    EXPECT_TRUE(controls.empty());
  }
}

// The orders' link to their customer, its one segment's value given by the
// view field `value`.
ViewLink CustomerLink(const char* name, int integrity, const char* value) {
  ViewLink link;
  link.def.SetId("CUST");
  link.def.SetTableId("ORDERS");
  link.def.SetName(name);
  link.def.SetIntegrity(integrity);
  link.def.SetAssociatedTable("CUSTOMER");
  // The key count, the key fields and the entries of `fields` go together: segment 0 is CUSTNO and
  // takes its value from fields[0].
  link.def.SetKeyCount(1);
  link.def.SetKeyField(0, "CUSTNO");
  link.fields[0] = value;
  return link;
}

// The data view's links follow the form body, each as its ids, its counted
// name, its rule, the associated table, its key fields and the view fields
// that give their values; they come back as they went in.
TEST(StartupDesign, TheViewsLinksAreStoredAfterTheBodyAndReadBack) {
  FormDesign form;
  form.controls.push_back(Control(kControlCombo, "WANTED", 40, 4, "State"));
  const ViewLink link = CustomerLink("Customer", 2, "WANTEDNO");
  const std::vector<uint8_t> bytes = WriteStartupDesign(form, "SAMPLE", {link});
  // The same form stored without links differs from the linked one only from its last four bytes
  // on, the version and the link count. Those are cut off below and written anew with a count of
  // 1.
  const std::vector<uint8_t> body = WriteStartupDesign(form, "SAMPLE");
  ASSERT_FALSE(body.empty());
  // The body, version 200 and one link, in the stored layout.
  const size_t at = body.size() - 4;
  std::vector<uint8_t> expected(body.begin(), body.begin() + static_cast<std::ptrdiff_t>(at));
  const auto put = [&expected](const std::vector<uint8_t>& part) {
    expected.insert(expected.end(), part.begin(), part.end());
  };
  // Ids take nine bytes filled up with zeros. A text may have at most eight characters to keep a
  // closing zero, which CUSTOMER just does.
  const auto id = [](const char* text) {
    std::vector<uint8_t> field(9, 0);
    std::memcpy(field.data(), text, std::strlen(text));
    return field;
  };
  // Two 16-bit numbers, low byte first: version 200, then one link.
  put({200, 0, 1, 0});
  put(id("CUST"));
  put(id("ORDERS"));
  // The count includes the closing zero: eight letters and one make 9.
  put({9, 0, 'C', 'u', 's', 't', 'o', 'm', 'e', 'r', 0});
  put({2, 0});
  put(id("CUSTOMER"));
  // The number of key segments takes a single byte, unlike the 16-bit rule before the table id.
  put({1});
  put(id("CUSTNO"));
  put({9, 0, 'W', 'A', 'N', 'T', 'E', 'D', 'N', 'O', 0});
  EXPECT_EQ(bytes, expected);

  RecordingMessages messages;
  FormDesign again;
  std::vector<ViewLink> links;
  ASSERT_EQ(kDesignOk, ReadStartupDesign(bytes, 202, messages.Manager(), &again, &links));
  EXPECT_TRUE(messages.Shown().empty());
  ASSERT_EQ(again.controls.size(), 1u);
  // Asserted, because the checks below index the first link.
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0].def.Id(), "CUST");
  EXPECT_EQ(links[0].def.TableId(), "ORDERS");
  EXPECT_EQ(links[0].def.Name(), "Customer");
  EXPECT_EQ(links[0].def.Integrity(), 2);
  EXPECT_EQ(links[0].def.AssociatedTable(), "CUSTOMER");
  ASSERT_EQ(links[0].def.KeyCount(), 1);
  EXPECT_EQ(links[0].def.KeyField(0), "CUSTNO");
  EXPECT_EQ(std::string(links[0].fields[0].CStr()), "WANTEDNO");
}

TEST(StartupDesign, OldDesignsMoveTheirControlsInward) {
  // A zeroed header of 44 bytes, a 16-bit count and room for exactly one descriptor.
  std::vector<uint8_t> bytes(44 + 2 + ControlDesc::kSize);
  EncodeFixed16(bytes.data() + 44, 1);
  Control(kControlEdit, "WANTED", 5, 7, "").desc.Encode(bytes.data() + 46);
  std::vector<ControlDesc> controls;
  ASSERT_TRUE(ReadStartupControls(bytes, 110, &controls));
  ASSERT_EQ(controls.size(), 1u);
  // The old layout's positions move by 10 in both directions: 5 becomes 15, 7 becomes 17, and the
  // right edge 45 becomes 55, so the size stays the same.
  EXPECT_EQ(controls[0].left, 15);
  EXPECT_EQ(controls[0].top, 17);
  EXPECT_EQ(controls[0].right, 55);
  // A count beyond the bytes is damage, not a read past the end.
  EncodeFixed16(bytes.data() + 44, 2);
  EXPECT_FALSE(ReadStartupControls(bytes, 110, &controls));
}

// An old design as it was stored: a 44-byte header (not read), a count of
// 2, then two 111-byte control descriptors with their fields at the
// offsets they were stored at.
std::vector<uint8_t> OldStartupDesign() {
  // Filled with a nonzero byte, so a value taken from the header by mistake would hardly pass for
  // an empty one.
  std::vector<uint8_t> bytes(44, 0x5A);
  const uint8_t count[] = {2, 0};
  bytes.insert(bytes.end(), count, count + 2);
  struct Old {
    uint8_t type;
    const char* field;
    uint8_t flagsHigh;
    // Left, top, right and bottom, in the order they are stored.
    int16_t place[4];
    const char* title;
  };
  const Old controls[] = {{1, "WANTED", 0x80, {60, 20, 90, 32}, "State:"},
                          {2, "", 0, {4, 40, 120, 48}, "Two letters"}};
  for (const Old& old : controls) {
    // Zeroed first: the copies below leave out the terminators, so the zeros left after the texts
    // are what ends them.
    uint8_t record[111] = {};
    record[0] = old.type;
    std::memcpy(record + 2, old.field, std::strlen(old.field));
    record[68] = old.flagsHigh;
    for (int i = 0; i < 4; ++i) {
      // Low byte first. The four numbers fill bytes 71 to 78, the last pair at 77 and 78, and the
      // title follows at 79.
      record[71 + 2 * i] = static_cast<uint8_t>(old.place[i] & 0xFF);
      record[72 + 2 * i] = static_cast<uint8_t>(old.place[i] >> 8);
    }
    std::memcpy(record + 79, old.title, std::strlen(old.title));
    bytes.insert(bytes.end(), record, record + sizeof record);
  }
  return bytes;
}

TEST(StartupDesign, AnOldDesignBecomesAFormOverTheBufferTable) {
  RecordingMessages messages;
  FormDesign form;
  ASSERT_EQ(kDesignOk, ReadStartupDesign(OldStartupDesign(), 110, messages.Manager(), &form));
  EXPECT_TRUE(messages.Shown().empty());
  ASSERT_EQ(form.controls.size(), 2u);
  // Stored at 60, 20, 90, 32, the control comes back with 10 added to each edge.
  const ControlDesc& edit = form.controls[0].desc;
  EXPECT_EQ(edit.type, kControlEdit);
  EXPECT_EQ(edit.fieldName, "WANTED");
  EXPECT_EQ((std::vector<int>{edit.left, edit.top, edit.right, edit.bottom}),
            (std::vector<int>{70, 30, 100, 42}));
  EXPECT_EQ(edit.title, "State:");
  // Old descriptors had no style behind them, whatever their flags said.
  EXPECT_FALSE(edit.HasOwnStyle());
  EXPECT_EQ(form.controls[1].desc.title, "Two letters");
  EXPECT_EQ(form.controls[1].desc.left, 14);
  // The reader supplies the view itself: its table is BUFFERTL, and its field list is gathered
  // from the controls. The second control names no field and so adds nothing.
  EXPECT_EQ(form.def.viewSpec.TableId(), "BUFFERTL");
  EXPECT_EQ(form.def.viewSpec.FieldList(), "WANTED");

  // Stored again in the current form, it reads back the same, without a
  // word about the database its header names.
  const std::vector<uint8_t> stored = WriteStartupDesign(form, "SAMPLE");
  ASSERT_FALSE(stored.empty());
  FormDesign again;
  ASSERT_EQ(kDesignOk, ReadStartupDesign(stored, 202, messages.Manager(), &again));
  EXPECT_TRUE(messages.Shown().empty());
  ASSERT_EQ(again.controls.size(), 2u);
  // Still 70 and not 80: the move inward belongs to reading the old layout, so a design stored
  // anew isn't shifted a second time.
  EXPECT_EQ(again.controls[0].desc.left, 70);
  EXPECT_EQ(again.def.viewSpec.FieldList(), "WANTED");
}

// A current design with one link of one segment, cut by `cut` bytes (when
// negative), its segment count set to `segments`, or the terminator of its
// name overwritten.
std::vector<uint8_t> LinkedDesign(int cut, int segments = 1, bool unterminatedName = false) {
  FormDesign form;
  form.controls.push_back(Control(kControlEdit, "WANTED", 40, 4, ""));
  const ViewLink link = CustomerLink("C", 0, "WANTED");
  std::vector<uint8_t> bytes = WriteStartupDesign(form, "SAMPLE", {link});
  // The linkless design already ends with the version and the count, so its size is also the
  // offset of the first link in the linked one.
  const size_t links = WriteStartupDesign(form, "SAMPLE").size();
  // After the body's 4 link-section bytes: two ids, then the counted name.
  const size_t name = links + 18;
  // Past the two count bytes and the single letter C lies the terminator.
  if (unterminatedName) bytes[name + 2 + 1] = 'x';
  // From the name on: 2 bytes of count, 2 of "C" and its zero, 2 of the rule and 9 of the
  // associated table, which puts the segment count at offset 15.
  bytes[name + 2 + 2 + 2 + 9] = static_cast<uint8_t>(segments);
  // The bytes go from the end, so -3 cuts into the last counted name while the link count still
  // promises a whole link.
  if (cut < 0) bytes.resize(bytes.size() - static_cast<size_t>(-cut));
  return bytes;
}

TEST(StartupDesign, ADamagedDesignIsRefusedWithItsMessage) {
  const std::vector<uint8_t> old = OldStartupDesign();
  std::vector<uint8_t> countTooHigh = old;
  // Low byte of the count: three descriptors announced, two stored.
  countTooHigh[44] = 3;
  std::vector<uint8_t> negativeCount = old;
  // High byte of the count: together with the low byte it makes 0x8002, which is negative as a
  // signed 16-bit number.
  negativeCount[45] = 0x80;
  const struct {
    const char* title;
    std::vector<uint8_t> bytes;
    int version;
  } cases[] = {
      {"old, cut inside a descriptor", std::vector<uint8_t>(old.begin(), old.end() - 20), 110},
      {"old, more descriptors counted than stored", countTooHigh, 110},
      {"old, a negative count", negativeCount, 110},
      {"old, shorter than its header", std::vector<uint8_t>(old.begin(), old.begin() + 30), 110},
      {"current, but the old bytes", old, 202},
      {"current, its links cut short", LinkedDesign(-3), 202},
      {"current, a link of nine segments", LinkedDesign(0, 9), 202},
      {"current, a link name without its terminator", LinkedDesign(0, 1, true), 202},
  };
  for (const auto& c : cases) {
    RecordingMessages messages;
    FormDesign form;
    // The form starts with contents of its own, since a refused design must leave it as it was.
    // ReadStartupControls behaves differently and empties its list on failure.
    form.def.id = "KEPT";
    form.controls.push_back(Control(kControlEdit, "KEPT", 1, 1, ""));
    EXPECT_EQ(kDesignDamaged, ReadStartupDesign(c.bytes, c.version, messages.Manager(), &form)) << c.title;
    // Exactly one message, and the same one for every kind of damage.
    EXPECT_EQ(messages.Shown(), std::vector<std::string>{messages.Text(4031)}) << c.title;
    EXPECT_EQ(form.def.id, "KEPT") << c.title;
    ASSERT_EQ(form.controls.size(), 1u) << c.title;
    EXPECT_EQ(form.controls[0].desc.fieldName, "KEPT") << c.title;
  }
}

// Records one at a time ------------------------------------------------------

Strings TrimmedTrace(const RecordingOutput& output) {
  Strings trace;
  for (const std::string& line : output.trace) trace.push_back(Trimmed(line));
  return trace;
}

TEST(RecordRun, PrintsOnlyTheRecordsItIsHanded) {
  struct Case {
    const char* title;
    std::vector<int32_t> positions;
    // OutputRecord's answer for each position: 1 when the record printed, 0 when there was none.
    std::vector<int> printed;
    Strings trace;
  };
  // Records print in the order they are handed over, not in table order: 3 before 1 gives Cole
  // before Ames. Position 9 lies beyond the three rows, so the header is already out when the view
  // closes, and "abandon" takes the place of the footer and "end".
  const Case cases[] = {
      {"one", {2}, {1}, {"start By State", "RH: asked CA", "Detail: Bloom NY", "RF: RF", "end"}},
      {"two",
       {3, 1},
       {1, 1},
       {"start By State", "RH: asked CA", "Detail: Cole TX", "Detail: Ames CA", "RF: RF", "end"}},
      // A position without a record prints nothing; a view that printed
      // nothing leaves no document.
      {"none", {9}, {0}, {"start By State", "RH: asked CA", "abandon"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    auto report = PromptReport(false);
    TableSource source(kColumns, kRows);
    UseSource(*report, &source);
    RecordingOutput output;
    // Before the view is open, a record is refused with 0.
    EXPECT_EQ(report->OutputRecord(1), 0);
    ASSERT_EQ(report->OpenView(nullptr, &output, 1000), 1);
    EXPECT_EQ(report->PageNumber(), 1);
    std::vector<int> printed;
    for (int32_t position : c.positions) printed.push_back(report->OutputRecord(position));
    EXPECT_EQ(printed, c.printed);
    EXPECT_EQ(report->CloseView(1), 1);
    // A second close finds nothing open and answers 0; the trace compared below shows that it adds
    // no second footer or "end".
    EXPECT_EQ(report->CloseView(1), 0);
    EXPECT_EQ(TrimmedTrace(output), c.trace);
    // Closed, the report opens again for the next record.
    RecordingOutput again;
    ASSERT_EQ(report->OpenView(nullptr, &again, 1000), 1);
    EXPECT_EQ(report->OutputRecord(1), 1);
    report->CloseView(1);
    EXPECT_EQ(TrimmedTrace(again),
              Strings({"start By State", "RH: asked CA", "Detail: Ames CA", "RF: RF", "end"}));
  }
}

TEST(RecordRun, StartupValuesReachTheRecordsAndCancelOpensNothing) {
  // The dialog's answer is also what OpenView must return, 1 for opened and 0 for cancelled.
  for (int answer : {1, 0}) {
    TypingDialog dialog;
    dialog.answer = answer;
    dialog.typed = "TX";
    Installed installed(&dialog);
    auto report = PromptReport(true);
    TableSource source(kColumns, kRows);
    UseSource(*report, &source);
    // An output with printer settings, so that this time the dialog receives a spec.
    PrinterLike output;
    EXPECT_EQ(report->OpenView(nullptr, &output, 1000), answer);
    EXPECT_EQ(dialog.caption, "Print: By State");
    if (!answer) {
      EXPECT_TRUE(output.trace.empty());
      // After a cancelled start there is no open view, so printing and closing both answer 0.
      EXPECT_EQ(report->OutputRecord(1), 0);
      EXPECT_EQ(report->CloseView(1), 0);
      continue;
    }
    EXPECT_TRUE(dialog.hadSpec);
    // The report's own page first, then the choice made in the dialog.
    EXPECT_EQ(output.orientations, std::vector<int>({kPortrait, kLandscape}));
    // The third row happens to be the TX one, but it prints because of its position; the typed TX
    // only shows in the header.
    EXPECT_EQ(report->OutputRecord(3), 1);
    report->CloseView(1);
    EXPECT_EQ(TrimmedTrace(output),
              Strings({"start By State", "RH: asked TX", "Detail: Cole TX", "RF: RF", "end"}));
  }
}

TEST(RecordRun, AStoppedOutputPrintsNoMore) {
  auto report = PromptReport(false);
  TableSource source(kColumns, kRows);
  UseSource(*report, &source);
  RecordingOutput output;
  ASSERT_EQ(report->OpenView(nullptr, &output, 1000), 1);
  EXPECT_EQ(report->OutputRecord(1), 1);
  // Ends the job on the output directly, without the report's doing, as a stop from outside would.
  // The report has to notice by itself, and the next record is refused although the view hasn't
  // been closed.
  output.EndJob(1, 1);
  EXPECT_EQ(report->OutputRecord(2), 0);
  report->CloseView(0);
  EXPECT_FALSE(report->IsViewOpen());
}

// The attached report of a form ----------------------------------------------

struct Library {
  // Every report the loader hands out reads these same rows, so the library has to outlive the
  // reports made from it.
  TableSource source{kColumns, kRows};
  int loads = 0;
  const char* table = "CUSTOMER";
  bool withDialog = false;
  AttachedReport::Loader Loader() {
    // The function keeps a pointer to this library, so it may be called only while the library
    // exists.
    return [this](const std::string& id) -> std::unique_ptr<Report> {
      // Counted before the id is looked at, so a load that fails counts too.
      ++loads;
      if (id != "BYSTATE") return nullptr;
      auto report = PromptReport(withDialog, table);
      UseSource(*report, &source);
      return report;
    };
  }
};

AttachedReport::Job JobFor(ReportOutput* output, int32_t position, int options, const char* id = "BYSTATE") {
  AttachedReport::Job job;
  job.reportId = id;
  job.options = options;
  // Lower case on purpose: the report's table is CUSTOMER, and the record prints only if the two
  // ids are compared without regard to case.
  job.rootTableId = "customer";
  job.position = position;
  job.output = output;
  return job;
}

TEST(AttachedReportTest, PrintsTheRecordAndClosesUnlessKeptOpen) {
  Library library;
  AttachedReport attached;
  RecordingOutput output;
  // With options 0 each call loads the report, opens it, prints one record and closes it again.
  // That is why two calls need two loads and leave two complete documents in the trace.
  EXPECT_EQ(attached.PrintRecord(library.Loader(), JobFor(&output, 2, 0)), 0);
  EXPECT_EQ(attached.Get(), nullptr);
  EXPECT_EQ(attached.PrintRecord(library.Loader(), JobFor(&output, 3, 0)), 0);
  EXPECT_EQ(library.loads, 2);
  EXPECT_EQ(TrimmedTrace(output),
            Strings({"start By State", "RH: asked CA", "Detail: Bloom NY", "RF: RF", "end", "start By State",
                     "RH: asked CA", "Detail: Cole TX", "RF: RF", "end"}));

  // Kept open, the records go into one document until the report closes.
  RecordingOutput kept;
  EXPECT_EQ(attached.PrintRecord(library.Loader(), JobFor(&kept, 1, kAttachedKeepOpen)), 0);
  EXPECT_TRUE(attached.IsOpen());
  EXPECT_EQ(attached.PrintRecord(library.Loader(), JobFor(&kept, 2, kAttachedKeepOpen)), 0);
  // Two more records but only one more load: the second call goes on with the report that the
  // first left open.
  EXPECT_EQ(library.loads, 3);
  // Only now are the footer and the end of the document written.
  attached.Close();
  EXPECT_FALSE(attached.IsOpen());
  EXPECT_EQ(TrimmedTrace(kept), Strings({"start By State", "RH: asked CA", "Detail: Ames CA",
                                         "Detail: Bloom NY", "RF: RF", "end"}));
}

TEST(AttachedReportTest, Refusals) {
  struct Case {
    const char* title;
    const char* id;
    const char* table;
    bool withDialog;
    int32_t position;
    int answer;
  };
  // The refusals come from successive stages: loading, comparing the root table, opening the view,
  // and printing position 7 of three rows.
  const Case cases[] = {
      {"not loaded", "GONE", "CUSTOMER", false, 1, kAttachedNotLoaded},
      {"another root table", "BYSTATE", "ORDERS", false, 1, kAttachedOtherTable},
      {"start-up cancelled", "BYSTATE", "CUSTOMER", true, 1, kAttachedNotOpened},
      {"no such record", "BYSTATE", "CUSTOMER", false, 7, kAttachedNotPrinted},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    TypingDialog dialog;
    // Every case installs a cancelling dialog, but only the report with a start-up dialog asks it.
    dialog.answer = 0;
    Installed installed(&dialog);
    Library library;
    library.table = c.table;
    library.withDialog = c.withDialog;
    AttachedReport attached;
    RecordingOutput output;
    EXPECT_EQ(attached.PrintRecord(library.Loader(), JobFor(&output, c.position, 0, c.id)), c.answer);
    // Whatever stage refuses, no report may stay behind.
    EXPECT_EQ(attached.Get(), nullptr);
    EXPECT_FALSE(attached.IsPrinting());
    // The trace needn't be empty: for a missing record the view is already open and its header may
    // be out. What no refusal may leave is a printed record.
    for (const std::string& line : output.trace) EXPECT_EQ(line.find("Detail"), std::string::npos) << line;
  }
}

}  // namespace
