/*
 * Prints the ZIP code of the current record as bars on an envelope. Binding picks the field before
 * a run, BeginOutput resets the first-print state, and each Print then reads the field afresh.
 * Print makes its page break and takes its place in the region before it looks at the field, so a
 * record without a usable ZIP code still gets its envelope.
 */
#include "reports/model/BarCodeElement.h"

#include <vector>

#include "db/fields/Field.h"
#include "db/fields/FieldList.h"
#include "reports/model/Report.h"
#include "reports/model/ReportRegion.h"
#include "reports/output/BarCodes.h"

namespace {

// The most of the field's text that is read for its digits.
constexpr int kMaxZipText = 39;

}  // namespace

// Elements whose class must follow their definition are made here; constructing ReportElement
// directly would give a bar code the plain text behaviour.
std::unique_ptr<ReportElement> MakeReportElement(Report* report, const ElementDef& def) {
  if (def.ElementClass() == kElementBarCode) return std::make_unique<BarCodeElement>(report, def);
  return std::make_unique<ReportElement>(report, def);
}

BarCodeElement::BarCodeElement(Report* report, const ElementDef& definition)
    : ReportElement(report, definition) {
  def.SetElementClass(kElementBarCode);
}

void BarCodeElement::BindFields(FieldList& runFields) {
  ReportElement::BindFields(runFields);
  if (!FieldRefs().empty()) {
    // A named reference is final: when the run has no such field, zip_ stays null and the default
    // names are not tried.
    zip_ = runFields.FindByName(string(FieldRefs().front().name.c_str()));
    return;
  }
  zip_ = runFields.FindByName(string("ZIP"));
  if (!zip_) zip_ = runFields.FindByName(string("ZIPCODE"));
}

void BarCodeElement::UnbindFields() {
  ReportElement::UnbindFields();
  zip_ = nullptr;
}

void BarCodeElement::BeginOutput(ReportCanvas* canvas, int unitsPerInch, int offsetX, int offsetY) {
  ReportElement::BeginOutput(canvas, unitsPerInch, offsetX, offsetY);
  firstPrint_ = true;
}

ReportExtent BarCodeElement::GetExtent(int, bool) { return {1, 1}; }

int BarCodeElement::Print(int eventId, int) {
  // With the addresses switched off the bar code starts each envelope.
  if ((def.Flags() & kElementBreakBefore) && eventId != kEventPageHeader)
    GetReport()->PageBreak(def.Trigger(), def.Flags() & kElementResetPage, firstPrint_ ? 0 : 1);
  firstPrint_ = false;
  RegionPlacement* placement = GetPlacement();
  int x = 0;
  int y = 0;
  if (!placement || !placement->Allocate(1, 1, &x, &y)) return 1;
  ReportCanvas* canvas = Canvas();
  if (!zip_ || !canvas) return 1;
  // One char more than the text length leaves room for the closing zero.
  std::vector<char> text(static_cast<size_t>(zip_->GetTextLength()) + 1, 0);
  if (zip_->GetText(text.data(), static_cast<int>(text.size())) != 0) return 1;
  std::string digits;
  if (!ExtractZipDigits(std::string(text.data()).substr(0, kMaxZipText), &digits)) return 1;
  DrawPostnet(*canvas, digits, x + OffsetX(), y + kPostnetFullBar + OffsetY());
  const EnvelopeStyle* style = GetReport()->GetEnvelopeStyle();
  // The mark is reached only after valid digits were drawn, so an envelope without bars has none.
  // Its place is counted from the page margins, not from this element's region.
  if (style && style->Item(kEnvelopeFim).enabled) {
    const EnvelopeItem fim = style->Item(kEnvelopeFim);
    const PageGeometry& page = GetReport()->Geometry();
    DrawFim(*canvas, fim.x + page.left + OffsetX(), fim.y + page.top + OffsetY());
  }
  return 1;
}
