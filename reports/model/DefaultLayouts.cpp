// The default regions and elements of each report kind, and laying a label
// or envelope report out by its style.
#include <algorithm>

#include "reports/model/Report.h"

namespace {

// The label sheet and its label share this fixed id, which does not come from NewId. SetLabelStyle
// finds both by the names below, so a changed name stops the style from laying the report out.
constexpr int kLabelId = 1;
constexpr char kLabelSheetName[] = "Label Sheet";
constexpr char kLabelName[] = "Label";
constexpr int kLabelMargin = 100;
// POSTNET sits this far above the delivery address.
constexpr int kPostnetAbove = 250;

std::unique_ptr<RegionPlacement> MakeRegion(Report* report, int id, const char* name) {
  ReportRegion region;
  region.SetId(id);
  region.SetName(name);
  return std::make_unique<RegionPlacement>(report, region);
}

}  // namespace

// Envelopes ignore the flags and get every kind; labels look only at the body flag; other reports
// take any mix of the three.
void Report::CreateDefaultRegions(int flags) {
  switch (settings.Kind()) {
    case kReportEnvelopes:
      for (int kind = kEnvelopeReturn; kind <= kEnvelopePostnet; ++kind) {
        AddEnvelopeRegion(kind);
        AddEnvelopeElement(kind);
      }
      break;
    case kReportLabels:
      if (flags & kDefaultBody) {
        auto sheet = MakeRegion(this, kLabelId, kLabelSheetName);
        // One label element serves the whole sheet: the region repeats it by rows, and the
        // next-record trigger set below fills it once for each record.
        sheet->def.SetRepeat(kRepeatByRows);
        AddRegion(std::move(sheet));
        ElementDef label;
        label.SetId(kLabelId);
        label.SetName(kLabelName);
        label.SetFlags(kElementFixedSize | kElementNoBlankLines);
        label.SetUseReportFont(1);
        label.SetLeftMargin(kLabelMargin);
        label.SetTopMargin(kLabelMargin);
        label.SetCommonTabs(1);
        label.SetRegionId(kLabelId);
        label.SetTrigger(kEventNextRecord);
        InsertElement(std::make_unique<ReportElement>(this, label), -1);
      }
      break;
    default:
      if (flags & kDefaultPageHeader) {
        // These regions take their ids from the report's counter, unlike the fixed ids of labels
        // and envelopes.
        auto header = MakeRegion(this, NewId(), "Page Header");
        header->def.SetHeightMode(kRegionFitElements);
        header->def.SetBorderSides(kBorderBottom);
        header->def.SetBorderStyle(kBorderThick);
        AddRegion(std::move(header));
      }
      if (flags & kDefaultBody) {
        auto body = MakeRegion(this, NewId(), "Report Body");
        body->def.SetHeightMode(kRegionFloat);
        AddRegion(std::move(body));
      }
      if (flags & kDefaultPageFooter) {
        auto footer = MakeRegion(this, NewId(), "Page Footer");
        footer->def.SetHeightMode(kRegionFitElements);
        // The footer is placed from the bottom, so it stays at the page end while its height
        // follows its elements.
        footer->def.SetVerticalFrom(kRegionFromBottom);
        footer->def.SetBorderSides(kBorderTop);
        footer->def.SetBorderStyle(kBorderThick);
        AddRegion(std::move(footer));
      }
      break;
  }
}

// The region's id is the kind itself, which AddEnvelopeElement relies on to attach its element.
// Without a style the region keeps its initial size and place until SetEnvelopeStyle sets them.
void Report::AddEnvelopeRegion(int kind) {
  auto region = MakeRegion(this, kind, EnvelopeElementName(kind));
  region->def.SetWidthMode(kRegionFixed);
  region->def.SetHeightMode(kRegionFixed);
  if (envelopeStyle_) {
    const EnvelopeItem item = envelopeStyle_->Item(kind);
    region->def.SetWidth(item.width);
    region->def.SetHeight(item.height);
    region->def.SetHorizontalOffset(item.x);
    region->def.SetVerticalOffset(item.y);
  }
  AddRegion(std::move(region));
}

int Report::AddEnvelopeElement(int kind) {
  const char* name = EnvelopeElementName(kind);
  if (!name) return -1;
  ElementDef def(kind == kEnvelopePostnet ? kElementBarCode : kElementText);
  def.SetId(kind);
  def.SetName(name);
  def.SetFlags(kElementNoBlankLines);
  def.SetRegionId(kind);
  def.SetTrigger(kEventNextRecord);
  // The bar code draws bars rather than text, so it gets no font of its own.
  if (kind != kEnvelopePostnet) {
    FontSpec font = def.Font();
    font.points = kind == kEnvelopeDelivery ? 12 : 10;
    font.flags = kFontBold;
    def.SetFont(font);
  }
  // Envelope elements stay in kind order.
  int position = 0;
  while (position < GetElementCount() && ElementAt(position)->def.Id() <= kind) ++position;
  // The position is behind the last leading element whose id is not above the kind: with ids 1, 2
  // and 4, kind 3 goes to index 2.
  return InsertElement(MakeReportElement(this, def), position) < 0 ? -1 : 0;
}

int Report::SetLabelStyle(const LabelStyle* style) {
  if (settings.Kind() != kReportLabels) return 0;
  if (!labelStyle_) labelStyle_ = std::make_unique<LabelStyle>();
  // The style is copied before the label and sheet are looked up, so the report holds the new
  // style even when the answer is 0 and nothing is laid out.
  if (style) labelStyle_->Assign(*style);
  ReportElement* label = FindElement(kLabelName);
  if (!label || !FindRegion(kLabelSheetName)) return 0;
  const LabelStyle& s = *labelStyle_;
  ElementDef def = label->def;
  def.SetWidth(s.HorizontalPitch());
  def.SetHeight(s.VerticalPitch());
  // The element covers a whole pitch, and the margin takes up the gap to the next label: a pitch
  // of 2750 and a label of 2625 give 125. A label as wide as the pitch or wider gives 0.
  def.SetRightMargin(std::max(0, s.HorizontalPitch() - s.LabelWidth()));
  def.SetBottomMargin(std::max(0, s.VerticalPitch() - s.LabelHeight()));
  label->SetDefinition(def);
  settings.SetPageWidth(s.SheetWidth());
  settings.SetPageHeight(s.SheetHeight());
  settings.SetLeftMargin(s.LeftMargin());
  settings.SetTopMargin(s.TopMargin());
  // The right margin is what the columns leave over. The last column counts by label width, as no
  // gap follows it: with a sheet of 8500, a left margin of 190 and 3 columns of pitch 2750 and
  // width 2625, the columns take 8125 and 185 remains.
  settings.SetRightMargin(s.SheetWidth() - s.LeftMargin() -
                          ((s.Across() - 1) * s.HorizontalPitch() + s.LabelWidth()));
  settings.SetBottomMargin(s.SheetHeight() - s.TopMargin() -
                           ((s.Down() - 1) * s.VerticalPitch() + s.LabelHeight()));
  return 1;
}

int Report::SetEnvelopeStyle(const EnvelopeStyle* style) {
  if (settings.Kind() != kReportEnvelopes) return 0;
  if (!envelopeStyle_) envelopeStyle_ = std::make_unique<EnvelopeStyle>();
  if (style) envelopeStyle_->Assign(*style);
  const EnvelopeStyle& s = *envelopeStyle_;
  settings.SetPageWidth(s.Width());
  settings.SetPageHeight(s.Height());
  settings.SetPaperSize(s.PaperCode());
  bool first = true;
  for (int kind = kEnvelopeReturn; kind <= kEnvelopePostnet; ++kind) {
    const EnvelopeItem item = s.Item(kind);
    RegionPlacement* region = FindRegion(EnvelopeElementName(kind));
    ReportElement* element = FindElement(EnvelopeElementName(kind));
    // A missing part ends the work here; the page size and the kinds already handled keep their
    // new values.
    if (!region || !element) return 0;
    region->def.SetWidth(item.width);
    region->def.SetHeight(item.height);
    region->def.SetHorizontalOffset(item.x);
    region->def.SetVerticalOffset(item.y);
    element->SetEnabled(item.enabled);
    // Each record starts a new envelope at its first enabled element.
    ElementDef def = element->def;
    const bool breaks = item.enabled && first;
    // The flag is also cleared on all other kinds, because an earlier style may have had a
    // different first element. With the return address off, the next enabled kind gets the break.
    def.SetFlags(breaks ? def.Flags() | kElementBreakBefore : def.Flags() & ~kElementBreakBefore);
    if (item.enabled) first = false;
    element->SetDefinition(def);
  }
  return 1;
}

// Only a style of the report's own kind is refreshed. A report without one gets a default object,
// and nothing is laid out by it at this point.
void Report::RefreshStyle(StyleLoader* styles) {
  if (settings.Kind() == kReportLabels) {
    if (!labelStyle_) {
      labelStyle_ = std::make_unique<LabelStyle>();
      return;
    }
    // Without a loader the result is null, the cast below gives null too, and the stored style
    // stays as it is.
    std::unique_ptr<ReportStyle> loaded =
        styles ? styles->LoadStyle(labelStyle_->Name(), kStyleLabel) : nullptr;
    auto* label = dynamic_cast<LabelStyle*>(loaded.get());
    if (label && label->Category() == labelStyle_->Category() && label->Type() == labelStyle_->Type())
      SetLabelStyle(label);
  } else if (settings.Kind() == kReportEnvelopes) {
    if (!envelopeStyle_) {
      envelopeStyle_ = std::make_unique<EnvelopeStyle>();
      return;
    }
    std::unique_ptr<ReportStyle> loaded =
        styles ? styles->LoadStyle(envelopeStyle_->Name(), kStyleEnvelope) : nullptr;
    auto* envelope = dynamic_cast<EnvelopeStyle*>(loaded.get());
    // One null test covers both a style that was not found and one of another class, since the
    // cast answers null for either.
    if (!envelope || envelope->Category() != envelopeStyle_->Category() ||
        envelope->Type() != envelopeStyle_->Type())
      return;
    // The bar code choice belongs to the report: when its own style has the code on, it is
    // switched on in the loaded style too. When it is off, the loaded style's setting stands.
    const EnvelopeItem postnet = envelopeStyle_->Item(kEnvelopePostnet);
    if (postnet.enabled) {
      const EnvelopeItem delivery = envelope->Item(kEnvelopeDelivery);
      EnvelopeItem item = envelope->Item(kEnvelopePostnet);
      item.enabled = 1;
      item.x = delivery.x;
      // The place follows the loaded style's delivery address, which may have moved: a delivery y
      // of 2000 puts the bar code at 1750.
      item.y = delivery.y - kPostnetAbove;
      envelope->SetItem(kEnvelopePostnet, item);
      // FitElement is given only the kind, so the changed item must be stored in the style first.
      envelope->FitElement(kEnvelopePostnet);
      // The FIM choice is carried over only together with an enabled bar code.
      if (envelopeStyle_->Item(kEnvelopeFim).enabled) {
        EnvelopeItem fim = envelope->Item(kEnvelopeFim);
        fim.enabled = 1;
        envelope->SetItem(kEnvelopeFim, fim);
        envelope->PlaceElement(kEnvelopeFim);
      }
    }
    // The style is copied into the report's own object, so the loaded one may be destroyed when
    // this function returns.
    SetEnvelopeStyle(envelope);
  }
}
