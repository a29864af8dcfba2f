/*
 * Reads an import file line by line and sets fields from the pieces of each line. DxBuildLayout
 * turns the template's lists into widths and positions, DxLineReader joins physical lines where a
 * quoted text runs over a line end, and DxLineParser cuts the line by position or by delimiter.
 * The parser's result code says what was wrong, and DxLineWarningId maps it to a message.
 * DxCheckFields then tests the values themselves, after they have been set.
 */
#include "forms/exchange/DxImportLine.h"

#include "db/dictionary/DictRecords.h"
#include "db/fields/Field.h"
#include "designs/DxTemplate.h"
#include "resources/ResourceIds.h"

namespace {

constexpr char kQuote = '"';

int CountQuotes(const std::string& text) {
  int count = 0;
  for (char c : text) count += c == kQuote;
  return count;
}

}  // namespace

int DxLineWarningId(int result) {
  switch (result) {
    case kDxLineTooManyFields:
      return IDS_DX_TOO_MANY_FIELDS;
    case kDxLineTooFewFields:
      return IDS_DX_TOO_FEW_FIELDS;
    case kDxLineTooManyQuotes:
      return IDS_DX_TOO_MANY_QUOTES;
    case kDxLineWrongLength:
      return IDS_DX_RECORD_LENGTH;
    case kDxLineFieldTooLong:
      return IDS_DX_FIELD_TOO_LONG;
    case kDxLineTooLong:
      return IDS_DX_LINE_TOO_LONG;
    default:
      return 0;
  }
}

DxLineReader::Status DxLineReader::Physical(std::string& piece) {
  piece.clear();
  std::getline(in_, piece);
  if (in_.bad()) return kError;
  // Nothing read and the file at its end: no line. A last line without its
  // line feed is still a line.
  if (in_.fail()) return in_.eof() ? kEnd : kError;
  // A stream opened in binary mode, as the import run does, still has the CR of each CR LF.
  if (!piece.empty() && piece.back() == '\r') piece.pop_back();
  return kLine;
}

DxLineReader::Status DxLineReader::Next(std::string& line) {
  // Read into a piece of its own: `line` keeps its text unless a line is read.
  Status status = Physical(piece_);
  if (status != kLine) return status;
  line.swap(piece_);
  if (!delimited_) return kLine;
  int quotes = CountQuotes(line);
  std::string& piece = piece_;
  // An odd number of quotes means that a quoted text goes on in the next physical line: "a","b has
  // three, and adding c" makes four and ends the loop. The size limit keeps a stray quote from
  // swallowing the rest of the file; the parser then refuses the line as too long.
  while (quotes % 2 != 0 && line.size() <= static_cast<size_t>(kDxMaxLine) && !in_.eof()) {
    status = Physical(piece);
    if (status == kError) return kError;
    if (status == kEnd) break;
    line += "\r\n";
    line += piece;
    quotes += CountQuotes(piece);
  }
  return kLine;
}

// The widths decide the number of fields, and surplus names are ignored. A width below 1 empties
// the layout again, so a failure leaves no half-built one.
bool DxBuildLayout(const DxTemplate& tmpl, std::vector<DxLayoutField>& layout, std::string& error) {
  layout.clear();
  const std::vector<std::string> names = tmpl.FieldNameList();
  size_t count = tmpl.widths.size();
  if (count == 0 || names.empty()) {
    error = "The record layout has no fields.";
    return false;
  }
  if (names.size() < count) {
    error = "The record layout has more widths than field names.";
    return false;
  }
  int position = 0;
  for (size_t i = 0; i < count; ++i) {
    int width = tmpl.widths[i];
    if (width < 1) {
      error = "The field \"" + names[i] + "\" of the record layout has a width below 1.";
      layout.clear();
      return false;
    }
    layout.push_back({names[i], width, position});
    position += width;
  }
  return true;
}

std::string DxFirstUnknownField(const std::vector<DxLayoutField>& layout,
                                const std::function<bool(const std::string&)>& known) {
  for (const DxLayoutField& field : layout) {
    if (!known(field.name)) return field.name;
  }
  return "";
}

// Rearranges the digits into month/day/year: "19991231" in format 2 gives "12/31/1999", and
// "311299" in format 5 gives "12/31/99". The range check keeps the table lookup within its rows.
std::string DxConvertDate(int format, const std::string& text) {
  if (format == 0) return text;
  if (format < 1 || format > 6) return "";
  // Start of month, day and year, and the year's digits.
  static const int kParts[7][4] = {
      {0, 0, 0, 0}, {2, 4, 0, 2}, {4, 6, 0, 4}, {0, 2, 4, 2}, {0, 2, 4, 4}, {2, 0, 4, 2}, {2, 0, 4, 4},
  };
  const int* part = kParts[format];
  // Characters the text lacks stay spaces, so a short text is refused by
  // the Date field instead of being read past.
  auto at = [&text](int i) { return i < static_cast<int>(text.size()) ? text[i] : ' '; };
  std::string out;
  out += at(part[0]);
  out += at(part[0] + 1);
  out += '/';
  out += at(part[1]);
  out += at(part[1] + 1);
  out += '/';
  for (int i = 0; i < part[3]; ++i) out += at(part[2] + i);
  return out;
}

// Record format 2 separates by commas whatever the template's delimiter is; otherwise a delimiter
// of 0 stands for a comma.
DxLineParser::DxLineParser(const DxTemplate& tmpl, std::vector<DxLayoutField> layout)
    : format_(tmpl.recordFormat),
      dateFormat_(tmpl.dateFormat),
      delimiter_(tmpl.recordFormat == 2 || tmpl.delimiter == 0 ? ',' : static_cast<char>(tmpl.delimiter)),
      layout_(std::move(layout)) {}

int DxLineParser::FixedLength() const {
  return layout_.empty() ? 0 : layout_.back().position + layout_.back().width;
}

int DxLineParser::Parse(const std::string& line, const std::vector<Field*>& fields) const {
  return format_ == 0 ? ParseFixed(line, fields) : ParseDelimited(line, fields);
}

bool DxLineParser::Put(int index, const std::string& text, const std::vector<Field*>& fields) const {
  Field* field = index < static_cast<int>(fields.size()) ? fields[index] : nullptr;
  // A layout field without a Field is passed over and does not count as a refusal.
  if (field == nullptr) return true;
  if (field->GetType() != kFieldDate) return field->SetText(text.c_str()) == 0;
  return field->SetText(DxConvertDate(dateFormat_, text).c_str()) == 0;
}

int DxLineParser::ParseFixed(const std::string& line, const std::vector<Field*>& fields) const {
  // Tested before any field is set: with the exact length, the pieces cut below lie inside the
  // line.
  if (static_cast<int>(line.size()) != FixedLength()) return kDxLineWrongLength;
  int result = kDxLineOk;
  for (size_t i = 0; i < layout_.size(); ++i) {
    if (!Put(static_cast<int>(i), line.substr(layout_[i].position, layout_[i].width), fields)) {
      // The loop goes on after a refusal, so the remaining fields are filled if the record goes to
      // the form for correction.
      result = kDxLineRefused;
    }
  }
  return result;
}

// The line "Smith, J" , 42 gives two fields. The first quote moves start behind it, the comma
// inside is passed over while quotes is 1, and the comma after the second quote ends the field.
// The second field meets no delimiter, so end stays npos, the text runs to the line's end and the
// loop stops after it.
int DxLineParser::ParseDelimited(const std::string& line, const std::vector<Field*>& fields) const {
  if (line.size() > static_cast<size_t>(kDxMaxLine)) return kDxLineTooLong;
  const size_t count = layout_.size();
  size_t next = 0;  // the field's index
  bool tooMany = false;
  bool failed = false;
  size_t pos = 0;
  for (;;) {
    // Spaces ahead of a field are skipped.
    while (pos < line.size() && line[pos] == ' ') ++pos;
    size_t start = pos;
    size_t scan = pos;
    int quotes = 0;
    size_t end = std::string::npos;
    for (;;) {
      size_t found = scan;
      while (found < line.size() && line[found] != kQuote && line[found] != delimiter_) ++found;
      if (found == line.size()) break;
      if (line[found] == delimiter_ && quotes != 1) {
        end = found;
        break;
      }
      if (line[found] == kQuote) {
        if (++quotes > 2) return kDxLineTooManyQuotes;
        // What stands ahead of the opening quote is dropped.
        if (quotes == 1) start = found + 1;
      }
      scan = found + 1;
    }
    size_t stop = end == std::string::npos ? line.size() : end;
    text_.assign(line, start, stop - start);
    std::string& text = text_;
    // Cuts the closing quote and the blanks on either side of it. A text without quotes keeps its
    // trailing blanks.
    if (quotes != 0) {
      while (!text.empty() && (text.back() == kQuote || text.back() == ' ')) text.pop_back();
    }
    if (text.size() > static_cast<size_t>(kDxMaxFieldText)) return kDxLineFieldTooLong;
    if (next < count) {
      if (!Put(static_cast<int>(next), text, fields)) failed = true;
      ++next;
    } else {
      tooMany = true;
    }
    // A delimiter at the end of the line is followed by an empty last field.
    if (end == std::string::npos) break;
    pos = end + 1;
  }
  // Too few fields outranks a refused value, which in turn outranks too many fields.
  if (next < count) return kDxLineTooFewFields;
  if (failed) return kDxLineRefused;
  return tooMany ? kDxLineTooManyFields : kDxLineOk;
}

bool DxCheckSource::OwnTable(const Field& field) { return field.GetName().find('.') == std::string::npos; }

// The passes are ordered: a null field refuses the line before an entry is dereferenced, then the
// own table's values are validated, and linked records are looked up only when those have passed.
// A missing linked record is accepted if the field is null.
bool DxCheckFields(const std::vector<DxCheckedField>& fields, DxCheckSource& source) {
  for (const DxCheckedField& entry : fields) {
    if (entry.field == nullptr) return false;
  }
  for (const DxCheckedField& entry : fields) {
    if (source.OwnTable(*entry.field) && source.Validate(*entry.field) != 0) return false;
  }
  for (const DxCheckedField& entry : fields) {
    if (!source.OwnTable(*entry.field) || entry.vouched) continue;
    if (source.LinkedRecordMissing(*entry.field) && !entry.field->IsNull()) return false;
  }
  return true;
}
