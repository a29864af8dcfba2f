// The bar codes of a printed envelope measured on a page that ghostscript
// renders at 600 dots an inch, against the postal service's published
// tolerances: POSTNET bars 0.015-0.025 in wide, full bars 0.115-0.135 and
// half bars 0.040-0.060 in tall on one base line, 22 +- 2 bars an inch;
// FIM A five bars 0.031 +- 0.008 in wide and 0.625 +- 0.125 in tall at 0,
// 1, 4, 7 and 8 sixteenths.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A grey image of a page: 0 black, 255 white.
struct Gray {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
  bool Dark(int x, int y) const {
    return x >= 0 && y >= 0 && x < width && y < height && pixels[static_cast<size_t>(y) * width + x] < 128;
  }
};

constexpr int kBarsDpi = 600;

// The page of the PostScript file as laid out (a landscape page turned back
// from the paper), rendered through `scratch` (removed again); empty when
// ghostscript made nothing.
Gray RenderPage(const std::string& file, int page, const std::string& scratch);

// The POSTNET code of `digits` whose element's top-left corner lies at
// (left, top) on the page, in thousandths of an inch: every bar found and
// within the tolerances (gtest failures otherwise).
void ExpectPostnetBars(const Gray& page, int left, int top, const std::string& digits);
// FIM A with its top-left corner at (left, top).
void ExpectFimBars(const Gray& page, int left, int top);
// How many dark bars stand in the box, in thousandths of an inch.
int BarCount(const Gray& page, int left, int top, int right, int bottom);
