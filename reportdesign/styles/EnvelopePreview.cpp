/*
 * Computes geometry and draws nothing: LayOutEnvelope works in window pixels, while PreviewLines
 * and PreviewStamp answer in the envelope's own units, which the caller maps using the layout's
 * scale.
 */
#include "reportdesign/styles/EnvelopePreview.h"

#include <cstdint>

namespace {

// Multiplies in 64 bits so the product cannot overflow, then truncates.
int Scaled(int value, int numerator, int denominator) {
  return static_cast<int>(static_cast<int64_t>(value) * numerator / denominator);
}

}  // namespace

bool LayOutEnvelope(int innerWidth, int innerHeight, int envelopeWidth, int envelopeHeight,
                    EnvelopeLayout* layout) {
  if (innerWidth <= 0 || innerHeight <= 0 || envelopeWidth <= 0 || envelopeHeight <= 0) return false;
  // Across the whole width, unless that makes it taller than the window.
  int width = innerWidth;
  // A 9500 by 4125 envelope in a 300 by 100 window would be 130 high, so the height becomes 100
  // and the width 230, leaving 35 pixels at the left.
  int height = Scaled(innerWidth, envelopeHeight, envelopeWidth);
  if (height > innerHeight) {
    height = innerHeight;
    width = Scaled(innerHeight, envelopeWidth, envelopeHeight);
  }
  const int left = (innerWidth - width) / 2;
  const int top = (innerHeight - height) / 2;
  layout->envelope = {left, top, left + width, top + height};
  layout->scale = envelopeWidth > envelopeHeight ? envelopeWidth : envelopeHeight;
  return true;
}

std::vector<PreviewLine> PreviewLines(const EnvelopeStyle& style, int lineStep) {
  struct Part {
    int kind;
    int lines;
    int length;
  };
  static const Part kParts[] = {
      {kEnvelopeDelivery, 3, 2500}, {kEnvelopeReturn, 3, 2000}, {kEnvelopeMessage, 2, 1000}};
  std::vector<PreviewLine> lines;
  for (const Part& part : kParts) {
    // A disabled part adds no lines, so the result can be empty.
    const EnvelopeItem item = style.Item(part.kind);
    if (!item.enabled) continue;
    for (int line = 0; line < part.lines; ++line)
      lines.push_back({item.x, item.y + line * lineStep, part.length});
  }
  return lines;
}

Rect PreviewStamp(const EnvelopeStyle& style) {
  return {style.Width() - 1125, 250, style.Width() - 250, 1250};
}
