/*
 * Builds a column report in two steps that depend on element order. BuildQuickReport appends
 * title, column heading, detail line and an optional footer; BuildReportColumns later finds the
 * heading and detail line again by their positions 1 and 2. Field values enter a text as tokens
 * that point into the element's own reference list, so a token is valid only in the element whose
 * AddFieldRef made it.
 */
#include "reportdesign/dialogs/QuickReport.h"

#include <memory>

#include "base/TokenBuffer.h"
#include "db/views/ReportViewEvent.h"
#include "reports/model/Report.h"

namespace {

constexpr int kBold = 1;
constexpr int kItalic = 2;

// An all-zero definition with its name, region, trigger and font.
ElementDef QuickDef(Report& report, const char* name, int regionIndex, int trigger, int points, int style) {
  ElementDef def;
  // Clears the whole record first, so every setting not made below stays zero, including the
  // region id when the region does not exist.
  for (uint8_t& byte : def.bytes) byte = 0;
  def.SetId(report.NewId());
  def.SetName(name);
  if (const RegionPlacement* region = report.RegionAt(regionIndex)) def.SetRegionId(region->def.Id());
  def.SetTrigger(trigger);
  FontSpec font = report.settings.Font();
  // Zero points keeps the report font's size, and a negative style keeps its flags. Style 0 is a
  // real value that clears them.
  if (points > 0) font.points = points;
  if (style >= 0) font.flags = static_cast<uint16_t>(style);
  def.SetFont(font);
  return def;
}

ReportElement* Append(Report& report, const ElementDef& def) {
  auto element = std::make_unique<ReportElement>(&report, def);
  element->SetDefinition(def);
  // The raw pointer is taken before the move, because the report owns the element afterwards. It
  // is handed out only when the insertion succeeded.
  ReportElement* added = element.get();
  return report.InsertElement(std::move(element), -1) >= 0 ? added : nullptr;
}

// The token carries the reference's position as an offset from kFirstFieldId, so references must
// not be reordered or removed once their tokens are in the text.
std::string FieldToken(size_t index) {
  return {kTokenStart, static_cast<char>(kTokenField), static_cast<char>(kFirstFieldId + index), kTokenEnd};
}

// Adds a reference to the field and answers its token, or the empty text
// when the element holds no more references.
std::string AddFieldRef(ReportElement& element, const std::string& name) {
  std::vector<FieldRef>& refs = element.FieldRefs();
  // A name of kFieldRefNameWidth characters or more is refused in the same way as a full list.
  if (refs.size() >= kMaxFieldRefs || name.size() >= kFieldRefNameWidth) return std::string();
  refs.push_back(FieldRef{kFieldRefKind, name, nullptr});
  return FieldToken(refs.size() - 1);
}

void SetText(ReportElement& element, const std::string& text) { element.SetText(text.data(), text.size()); }

}  // namespace

void BuildQuickReport(Report& report, const QuickReportChoices& choices) {
  ReportElement* title = Append(report, QuickDef(report, "Title", 0, kEventPageHeader, 12, kBold));
  if (title) {
    title->OwnTabStops().push_back(TabStop{kQuickTitleTab, kTabCentre});
    // The leading tab moves the title to the centred stop.
    SetText(*title, "\t" + choices.title);
  }
  Append(report, [&] {
    ElementDef def = QuickDef(report, "Column Heading", 0, kEventPageHeader, 11, kBold);
    def.SetCommonTabs(1);
    return def;
  }());
  Append(report, [&] {
    ElementDef def = QuickDef(report, "Detail Line", 1, kEventNextRecord, 0, -1);
    def.SetUseReportFont(1);
    def.SetCommonTabs(1);
    return def;
  }());
  // With neither choice there is no footer element at all.
  if (!choices.date && !choices.pageNumber) return;
  ReportElement* footer = Append(report, QuickDef(report, "Page Footer", 2, kEventPageFooter, 0, kItalic));
  if (!footer) return;
  std::string text;
  if (choices.date) text += AddFieldRef(*footer, ".Date");
  if (choices.pageNumber) {
    footer->OwnTabStops().push_back(TabStop{kQuickPageTab, kTabRight});
    // The tab is added even without a date, so the page number sits at the right-hand stop either
    // way.
    text += "\t" + AddFieldRef(*footer, ".Page");
  }
  SetText(*footer, text);
}

void BuildReportColumns(Report& report, const std::vector<ReportColumn>& columns, int averageCharWidth) {
  ReportElement* heading = report.ElementAt(1);
  ReportElement* detail = report.ElementAt(2);
  if (!heading || !detail) return;
  std::string headingText;
  std::string detailText = detail->GetText();
  int x = 0;
  const size_t n = columns.size();
  for (size_t i = 0; i < n; ++i) {
    const ReportColumn& column = columns[i];
    if (i > 0) headingText += '\t';
    headingText += column.text;
    if (report.GetDataView().FindField(string(column.name.c_str())) >= 0) {
      const std::string token = AddFieldRef(*detail, column.name);
      if (!token.empty()) {
        if (i > 0) detailText += '\t';
        detailText += token;
      }
    }
    if (i + 1 < n) {
      // Each stop is the running sum of heading widths and gaps. At an average width of 100, the
      // headings "Name" and "City" put stops at 4 * 100 + 500 = 900 and at 1800. The last column
      // needs no stop after it, so n columns add n - 1.
      x += static_cast<int>(column.text.size()) * averageCharWidth + kColumnGap;
      report.CommonTabs().push_back(TabStop{x, kTabLeft});
    }
  }
  SetText(*heading, heading->GetText() + headingText);
  SetText(*detail, detailText);
}
