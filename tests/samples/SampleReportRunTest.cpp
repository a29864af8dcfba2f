// The sample database's reports sent to a text file through the database:
// the customer list's records in break order, with group and grand totals
// that match what the test sums from the customer table itself; the
// customers of one state, the one typed at start-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "db/tables/BtrieveTable.h"
#include "db/Database.h"
#include "db/fields/Field.h"
#include "reports/model/Report.h"
#include "reports/output/ReportOutput.h"
#include "reports/model/ReportStream.h"
#include "reports/output/ReportTextFile.h"
#include "reports/run/StartupValues.h"
#include "services/process/ProcessCore.h"
#include "tests/samples/SampleDir.h"

namespace {

// Tells the report run that its destination is a file; the text itself goes to the file named in
// the options.
class FileOutput : public ReportOutput {
 public:
  int GetKind() const override { return kOutputFile; }
};

std::string Trimmed(const std::string& text) {
  const size_t end = text.find_last_not_of(' ');
  // Empty or blank text is handled first, because substr would throw if it were given npos as its
  // start.
  return end == std::string::npos ? std::string() : text.substr(text.find_first_not_of(' '), end + 1);
}

// Reads the field as trimmed text, so that padding does not matter when it is compared with an id
// or a printed cell.
std::string Text(const Field* field) {
  char buffer[64] = "";
  field->GetText(buffer, sizeof buffer);
  return Trimmed(buffer);
}

// Empty pieces between separators are kept, but an empty last one is dropped. Split at tabs, "\t5
// customers\t\t\t90" gives five pieces with the number last, and a file that ends in "\r\n" gives
// no extra line.
std::vector<std::string> Split(const std::string& text, const std::string& by) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t at; (at = text.find(by, start)) != std::string::npos; start = at + by.size())
    parts.push_back(text.substr(start, at - start));
  if (start < text.size()) parts.push_back(text.substr(start));
  return parts;
}

// Returns null when the table does not open, no record has the id, or the stream cannot be read.
std::unique_ptr<Report> LoadSampleReport(Database& db, const char* id) {
  std::unique_ptr<Report> report;
  BtrieveTable reports(&db, "_REPORTS");
  if (reports.Open(-2) != 0) return nullptr;
  // Operation 12 gets the first record and 6 the next. The continue below still passes through op
  // = 6, and a non-zero status ends the search at the end of the table.
  for (int op = 12; !report && reports.Get(op, nullptr) == 0; op = 6) {
    if (Text(reports.FindField("REPID")) != id) continue;
    Field* body = reports.FindField("REPORT");
    // The buffer takes the length of this record's data, which differs from report to report.
    std::vector<uint8_t> stream(static_cast<size_t>(body->GetDataLength()));
    body->GetBytes(stream.data(), static_cast<int>(stream.size()));
    int status = 0;
    report = ReadReportStream(stream.data(), stream.size(), &db, nullptr, nullptr, &status);
  }
  reports.Close();
  return report;
}

std::vector<std::string> ReadLines(const std::string& fileName) {
  // Binary mode keeps the "\r\n" pairs by which the lines are split.
  std::ifstream in(fileName, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return Split(bytes.str(), "\r\n");
}

// Types a state into the report's prompt field, as a user would in the
// start-up dialog.
class StateTyper : public StartupDialogRunner {
 public:
  // Keeps the pointer and not the text, so the string passed in must outlive the run.
  explicit StateTyper(const char* state) : state_(state) {}
  int Run(owl::Window*, StartupRequest& request) override {
    std::vector<Field*> prompts = PromptFields(*request.report);
    // With no prompt, or more than one, it is unclear where to type, so the start-up is cancelled.
    if (prompts.size() != 1) return kStartupCancelled;
    // Read before the state is typed over it.
    shownDefault = Text(prompts[0]);
    prompts[0]->SetText(state_);
    return kStartupOk;
  }
  std::string shownDefault;

 private:
  const char* state_;
};

// Runs the report once for each state found in the customer table and compares the names printed
// with those read directly from the table.
TEST(SampleReportRun, CustomersOfTheStateTypedAtStartUp) {
  SampleDir sample;
  ASSERT_EQ(0, sample.Status());
  Database db(sample.Dictionary().c_str(), sample.Path(), nullptr);
  ASSERT_TRUE(db.IsOpen());
  std::map<std::string, std::vector<std::string>> namesByState;
  {
    BtrieveTable table(&db, "CUSTOMER");
    ASSERT_EQ(0, table.Open(-2));
    for (int op = 12; table.Get(op, nullptr) == 0; op = 6)
      namesByState[Text(table.FindField("STATE"))].push_back(Text(table.FindField("NAME")));
    table.Close();
  }
  // With a single state, a report that ignored the typed value would still print the right names.
  ASSERT_GT(namesByState.size(), 1u);
  for (const auto& [state, names] : namesByState) {
    // Loaded afresh for each state, so that the default seen in the prompt is the stored one and
    // not the state typed in the pass before.
    std::unique_ptr<Report> report = LoadSampleReport(db, "CUSTST");
    ASSERT_TRUE(report);
    StateTyper typer(state.c_str());
    SetStartupDialogRunner(&typer);
    ReportFileOptions options;
    options.fileName = sample.File("state.txt");
    FileOutput output;
    const int ended = SendReportToFile(*report, nullptr, output, options, kEndCompleted);
    // The runner is a local object behind a global pointer. It is taken back before the assertion
    // below, which can leave the test.
    SetStartupDialogRunner(nullptr);
    ASSERT_EQ(ended, kEndCompleted) << state;
    EXPECT_EQ(typer.shownDefault, "OH");
    std::vector<std::string> printed;
    for (const std::string& line : ReadLines(options.fileName)) {
      const std::vector<std::string> cells = Split(line, "\t");
      // The name is the second cell; a line with fewer cells is not a customer.
      if (cells.size() >= 2) printed.push_back(Trimmed(cells[1]));
    }
    std::vector<std::string> expected = names;
    // Both sides are sorted because order is not the point here. Duplicates remain, so two
    // customers of the same name must be printed twice.
    std::sort(expected.begin(), expected.end());
    std::sort(printed.begin(), printed.end());
    EXPECT_EQ(printed, expected) << state;
  }
}

TEST(SampleReportRun, CustomersByStateToAFile) {
  SampleDir sample;
  ASSERT_EQ(0, sample.Status());
  {
    Database db(sample.Dictionary().c_str(), sample.Path(), nullptr);
    ASSERT_TRUE(db.IsOpen());
    std::unique_ptr<Report> report = LoadSampleReport(db, "CUSTLIST");
    // Holds the count and the credit sum for each state. The map keeps its keys sorted, so it also
    // gives the order in which the groups should be printed.
    std::map<std::string, std::pair<int, double>> byState;
    double grand = 0;
    int customers = 0;
    {
      BtrieveTable table(&db, "CUSTOMER");
      ASSERT_EQ(0, table.Open(-2));
      for (int op = 12; table.Get(op, nullptr) == 0; op = 6) {
        double credit = 0;
        table.FindField("CREDIT")->GetDouble(credit);
        // A state met for the first time starts at a count of 0 and a sum of 0.
        auto& state = byState[Text(table.FindField("STATE"))];
        ++state.first;
        state.second += credit;
        grand += credit;
        ++customers;
      }
      table.Close();
    }
    ASSERT_TRUE(report);
    // At least two states are needed for the report to have a break between groups.
    ASSERT_GT(byState.size(), 1u);

    ReportFileOptions options;
    options.fileName = sample.File("out.txt");
    FileOutput output;
    ASSERT_EQ(SendReportToFile(*report, nullptr, output, options, kEndCompleted), kEndCompleted);
    std::ifstream in(options.fileName, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::vector<std::string> lines = Split(bytes.str(), "\r\n");

    // "State: XX" opens each group, in order; "\t<n> customers in XX\t\t\t<sum>"
    // closes it; the last line holds the grand totals.
    std::vector<std::string> states;
    std::map<std::string, std::pair<int, double>> printed;
    int details = 0;
    std::string open;
    for (const std::string& line : lines) {
      // The order of the branches matters. Group headings and footers are taken out first; the
      // grand total starts with a tab and has no " in ", so it falls through all three and is
      // checked after the loop.
      if (line.rfind("State: ", 0) == 0) {
        open = line.substr(7);
        states.push_back(open);
      } else if (line.find(" customers in ") != std::string::npos) {
        const std::vector<std::string> cells = Split(line, "\t");
        ASSERT_EQ(cells.size(), 5u) << line;
        // The last two characters of "12 customers in OH" are the state, which must be that of the
        // group opened last.
        EXPECT_EQ(cells[1].substr(cells[1].size() - 2), open) << line;
        // stoi stops at the first character that is not part of the number, so "12 customers in
        // OH" gives 12.
        printed[open] = {std::stoi(cells[1]), std::stod(cells[4])};
      } else if (!line.empty() && line[0] != '\t' && line.find("Page") == std::string::npos) {
        ++details;
      }
    }
    std::vector<std::string> expectedStates;
    for (const auto& [state, totals] : byState) expectedStates.push_back(state);
    EXPECT_EQ(states, expectedStates) << bytes.str();
    EXPECT_EQ(details, customers);
    for (const auto& [state, totals] : byState) {
      // A group that was never printed is created here with zeros, so it fails the comparison.
      EXPECT_EQ(printed[state].first, totals.first) << state;
      EXPECT_NEAR(printed[state].second, totals.second, 0.005) << state;
    }
    ASSERT_FALSE(lines.empty());
    // The last line is the grand total because Split drops the empty piece after the final "\r\n".
    const std::vector<std::string> last = Split(lines.back(), "\t");
    ASSERT_EQ(last.size(), 5u) << lines.back();
    EXPECT_EQ(last[1], std::to_string(customers) + " customers");
    EXPECT_NEAR(std::stod(last[4]), grand, 0.005);
    // The page header's title and the page footer are not in the file.
    EXPECT_EQ(bytes.str().find("Customers by State"), std::string::npos);
  }
}

}  // namespace
