/*
 * Turns ZIP code text into the rectangles of its POSTNET bars and lays out the FIM A mark.
 * PostnetBars uses each character as an index into the digit table, so text has to pass
 * ExtractZipDigits first. The Draw functions only fill the computed rectangles on a canvas.
 */
#include "reports/output/BarCodes.h"

#include <cctype>

#include "reports/output/ReportCanvas.h"

namespace {

// Five bars a digit, first bar first: 1 full, 0 half.
const char* const kDigitBars[10] = {"11000", "00011", "00101", "00110", "01001",
                                    "01010", "01100", "10001", "10010", "10100"};

const int kFimPositions[] = {0, 63, 250, 438, 500};

// A bar of the pen width centred on the line at x.
Rect Bar(int x, int top, int bottom, int width) {
  // An odd width cannot be centred exactly: a width of 31 at x = 100 runs from 85 to 116.
  const int left = x - width / 2;
  return {left, top, left + width, bottom};
}

}  // namespace

bool ExtractZipDigits(const std::string& text, std::string* digits) {
  digits->clear();
  bool nonZero = false;
  for (char c : text) {
    // isdigit is undefined for negative values, which a plain char above 127 can have.
    if (!std::isdigit(static_cast<unsigned char>(c))) continue;
    digits->push_back(c);
    if (c != '0') nonZero = true;
  }
  const size_t count = digits->size();
  return nonZero && (count == 5 || count == 9 || count == 11);
}

int PostnetCheckDigit(const std::string& digits) {
  int sum = 0;
  for (char c : digits) sum += c - '0';
  // The outer remainder turns 10 into 0: a digit sum of 30 gives 0, while 12345, with a sum of 15,
  // gives 5.
  return (10 - sum % 10) % 10;
}

std::vector<Rect> PostnetBars(const std::string& digits, int originX, int originY) {
  std::vector<Rect> bars;
  int x = originX;
  auto add = [&](bool full) {
    bars.push_back(Bar(x, originY - (full ? kPostnetFullBar : kPostnetHalfBar), originY, kPostnetBarWidth));
    x += kPostnetPitch;
  };
  auto addDigit = [&](int digit) {
    for (const char* bar = kDigitBars[digit]; *bar; ++bar) add(*bar == '1');
  };
  add(true);
  for (char c : digits) addDigit(c - '0');
  addDigit(PostnetCheckDigit(digits));
  add(true);
  return bars;
}

std::vector<Rect> FimBars(int x, int y) {
  std::vector<Rect> bars;
  for (int position : kFimPositions) bars.push_back(Bar(x + position, y, y + kFimBarLength, kFimBarWidth));
  return bars;
}

void DrawPostnet(ReportCanvas& canvas, const std::string& digits, int originX, int originY) {
  for (const Rect& bar : PostnetBars(digits, originX, originY)) canvas.FillBlack(bar);
}

void DrawFim(ReportCanvas& canvas, int x, int y) {
  for (const Rect& bar : FimBars(x, y)) canvas.FillBlack(bar);
}
