/*
 * Reads a printed label job and the sample's tables back into plain values that tests can compare.
 * StoredReport and SortedZips walk a table record by record, taking field values through
 * FieldText. PageSpans turns ghostscript's character boxes into text runs, and ZipsByLabel and
 * ZipLineIndents pick the ZIP lines out of those runs. Both place a run with LabelAt, which works
 * in thousandths of an inch while the runs are in points.
 */
#include "tests/reportdesign/LabelJob.h"

#include <algorithm>
#include <cmath>
#include <regex>

#include "db/Database.h"
#include "db/fields/Field.h"
#include "db/tables/BtrieveTable.h"
#include "reports/model/Report.h"
#include "reports/model/ReportStream.h"
#include "tests/reports/JobText.h"

// Trailing spaces are stripped so that a padded value compares equal to a plain string. A null
// field gives an empty string, as does one holding only spaces.
std::string FieldText(Field* field) {
  char text[256] = "";
  if (field) field->GetText(text, sizeof text);
  std::string value = text;
  while (!value.empty() && value.back() == ' ') value.pop_back();
  return value;
}

std::unique_ptr<Report> StoredReport(Database* db, const char* id) {
  BtrieveTable reports(db, "_REPORTS");
  if (reports.Open(-2) != 0) return nullptr;
  std::unique_ptr<Report> report;
  // The first read passes 12 and each later one 6, also after a continue. Because !report is
  // tested first, no further record is read once a report is built, while a matching record whose
  // stream gives null lets the search go on.
  for (int op = 12; !report && reports.Get(op, nullptr) == 0; op = 6) {
    if (FieldText(reports.FindField("REPID")) != id) continue;
    Field* body = reports.FindField("REPORT");
    std::vector<uint8_t> stream(static_cast<size_t>(body->GetDataLength()));
    body->GetBytes(stream.data(), static_cast<int>(stream.size()));
    int status = 0;
    report = ReadReportStream(stream.data(), stream.size(), db, nullptr, nullptr, &status);
  }
  reports.Close();
  return report;
}

std::vector<std::string> SortedZips(Database* db) {
  BtrieveTable customers(db, "CUSTOMER");
  std::vector<std::string> zips;
  if (customers.Open(-2) != 0) return zips;
  for (int op = 12; customers.Get(op, nullptr) == 0; op = 6)
    zips.push_back(FieldText(customers.FindField("ZIP")));
  customers.Close();
  // The order is by character, and equal ZIPs all stay in the list, so its length is the number of
  // records read.
  std::sort(zips.begin(), zips.end());
  return zips;
}

// The driver draws glyph by glyph: characters on one base line that follow
// each other closely make one run.
std::vector<Span> PageSpans(const std::string& file, int page) {
  const std::string xml = RunCommand(
      "gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=txtwrite -dTextFormat=0 -dFirstPage=" + std::to_string(page) +
      " -dLastPage=" + std::to_string(page) + " -sOutputFile=- '" + file + "' 2>/dev/null");
  std::vector<Span> spans;
  // The groups are left, top, right and the character; the bottom edge is matched but not
  // captured.
  const std::regex character("<char bbox=\"([0-9.]+) ([0-9.]+) ([0-9.]+) [0-9.]+\" c=\"([^\"]*)\"/>");
  double lastRight = -100;
  for (auto c = std::sregex_iterator(xml.begin(), xml.end(), character); c != std::sregex_iterator(); ++c) {
    const double x = std::stod((*c)[1]);
    const double y = std::stod((*c)[2]);
    std::string text = (*c)[4];
    if (text == "&amp;") text = "&";
    // A run ends when the base line changes, when a gap exceeds 4 points, or when the character
    // starts more than 1 point before the last one ended. Comparing y exactly works because equal
    // text parses to equal doubles.
    if (spans.empty() || spans.back().y != y || x - lastRight > 4 || x < lastRight - 1)
      spans.push_back({x, y, ""});
    spans.back().text += text;
    lastRight = std::stod((*c)[3]);
  }
  return spans;
}

namespace {

constexpr int kSheetLeft = 188;
constexpr int kSheetTop = 500;
constexpr int kPitchAcross = 2750;
constexpr int kPitchDown = 1000;

double Thousandths(double points) { return points * 1000 / 72; }

}  // namespace

int LabelAt(double xPoints, double yPoints) {
  const double x = Thousandths(xPoints) - kSheetLeft;
  const double y = Thousandths(yPoints) - kSheetTop;
  // Tested before the casts, which cut towards zero and would put a point just left of the sheet
  // in column 0.
  if (x < 0 || y < 0) return -1;
  const int column = static_cast<int>(x / kPitchAcross);
  const int row = static_cast<int>(y / kPitchDown);
  // Labels count along the rows from 0. The point (212, 110) is 2756 and 1028 thousandths into the
  // grid, so column 1, row 1, label 4.
  return column < 3 && row < 10 ? row * 3 + column : -1;
}

namespace {

// Matches two capitals, two spaces and five digits that end the run, as in "CA  90210".
const std::regex& ZipLine() {
  static const std::regex zip("[A-Z]{2}  ([0-9]{5})$");
  return zip;
}

}  // namespace

std::map<int, std::string> ZipsByLabel(const std::vector<Span>& spans) {
  std::map<int, std::string> zips;
  for (const Span& span : spans) {
    std::smatch match;
    // A ZIP line off the grid is kept under -1, so it shows up in a comparison of whole maps.
    if (std::regex_search(span.text, match, ZipLine())) zips[LabelAt(span.x, span.y)] = match[1];
  }
  return zips;
}

std::map<int, int> ZipLineIndents(const std::vector<Span>& spans) {
  std::map<int, int> indents;
  for (const Span& span : spans) {
    if (!std::regex_search(span.text, ZipLine())) continue;
    const int label = LabelAt(span.x, span.y);
    if (label < 0) continue;
    // The column's left edge: for label 4 it is 188 + 2750 = 2938, so a line starting at 2944 has
    // an indent of 6.
    const double left = kSheetLeft + (label % 3) * kPitchAcross;
    indents[label] = static_cast<int>(std::lround(Thousandths(span.x) - left));
  }
  return indents;
}
