// Print jobs on the test printer (Wine's PostScript driver writing to a
// file): the sample customer report checked by the job's DSC comments and
// by ghostscript's text of its pages, its totals against the customer
// table; landscape chosen in Printer Options; Cancel in the Printing Report
// dialog; the job's refusals; page totals across page breaks; the papers of
// the printer that ./run.sh installs.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "db/tables/BtrieveTable.h"
#include "db/Database.h"
#include "db/fields/Field.h"
#include "db/views/ViewSpec.h"
#include "platform/owl/Dialog.h"
#include "reports/output/FilePrinter.h"
#include "reports/windows/PrinterOptionsDialog.h"
#include "reports/output/PrinterOutput.h"
#include "reports/windows/PrintingDialog.h"
#include "reports/model/Report.h"
#include "reports/model/ReportStream.h"
#include "reports/run/ReportTotals.h"
#include "resources/ResourceIds.h"
#include "tests/reports/JobText.h"
#include "tests/reports/PrintWinSupport.h"
#include "tests/reports/RecordingOutput.h"
#include "tests/reports/ReportFixtures.h"
#include "tests/reports/SampleOnPrinter.h"
#include "tests/reports/TestPrinter.h"

namespace {

std::string FieldText(Field* field) {
  char text[256] = "";
  if (field) field->GetText(text, sizeof text);
  std::string value = text;
  while (!value.empty() && value.back() == ' ') value.pop_back();
  return value;
}

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// An amount as the report prints a credit: "1234.50".
std::string Amount(double value) {
  char digits[32];
  std::snprintf(digits, sizeof digits, "%.2f", value);
  return digits;
}

// The count and the sum of credits of a state, or of all customers ("").
struct Totals {
  int count = 0;
  double credit = 0;
};

// The sample database, copied once, with its customer report and the first
// customer in the report's order (state, then name).
class SampleCustomers : public SampleOnPrinter {
 protected:
  void SetUp() override {
    db_ = OpenSample();
    ASSERT_TRUE(db_->IsOpen());
    BtrieveTable reports(db_.get(), "_REPORTS");
    ASSERT_EQ(0, reports.Open(-2));
    for (int op = 12; !report_ && reports.Get(op, nullptr) == 0; op = 6) {
      if (FieldText(reports.FindField("REPID")) != "CUSTLIST") continue;
      Field* body = reports.FindField("REPORT");
      std::vector<uint8_t> stream(static_cast<size_t>(body->GetDataLength()));
      body->GetBytes(stream.data(), static_cast<int>(stream.size()));
      int status = 0;
      report_ = ReadReportStream(stream.data(), stream.size(), db_.get(), nullptr, nullptr, &status);
    }
    reports.Close();
    ASSERT_TRUE(report_);
    BtrieveTable customers(db_.get(), "CUSTOMER");
    ASSERT_EQ(0, customers.Open(-2));
    std::string best;
    for (int op = 12; customers.Get(op, nullptr) == 0; op = 6) {
      const std::string key =
          FieldText(customers.FindField("STATE")) + "|" + FieldText(customers.FindField("NAME"));
      if (best.empty() || key < best) best = key;
      double credit = 0;
      customers.FindField("CREDIT")->GetDouble(credit);
      for (const std::string& group : {FieldText(customers.FindField("STATE")), std::string()}) {
        ++totals_[group].count;
        totals_[group].credit += credit;
      }
    }
    customers.Close();
    firstCustomer_ = best.substr(best.find('|') + 1);
    TestPrinter::ClearJob();
  }
  void TearDown() override {
    report_.reset();
    db_.reset();
  }

  std::unique_ptr<Database> db_;
  std::unique_ptr<Report> report_;
  std::string firstCustomer_;
  // By state, and "" for every customer.
  std::map<std::string, Totals> totals_;
};

TEST_F(SampleCustomers, CustomerReportPrintsAsAPostScriptJob) {
  PrinterOutput printer(&MainWindow());
  ASSERT_EQ(kRunCompleted, PrinterOutput::PrintReport(*report_, &MainWindow(), printer));
  const std::string job = TestPrinter::LastJob();
  ASSERT_FALSE(job.empty());
  EXPECT_EQ("Customers by State", Dsc(job, "%%Title:"));
  EXPECT_EQ("Portrait", Dsc(job, "%%Orientation:"));
  const int pages = printer.GetPageCount();
  ASSERT_GE(pages, 1);
  EXPECT_EQ(std::to_string(pages), Dsc(job, "%%Pages:"));
  EXPECT_EQ(pages, Count(job, "\n%%Page: "));
  const std::string first = PageText(TestPrinter::JobFile(), 1);
  EXPECT_NE(std::string::npos, first.find("Customers by State")) << first;
  EXPECT_NE(std::string::npos, first.find(firstCustomer_)) << first;
  // Every page's footer numbers it; the grand total ends the last page.
  for (int page = 1; page <= pages; ++page)
    EXPECT_NE(std::string::npos, PageText(TestPrinter::JobFile(), page).find("Page " + std::to_string(page)))
        << "page " << page;
  // The totals printed are the table's: each state's count and credit, then
  // the grand total.
  std::string text;
  for (int page = 1; page <= pages; ++page) text += PageText(TestPrinter::JobFile(), page) + "\n";
  std::map<std::string, Totals> printed;
  const std::regex stateLine("([0-9]+) customers in ([A-Z]{2}) +([-0-9]+\\.[0-9]{2})");
  for (std::sregex_iterator it(text.begin(), text.end(), stateLine), end; it != end; ++it)
    printed[(*it)[2]] = {std::stoi((*it)[1]), 0};
  for (const auto& [state, expected] : totals_) {
    if (state.empty()) continue;
    EXPECT_EQ(printed[state].count, expected.count) << state;
    EXPECT_NE(std::string::npos, text.find(std::to_string(expected.count) + " customers in " + state))
        << state << "\n"
        << text;
    const std::regex sum(std::to_string(expected.count) + " customers in " + state + " +" +
                         Amount(expected.credit));
    EXPECT_TRUE(std::regex_search(text, sum)) << state << " " << Amount(expected.credit) << "\n" << text;
  }
  EXPECT_EQ(printed.size() + 1, totals_.size());
  const Totals& all = totals_[""];
  EXPECT_EQ(40, all.count);
  EXPECT_EQ("549000.00", Amount(all.credit));
  EXPECT_TRUE(std::regex_search(PageText(TestPrinter::JobFile(), pages),
                                std::regex(std::to_string(all.count) + " customers +" + Amount(all.credit))))
      << PageText(TestPrinter::JobFile(), pages);
  CopyFileA(("Z:" + TestPrinter::JobFile()).c_str(), "Z:" TAVRIN_BINARY_DIR "/customers.ps", FALSE);
  // The first page as an image, for a look.
  RunCommand(
      "gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=png16m -r60 -dFirstPage=1 -dLastPage=1 "
      "-sOutputFile='" TAVRIN_BINARY_DIR "/customers-page1.png' '" +
      TestPrinter::JobFile() + "' 2>/dev/null");
}

TEST_F(SampleCustomers, LandscapeFromPrinterOptionsGivesALandscapeJob) {
  PrinterSpec spec;
  GetSharedDefaultPrinter(&spec.device, &spec.driver, &spec.port);
  report_->settings.ToPrinterSpec(spec);
  owl::Dialog::SetModalSeam([](owl::Dialog& dialog) {
    SendMessageA(dialog.Handle(), WM_COMMAND, MAKEWPARAM(IDC_PRINTER_LANDSCAPE, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog.Handle(), IDC_PRINTER_LANDSCAPE)));
    CheckRadioButton(dialog.Handle(), IDC_PRINTER_PORTRAIT, IDC_PRINTER_LANDSCAPE, IDC_PRINTER_LANDSCAPE);
    SendMessageA(dialog.Handle(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog.Handle(), IDOK)));
  });
  PrinterOptionsDialog options(&MainWindow(), &spec, kOptionsShowSetup);
  const int result = options.Execute();
  owl::Dialog::SetModalSeam(nullptr);
  ASSERT_EQ(IDOK, result);
  EXPECT_EQ(kLandscape, spec.orientation);
  report_->settings.FromPrinterSpec(spec);
  PrinterOutput printer(&MainWindow());
  ASSERT_EQ(kRunCompleted, PrinterOutput::PrintReport(*report_, &MainWindow(), printer));
  const std::string job = TestPrinter::LastJob();
  EXPECT_EQ("Landscape", Dsc(job, "%%Orientation:"));
  EXPECT_EQ(std::to_string(printer.GetPageCount()), Dsc(job, "%%Pages:"));
}

// Presses Cancel in the Printing Report dialog once a few records are read.
class CancellingPrinter : public PrinterOutput {
 public:
  using PrinterOutput::PrinterOutput;
  void ShowRecordCount(int32_t count) override {
    PrinterOutput::ShowRecordCount(count);
    if (count == 0 && Dialog())
      recordsShownAtZero = IsWindowVisible(GetDlgItem(Dialog()->Handle(), IDC_PRINTING_RECORDS_LABEL));
    if (count == 3 && Dialog())
      SendMessageA(Dialog()->Handle(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                   reinterpret_cast<LPARAM>(GetDlgItem(Dialog()->Handle(), IDCANCEL)));
  }
  bool recordsShownAtZero = false;
};

TEST_F(SampleCustomers, CancelStopsTheJobAndLeavesNoDocument) {
  CancellingPrinter printer(&MainWindow());
  PrinterOutput::PrintReport(*report_, &MainWindow(), printer);
  EXPECT_EQ(kRunStopped, report_->RunResult());
  EXPECT_TRUE(printer.recordsShownAtZero);
  EXPECT_EQ(nullptr, printer.Dialog()) << "the dialog goes with the job";
  EXPECT_EQ(kJobNone, printer.State());
  EXPECT_EQ(std::string::npos, TestPrinter::LastJob().find("%%EOF"));
  // A cancelled job does not refuse the next one.
  PrinterOutput next(&MainWindow());
  ASSERT_EQ(0, next.StartJob("Next", 1000, 0));
  EXPECT_EQ(0, next.EndJob(1, 1));
}

TEST_F(SampleCustomers, JobRefusals) {
  PrinterOutput printer(&MainWindow());
  EXPECT_EQ(-3, printer.EndJob(1, 0)) << "no job to end";
  const std::string longName = "A document name of more than thirty characters";
  ASSERT_EQ(0, printer.StartJob(longName.c_str(), 1000, 0));
  EXPECT_EQ(-4, printer.StartJob("Second", 1000, 0)) << "one job at a time";
  EXPECT_EQ(kJobPrinting, printer.State());
  EXPECT_EQ(longName.substr(0, 30), printer.DocumentName());
  ASSERT_EQ(1, printer.StartPage());
  EXPECT_EQ(0, printer.EndJob(1, 0));
  EXPECT_EQ(longName.substr(0, 30), Dsc(TestPrinter::LastJob(), "%%Title:"));
  EXPECT_EQ(1, printer.GetPageCount());
}

// The printer that ./run.sh installs offers the papers of the reports, the
// labels and the envelopes by their paper codes: Letter (1), Legal (5),
// Executive (7), A4 (9) and the #10 (20), DL (27), C5 (28) and Monarch (37)
// envelopes.
TEST(RunPrinter, ItsDriverOffersTheReportsPapers) {
  ASSERT_TRUE(TestPrinter::Install());
  FilePrinter printer;
  printer.name = "Tavrin File Printer";
  printer.driver = "Tavrin File Printer PostScript";
  printer.ppd = "Z:" TAVRIN_SOURCE_DIR "/scripts/printer/Tavrin.ppd";
  for (char& c : printer.ppd)
    if (c == '/') c = '\\';
  printer.port = "LPT2:";
  printer.target = TestPrinter::JobFile() + ".run";
  ASSERT_TRUE(InstallFilePrinter(printer));
  const int count =
      DeviceCapabilitiesA(printer.name.c_str(), printer.port.c_str(), DC_PAPERS, nullptr, nullptr);
  std::vector<WORD> codes(count > 0 ? static_cast<size_t>(count) : 0);
  if (count > 0)
    DeviceCapabilitiesA(printer.name.c_str(), printer.port.c_str(), DC_PAPERS,
                        reinterpret_cast<char*>(codes.data()), nullptr);
  for (WORD code : {DMPAPER_LETTER, DMPAPER_LEGAL, DMPAPER_EXECUTIVE, DMPAPER_A4, DMPAPER_ENV_10,
                    DMPAPER_ENV_DL, DMPAPER_ENV_C5, DMPAPER_ENV_MONARCH})
    EXPECT_NE(std::find(codes.begin(), codes.end(), code), codes.end()) << "paper " << code;
  // The test printer stays the default printer of the other tests.
  EXPECT_TRUE(RemovePrinter(printer.name));
  EXPECT_TRUE(SetDefaultPrinterA(TestPrinter::kName));
  PrinterSettings::ForgetDefaultPrinter();
}

// Regression: a page total (a counter cleared by the Page Header, printed in
// the Page Footer) counted the record whose line broke the page, so each
// page but the last showed one record too many and the next one too few.
TEST(PrintedPageTotals, EachPageCountsTheLinesPrintedOnIt) {
  using report_fixtures::AddCounter;
  using report_fixtures::AddElement;
  const std::vector<SourceColumn> columns = {{"NAME", kFieldCharacter, 20}};
  auto report = std::make_unique<Report>(kReportStandard, nullptr);
  report->settings.SetName("Page totals");
  ViewSpec spec;
  spec.SetTableId("T");
  report->GetDataView().SetFromSpec(spec);
  report_fixtures::AddField(*report, kViewFieldDatabase, "NAME",
                            report_fixtures::MakeFieldDef("T", "NAME", kFieldCharacter, 20));
  AddCounter(*report, "PAGECNT", "NAME", kTotalCountAll, kEventPageHeader);
  AddElement(*report, "Detail", report->RegionAt(1)->def.Id(), kEventNextRecord, {"{NAME}"});
  AddElement(*report, "PF", report->RegionAt(2)->def.Id(), kEventPageFooter,
             {"Page {.Page}: {PAGECNT} rows"});
  std::vector<std::string> names;
  for (int i = 1; i <= 150; ++i) names.push_back("Row" + std::to_string(1000 + i));
  std::vector<std::vector<const char*>> rows;
  for (const std::string& name : names) rows.push_back({name.c_str()});
  TableSource source(columns, rows);
  UseSource(*report, &source);
  ASSERT_TRUE(TestPrinter::Install());
  TestPrinter::ClearJob();
  PrinterOutput printer(&MainWindow());
  ASSERT_EQ(kRunCompleted, PrinterOutput::PrintReport(*report, &MainWindow(), printer));
  const int pages = printer.GetPageCount();
  ASSERT_GE(pages, 2) << "the rows fill more than a page";
  int total = 0;
  const std::regex row("Row1[0-9]{3}");
  for (int page = 1; page <= pages; ++page) {
    const std::string text = PageText(TestPrinter::JobFile(), page);
    const int lines = static_cast<int>(
        std::distance(std::sregex_iterator(text.begin(), text.end(), row), std::sregex_iterator()));
    total += lines;
    EXPECT_NE(std::string::npos,
              text.find("Page " + std::to_string(page) + ": " + std::to_string(lines) + " rows"))
        << text;
  }
  EXPECT_EQ(150, total);
}

}  // namespace
