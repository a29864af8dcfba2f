// Reading the sample's label jobs back: the stored report, the customers'
// ZIP codes in the reports' order, and the text runs of a printed page with
// their places (ghostscript's text output).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

class Database;
class Field;
class Report;

std::string FieldText(Field* field);

// The report of that id from _REPORTS, or null.
std::unique_ptr<Report> StoredReport(Database* db, const char* id);

// The ZIP codes of the customer table in the order the reports sort them.
std::vector<std::string> SortedZips(Database* db);

// A run of text of a page: where it starts, in points from the top-left.
struct Span {
  double x;
  double y;
  std::string text;
};
std::vector<Span> PageSpans(const std::string& file, int page);

// The sheet of the sample labels: 3 x 10, left margin 0.188 in, top 0.5 in,
// pitch 2.75 by 1 in. The label under a point, or -1.
int LabelAt(double xPoints, double yPoints);

// The ZIP printed on each label of a page, by label index.
std::map<int, std::string> ZipsByLabel(const std::vector<Span>& spans);
// How far right of its label's left edge each label's ZIP line starts, in
// thousandths of an inch, by label index.
std::map<int, int> ZipLineIndents(const std::vector<Span>& spans);
