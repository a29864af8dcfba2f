// Reading, splitting and checking the lines of an import file.
#include "forms/exchange/DxImportLine.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <streambuf>

#include "base/Date.h"
#include "db/fields/CharacterField.h"
#include "db/dictionary/DictRecords.h"
#include "db/fields/MakeField.h"
#include "designs/DxTemplate.h"
#include "resources/ResourceIds.h"

namespace {

// Checks the way from an import file to filled and checked fields. DxLineReader cuts a stream into
// lines, DxLineParser splits one line by the layout and sets the fields, and DxCheckFields then
// judges the values. RecordingField shows which text a field was handed, if any, while
// FailingBuffer and FakeChecks supply read errors and failed checks on demand. The tests are
// largely tables that pair an input with its result code; since a faulty line can leave some
// fields set, several compare the fields as well as the code.
FieldDef Def(const char* id, int type, int size) {
  FieldDef def;
  def.SetId(id);
  def.SetType(type);
  def.SetSize(size);
  def.SetStorageSize(type == kFieldDate ? 4 : size);
  return def;
}

// Keeps the exact text it is given, which a Character field would trim.
class RecordingField : public CharacterField {
 public:
  explicit RecordingField(const char* name, const char* alias = nullptr)
      : CharacterField(Def(name, kFieldCharacter, 40), alias, 0) {}
  // Records the text before passing it on, so `got` holds what the parser sent, whatever the base
  // class makes of it.
  int SetText(const char* text) override {
    got = text;
    set = true;
    return CharacterField::SetText(text);
  }
  std::string got;
  // Tells a field that was given an empty text from one that was never given any.
  bool set = false;
};

DxTemplate Template(int format, const char* names, std::vector<int16_t> widths, uint8_t delimiter = 0,
                    int dateFormat = 0) {
  DxTemplate tmpl;
  tmpl.recordFormat = static_cast<int16_t>(format);
  tmpl.dateFormat = static_cast<int16_t>(dateFormat);
  tmpl.delimiter = delimiter;
  tmpl.fieldNames = names;
  tmpl.widths = std::move(widths);
  return tmpl;
}

// The layout is local and the template is often a temporary, while some tests keep the parser for
// a whole table of lines; nothing in the parser may refer back to either.
DxLineParser Parser(const DxTemplate& tmpl) {
  std::vector<DxLayoutField> layout;
  std::string error;
  EXPECT_TRUE(DxBuildLayout(tmpl, layout, error)) << error;
  return DxLineParser(tmpl, layout);
}

// `last` reports why reading stopped, since the lines alone cannot tell the end of the file from a
// read error.
std::vector<std::string> ReadAll(const std::string& input, bool delimited, DxLineReader::Status& last) {
  std::istringstream in(input);
  DxLineReader reader(in, delimited);
  std::vector<std::string> lines;
  std::string line;
  while ((last = reader.Next(line)) == DxLineReader::kLine) lines.push_back(line);
  return lines;
}

TEST(DxImportLineTest, LinesEndAtLineFeedsOrTheEndOfTheFile) {
  // `delimited` decides whether an open quote carries a line past its line feed: the same text
  // gives two lines with it and three without. A doubled quote opens and closes again, so it does
  // not hold the line open.
  struct Case {
    const char* input;
    bool delimited;
    std::vector<std::string> lines;
  } cases[] = {
      {"a\nb", false, {"a", "b"}},  // the last line has no line end
      {"a\r\nb\r\n", false, {"a", "b"}},
      {"\n\nx\n", false, {"", "", "x"}},
      {"", true, {}},
      // A quoted field spans physical lines, joined by CR LF.
      {"\"x\ny\",z\nq", true, {"\"x\r\ny\",z", "q"}},
      {"\"x\ny\",z\nq", false, {"\"x", "y\",z", "q"}},
      {"\"a\"\"b\",c\nd\n", true, {"\"a\"\"b\",c", "d"}},
      // An unclosed quote takes the rest of the file and loses none of it.
      {"\"abc\nd\ne", true, {"\"abc\r\nd\r\ne"}},
  };
  for (const Case& c : cases) {
    DxLineReader::Status last;
    EXPECT_EQ(ReadAll(c.input, c.delimited, last), c.lines) << c.input;
    // A last line without a line feed, or with its quote still open, is returned as a line first;
    // the end is reported by the call after it.
    EXPECT_EQ(last, DxLineReader::kEnd) << c.input;
  }
}

TEST(DxImportLineTest, AnUnclosedQuoteStopsJoiningPastTheLongestLine) {
  // The quote is never closed, so without a limit all 40 lines, over 40,000 characters, would be
  // joined into one.
  std::string input = "\"";
  for (int i = 0; i < 40; ++i) input += std::string(1000, 'x') + "\n";
  DxLineReader::Status last;
  std::vector<std::string> lines = ReadAll(input, true, last);
  ASSERT_GT(lines.size(), 1u);
  // Joining goes on until the line is longer than the limit, not just up to it. The excess is what
  // lets Parse refuse the line below instead of taking a cut piece as a record.
  EXPECT_GT(lines[0].size(), static_cast<size_t>(kDxMaxLine));
  EXPECT_EQ(last, DxLineReader::kEnd);
  RecordingField a("A");
  std::vector<Field*> fields = {&a};
  EXPECT_EQ(Parser(Template(1, "A", {10})).Parse(lines[0], fields), kDxLineTooLong);
  // The length is tested before any field is touched.
  EXPECT_FALSE(a.set);
}

// Serves its text, then fails as a broken disk does.
class FailingBuffer : public std::streambuf {
 public:
  explicit FailingBuffer(std::string text) : text_(std::move(text)) {
    // The read area points into the member, which is already initialised here, and not into the
    // parameter, which has been moved from.
    setg(text_.data(), text_.data(), text_.data() + text_.size());
  }

 protected:
  // Called once the text is used up. The stream catches the exception and sets its bad bit, which
  // is what separates a failed read from an ordinary end.
  int_type underflow() override { throw std::ios_base::failure("read error"); }

 private:
  std::string text_;
};

TEST(DxImportLineTest, AReadErrorIsNeverTheEndOfTheFile) {
  // In the second text the failure comes in the middle of a line; "b" may be incomplete, so it has
  // to be given up as an error and not returned as a line.
  for (const char* text : {"a\n", "a\nb"}) {
    FailingBuffer buffer(text);
    std::istream in(&buffer);
    DxLineReader reader(in, true);
    std::string line;
    ASSERT_EQ(reader.Next(line), DxLineReader::kLine);
    EXPECT_EQ(line, "a");
    EXPECT_EQ(reader.Next(line), DxLineReader::kError) << text;
  }
}

// "a,b,c" and more short fields, `size` characters in all.
std::string LongLine(int size) {
  // A comma goes in wherever the length is a multiple of 500, so fields stay below 500 characters
  // and only the length of the whole line is put to the test. The loop stops at exactly `size`,
  // provided that is at least the 6 characters of the start.
  std::string line = "a,b,c,";
  while (static_cast<int>(line.size()) < size) line += line.size() % 500 == 0 ? ',' : 'y';
  return line;
}

TEST(DxImportLineTest, DelimitedLinesSplitIntoTheLayoutFields) {
  // Fields are set from left to right while the line is split, so a fault leaves the earlier ones
  // filled: a,"b""",c sets NAME and nothing after it. Blanks before a value are skipped and blanks
  // after an unquoted one are kept. With quotes, only what stands between them counts, so text
  // before the opening quote or after the closing one is dropped.
  struct Case {
    std::string line;
    int result;
    std::vector<std::string> texts;  // "-" for a field that was not set
  } cases[] = {
      {"\"Smith, J\",Boston,02110", kDxLineOk, {"Smith, J", "Boston", "02110"}},
      {"a,,c", kDxLineOk, {"a", "", "c"}},
      {"  a,   b,c", kDxLineOk, {"a", "b", "c"}},
      {"xx\"a\",b,c", kDxLineOk, {"a", "b", "c"}},
      {"a  ,b ,c  ", kDxLineOk, {"a  ", "b ", "c  "}},
      {"\"a  \" ,\" b\",c", kDxLineOk, {"a", " b", "c"}},
      {"\"a\r\nb\",c,d", kDxLineOk, {"a\r\nb", "c", "d"}},
      {"\"a\"\"b\",c,d", kDxLineTooManyQuotes, {"-", "-", "-"}},
      {"a,\"b\"\"\",c", kDxLineTooManyQuotes, {"a", "-", "-"}},
      {"a,b", kDxLineTooFewFields, {"a", "b", "-"}},
      {"a,b,c,d", kDxLineTooManyFields, {"a", "b", "c"}},
      // A trailing delimiter is followed by an empty last field.
      {"a,b,", kDxLineOk, {"a", "b", ""}},
      {"a,b,   ", kDxLineOk, {"a", "b", ""}},
      {"a,", kDxLineTooFewFields, {"a", "", "-"}},
      {"a,b,c,", kDxLineTooManyFields, {"a", "b", "c"}},
      {"   ", kDxLineTooFewFields, {"", "-", "-"}},
      // Longest field: the fourth is dropped, and only its length counts.
      {"a,b,c," + std::string(1000, 'x'), kDxLineTooManyFields, {"a", "b", "c"}},
      {"a,b,c," + std::string(1001, 'x'), kDxLineFieldTooLong, {"a", "b", "c"}},
      // Longest line: the fields past the third are dropped.
      {LongLine(kDxMaxLine), kDxLineTooManyFields, {"a", "b", "c"}},
      {LongLine(kDxMaxLine + 1), kDxLineTooLong, {"-", "-", "-"}},
  };
  // One parser serves all the cases, so a refused line must leave nothing behind that changes the
  // next.
  DxLineParser parser = Parser(Template(1, "NAME,CITY,ZIP", {30, 20, 5}));
  for (const Case& c : cases) {
    // New fields for each case, so `set` starts out false.
    RecordingField name("NAME"), city("CITY"), zip("ZIP");
    std::vector<Field*> fields = {&name, &city, &zip};
    EXPECT_EQ(parser.Parse(c.line, fields), c.result) << c.line.substr(0, 40);
    for (size_t i = 0; i < fields.size(); ++i) {
      // The cast holds because the vector was filled with RecordingField objects just above.
      RecordingField& f = *static_cast<RecordingField*>(fields[i]);
      const std::string& text = c.texts[i];
      EXPECT_EQ(f.set ? f.got : "-", text) << c.line.substr(0, 40) << " field " << i;
    }
  }
}

TEST(DxImportLineTest, TheDelimiterComesFromTheFormatAndTheTemplate) {
  // Both the separator and the format vary, because a template may carry a delimiter its format
  // does not use: the last row has ';' set and still splits at the comma.
  struct Case {
    int format;
    uint8_t delimiter;
    const char* line;
  } cases[] = {
      {1, 0, "a,b"},  // none given: comma
      {1, '\t', "a\tb"},
      {1, ';', "a;b"},
      {2, ';', "a,b"},  // comma separated values always use the comma
  };
  for (const Case& c : cases) {
    RecordingField a("A"), b("B");
    std::vector<Field*> fields = {&a, &b};
    EXPECT_EQ(Parser(Template(c.format, "A,B", {5, 5}, c.delimiter)).Parse(c.line, fields), kDxLineOk)
        << c.line;
    EXPECT_EQ(a.got, "a") << c.line;
    EXPECT_EQ(b.got, "b") << c.line;
  }
}

TEST(DxImportLineTest, FixedLinesMustHaveTheLayoutLength) {
  DxLineParser parser = Parser(Template(0, "NAME, CITY, ZIP", {30, 20, 5}));
  // The sum of the widths, 30 + 20 + 5.
  EXPECT_EQ(parser.FixedLength(), 55);
  // Each value is padded to its width: 5 + 25 = 30, 6 + 14 = 20, and 5 for ZIP.
  std::string good = std::string("Smith") + std::string(25, ' ') + "Boston" + std::string(14, ' ') + "02110";
  // One character short, one over and far over all get the same result. The last line is also past
  // kDxMaxLine, but for fixed records the length of the layout decides.
  struct Case {
    std::string line;
    int result;
  } cases[] = {
      {good, kDxLineOk},
      {good.substr(0, 54), kDxLineWrongLength},
      {good + " ", kDxLineWrongLength},
      {good + std::string(100000, 'x'), kDxLineWrongLength},
      {"", kDxLineWrongLength},
  };
  for (const Case& c : cases) {
    RecordingField name("NAME"), city("CITY"), zip("ZIP");
    std::vector<Field*> fields = {&name, &city, &zip};
    EXPECT_EQ(parser.Parse(c.line, fields), c.result) << c.line.size();
    if (c.result == kDxLineOk) {
      // The parser passes on the whole column, padding included; trimming is left to the field.
      EXPECT_EQ(name.got, good.substr(0, 30));
      EXPECT_EQ(city.got, good.substr(30, 20));
      EXPECT_EQ(zip.got, "02110");
    } else {
      EXPECT_FALSE(name.set || city.set || zip.set) << c.line.size();
    }
  }
}

TEST(DxImportLineTest, EachLineResultWarnsByItsOwnMessage) {
  // An id of 0 means there is no message to show, which holds for a good line and also for one
  // refused because a field did not take its value.
  const struct {
    int result;
    int id;
  } cases[] = {
      {kDxLineOk, 0},
      {kDxLineTooManyFields, IDS_DX_TOO_MANY_FIELDS},
      {kDxLineTooFewFields, IDS_DX_TOO_FEW_FIELDS},
      {kDxLineTooManyQuotes, IDS_DX_TOO_MANY_QUOTES},
      {kDxLineWrongLength, IDS_DX_RECORD_LENGTH},
      {kDxLineRefused, 0},
      {kDxLineFieldTooLong, IDS_DX_FIELD_TOO_LONG},
      {kDxLineTooLong, IDS_DX_LINE_TOO_LONG},
  };
  for (const auto& c : cases) EXPECT_EQ(DxLineWarningId(c.result), c.id) << c.result;
}

TEST(DxImportLineTest, DatesAreRearrangedByTheTemplateFormat) {
  // The result is in month, day, year order whatever order the digits came in: format 5 reads
  // "050195" as day 05, month 01, year 95 and gives "01/05/95". Format 0 leaves the text alone.
  // Digits that are missing become blanks, so "9501" in format 1 has a year and a month but an
  // empty day.
  struct Case {
    int format;
    const char* text;
    const char* converted;
  } cases[] = {
      {0, "1/5/95", "1/5/95"},
      {1, "950105", "01/05/95"},
      {2, "20250105", "01/05/2025"},  // four-digit years keep their century
      {2, "19950105", "01/05/1995"},
      {3, "010595", "01/05/95"},
      {4, "01052025", "01/05/2025"},
      {5, "050195", "01/05/95"},
      {6, "05011995", "01/05/1995"},
      {1, "9501", "01/  /95"},  // a short text is never read past
      {6, "", "  /  /    "},
      {8, "950105", ""},
      {10, "950105", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(DxConvertDate(c.format, c.text), c.converted) << c.format << c.text;
}

TEST(DxImportLineTest, DateFieldsGetTheConvertedDate) {
  // A refused date does not stop the line: the result is kDxLineRefused, the date stays empty and
  // NAME is still filled. "9501" fails because its day is blank, "20251305" because its month is
  // 13. In format 8 the converted text is empty, which the field accepts as no date.
  struct Case {
    int dateFormat;
    const char* line;
    int result;
    Date date;
  } cases[] = {
      {2, "Smith,20250105", kDxLineOk, Date(2025, 1, 5)},
      {6, "Smith,05011995", kDxLineOk, Date(1995, 1, 5)},
      {1, "Smith,950105", kDxLineOk, Date(1995, 1, 5)},
      {1, "Smith,9501", kDxLineRefused, Date()},
      {2, "Smith,20251305", kDxLineRefused, Date()},
      {8, "Smith,20250105", kDxLineOk, Date()},  // an export-only format leaves dates empty
  };
  for (const Case& c : cases) {
    RecordingField name("NAME");
    // A new date field for each case, so an empty date in the result cannot be hidden by one set
    // earlier.
    std::unique_ptr<Field> since = MakeField(Def("SINCE", kFieldDate, 4), nullptr, 0);
    std::vector<Field*> fields = {&name, since.get()};
    DxLineParser parser = Parser(Template(1, "NAME,SINCE", {30, 8}, 0, c.dateFormat));
    EXPECT_EQ(parser.Parse(c.line, fields), c.result) << c.line;
    EXPECT_EQ(name.got, "Smith") << "the other fields are still set";
    Date got;
    since->GetDate(got);
    EXPECT_TRUE(got.IsEqual(c.date)) << c.line << " " << got.Year() << "-" << got.Month() << "-" << got.Day();
  }
}

TEST(DxImportLineTest, TheLayoutComesFromTheTemplate) {
  std::vector<DxLayoutField> layout;
  std::string error;
  ASSERT_TRUE(DxBuildLayout(Template(0, "NAME, CITY,ZIP", {30, 20, 5}), layout, error));
  ASSERT_EQ(layout.size(), 3u);
  EXPECT_EQ(layout[2].name, "ZIP");
  // Positions add up the widths before a field: 30 for CITY, 30 + 20 = 50 for ZIP.
  EXPECT_EQ(layout[1].position, 30);
  EXPECT_EQ(layout[2].position, 50);
  // Names beyond the field count are not used.
  ASSERT_TRUE(DxBuildLayout(Template(0, "NAME,CITY,ZIP", {30, 20}), layout, error));
  // The number of widths is the field count here, so ZIP is dropped. DxEntriesFromTemplate treats
  // the same template differently and keeps such a name with a width of 0.
  EXPECT_EQ(layout.size(), 2u);

  // `named` is a piece of the message that must appear. For a width of zero or less it is the
  // field's name, so the user can find the entry.
  struct Refused {
    DxTemplate tmpl;
    const char* named;
  } refused[] = {
      {Template(0, "", {}), "no fields"},
      {Template(0, "NAME", {}), "no fields"},
      {Template(0, "NAME,CITY", {30, 0}), "CITY"},
      {Template(0, "NAME,CITY", {-5, 10}), "NAME"},
      {Template(0, "NAME", {30, 20}), "more widths"},
  };
  for (const Refused& r : refused) {
    error.clear();
    EXPECT_FALSE(DxBuildLayout(r.tmpl, layout, error)) << r.named;
    EXPECT_NE(error.find(r.named), std::string::npos) << error;
    // The layout still holds the two fields of the last good build when the first case starts, so
    // this shows that a refused build clears it.
    EXPECT_TRUE(layout.empty());
  }
}

TEST(DxImportLineTest, AFieldUnknownToTheViewIsNamed) {
  std::vector<DxLayoutField> layout = {{"NAME", 30, 0}, {"CITY", 20, 30}, {"ZIP", 5, 50}};
  // Makes a lookup that knows just the given names. It captures them by value, since the parameter
  // is gone by the time the lookup is called.
  auto knows = [](std::vector<std::string> names) {
    return [names](const std::string& name) {
      for (const std::string& n : names) {
        if (n == name) return true;
      }
      return false;
    };
  };
  // An empty result means that every field is known; otherwise the first unknown one in layout
  // order is returned.
  EXPECT_EQ(DxFirstUnknownField(layout, knows({"NAME", "CITY", "ZIP"})), "");
  EXPECT_EQ(DxFirstUnknownField(layout, knows({"NAME", "ZIP"})), "CITY");
  EXPECT_EQ(DxFirstUnknownField(layout, knows({})), "NAME");
}

class FakeChecks : public DxCheckSource {
 public:
  // 0 passes and anything else is a failure. The name to fail is left empty when no field should,
  // as no field here has an empty name.
  int Validate(Field& field) override { return field.GetName() == invalid ? 1 : 0; }
  bool LinkedRecordMissing(Field& field) override { return field.GetName() == missing; }
  std::string invalid, missing;
};

TEST(DxImportLineTest, FieldChecks) {
  // `invalid` and `missing` name the field that fails each check. The two flags for CUST change
  // only whether its missing linked record counts.
  struct Case {
    const char* invalid;
    const char* missing;
    bool custNull;
    bool custVouched;
    bool pass;
  } cases[] = {
      {"", "", false, false, true},
      {"NAME", "", false, false, false},
      {"ORD.TOTAL", "", false, false, true},  // another table's field is not checked
      {"", "CUST", false, false, false},
      {"", "CUST", true, false, true},  // a null link is no missing record
      {"", "CUST", false, true, true},  // the control vouches for it
      {"", "ORD.TOTAL", false, false, true},
  };
  for (const Case& c : cases) {
    RecordingField name("NAME"), cust("CUST"), total("TOTAL", "ORD.TOTAL");
    name.SetText("Smith");
    total.SetText("5");
    // Leaving the text out is what makes CUST null.
    if (!c.custNull) cust.SetText("C1");
    FakeChecks checks;
    checks.invalid = c.invalid;
    checks.missing = c.missing;
    std::vector<DxCheckedField> fields = {{&name, false}, {&cust, c.custVouched}, {&total, false}};
    EXPECT_EQ(DxCheckFields(fields, checks), c.pass) << c.invalid << "/" << c.missing;
  }
  FakeChecks checks;
  // An entry without a field fails the whole check instead of being skipped, even though these
  // checks would pass any field.
  EXPECT_FALSE(DxCheckFields({{nullptr, false}}, checks));
}

}  // namespace
