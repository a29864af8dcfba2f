// The values of the Label Style dialog as typed, read into a label style in
// the dialog's order. Checking (OK and Save) stops at the first failure with
// its message and the control to return the focus to; the preview reads
// without checking and keeps a field whose text does not read.
#pragma once

#include <string>

#include "reports/model/ReportStyle.h"

// The dialog's edits.
constexpr int kLabelPageWidthEdit = 140;
constexpr int kLabelPageHeightEdit = 141;
constexpr int kLabelLeftMarginEdit = 142;
constexpr int kLabelTopMarginEdit = 143;
constexpr int kLabelAcrossEdit = 106;
constexpr int kLabelDownEdit = 107;
constexpr int kLabelHorizontalPitchEdit = 110;
constexpr int kLabelVerticalPitchEdit = 111;
constexpr int kLabelWidthEdit = 112;
constexpr int kLabelHeightEdit = 113;

struct LabelStyleEntry {
  int type = kLabelSheet;
  std::string pageWidth, pageHeight, leftMargin, topMargin;
  std::string across, down;
  std::string horizontalPitch, verticalPitch, labelWidth, labelHeight;

  // The style's values as the edits show them: inches with three decimals.
  static LabelStyleEntry Of(const LabelStyle& style);
};

struct EntryRefusal {
  int message = 0;  // 0: accepted
  int control = 0;
};

// Reads the entry into `style`; with `check` the first failure is answered
// and the style is left as it was.
EntryRefusal ReadLabelStyle(const LabelStyleEntry& entry, bool check, LabelStyle* style);

// A pin-feed form's page: as many labels down as fit below 11 inches (at
// most 30), no top margin, the page as tall as the labels.
void ApplyPinFeedPage(LabelStyle* style);

// The layout dialogs' description of a style: "Sheet" or "Pin Feed", then
// " labels (W in x H in)" with the label's size in inches, trailing zeros
// dropped: "Sheet labels (2.625 in x 1 in)".
std::string LabelStyleDescription(const LabelStyle& style);
