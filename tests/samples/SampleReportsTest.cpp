// The reports of the sample database: each _REPORTS record holds a report
// stream that reads back to the report its fields describe.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "db/tables/BtrieveTable.h"
#include "db/dictionary/DataDictionary.h"
#include "db/fields/Field.h"
#include "reports/model/Report.h"
#include "reports/model/ReportStream.h"
#include "reports/run/StartupValues.h"
#include "tests/samples/SampleDir.h"

namespace {

TEST(SampleReportsTest, EveryStoredReportReadsBack) {
  SampleDir sample;
  ASSERT_EQ(0, sample.Status());
  // The reports are read without a database, so they can be kept here and checked after the table
  // and the dictionary are gone.
  std::map<std::string, std::unique_ptr<Report>> reports;
  {
    DataDictionary dictionary(sample.Path(), nullptr);
    ASSERT_EQ(0, dictionary.Open(sample.Dictionary().c_str(), kDdRead));
    BtrieveTable table(&dictionary, "_REPORTS");
    ASSERT_EQ(0, table.Open(-2));
    int32_t position = 0;
    // Operation 12 gets the first record and 6 each next one, until the status is no longer 0.
    for (int op = 12; table.Get(op, &position) == 0; op = 6) {
      Field* body = table.FindField("REPORT");
      ASSERT_TRUE(body);
      std::vector<uint8_t> stream(static_cast<size_t>(body->GetDataLength()));
      body->GetBytes(stream.data(), static_cast<int>(stream.size()));
      int status = 0;
      std::unique_ptr<Report> report =
          ReadReportStream(stream.data(), stream.size(), nullptr, nullptr, nullptr, &status);
      ASSERT_TRUE(report) << status;
      // Written again, the report (its label or envelope style with it) is
      // the stored stream byte for byte.
      std::vector<uint8_t> again;
      // Comparing the bytes also covers parts of the report that no check below looks at.
      ASSERT_EQ(0, WriteReportStream(*report, "SAMPLE", again, nullptr));
      EXPECT_EQ(again, stream);
      char id[16] = "";
      table.FindField("REPID")->GetText(id, sizeof id);
      // The id and the kind are stored twice, in the record's fields and inside the stream, and
      // the two must agree.
      EXPECT_EQ(report->settings.Id(), id);
      // Starts at -1 so that a read which sets nothing cannot pass for kind 0.
      int32_t kind = -1;
      table.FindField("REPTYPE")->GetLong(kind);
      EXPECT_EQ(report->settings.Kind(), kind);
      reports[id] = std::move(report);
    }
    table.Close();
  }
  // The map is keyed by id, so two records with the same id would lower this count.
  ASSERT_EQ(reports.size(), 5u);

  const Report& list = *reports.at("CUSTLIST");
  EXPECT_STREQ(list.GetDataView().GetBreakList().CStr(), "STATE");
  // The break field leads the sort order. This brings the customers of one state together, so that
  // each state makes one group.
  EXPECT_STREQ(list.GetDataView().GetSortList().CStr(), "STATE,NAME");
  EXPECT_STREQ(list.GetDataView().GetFieldNames(kViewFieldCounter).CStr(),
               "STATECNT,STATECRD,CUSTCNT,TOTALCRD");
  ASSERT_TRUE(list.FindElement("State Total"));
  // The element names its event by id: FindEventById turns the trigger into an index, and GetEvent
  // gives the event at it. The state's total must hang on the break footer to be printed when the
  // group ends.
  EXPECT_EQ(list.GetDataView()
                .GetEvent(list.GetDataView().FindEventById(list.FindElement("State Total")->def.Trigger()))
                ->type,
            kEventBreakFooter);

  const Report& labels = *reports.at("CUSTLBL");
  ASSERT_TRUE(labels.GetLabelStyle());
  EXPECT_EQ(labels.GetLabelStyle()->Across(), 3);
  // The whole label is one element, with six fields in its text.
  EXPECT_EQ(labels.FindElement("Label")->FieldRefs().size(), 6u);

  const Report& envelopes = *reports.at("CUSTENV");
  EXPECT_EQ(envelopes.GetElementCount(), 4);
  EXPECT_TRUE(envelopes.FindElement("POSTNET")->IsEnabled());
  EXPECT_EQ(envelopes.settings.BarCodeElement(), 4);

  // The quick column report: each column as wide as its heading, the
  // detail line a field token under each heading.
  const Report& phones = *reports.at("PHONELST");
  EXPECT_EQ(phones.settings.Name(), "Customer Phone List");
  std::vector<std::string> names;
  for (int i = 0; i < phones.GetElementCount(); ++i) names.push_back(phones.ElementAt(i)->def.Name());
  // The order matters, since the heading and the detail line are fetched below by their indexes, 1
  // and 2.
  EXPECT_EQ(names, (std::vector<std::string>{"Title", "Column Heading", "Detail Line", "Page Footer"}));
  EXPECT_EQ(phones.ElementAt(1)->GetText(), "Customer Number\tTelephone\tState\tCompany Name");
  std::vector<std::string> columns;
  for (const FieldRef& ref : phones.ElementAt(2)->FieldRefs()) columns.push_back(ref.name);
  EXPECT_EQ(columns, (std::vector<std::string>{"CUSTNO", "PHONE", "STATE", "NAME"}));
  std::vector<int> tabs;
  for (const TabStop& stop : phones.CommonTabs()) tabs.push_back(stop.position);
  // Each stop adds 62 for every character of a heading and 500 for the gap after it. "Customer
  // Number", "Telephone" and "State" have 15, 9 and 5 characters, which gives 1430, 2488 and 3298.
  // The last column needs no stop after it.
  EXPECT_EQ(tabs,
            (std::vector<int>{15 * 62 + 500, 15 * 62 + 9 * 62 + 1000, 15 * 62 + 9 * 62 + 5 * 62 + 1500}));

  // The start-up dialog's combo box is the one prompt field's, made like the
  // customer's state so that it lists the state codes.
  const Report& oneState = *reports.at("CUSTST");
  EXPECT_EQ(oneState.settings.HasStartupDialog(), 1);
  std::vector<ControlDesc> controls;
  // The stored dialog is decoded with the version kept beside it in the settings.
  ASSERT_TRUE(ReadStartupControls(oneState.StartupDesign(), oneState.settings.StartupVersion(), &controls));
  ASSERT_EQ(controls.size(), 1u);
  EXPECT_EQ(controls[0].type, kControlCombo);
  // The control is tied to the view field of the same name, which is looked up below.
  EXPECT_EQ(controls[0].fieldName, "WANTED");
  EXPECT_EQ(controls[0].title, "State:");
  const ViewField* wanted =
      oneState.GetDataView().GetViewField(oneState.GetDataView().FindField(string("WANTED")));
  ASSERT_TRUE(wanted);
  EXPECT_EQ(wanted->def.TableId(), "CUSTOMER");
  // The lookup validation, together with the table, is what gives the combo box values to list.
  EXPECT_EQ(wanted->def.Validation(), kValidateLookup);
  EXPECT_STREQ(oneState.GetDataView().GetFieldNames(kViewFieldValue).CStr(), "WANTED");
}

}  // namespace
