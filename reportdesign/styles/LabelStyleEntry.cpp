/*
 * Turns a label style into the texts of the edits and back, and describes a style in one line.
 * ReadLabelStyle reads the texts into locals, checks them if asked and writes the style at the
 * end, so a refused entry changes nothing. Lengths are held as whole thousandths of an inch.
 */
#include "reportdesign/styles/LabelStyleEntry.h"

#include "base/Thousandths.h"
#include "reportdesign/styles/LabelGrid.h"
#include "resources/ResourceIds.h"

namespace {

constexpr int kLargest = 30000;
constexpr int kMostLabels = 100;

bool ReadLength(const std::string& text, int* out) {
  return TextToThousandths(text.c_str(), *out, 3, 0, kLargest);
}

// A whole count of labels, 1 to 100.
bool ReadCount(const std::string& text, int* out) {
  return TextToThousandths(text.c_str(), *out, 0, 1, kMostLabels);
}

}  // namespace

LabelStyleEntry LabelStyleEntry::Of(const LabelStyle& style) {
  LabelStyleEntry entry;
  entry.type = style.Type();
  entry.pageWidth = ThousandthsToText(style.SheetWidth());
  entry.pageHeight = ThousandthsToText(style.SheetHeight());
  entry.leftMargin = ThousandthsToText(style.LeftMargin());
  entry.topMargin = ThousandthsToText(style.TopMargin());
  entry.across = std::to_string(style.Across());
  entry.down = std::to_string(style.Down());
  entry.horizontalPitch = ThousandthsToText(style.HorizontalPitch());
  entry.verticalPitch = ThousandthsToText(style.VerticalPitch());
  entry.labelWidth = ThousandthsToText(style.LabelWidth());
  entry.labelHeight = ThousandthsToText(style.LabelHeight());
  return entry;
}

EntryRefusal ReadLabelStyle(const LabelStyleEntry& entry, bool check, LabelStyle* style) {
  // Starting from the style's own values gives an unchecked read something to keep where a text
  // does not read.
  int width = style->SheetWidth(), height = style->SheetHeight();
  int left = style->LeftMargin(), top = style->TopMargin();
  int across = style->Across(), down = style->Down();
  int hPitch = style->HorizontalPitch(), vPitch = style->VerticalPitch();
  int labelWidth = style->LabelWidth(), labelHeight = style->LabelHeight();
  struct Read {
    bool ok;
    int message;
    int control;
  };
  // Braced initialisers run in order, so the page width and left margin are read before they are
  // compared. Reading goes on after a failure; the loop below reports the first one in this order.
  const Read reads[] = {
      {ReadLength(entry.pageWidth, &width), IDS_PAGE_SIZE_RANGE, kLabelPageWidthEdit},
      {ReadLength(entry.pageHeight, &height), IDS_PAGE_SIZE_RANGE, kLabelPageHeightEdit},
      {ReadLength(entry.leftMargin, &left), IDS_VALUE_OUT_OF_RANGE, kLabelLeftMarginEdit},
      {!check || left <= width, IDS_LEFT_MARGIN_PAGE, kLabelLeftMarginEdit},
      {ReadLength(entry.topMargin, &top), IDS_VALUE_OUT_OF_RANGE, kLabelTopMarginEdit},
      // A count of none or past the edits' range would lay out no sheet.
      {ReadCount(entry.across, &across), IDS_VALUE_OUT_OF_RANGE, kLabelAcrossEdit},
      {ReadCount(entry.down, &down), IDS_VALUE_OUT_OF_RANGE, kLabelDownEdit},
      {ReadLength(entry.horizontalPitch, &hPitch), IDS_VALUE_OUT_OF_RANGE, kLabelHorizontalPitchEdit},
      {ReadLength(entry.verticalPitch, &vPitch), IDS_VALUE_OUT_OF_RANGE, kLabelVerticalPitchEdit},
      {ReadLength(entry.labelWidth, &labelWidth), IDS_VALUE_OUT_OF_RANGE, kLabelWidthEdit},
      {ReadLength(entry.labelHeight, &labelHeight), IDS_VALUE_OUT_OF_RANGE, kLabelHeightEdit},
  };
  if (check) {
    for (const Read& read : reads)
      if (!read.ok) return {read.message, read.control};
    // A pitch equal to the label's width is accepted: the labels then touch without overlapping.
    if (hPitch < labelWidth) return {IDS_LABELS_HORIZONTAL_PITCH, kLabelHorizontalPitchEdit};
    if (vPitch < labelHeight) return {IDS_LABELS_VERTICAL_PITCH, kLabelVerticalPitchEdit};
    // The last label takes its own width and not a whole pitch. With width 8500, left 188, pitch
    // 2750 and label width 2625, 3 across leave 8500 - 188 - 5500 - 2625 = 187 and fit; 4 across
    // give -2563 and are refused.
    if (width - left - (across - 1) * hPitch - labelWidth < 0)
      return {IDS_LABELS_ACROSS_FIT, kLabelAcrossEdit};
    // This also catches a top margin larger than the page, which has no check of its own as the
    // left margin has.
    if (height - top - (down - 1) * vPitch - labelHeight < 0) return {IDS_LABELS_DOWN_FIT, kLabelDownEdit};
  }
  style->SetType(entry.type);
  style->SetSheet(width, height, left, top);
  style->SetLabels(across, down, hPitch, vPitch, labelWidth, labelHeight);
  return {};
}

// The page height and the labels down depend on the pitch, so this has to run again after the
// pitch changes.
void ApplyPinFeedPage(LabelStyle* style) {
  const int down = PinFeedLabelsDown(style->VerticalPitch());
  style->SetSheet(style->SheetWidth(), down * style->VerticalPitch(), style->LeftMargin(), 0);
  style->SetLabels(style->Across(), down, style->HorizontalPitch(), style->VerticalPitch(),
                   style->LabelWidth(), style->LabelHeight());
}

namespace {

std::string Inches(int thousandths) {
  // The decimal point stops the loop, so zeros of the whole part stay: 10.000 becomes "10." and
  // then 10. This relies on ThousandthsToText writing a point.
  std::string text = ThousandthsToText(thousandths);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

}  // namespace

std::string LabelStyleDescription(const LabelStyle& style) {
  return std::string(style.Type() == kLabelPinFeed ? "Pin Feed" : "Sheet") + " labels (" +
         Inches(style.LabelWidth()) + " in x " + Inches(style.LabelHeight()) + " in)";
}
