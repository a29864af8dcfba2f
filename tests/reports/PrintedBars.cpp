/*
 * Renders one page to a grey image through ghostscript and measures the dark bars inside a box of
 * it. RenderPage produces the image; the checks turn their box from thousandths of an inch into
 * pixels, let BarsIn scan it and compare what it finds, turned back into inches, with the
 * tolerances. Both conversions hold only for a page rendered at kBarsDpi.
 */
#include "tests/reports/PrintedBars.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "reports/output/BarCodes.h"
#include "tests/reports/JobText.h"

namespace {

// A bar found in a box of the image: its left edge, width and height in
// pixels (the height measured down its middle column).
struct Bar {
  int left;
  int width;
  int top;
  int height;
};

// Adjacent columns that each hold a dark pixel between top and bottom form one bar, so two bars
// count separately only with a fully light column between them.
std::vector<Bar> BarsIn(const Gray& image, int left, int top, int right, int bottom) {
  std::vector<Bar> bars;
  for (int x = left; x < right; ++x) {
    bool dark = false;
    for (int y = top; y < bottom && !dark; ++y) dark = image.Dark(x, y);
    if (!dark) continue;
    int end = x;
    for (bool more = true; more && end < right;) {
      more = false;
      for (int y = top; y < bottom && !more; ++y) more = image.Dark(end + 1, y);
      if (more) ++end;
    }
    const int middle = (x + end) / 2;
    // Only the first dark run down the middle column is measured; anything dark below a gap is
    // left out of the height.
    int first = top;
    while (first < bottom && !image.Dark(middle, first)) ++first;
    int last = first;
    while (last + 1 < bottom && image.Dark(middle, last + 1)) ++last;
    bars.push_back({x, end - x + 1, first, last - first + 1});
    // The loop's own ++x then goes on with the column after the bar.
    x = end;
  }
  return bars;
}

double Inches(int pixels) { return static_cast<double>(pixels) / kBarsDpi; }
// Whole-number division: 125 thousandths become 75 pixels at 600 dots an inch.
int Px(int thousandths) { return thousandths * kBarsDpi / 1000; }

}  // namespace

Gray RenderPage(const std::string& file, int page, const std::string& scratch) {
  RunCommand("gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=pgmraw -r" + std::to_string(kBarsDpi) +
             " -dFirstPage=" + std::to_string(page) + " -dLastPage=" + std::to_string(page) +
             " -sOutputFile='" + scratch + "'" + LaidOutOptions(file) + " '" + file + "' 2>/dev/null");
  Gray image;
  std::ifstream in(scratch, std::ios::binary);
  std::string magic;
  int depth = 0;
  in >> magic;
  // Ghostscript names itself in a comment line after the magic word.
  while (in >> std::ws && in.peek() == '#') in.ignore(1 << 16, '\n');
  in >> image.width >> image.height >> depth;
  // Takes exactly the one separator byte; skipping white space here could swallow pixels whose
  // values look like blanks.
  in.get();
  if (magic != "P5" || depth != 255) return Gray();
  image.pixels.resize(static_cast<size_t>(image.width) * image.height);
  in.read(reinterpret_cast<char*>(image.pixels.data()), static_cast<std::streamsize>(image.pixels.size()));
  in.close();
  std::remove(scratch.c_str());
  return image;
}

int BarCount(const Gray& page, int left, int top, int right, int bottom) {
  return static_cast<int>(BarsIn(page, Px(left), Px(top), Px(right), Px(bottom)).size());
}

void ExpectPostnetBars(const Gray& page, int left, int top, const std::string& digits) {
  // The bars stand on a base line 0.125 in below the element's top.
  const std::vector<Bar> bars = BarsIn(page, Px(left - 100), Px(top - 100), Px(left + 3000), Px(top + 200));
  // Supplies the number of bars and their full or half pattern; the positions measured on the page
  // are judged by the tolerances alone.
  const std::vector<Rect> expected = PostnetBars(digits, 0, 0);
  ASSERT_EQ(bars.size(), expected.size());
  for (size_t i = 0; i < bars.size(); ++i) {
    SCOPED_TRACE("POSTNET bar " + std::to_string(i));
    const bool full = expected[i].Height() == kPostnetFullBar;
    EXPECT_GE(Inches(bars[i].width), 0.015);
    EXPECT_LE(Inches(bars[i].width), 0.025);
    EXPECT_GE(Inches(bars[i].height), full ? 0.115 : 0.040);
    EXPECT_LE(Inches(bars[i].height), full ? 0.135 : 0.060);
    // All bars stand on one base line.
    EXPECT_LE(std::abs(bars[i].top + bars[i].height - (bars[0].top + bars[0].height)), 1);
    if (i > 0) {
      // 22 +- 2 bars to the inch.
      const double pitch = Inches(bars[i].left - bars[i - 1].left);
      // With the 0.001 slack the pitch may run from 25 to 30 whole pixels.
      EXPECT_GE(pitch, 1.0 / 24 - 0.001);
      EXPECT_LE(pitch, 1.0 / 20 + 0.001);
    }
  }
}

void ExpectFimBars(const Gray& page, int left, int top) {
  const std::vector<Bar> bars = BarsIn(page, Px(left - 100), Px(top), Px(left + 700), Px(top + 800));
  ASSERT_EQ(bars.size(), 5u);
  // Left edges in sixteenths of an inch from the first bar: the fourth belongs at 7 * 0.0625 =
  // 0.4375 in.
  const int sixteenths[] = {0, 1, 4, 7, 8};
  for (size_t i = 0; i < bars.size(); ++i) {
    SCOPED_TRACE("FIM bar " + std::to_string(i));
    EXPECT_GE(Inches(bars[i].width), 0.023);
    EXPECT_LE(Inches(bars[i].width), 0.039);
    EXPECT_GE(Inches(bars[i].height), 0.500);
    EXPECT_LE(Inches(bars[i].height), 0.750);
    EXPECT_NEAR(Inches(bars[i].left - bars[0].left), sixteenths[i] * 0.0625, 0.012);
  }
}
