// What the envelope dialogs decide without a window: the style description
// they show, the size and position values of the Envelope Style dialog read
// into a style (checked on OK and Save, unchecked for the preview), and the
// element switches: an element switched on takes its default place, one
// switched off loses its placement, and the bar codes follow the delivery
// address.
#pragma once

#include <string>

#include "reportdesign/styles/LabelStyleEntry.h"
#include "reports/model/ReportStyle.h"

// The dialog's edits of the envelope and of the three address elements
// (return address, delivery address, message, in kind order).
constexpr int kEnvelopeWidthEdit = 140;
constexpr int kEnvelopeHeightEdit = 141;
constexpr int kEnvelopeLeftEdits[] = {160, 161, 162};
constexpr int kEnvelopeTopEdits[] = {170, 171, 172};
constexpr int kEnvelopeAddressKinds = 3;

// Whether a paper code stands for a size of the user's own.
bool IsCustomEnvelope(int paperCode);

// In design mode the style's name (or "(untitled)") and a line break; then
// the envelope's paper name, and for a custom size " (height x width)" in
// inches without trailing zeros.
std::string EnvelopeDescription(const EnvelopeStyle& style, bool designMode);

struct EnvelopeStyleEntry {
  std::string width, height;
  std::string left[kEnvelopeAddressKinds], top[kEnvelopeAddressKinds];

  // The style's values as the edits show them: inches with three decimals.
  static EnvelopeStyleEntry Of(const EnvelopeStyle& style);
};

// Reads width and height, then the place of each enabled address element
// (fitted to the envelope); with `check` the first failure is answered and
// the style is left as it was. Without checking a text that does not read
// keeps its field.
EntryRefusal ReadEnvelopeStyle(const EnvelopeStyleEntry& entry, bool check, EnvelopeStyle* style);

// Switches an element on at its default place, or off with no placement.
// REQUIRES: 0 <= kind < kEnvelopeKinds.
void SetEnvelopeElement(EnvelopeStyle* style, int kind, bool on);

// A listed envelope chosen by its portrait size: the style lies it down
// (its width the paper's height), takes the code and places every element
// again.
void ChooseEnvelopeSize(EnvelopeStyle* style, int paperCode, int paperWidth, int paperHeight);

// The bar codes as the layout dialog stores them: POSTNET 0.25 in above the
// delivery address (only with the delivery address on), the FIM at its
// place only with POSTNET; every other bar code with no placement.
void PlaceBarCodes(EnvelopeStyle* style, bool postnet, bool fim);
