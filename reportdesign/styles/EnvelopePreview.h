// Where the envelope preview of the Envelope Style dialog lays things out:
// the envelope fitted into the window with its proportions (as wide as the
// window unless that makes it too tall, then as tall; centred across the
// other side), and the parts it paints, in thousandths of an inch from
// the envelope's top-left corner. An envelope without width or height has
// no layout: nothing is painted rather than a division by 0.
#pragma once

#include <string>
#include <vector>

#include "base/Rect.h"
#include "reports/model/ReportStyle.h"

struct EnvelopeLayout {
  // The envelope's rectangle in the window's pixels.
  Rect envelope;
  // The logical extent of the envelope's larger side, mapped onto that
  // side's pixels.
  int scale = 0;
};

// False (and nothing laid out) when the window or the envelope has no
// width or height.
bool LayOutEnvelope(int innerWidth, int innerHeight, int envelopeWidth, int envelopeHeight,
                    EnvelopeLayout* layout);

// The lines that stand for an enabled address or message: delivery address
// 3 lines 2500 long, return address 3 of 2000, message 2 of 1000, each
// `lineStep` below the last, from the element's place.
struct PreviewLine {
  int x;
  int y;
  int length;
};
std::vector<PreviewLine> PreviewLines(const EnvelopeStyle& style, int lineStep);

// The stamp: a grey rectangle 1.125 in from the right and 0.25 in from the
// top, 0.875 by 1 in.
Rect PreviewStamp(const EnvelopeStyle& style);
