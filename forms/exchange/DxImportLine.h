// The window-free part of importing a text file through a form's data
// exchange template: reading one record's line, splitting it into the
// layout's fields, converting dates, and checking the fields.
#pragma once

#include <functional>
#include <istream>
#include <string>
#include <vector>

class DxTemplate;
class Field;

// Line results.
constexpr int kDxLineOk = 0;
constexpr int kDxLineTooManyFields = 1;
constexpr int kDxLineTooFewFields = 2;
constexpr int kDxLineTooManyQuotes = 3;
constexpr int kDxLineWrongLength = 4;  // fixed fields
constexpr int kDxLineRefused = 5;      // a field refused its text, or the checks failed
constexpr int kDxLineFieldTooLong = 6;
constexpr int kDxLineTooLong = 7;  // delimited

// Longest delimited field text and delimited line.
constexpr int kDxMaxFieldText = 1000;
constexpr int kDxMaxLine = 31999;

// The string number of the warning shown for a line result, 0 for results
// that show none. The wrong-length warning takes the line's and the
// layout's lengths as its two numbers.
int DxLineWarningId(int result);

// Reads the records of an import file one line at a time. A line ends at a
// line feed (a carriage return before it is dropped) or at the end of the
// file. In a delimited file a line with an odd number of quote characters
// goes on with the next physical line, joined by CR LF, until the quotes
// pair up, the file ends or the line passes kDxMaxLine.
class DxLineReader {
 public:
  enum Status { kEnd = 0, kLine = 1, kError = -1 };
  DxLineReader(std::istream& in, bool delimited) : in_(in), delimited_(delimited) {}
  // The line goes to `line` only for kLine. A read error is never kEnd.
  Status Next(std::string& line);

 private:
  Status Physical(std::string& piece);
  std::istream& in_;
  bool delimited_;
  std::string piece_;
};

struct DxLayoutField {
  std::string name;
  int width = 0;
  int position = 0;
};

// The layout of a template: its field names (split at commas and spaces, at
// most fieldCount of them) with their widths and running positions. False,
// with `error` set, when there are no fields, a width is missing or below 1.
bool DxBuildLayout(const DxTemplate& tmpl, std::vector<DxLayoutField>& layout, std::string& error);

// The first layout field that `known` does not know, or empty when there is
// none; a run must not start while it is not empty.
std::string DxFirstUnknownField(const std::vector<DxLayoutField>& layout,
                                const std::function<bool(const std::string&)>& known);
// Such a run is refused with IDS_DX_UNKNOWN_FIELD and the field's name.

// The text a Date field is given for `text` read under date format
// `format`: format 0 unchanged, 1 to 6 rearranged as month/day/year, a
// four-digit year kept whole, 7 to 10 empty.
std::string DxConvertDate(int format, const std::string& text);

// Splits one line into the layout's fields: `fields[i]` (null: skipped)
// gets field i's text, dates converted. Answers a line result (0 to 7).
class DxLineParser {
 public:
  DxLineParser(const DxTemplate& tmpl, std::vector<DxLayoutField> layout);
  int Parse(const std::string& line, const std::vector<Field*>& fields) const;
  // The length a fixed-field line must have.
  int FixedLength() const;

 private:
  int ParseFixed(const std::string& line, const std::vector<Field*>& fields) const;
  int ParseDelimited(const std::string& line, const std::vector<Field*>& fields) const;
  bool Put(int index, const std::string& text, const std::vector<Field*>& fields) const;

  int format_;
  int dateFormat_;
  // The field text being split off, kept so that a line allocates nothing.
  mutable std::string text_;
  char delimiter_;
  std::vector<DxLayoutField> layout_;
};

// What the checks need of the view and the dictionary.
class DxCheckSource {
 public:
  virtual ~DxCheckSource() = default;
  // 0 when the field's value passes the dictionary's validation.
  virtual int Validate(Field& field) = 0;
  // True when the record the field's value links to is missing.
  virtual bool LinkedRecordMissing(Field& field) = 0;
  // True for a field of the view's primary table: its name has no ".".
  virtual bool OwnTable(const Field& field);
};

struct DxCheckedField {
  Field* field = nullptr;
  // A control of the form vouches for the value (it turns off the lookup).
  bool vouched = false;
};

// After a clean parse: every field of the view's primary table (a name
// without ".") must validate, and every such field that no control vouches
// for must be null or find its linked record. A missing Field fails.
bool DxCheckFields(const std::vector<DxCheckedField>& fields, DxCheckSource& source);
