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
#include "tests/reports/PrintedBars.h"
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
  // The #10 envelope lies across the paper the printer lists standing.
  EXPECT_EQ("Env10", Dsc(job, "%%BeginFeature: *PageSize"));
  EXPECT_EQ("Landscape", Dsc(job, "%%Orientation:"));
  const std::vector<std::string> zips = SortedZips(db_.get());
  ASSERT_EQ(zips.size(), 40u);

  // The first envelope: the delivery address, ending with the first ZIP.
  const std::string text = PageText(TestPrinter::JobFile(), 1);
  EXPECT_NE(std::string::npos, text.find("Sample Order Entry")) << text;
  EXPECT_NE(std::string::npos, text.find("  " + zips[0])) << text;

  const Gray page = RenderPage(TestPrinter::JobFile(), 1, TAVRIN_BINARY_DIR "/envelope-page1.pgm");
  // The envelope as laid out: 9.5 by 4.125 in at 600 dots an inch.
  ASSERT_EQ(page.width, 5700);
  ASSERT_EQ(page.height, 2475);
  RunCommand(
      "gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=png16m -r60 -dFirstPage=1 -dLastPage=1 "
      "-sOutputFile='" TAVRIN_BINARY_DIR "/envelope-page1.png' '" +
      TestPrinter::JobFile() + "' 2>/dev/null");
  const EnvelopeStyle& used = *envelopes->GetEnvelopeStyle();
  const EnvelopeItem postnet = used.Item(kEnvelopePostnet);
  std::string digits;
  ASSERT_TRUE(ExtractZipDigits(zips[0], &digits));
  ExpectPostnetBars(page, envelopes->settings.LeftMargin() + postnet.x,
                    envelopes->settings.TopMargin() + postnet.y, digits);
  const EnvelopeItem mark = used.Item(kEnvelopeFim);
  ExpectFimBars(page, envelopes->settings.LeftMargin() + mark.x, envelopes->settings.TopMargin() + mark.y);
}

}  // namespace
