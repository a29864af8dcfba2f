/*
 * Holds the envelope decisions that need no window: describing a style, reading typed sizes and
 * positions into it, and switching or placing its elements. Lengths are whole thousandths of an
 * inch, and the style's own FitElement and PlaceElement do the positioning once size and item are
 * stored.
 */
#include "reportdesign/styles/EnvelopeStyleEntry.h"

#include "base/Thousandths.h"
#include "reports/output/PrinterSpec.h"
#include "resources/ResourceIds.h"

namespace {

constexpr int kLargest = 30000;
// POSTNET stands this far above the delivery address.
constexpr int kPostnetAbove = 250;

bool ReadLength(const std::string& text, int* out) {
  return TextToThousandths(text.c_str(), *out, 3, 0, kLargest);
}

// Inches with up to three decimals and no trailing zeros: 4.5, 10.
std::string ShortInches(int value) {
  // The text ends in decimals, so the loop stops at the point at the latest: 10000 gives "10.000",
  // then "10.", then "10", and the zero of the ten survives.
  std::string text = ThousandthsToText(value);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

}  // namespace

bool IsCustomEnvelope(int paperCode) { return paperCode == 0 || paperCode == kUserPaper; }

std::string EnvelopeDescription(const EnvelopeStyle& style, bool designMode) {
  std::string text;
  if (designMode) text = (style.Name().empty() ? std::string("(untitled)") : style.Name()) + "\r\n";
  text += PaperTable::PaperName(style.PaperCode());
  if (IsCustomEnvelope(style.PaperCode()))
    text += " (" + ShortInches(style.Height()) + " x " + ShortInches(style.Width()) + ")";
  return text;
}

EnvelopeStyleEntry EnvelopeStyleEntry::Of(const EnvelopeStyle& style) {
  EnvelopeStyleEntry entry;
  entry.width = ThousandthsToText(style.Width());
  entry.height = ThousandthsToText(style.Height());
  for (int kind = 0; kind < kEnvelopeAddressKinds; ++kind) {
    entry.left[kind] = ThousandthsToText(style.Item(kind).x);
    entry.top[kind] = ThousandthsToText(style.Item(kind).y);
  }
  return entry;
}

// All reading goes into a copy that is assigned at the end, so a refusal part way through leaves
// no mixture of old and new values.
EntryRefusal ReadEnvelopeStyle(const EnvelopeStyleEntry& entry, bool check, EnvelopeStyle* style) {
  EnvelopeStyle read;
  read.Assign(*style);
  int width = style->Width(), height = style->Height();
  if (!ReadLength(entry.width, &width) && check) return {IDS_PAGE_SIZE_RANGE, kEnvelopeWidthEdit};
  if (!ReadLength(entry.height, &height) && check) return {IDS_PAGE_SIZE_RANGE, kEnvelopeHeightEdit};
  read.SetPaper(style->PaperCode(), width, height);
  for (int kind = 0; kind < kEnvelopeAddressKinds; ++kind) {
    EnvelopeItem item = read.Item(kind);
    // Texts of elements that are off are ignored and so can never cause a refusal.
    if (!item.enabled) continue;
    int x = item.x, y = item.y;
    // The limit is the width just read, not the old one: with a width of 9500 an x of 9600 is
    // refused, or without `check` the old x is kept.
    const bool xRead = ReadLength(entry.left[kind], &x) && x <= width;
    if (!xRead && check) return {IDS_VALUE_OUT_OF_RANGE, kEnvelopeLeftEdits[kind]};
    const bool yRead = ReadLength(entry.top[kind], &y) && y <= height;
    if (!yRead && check) return {IDS_VALUE_OUT_OF_RANGE, kEnvelopeTopEdits[kind]};
    if (xRead) item.x = x;
    if (yRead) item.y = y;
    read.SetItem(kind, item);
    // Runs even when neither value was read, since a new envelope size may leave the old place
    // outside.
    read.FitElement(kind);
  }
  style->Assign(read);
  return {};
}

void SetEnvelopeElement(EnvelopeStyle* style, int kind, bool on) {
  EnvelopeItem item;
  item.enabled = on ? 1 : 0;
  // Storing a fresh item drops the former position, so switching off and on again gives the
  // default place.
  style->SetItem(kind, item);
  if (on) style->PlaceElement(kind);
}

void ChooseEnvelopeSize(EnvelopeStyle* style, int paperCode, int paperWidth, int paperHeight) {
  // The two lengths are swapped on purpose: a paper 4125 wide and 9500 high becomes an envelope
  // 9500 wide and 4125 high. The loop then covers the bar codes as well as the addresses.
  style->SetPaper(paperCode, paperHeight, paperWidth);
  for (int kind = 0; kind < kEnvelopeKinds; ++kind) style->PlaceElement(kind);
}

void PlaceBarCodes(EnvelopeStyle* style, bool postnet, bool fim) {
  const EnvelopeItem delivery = style->Item(kEnvelopeDelivery);
  if (postnet && delivery.enabled) {
    EnvelopeItem item;
    item.enabled = 1;
    item.x = delivery.x;
    // A delivery address at y 2000 puts the bar code at 1750. One higher than 250 gives a negative
    // y, so FitElement is called once the item is stored.
    item.y = delivery.y - kPostnetAbove;
    style->SetItem(kEnvelopePostnet, item);
    style->FitElement(kEnvelopePostnet);
  } else {
    style->SetItem(kEnvelopePostnet, EnvelopeItem());
  }
  if (postnet && fim) {
    SetEnvelopeElement(style, kEnvelopeFim, true);
  } else {
    style->SetItem(kEnvelopeFim, EnvelopeItem());
  }
}
