// Print jobs on the test printer (Wine's PostScript driver writing to a
// file): the sample customer report checked by the job's DSC comments and
// by ghostscript's text of its pages; landscape chosen in Printer Options;
// Cancel in the Printing Report dialog; the job's refusals.
#include <gtest/gtest.h>
#include <windows.h>
#undef ReportEvent

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "db/tables/BtrieveTable.h"
#include "db/Database.h"
#include "db/fields/Field.h"
#include "platform/owl/Dialog.h"
#include "reports/windows/PrinterOptionsDialog.h"
#include "reports/output/PrinterOutput.h"
#include "reports/windows/PrintingDialog.h"
#include "reports/model/Report.h"
#include "reports/model/ReportStream.h"
#include "resources/ResourceIds.h"
#include "tests/reports/JobText.h"
#include "tests/reports/PrintWinSupport.h"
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
      const std::string key = FieldText(customers.FindField("STATE")) + "|" + FieldText(customers.FindField("NAME"));
      if (best.empty() || key < best) best = key;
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
  EXPECT_NE(std::string::npos, PageText(TestPrinter::JobFile(), pages).find("customers"));
  // The first page as an image, for a look.
  RunCommand("gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=png16m -r60 -dFirstPage=1 -dLastPage=1 -sOutputFile='" TAVRIN_BINARY_DIR
          "/customers-page1.png' '" + TestPrinter::JobFile() + "' 2>/dev/null");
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
    if (count == 0 && Dialog()) recordsShownAtZero = IsWindowVisible(GetDlgItem(Dialog()->Handle(), IDC_PRINTING_RECORDS_LABEL));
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

}  // namespace

