// The sample database's customer labels and envelopes printed on the test
// printer (Wine's PostScript driver writing to a file), as a user prints
// them: the labels start where the user points in the Select First Label
// window, the envelopes carry POSTNET bar codes and a FIM. The job is read
// back with ghostscript: the text and its place on the page for the
// addresses, and a rendered image in which the bars are measured against
// the postal service's published tolerances.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "db/Database.h"
#include "db/fields/Field.h"
#include "db/tables/BtrieveTable.h"
#include "reportdesign/styles/TvLabelWin.h"
#include "reports/model/Report.h"
#include "reports/model/ReportStream.h"
#include "reports/output/BarCodes.h"
#include "reports/output/PrinterOutput.h"
#include "tests/reports/JobText.h"
#include "tests/reportdesign/LabelJob.h"
#include "tests/reports/SampleOnPrinter.h"
#include "tests/reports/TestPrinter.h"
#include "tests/services/DialogTestMain.h"
#include "tests/services/InputScript.h"
#include "tests/services/RealInput.h"
#include "tests/services/ScreenImage.h"

namespace {

class SampleLabels : public SampleOnPrinter {
 protected:
  void SetUp() override {
    db_ = OpenSample();
    ASSERT_TRUE(db_->IsOpen());
    TestPrinter::ClearJob();
    SetFirstLabelChooser(&chooser_);
  }
  void TearDown() override {
    SetFirstLabelChooser(nullptr);
    db_.reset();
  }

  std::unique_ptr<Database> db_;
  FirstLabelWindow chooser_;
};

TEST_F(SampleLabels, CustomerLabelsStartAtTheFifthLabelOfTheFirstSheet) {
  std::unique_ptr<Report> labels = StoredReport(db_.get(), "CUSTLBL");
  ASSERT_TRUE(labels);
  std::string caption;
  bool shot = false;
  InputScript script;
  script.OnWindow("Select First Label", [&](HWND window) {
    char text[64] = "";
    GetWindowTextA(window, text, sizeof text);
    caption = text;
    // Four steps to the right along the rows: label 5 (row 2, column 2).
    for (int i = 0; i < 4; ++i) PressKey(VK_RIGHT);
  });
  script.Then([&] {
    PumpInput();
    ScreenImage screen;
    if (screen.Capture()) shot = screen.WritePng(TAVRIN_BINARY_DIR "/select-first-label.png");
    PressKey(VK_RETURN);
    return true;
  });
  script.Start();
  PrinterOutput printer(&MainWindow());
  ASSERT_EQ(kRunCompleted, PrinterOutput::PrintReport(*labels, &MainWindow(), printer));
  script.Stop();
  EXPECT_TRUE(script.Finished());
  EXPECT_FALSE(script.TimedOut());
  EXPECT_EQ(caption, "Select First Label");
  EXPECT_TRUE(shot);
  EXPECT_EQ(labels->LabelsToSkip(), 4);

  const std::string job = TestPrinter::LastJob();
  ASSERT_FALSE(job.empty());
  EXPECT_EQ("Customer Mailing Labels", Dsc(job, "%%Title:"));
  // 40 customers: 26 on the first sheet from its fifth label, 14 on the next.
  ASSERT_EQ("2", Dsc(job, "%%Pages:"));
  const std::vector<std::string> zips = SortedZips(db_.get());
  ASSERT_EQ(zips.size(), 40u);
  std::map<int, std::string> first = ZipsByLabel(PageSpans(TestPrinter::JobFile(), 1));
  std::map<int, std::string> second = ZipsByLabel(PageSpans(TestPrinter::JobFile(), 2));
  std::map<int, std::string> expectFirst;
  std::map<int, std::string> expectSecond;
  for (int i = 0; i < 40; ++i)
    (i < 26 ? expectFirst[i + 4] : expectSecond[i - 26]) = zips[static_cast<size_t>(i)];
  EXPECT_EQ(first, expectFirst);
  EXPECT_EQ(second, expectSecond);
  CopyFileA(("Z:" + TestPrinter::JobFile()).c_str(), "Z:" TAVRIN_BINARY_DIR "/labels.ps", FALSE);
}

TEST_F(SampleLabels, CancelInSelectFirstLabelPrintsNothing) {
  std::unique_ptr<Report> labels = StoredReport(db_.get(), "CUSTLBL");
  ASSERT_TRUE(labels);
  InputScript script;
  script.OnWindow("Select First Label", [](HWND) { PressKey(VK_ESCAPE); });
  script.Start();
  PrinterOutput printer(&MainWindow());
  EXPECT_EQ(kRunNotPrepared, PrinterOutput::PrintReport(*labels, &MainWindow(), printer));
  script.Stop();
  EXPECT_TRUE(script.Finished());
  EXPECT_TRUE(TestPrinter::LastJob().empty());
}

// A grey image of a page: 0 black, 255 white.
struct Gray {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
  bool Dark(int x, int y) const {
    return x >= 0 && y >= 0 && x < width && y < height && pixels[static_cast<size_t>(y) * width + x] < 128;
  }
};

constexpr int kDpi = 600;

Gray RenderPage(const std::string& file, int page, const std::string& out) {
  RunCommand("gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=pgmraw -r" + std::to_string(kDpi) +
             " -dFirstPage=" + std::to_string(page) + " -dLastPage=" + std::to_string(page) +
             " -sOutputFile='" + out + "' '" + file + "' 2>/dev/null");
  Gray image;
  std::ifstream in(out, std::ios::binary);
  std::string magic;
  int depth = 0;
  in >> magic;
  // Ghostscript names itself in a comment line after the magic word.
  while (in >> std::ws && in.peek() == '#') in.ignore(1 << 16, '\n');
  in >> image.width >> image.height >> depth;
  in.get();
  if (magic != "P5" || depth != 255) return Gray();
  image.pixels.resize(static_cast<size_t>(image.width) * image.height);
  in.read(reinterpret_cast<char*>(image.pixels.data()), static_cast<std::streamsize>(image.pixels.size()));
  in.close();
  std::remove(out.c_str());
  return image;
}

// A bar found in a box of the image: its left edge, width and height in
// pixels (the height measured down its middle column).
struct Bar {
  int left;
  int width;
  int top;
  int height;
};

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
    int first = top;
    while (first < bottom && !image.Dark(middle, first)) ++first;
    int last = first;
    while (last + 1 < bottom && image.Dark(middle, last + 1)) ++last;
    bars.push_back({x, end - x + 1, first, last - first + 1});
    x = end;
  }
  return bars;
}

double Inches(int pixels) { return static_cast<double>(pixels) / kDpi; }

TEST_F(SampleLabels, EnvelopesCarryPostnetBarsAndFimWithinThePublishedTolerances) {
  std::unique_ptr<Report> envelopes = StoredReport(db_.get(), "CUSTENV");
  ASSERT_TRUE(envelopes);
  // The sample's envelopes print POSTNET; the FIM is switched on here too.
  EnvelopeStyle style = *envelopes->GetEnvelopeStyle();
  EnvelopeItem fim = style.Item(kEnvelopeFim);
  fim.enabled = 1;
  style.SetItem(kEnvelopeFim, fim);
  style.PlaceElement(kEnvelopeFim);
  ASSERT_EQ(1, envelopes->SetEnvelopeStyle(&style));
  PrinterOutput printer(&MainWindow());
  ASSERT_EQ(kRunCompleted, PrinterOutput::PrintReport(*envelopes, &MainWindow(), printer));
  const std::string job = TestPrinter::LastJob();
  ASSERT_FALSE(job.empty());
  CopyFileA(("Z:" + TestPrinter::JobFile()).c_str(), "Z:" TAVRIN_BINARY_DIR "/envelopes.ps", FALSE);
  EXPECT_EQ("40", Dsc(job, "%%Pages:"));
  const std::vector<std::string> zips = SortedZips(db_.get());
  ASSERT_EQ(zips.size(), 40u);

  // The first envelope: the delivery address, ending with the first ZIP.
  const std::string text = PageText(TestPrinter::JobFile(), 1);
  EXPECT_NE(std::string::npos, text.find("Sample Order Entry")) << text;
  EXPECT_NE(std::string::npos, text.find("  " + zips[0])) << text;

  const std::string image = TAVRIN_BINARY_DIR "/envelope-page1.pgm";
  const Gray page = RenderPage(TestPrinter::JobFile(), 1, image);
  ASSERT_GT(page.width, 0);
  RunCommand(
      "gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=png16m -r60 -dFirstPage=1 -dLastPage=1 "
      "-sOutputFile='" TAVRIN_BINARY_DIR "/envelope-page1.png' '" +
      TestPrinter::JobFile() + "' 2>/dev/null");
  auto px = [](int thousandths) { return thousandths * kDpi / 1000; };
  const EnvelopeStyle& used = *envelopes->GetEnvelopeStyle();
  const EnvelopeItem postnet = used.Item(kEnvelopePostnet);
  const int left = envelopes->settings.LeftMargin() + postnet.x;
  const int top = envelopes->settings.TopMargin() + postnet.y;
  // The bars stand on a base line 0.125 in below the element's top.
  const std::vector<Bar> bars = BarsIn(page, px(left - 100), px(top - 100), px(left + 3000), px(top + 200));
  std::string digits;
  ASSERT_TRUE(ExtractZipDigits(zips[0], &digits));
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
      EXPECT_GE(pitch, 1.0 / 24 - 0.001);
      EXPECT_LE(pitch, 1.0 / 20 + 0.001);
    }
  }
  // The FIM: five bars 0.031 +- 0.008 in wide and 0.625 +- 0.125 in tall
  // from the top edge, 0.0625 +- 0.012 in apart where they stand next to
  // each other (pattern A: bars at 0, 1, 4, 7 and 8 sixteenths).
  const EnvelopeItem mark = used.Item(kEnvelopeFim);
  const int fimLeft = envelopes->settings.LeftMargin() + mark.x;
  const int fimTop = envelopes->settings.TopMargin() + mark.y;
  const std::vector<Bar> fimBars =
      BarsIn(page, px(fimLeft - 100), px(fimTop), px(fimLeft + 700), px(fimTop + 800));
  ASSERT_EQ(fimBars.size(), 5u);
  const int sixteenths[] = {0, 1, 4, 7, 8};
  for (size_t i = 0; i < fimBars.size(); ++i) {
    SCOPED_TRACE("FIM bar " + std::to_string(i));
    EXPECT_GE(Inches(fimBars[i].width), 0.023);
    EXPECT_LE(Inches(fimBars[i].width), 0.039);
    EXPECT_GE(Inches(fimBars[i].height), 0.500);
    EXPECT_LE(Inches(fimBars[i].height), 0.750);
    const double at = Inches(fimBars[i].left - fimBars[0].left);
    EXPECT_NEAR(at, sixteenths[i] * 0.0625, 0.012);
  }
}

}  // namespace
