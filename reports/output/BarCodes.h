// POSTNET bar codes of ZIP codes and the FIM A mark, as the postal service
// publishes them, laid out as filled rectangles in thousandths of an inch.
// Rectangles rather than wide pen lines: a pen's round or square ends would
// lengthen every bar past the published tolerance.
//
// POSTNET: a full frame bar, five bars for each digit and for the check
// digit (which makes the digit sum a multiple of 10), a full frame bar;
// bars 20 wide on a pitch of 46, full bars 125 and half bars 50 tall,
// standing on the base line. 5n + 7 bars for n digits.
// FIM A: five bars 31 wide and 625 tall hanging from the top edge, at
// 0, 63, 250, 438 and 500 from the mark's left edge.
#pragma once

#include <string>
#include <vector>

#include "base/Rect.h"

class ReportCanvas;

constexpr int kPostnetBarWidth = 20;
constexpr int kPostnetPitch = 46;
constexpr int kPostnetFullBar = 125;
constexpr int kPostnetHalfBar = 50;
constexpr int kFimBarWidth = 31;
constexpr int kFimBarLength = 625;

// The digits of `text` in order, anything else skipped; true when there
// are 5, 9 or 11 of them and not all are 0.
bool ExtractZipDigits(const std::string& text, std::string* digits);

// The check digit of a string of decimal digits.
int PostnetCheckDigit(const std::string& digits);

// The bars of the code of `digits` (decimal digits only): bar i's centre
// line lies at originX + 46 i, and every bar stands on originY.
std::vector<Rect> PostnetBars(const std::string& digits, int originX, int originY);

// The bars of FIM A with the mark's top-left corner at (x, y).
std::vector<Rect> FimBars(int x, int y);

void DrawPostnet(ReportCanvas& canvas, const std::string& digits, int originX, int originY);
void DrawFim(ReportCanvas& canvas, int x, int y);
