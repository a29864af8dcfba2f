// Export lines and the export run over a small record source.
#include "forms/exchange/DxExport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/Date.h"
#include "db/dictionary/DictRecords.h"
#include "db/fields/Field.h"
#include "db/fields/MakeField.h"
#include "tests/base/TempDir.h"

namespace {

// Checks how a record becomes one export line and how an export run carries a record source into a
// file. Customers owns three fields that act as the record buffer; ScriptSource refills that same
// buffer on a successful First or Next, and DxExportRun is given pointers to its fields, so
// Customers has to outlive both. The run tests call Open, then Begin, then Step until an outcome
// ends the run, and compare the bytes of the file.
FieldDef Def(const char* id, int type, int size) {
  FieldDef def;
  def.SetId(id);
  def.SetType(type);
  def.SetSize(size);
  def.SetStorageSize(type == kFieldDate ? 4 : size);
  return def;
}

// Format 0 is fixed width, 1 delimited and 2 comma separated. The names are in the order in which
// Customers returns its fields.
DxTemplate Template(int format, bool upper = false) {
  DxTemplate tmpl;
  tmpl.recordFormat = static_cast<int16_t>(format);
  tmpl.upperCase = upper ? 1 : 0;
  tmpl.fieldNames = "NAME,CITY,ZIP";
  tmpl.widths = {30, 20, 5};
  return tmpl;
}

// EXPECT is used because ASSERT cannot stand in a function that returns a value; a failed build
// still returns, with its error in the test output.
std::vector<DxLayoutField> Layout(const DxTemplate& tmpl) {
  std::vector<DxLayoutField> layout;
  std::string error;
  EXPECT_TRUE(DxBuildLayout(tmpl, layout, error)) << error;
  return layout;
}

// NAME and ZIP are wider here (40 and 10) than in the template (30 and 5), so a fixed line only
// comes out right if the template's widths are used.
class Customers {
 public:
  Customers()
      : name_(MakeField(Def("NAME", kFieldCharacter, 40), nullptr, 0)),
        city_(MakeField(Def("CITY", kFieldCharacter, 20), nullptr, 0)),
        zip_(MakeField(Def("ZIP", kFieldCharacter, 10), nullptr, 0)) {}
  void Set(const char* name, const char* city, const char* zip) {
    name_->SetText(name);
    city_->SetText(city);
    zip_->SetText(zip);
  }
  // The pointers stay owned by this object and are valid only as long as it lives.
  std::vector<Field*> Fields() { return {name_.get(), city_.get(), zip_.get()}; }

 private:
  std::unique_ptr<Field> name_, city_, zip_;
};

TEST(DxExportTest, FixedFieldsAreCutOrPaddedToTheirWidths) {
  Customers c;
  DxTemplate tmpl = Template(0);
  c.Set("A name of thirty-five characters!!", "Boston", "021");
  const std::string line = DxExportLine(tmpl, Layout(tmpl), c.Fields());
  // 30 + 20 + 5 = 55, however long the values are.
  ASSERT_EQ(line.size(), 55u);
  EXPECT_EQ(line.substr(0, 30), std::string("A name of thirty-five characters!!").substr(0, 30));
  EXPECT_EQ(line.substr(30, 20), "Boston              ");
  EXPECT_EQ(line.substr(50), "021  ");
}

TEST(DxExportTest, DelimitedAndCommaSeparatedWriteTheSameQuotedLine) {
  Customers c;
  c.Set("Smith, John", "Say \"hi\"", "02110");
  for (int format : {1, 2}) {
    DxTemplate tmpl = Template(format);
    EXPECT_EQ(DxExportLine(tmpl, Layout(tmpl), c.Fields()), "\"Smith, John\",\"Say \"hi\"\",\"02110\"")
        << format;
  }
}

TEST(DxExportTest, UpperCaseChangesLettersOnly) {
  Customers c;
  c.Set("ann o'neil 3rd", "st. paul", "55-1");
  DxTemplate delimited = Template(1, true);
  EXPECT_EQ(DxExportLine(delimited, Layout(delimited), c.Fields()),
            "\"ANN O'NEIL 3RD\",\"ST. PAUL\",\"55-1\"");
  DxTemplate fixed = Template(0, true);
  // CITY starts at column 30, after the NAME width.
  EXPECT_EQ(DxExportLine(fixed, Layout(fixed), c.Fields()).substr(30, 8), "ST. PAUL");
}

TEST(DxExportTest, DateFieldsTakeTheTemplateFormatForTheRunOnly) {
  std::unique_ptr<Field> when = MakeField(Def("WHEN", kFieldDate, 8), nullptr, 0);
  when->SetDate(Date(2025, 1, 5));
  char before[32] = {};
  when->GetText(before, sizeof before);
  DxTemplate tmpl;
  tmpl.recordFormat = 1;
  tmpl.dateFormat = 4;
  tmpl.fieldNames = "WHEN";
  tmpl.widths = {10};
  {
    // The run puts the template's date format on the field itself when it is built, and its
    // destructor puts the old one back; the inner block is there to end the run before the text is
    // read again.
    DxExportRun run(tmpl, Layout(tmpl), {when.get()});
    char during[32] = {};
    when->GetText(during, sizeof during);
    EXPECT_STRNE(during, before);
  }
  char after[32] = {};
  when->GetText(after, sizeof after);
  EXPECT_STREQ(after, before);
}

// Serves records, with a status where the script says so.
class ScriptSource : public DxExportSource {
 public:
  struct Row {
    int status;
    const char* name;
  };
  ScriptSource(Customers& c, std::vector<Row> rows) : c_(c), rows_(std::move(rows)) {}
  int First() override { return Serve(); }
  int Next() override { return Serve(); }

 private:
  // Moves on even when the row is a failure, so a retry after a lock gets the following row. The
  // buffer is filled only for status 0, since the other rows carry no name.
  int Serve() {
    // Past the last row the source keeps answering 9, the status the run takes as the end.
    if (at_ >= rows_.size()) return 9;
    const Row& row = rows_[at_++];
    if (row.status == 0) c_.Set(row.name, "X", "1");
    return row.status;
  }
  Customers& c_;
  std::vector<Row> rows_;
  size_t at_ = 0;
};

std::string Contents(const std::string& path) {
  std::vector<uint8_t> bytes = ReadWholeFile(path);
  return std::string(bytes.begin(), bytes.end());
}

TEST(DxExportTest, ARunWritesEveryRecordOnceAndWaitsOutALock) {
  TempDir dir;
  Customers c;
  DxTemplate tmpl = Template(2);
  ScriptSource source(c, {{0, "a"}, {84, nullptr}, {85, nullptr}, {0, "b"}, {9, nullptr}});
  DxExportRun run(tmpl, Layout(tmpl), c.Fields());
  ASSERT_TRUE(run.Open(dir.File("out.dx"), true));
  // Begin reads the first record, so the first Step already meets the 84 behind it. Both 84 and 85
  // count as locks, and "a" must not be written again while the run waits.
  ASSERT_EQ(run.Begin(source), 0);
  EXPECT_EQ(run.Step(source), DxExportRun::kLocked);
  EXPECT_EQ(run.Step(source), DxExportRun::kLocked);
  EXPECT_EQ(run.Step(source), DxExportRun::kWritten);
  EXPECT_EQ(run.Step(source), DxExportRun::kDone);
  EXPECT_EQ(run.Written(), 2);
  // The file is read with the run still open and no Close called, so kDone has to mean the output
  // is flushed.
  EXPECT_EQ(Contents(dir.File("out.dx")), "\"a\",\"X\",\"1\"\r\n\"b\",\"X\",\"1\"\r\n");
}

TEST(DxExportTest, AppendKeepsWhatTheFileHeldAndAReadErrorIsNotAnEnd) {
  TempDir dir;
  WriteWholeFile(dir.File("out.dx"), {'o', 'l', 'd', '\r', '\n'});
  Customers c;
  DxTemplate tmpl = Template(1);
  // Status 2 is neither a lock nor the end, so the run has to stop with an error, keeping the line
  // already written.
  ScriptSource source(c, {{0, "a"}, {2, nullptr}});
  DxExportRun run(tmpl, Layout(tmpl), c.Fields());
  // The second argument chooses between overwriting (true) and appending (false).
  ASSERT_TRUE(run.Open(dir.File("out.dx"), false));
  ASSERT_EQ(run.Begin(source), 0);
  EXPECT_EQ(run.Step(source), DxExportRun::kReadError);
  EXPECT_TRUE(run.Close());
  EXPECT_EQ(Contents(dir.File("out.dx")), "old\r\n\"a\",\"X\",\"1\"\r\n");
}

TEST(DxExportTest, AnOutputThatCannotBeOpenedOrWrittenIsReported) {
  TempDir dir;
  Customers c;
  DxTemplate tmpl = Template(1);
  DxExportRun run(tmpl, Layout(tmpl), c.Fields());
  EXPECT_FALSE(run.Open(dir.File("missing/out.dx"), true));
  // This device opens normally but refuses the data written to it. Where it does not exist, this
  // half of the test is passed over.
  if (FILE* full = std::fopen("/dev/full", "wb")) {
    std::fclose(full);
    ASSERT_TRUE(run.Open("/dev/full", true));
    ScriptSource source(c, {{0, "a"}, {9, nullptr}});
    ASSERT_EQ(run.Begin(source), 0);
    // The write is buffered, so the failure shows when the end flushes it.
    EXPECT_EQ(run.Step(source), DxExportRun::kWriteError);
  }
}

}  // namespace
