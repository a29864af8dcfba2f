// Exporting and importing the sample database's customers through the
// customer form's Export and Import commands, their dialogs and process
// windows: every field of every customer comes back after the table was
// emptied, and a file with every kind of bad line puts exactly those lines
// in the suspense file while the good lines are stored.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/base/TempDir.h"
#include "db/tables/BtrieveTable.h"
#include "db/Database.h"
#include "db/fields/Field.h"
#include "designs/DxTemplate.h"
#include "forms/datawindow/Form.h"
#include "resources/ResourceIds.h"
#include "shell/FMgrMain.h"
#include "shell/OpenDatabase.h"
#include "tests/shell/DatabaseFixture.h"
#include "tests/shell/OpenForms.h"

#ifdef TAVRIN_SAMPLE_DIR
namespace {

const std::vector<std::string> kFields = {"CUSTNO", "NAME",  "CONTACT", "ADDRESS", "CITY",  "STATE",
                                          "ZIP",    "PHONE", "TERMS",   "CREDIT",  "SINCE", "NOTES"};

std::string FileText(const std::string& hostPath) {
  const std::vector<uint8_t> bytes = ReadWholeFile(hostPath);
  return std::string(bytes.begin(), bytes.end());
}

class SampleExchangeTest : public DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(CopySample());
    StartWith("[Confirmation]\r\nCloseDatabase=0\r\n", WindowsPathOf("SAMPLE\\SAMPLE.DDF").c_str());
    ASSERT_NE(nullptr, openDatabase);
    form_ = OpenStoredForm(Frame(), "CUSTFORM");
    Pump();
    ASSERT_NE(nullptr, form_);
    // Every field of the customer, delimited by commas.
    DxTemplate& tmpl = form_->ExchangeTemplate();
    tmpl.recordFormat = 1;
    tmpl.delimiter = ',';
    std::string names;
    for (const std::string& name : kFields) names += (names.empty() ? "" : ",") + name;
    tmpl.fieldNames = names;
    tmpl.widths = {8, 30, 24, 30, 20, 2, 10, 14, 6, 12, 10, 2000};
  }

  // Every customer in key order, each as its fields' texts joined by "|".
  std::vector<std::string> Customers() const {
    std::vector<std::string> all;
    BtrieveTable customers(openDatabase, "CUSTOMER");
    if (customers.Open(0) != 0) return {"(cannot open)"};
    for (int op = 12; customers.Get(op, nullptr) == 0; op = 6) {
      std::string row;
      for (const std::string& name : kFields) {
        Field* field = customers.FindField(name.c_str());
        row += (field ? field->TextOf() : std::string("(no field)")) + "|";
      }
      all.push_back(row);
    }
    customers.Close();
    return all;
  }

  void EmptyCustomers() {
    BtrieveTable customers(openDatabase, "CUSTOMER");
    ASSERT_EQ(0, customers.Open(0));
    while (customers.Get(12, nullptr) == 0) ASSERT_EQ(0, customers.Delete());
    customers.Close();
    ASSERT_TRUE(Customers().empty());
  }

  void Export() {
    ExchangeRun run;
    run.command = CM_EXPORT;
    run.file = WindowsPathOf("customers.txt");
    RunExchange(form_, run);
  }
  void Import(const std::string& hostFile, const std::string& suspense) {
    ExchangeRun run;
    run.command = CM_IMPORT;
    run.file = WindowsPathOf(hostFile);
    run.editOption = IDC_DX_NO_EDITING;
    run.suspenseFile = suspense.empty() ? std::string() : WindowsPathOf(suspense);
    RunExchange(form_, run);
  }

  Form* form_ = nullptr;
};

TEST_F(SampleExchangeTest, ExportedCustomersImportBackIntoTheEmptiedTableAsTheyWere) {
  const std::vector<std::string> before = Customers();
  ASSERT_GE(before.size(), 10u);
  Export();
  EXPECT_EQ(0, form_->ProcessMode());
  // Notes of two lines stay inside their quotes.
  const std::string text = FileText(HostPathOf("customers.txt"));
  EXPECT_EQ(0u, text.find("\"1001\",\"")) << text.substr(0, 200);
  EXPECT_NE(std::string::npos, text.find("building.\r\nCall ahead")) << text.substr(0, 200);

  EmptyCustomers();
  Import("customers.txt", "");
  EXPECT_EQ(0, form_->ProcessMode());
  const std::vector<std::string> after = Customers();
  ASSERT_EQ(before.size(), after.size());
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(before[i], after[i]) << i;
}

// Each kind of bad line, among the exported good ones: the suspense file
// holds exactly the bad lines in their order and every good one is stored.
TEST_F(SampleExchangeTest, EveryKindOfBadLineGoesToTheSuspenseFileAndOnlyThose) {
  const std::vector<std::string> before = Customers();
  ASSERT_GE(before.size(), 3u);
  Export();
  const std::string exported = FileText(HostPathOf("customers.txt"));
  ASSERT_FALSE(exported.empty());

  // A new customer's line with one field replaced.
  auto line = [](size_t field, const std::string& value) {
    std::vector<std::string> values = {"\"2001\"",   "\"Cedar Works\"", "\"Ann Lee\"",   "\"1 Elm St\"",
                                       "\"Dayton\"", "\"OH\"",          "\"45402\"",     "\"(937) 555-0101\"",
                                       "\"NET30\"",  "\"2000.00\"",     "\"3/12/1990\"", "\"\""};
    if (field < values.size()) values[field] = value;
    std::string text;
    for (const std::string& v : values) text += (text.empty() ? "" : ",") + v;
    return text;
  };
  struct Bad {
    const char* kind;
    std::string text;
  };
  const Bad bad[] = {
      {"too many fields", line(99, "") + ",\"extra\""},
      {"too few fields", "\"2002\",\"Birch Co\""},
      {"too many quotes", line(1, "\"Bir\"\"ch\"")},
      {"state without a code", line(5, "\"ZZ\"")},
      {"terms without a code", line(8, "\"BOGUS\"")},
      {"no date", line(10, "\"45/77/1990\"")},
      // Regression: the digits at its head were stored (12.00) and the
      // line counted as processed.
      {"credit that is no number", line(9, "\"12abc-x.\"")},
      {"credit without a digit", line(9, "\"none\"")},
      {"required name empty", line(1, "\"\"")},
      {"field too long", line(1, "\"" + std::string(1200, 'x') + "\"")},
      {"line too long", line(11, "\"" + std::string(33000, 'n') + "\"")},
  };
  std::string file;
  std::string expected;
  size_t at = 0;
  for (const Bad& b : bad) {
    // One good record before each bad line, then the rest (a record ends
    // where the next one's first quote follows its line end).
    const size_t end = exported.find("\r\n\"", at);
    if (end != std::string::npos) {
      file += exported.substr(at, end + 2 - at);
      at = end + 2;
    }
    file += b.text + "\r\n";
    expected += b.text + "\r\n";
  }
  file += exported.substr(at);
  WriteWholeFile(HostPathOf("mixed.txt"), std::vector<uint8_t>(file.begin(), file.end()));

  EmptyCustomers();
  Import("mixed.txt", "suspense.txt");
  EXPECT_EQ(0, form_->ProcessMode());
  const std::string suspense = FileText(HostPathOf("suspense.txt"));
  EXPECT_EQ(expected.size(), suspense.size());
  for (const Bad& b : bad) EXPECT_NE(suspense.find(b.text + "\r\n"), std::string::npos) << b.kind;
  EXPECT_TRUE(suspense == expected) << "the bad lines in their order, no other";
  EXPECT_EQ(before, Customers()) << "every good line stored, no bad one";
}

}  // namespace
#endif
