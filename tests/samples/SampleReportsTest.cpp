// The reports of the sample database: each _REPORTS record holds a report
// stream that reads back to the report its fields describe.
#include <gtest/gtest.h>

#include <map>
#include <memory>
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
  std::map<std::string, std::unique_ptr<Report>> reports;
  {
    DataDictionary dictionary(sample.Path(), nullptr);
    ASSERT_EQ(0, dictionary.Open(sample.Dictionary().c_str(), kDdRead));
    BtrieveTable table(&dictionary, "_REPORTS");
    ASSERT_EQ(0, table.Open(-2));
    int32_t position = 0;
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
      ASSERT_EQ(0, WriteReportStream(*report, "SAMPLE", again, nullptr));
      EXPECT_EQ(again, stream);
      char id[16] = "";
      table.FindField("REPID")->GetText(id, sizeof id);
      EXPECT_EQ(report->settings.Id(), id);
      int32_t kind = -1;
      table.FindField("REPTYPE")->GetLong(kind);
      EXPECT_EQ(report->settings.Kind(), kind);
      reports[id] = std::move(report);
    }
    table.Close();
  }
  ASSERT_EQ(reports.size(), 4u);

  const Report& list = *reports.at("CUSTLIST");
  EXPECT_STREQ(list.GetDataView().GetBreakList().CStr(), "STATE");
  EXPECT_STREQ(list.GetDataView().GetSortList().CStr(), "STATE,NAME");
  EXPECT_STREQ(list.GetDataView().GetFieldNames(kViewFieldCounter).CStr(),
               "STATECNT,STATECRD,CUSTCNT,TOTALCRD");
  ASSERT_TRUE(list.FindElement("State Total"));
  EXPECT_EQ(list.GetDataView()
                .GetEvent(list.GetDataView().FindEventById(list.FindElement("State Total")->def.Trigger()))
                ->type,
            kEventBreakFooter);

  const Report& labels = *reports.at("CUSTLBL");
  ASSERT_TRUE(labels.GetLabelStyle());
  EXPECT_EQ(labels.GetLabelStyle()->Across(), 3);
  EXPECT_EQ(labels.FindElement("Label")->FieldRefs().size(), 6u);

  const Report& envelopes = *reports.at("CUSTENV");
  EXPECT_EQ(envelopes.GetElementCount(), 4);
  EXPECT_TRUE(envelopes.FindElement("POSTNET")->IsEnabled());
  EXPECT_EQ(envelopes.settings.BarCodeElement(), 4);

  // The start-up dialog's combo box is the one prompt field's, made like the
  // customer's state so that it lists the state codes.
  const Report& oneState = *reports.at("CUSTST");
  EXPECT_EQ(oneState.settings.HasStartupDialog(), 1);
  std::vector<ControlDesc> controls;
  ASSERT_TRUE(ReadStartupControls(oneState.StartupDesign(), oneState.settings.StartupVersion(), &controls));
  ASSERT_EQ(controls.size(), 1u);
  EXPECT_EQ(controls[0].type, kControlCombo);
  EXPECT_EQ(controls[0].fieldName, "WANTED");
  EXPECT_EQ(controls[0].title, "State:");
  const ViewField* wanted =
      oneState.GetDataView().GetViewField(oneState.GetDataView().FindField(string("WANTED")));
  ASSERT_TRUE(wanted);
  EXPECT_EQ(wanted->def.TableId(), "CUSTOMER");
  EXPECT_EQ(wanted->def.Validation(), kValidateLookup);
  EXPECT_STREQ(oneState.GetDataView().GetFieldNames(kViewFieldValue).CStr(), "WANTED");
}

}  // namespace
