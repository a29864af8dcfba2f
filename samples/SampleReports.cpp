/*
 * Builds four reports over the CUSTOMER table in memory and stores each as a record of _REPORTS.
 * AddSampleReports runs one builder after another and passes each result to StoreSampleReport,
 * which turns it into bytes and inserts them through one shared record writer. A builder sets the
 * id and name, lets SetCustomerView choose table, order and fields, and then fills in elements
 * whose text names those fields in braces. The first nonzero status ends the run.
 */
#include "samples/SampleReports.h"

#include <array>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "db/dictionary/DataDictionary.h"
#include "db/filters/FilterDef.h"
#include "db/views/ViewSpec.h"
#include "designs/FormDesign.h"
#include "reports/model/Report.h"
#include "reports/model/ReportStream.h"
#include "reports/run/StartupValues.h"
#include "samples/ElementLines.h"
#include "samples/RecordWriter.h"
#include "samples/SampleSchema.h"

namespace {

constexpr char kCustomers[] = "CUSTOMER";

ReportElement& AddElement(Report& report, const char* name, int region, int trigger, int flags,
                          std::initializer_list<const char*> lines) {
  ElementDef def;
  def.SetId(report.NewId());
  def.SetName(name);
  def.SetRegionId(region);
  def.SetTrigger(trigger);
  def.SetFlags(flags);
  def.SetCommonTabs(1);
  auto element = std::make_unique<ReportElement>(&report, def);
  SetElementLines(*element, lines);
  // Taken before the move, which leaves `element` empty; the report owns the element from then on.
  ReportElement& added = *element;
  report.InsertElement(std::move(element), -1);
  return added;
}

// A counter over a customer field, cleared by an event.
void AddTotal(Report& report, const char* name, const char* counted, int type, int clearOn) {
  FieldDef def;
  def.SetId(name);
  def.SetType(kFieldNumeric);
  def.SetSize(12);
  def.SetStorageSize(8);
  def.SetDecimals(2);
  auto field = std::make_unique<ViewField>(string(name), def, kViewFieldCounter);
  field->expression = string(counted);
  field->sourceField = string(counted);
  field->counterMode = type;
  // The counter starts again at this event: the id of a break event for a group total,
  // kEventReportHeader for a grand total.
  field->event = clearOn;
  report.GetDataView().AddViewField(std::move(field));
}

// Takes the first event of that type in view order, so of several breaks it would find just one.
int EventOfType(const Report& report, int type) {
  const ReportDataView& view = report.GetDataView();
  for (int i = 0; i < view.GetEventCount(); ++i)
    if (view.GetEvent(i)->type == type) return view.GetEvent(i)->id;
  return kEventNone;
}

std::unique_ptr<Report> CustomerList(DataDictionary& dictionary) {
  auto report = std::make_unique<Report>(kReportStandard, nullptr);
  report->settings.SetId("CUSTLIST");
  report->settings.SetName("Customers by State");
  SetCustomerView(*report, dictionary, "STATE,NAME", {"CUSTNO", "NAME", "CITY", "STATE", "PHONE", "CREDIT"});
  ReportDataView& view = report->GetDataView();
  // STATE also leads the sort list, which keeps a state's customers together; sorted by NAME
  // alone, the same state would break again and again. The break events come from SyncBreakEvents,
  // so their ids can be looked up only after it.
  view.SetBreakList(string("STATE"));
  view.SyncBreakEvents();
  const int stateHeader = EventOfType(*report, kEventBreakHeader);
  const int stateFooter = EventOfType(*report, kEventBreakFooter);
  // State totals clear at the header of a state, so they still hold their values when its footer
  // prints them.
  AddTotal(*report, "STATECNT", "CUSTNO", 11, stateHeader);
  AddTotal(*report, "STATECRD", "CREDIT", 0, stateHeader);
  AddTotal(*report, "CUSTCNT", "CUSTNO", 11, kEventReportHeader);
  AddTotal(*report, "TOTALCRD", "CREDIT", 0, kEventReportHeader);
  // Within the element's 6.5 inches, so the credit column prints.
  report->CommonTabs() = {{700, kTabLeft}, {3000, kTabLeft}, {4500, kTabLeft}, {6200, kTabDecimal}};

  // Elements are tied to a region by its id, not by its index: 0 is the page header here, 1 the
  // body, 2 the footer.
  const int header = report->RegionAt(0)->def.Id();
  const int body = report->RegionAt(1)->def.Id();
  const int footer = report->RegionAt(2)->def.Id();
  AddElement(*report, "Title", header, kEventPageHeader, 0,
             {"Customers by State", "", "No.\tName\tCity\tPhone\tCredit"});
  AddElement(*report, "State", body, stateHeader, kElementNoBlankLines, {"", "State: {STATE}"});
  AddElement(*report, "Detail", body, kEventNextRecord, 0, {"{CUSTNO}\t{NAME}\t{CITY}\t{PHONE}\t{CREDIT}"});
  // The tabs bring the credit total under the credit column: one before the text and three after
  // it make four, the stop at 6200, just as the detail line reaches CREDIT after four.
  AddElement(*report, "State Total", body, stateFooter, 0,
             {"\t{STATECNT} customers in {STATE}\t\t\t{STATECRD}"});
  AddElement(*report, "Grand Total", body, kEventReportFooter, 0,
             {"", "\t{CUSTCNT} customers\t\t\t{TOTALCRD}"});
  ReportElement& page =
      AddElement(*report, "Page", footer, kEventPageFooter, 0, {"{.Date}\t\t\tPage {.Page}"});
  page.def.SetDateFormat(9);
  return report;
}

// A control of a start-up dialog, at left, top, right, bottom in dialog
// units of the dialog's own area.
ControlDesign StartupControl(int16_t type, const char* field, const char* title,
                             std::array<int16_t, 4> place) {
  ControlDesign control;
  control.desc.Clear(type);
  control.desc.fieldName = field;
  control.desc.title = title;
  control.desc.left = place[0];
  control.desc.top = place[1];
  control.desc.right = place[2];
  control.desc.bottom = place[3];
  return control;
}

// Asks for a state before it runs: the start-up dialog's combo box of the
// state codes fills the value field WANTED, which the title prints and the detail line's filter
// compares each customer's state with.
std::unique_ptr<Report> CustomersOfAState(DataDictionary& dictionary) {
  auto report = std::make_unique<Report>(kReportStandard, nullptr);
  report->settings.SetId("CUSTST");
  report->settings.SetName("Customer List of One State");
  SetCustomerView(*report, dictionary, "NAME", {"CUSTNO", "NAME", "CITY", "STATE", "PHONE"});
  // The value is a state code like a customer's, so the dialog's combo box
  // lists the codes the customer's state is checked against.
  FieldDef wanted;
  // On success the dictionary fills in the definition; otherwise a two-character field is
  // described by hand, so that WANTED exists either way.
  if (!dictionary.FindField("STATE", wanted, kCustomers, nullptr)) {
    wanted.SetId("WANTED");
    wanted.SetType(kFieldCharacter);
    wanted.SetSize(2);
    wanted.SetStorageSize(2);
  }
  // The view field's own name is WANTED even where the definition came from STATE. The title, the
  // filter's value and the dialog's control all refer to that name and must change with it.
  auto field = std::make_unique<ViewField>(string("WANTED"), wanted, kViewFieldValue);
  field->expression = string("OH");
  report->GetDataView().AddViewField(std::move(field));
  report->CommonTabs() = {{700, kTabLeft}, {3500, kTabLeft}, {5500, kTabLeft}};
  const int header = report->RegionAt(0)->def.Id();
  const int body = report->RegionAt(1)->def.Id();
  AddElement(*report, "Title", header, kEventPageHeader, 0,
             {"Customers in {WANTED}", "", "No.\tName\tCity\tPhone"});
  ReportElement& detail =
      AddElement(*report, "Detail", body, kEventNextRecord, 0, {"{CUSTNO}\t{NAME}\t{CITY}\t{PHONE}"});
  // The footer region is sized to its elements: an empty one is an error.
  ReportElement& page = AddElement(*report, "Page", report->RegionAt(2)->def.Id(), kEventPageFooter, 0,
                                   {"{.Date}\t\t\tPage {.Page}"});
  page.def.SetDateFormat(9);
  FilterDef sameState;
  sameState.SetId(kCustomers);
  FilterRule rule;
  rule.SetFieldName("STATE");
  rule.op = kFilterEq;
  rule.connector = 0;
  // Makes the rule's value the name of a field instead of a literal, so STATE is compared with
  // what WANTED holds.
  rule.flags = kRuleFieldValue;
  static const char kValue[] = "WANTED";
  rule.valueOffset = 0;
  // The length counts the closing zero: six letters and the zero make 7 bytes, from offset 0, the
  // whole of the blob.
  rule.valueLength = static_cast<int16_t>(sizeof kValue);
  sameState.rules.push_back(rule);
  sameState.blob.assign(kValue, kValue + sizeof kValue);
  // The filter sits on the detail element, not on the view, so the title and page lines are not
  // subject to it.
  detail.SetFilter(sameState);

  FormDesign dialog;
  dialog.def.id = "CUSTST";
  dialog.def.description = "State to list";
  // Below the dialog's tool strip, its title to its left.
  constexpr uint32_t kTitleToTheLeft = 0x0001;
  ControlDesign state = StartupControl(kControlCombo, "WANTED", "State:", {60, 44, 110, 124});
  state.desc.flags = kTitleToTheLeft;
  dialog.controls.push_back(std::move(state));
  report->StartupDesign() = WriteStartupDesign(dialog, kSampleDatabaseId);
  report->settings.SetHasStartupDialog(1);
  return report;
}

std::unique_ptr<Report> CustomerLabels(DataDictionary& dictionary) {
  auto report = std::make_unique<Report>(kReportLabels, nullptr);
  report->settings.SetId("CUSTLBL");
  report->settings.SetName("Customer Mailing Labels");
  SetCustomerView(*report, dictionary, "ZIP", {"NAME", "CONTACT", "ADDRESS", "CITY", "STATE", "ZIP"});
  // Thirty labels a sheet: three across, ten down, 2 5/8 by 1 inch.
  LabelStyle style;
  // In thousandths of an inch. Across, the third label starts at 188 + 2 * 2750 = 5688 and ends at
  // 8313, which leaves 187 of the 8500; down, ten rows from 500 end at 10500.
  style.SetSheet(8500, 11000, 188, 500);
  style.SetLabels(3, 10, 2750, 1000, 2625, 1000);
  report->SetLabelStyle(&style);
  SetElementLines(*report->FindElement("Label"),
                  {"{CONTACT}", "{NAME}", "{ADDRESS}", "{CITY}, {STATE}  {ZIP}"});
  return report;
}

std::unique_ptr<Report> CustomerEnvelopes(DataDictionary& dictionary) {
  auto report = std::make_unique<Report>(kReportEnvelopes, nullptr);
  report->settings.SetId("CUSTENV");
  report->settings.SetName("Customer Envelopes");
  SetCustomerView(*report, dictionary, "ZIP", {"NAME", "CONTACT", "ADDRESS", "CITY", "STATE", "ZIP"});
  EnvelopeStyle style;
  // The item is changed as a local copy, so SetItem has to write it back before the style reaches
  // the report.
  EnvelopeItem postnet = style.Item(kEnvelopePostnet);
  postnet.enabled = 1;
  style.SetItem(kEnvelopePostnet, postnet);
  report->SetEnvelopeStyle(&style);
  SetElementLines(*report->FindElement("Return Address"),
                  {"Sample Order Entry", "100 Depot St.", "Dayton, OH 45402"});
  SetElementLines(*report->FindElement("Delivery Address"),
                  {"{CONTACT}", "{NAME}", "{ADDRESS}", "{CITY}, {STATE}  {ZIP}"});
  SetElementLines(*report->FindElement("POSTNET"), {"{ZIP}"});
  return report;
}

}  // namespace

void SetCustomerView(Report& report, DataDictionary& dictionary, const char* sort,
                     std::initializer_list<const char*> fields) {
  ViewSpec spec;
  spec.SetTableId(kCustomers);
  spec.SetSortList(sort);
  report.GetDataView().SetFromSpec(spec);
  for (const char* id : fields) {
    FieldDef def;
    // A field the dictionary doesn't find is left out of the view without an error.
    if (dictionary.FindField(id, def, kCustomers, nullptr))
      report.GetDataView().AddViewField(std::make_unique<ViewField>(string(id), def, kViewFieldDatabase));
  }
}

int StoreSampleReport(RecordWriter& reports, Report& report) {
  std::vector<uint8_t> stream;
  int status = WriteReportStream(report, kSampleDatabaseId, stream, nullptr);
  if (status != 0) return status;
  // The writer is shared by the reports, so the previous one's values are cleared before this
  // one's go in.
  reports.Clear();
  reports.SetText("REPID", report.settings.Id().c_str());
  reports.SetText("REPDESC", report.settings.Name().c_str());
  reports.SetInteger("REPTYPE", report.settings.Kind());
  reports.SetBytes("REPORT", stream.data(), static_cast<int>(stream.size()));
  return reports.Insert();
}

int AddSampleReports(DataDictionary& dictionary) {
  RecordWriter reports(dictionary, "_REPORTS");
  if (reports.Status() != 0) return reports.Status();
  // A braced list in a range loop needs one element type, so every builder must have the same
  // signature. Reports inserted before a failure stay: nothing here takes them back.
  for (auto make : {CustomerList, CustomerLabels, CustomerEnvelopes, CustomersOfAState}) {
    std::unique_ptr<Report> report = make(dictionary);
    const int status = StoreSampleReport(reports, *report);
    if (status != 0) return status;
  }
  return 0;
}
