/*
 * Builds complete reports in code from a few helpers that make field definitions, elements, view
 * fields and counters. Each builder creates a report of one kind, loads a view specification, adds
 * the customer fields and then gives elements their lines. The specification has to come first,
 * because loading it clears the break list and fields added earlier. The caller owns the finished
 * report, while the helpers return pointers and references to parts inside it.
 */
#include "tests/reports/ReportFixtures.h"

#include <cstring>
#include <tuple>
#include <vector>

#include "db/filters/FilterDef.h"
#include "db/views/ViewSpec.h"
#include "samples/ElementLines.h"

namespace report_fixtures {

FieldDef MakeFieldDef(const char* tableId, const char* fieldId, int type, int size) {
  FieldDef def;
  def.SetTableId(tableId);
  def.SetId(fieldId);
  def.SetDescription(fieldId);
  def.SetType(type);
  def.SetSize(size);
  // Character fields store as many bytes as their size, so NAME takes 30; CREDIT, a numeric, takes
  // 8 and CUSTNO, a long, takes 4.
  def.SetStorageSize(type == kFieldCharacter ? size : type == kFieldNumeric ? 8 : 4);
  // This depends on the order of the type constants: those up to kFieldText are marked comparable,
  // later ones are not.
  def.SetFlags(type <= kFieldText ? kFieldComparable : 0);
  return def;
}

ReportElement* AddElement(Report& report, const char* name, int regionId, int trigger,
                          std::initializer_list<const char*> lines) {
  ElementDef def;
  def.SetId(report.NewId());
  def.SetName(name);
  def.SetRegionId(regionId);
  def.SetTrigger(trigger);
  auto element = std::make_unique<ReportElement>(&report, def);
  SetElementLines(*element, lines);
  // The pointer is taken before the move, which leaves the unique_ptr empty. The report owns the
  // element from then on, so the result must not be used after the report is gone.
  ReportElement* added = element.get();
  report.InsertElement(std::move(element), -1);
  return added;
}

ViewField& AddField(Report& report, int kind, const char* name, const FieldDef& def) {
  auto field = std::make_unique<ViewField>(string(name), def, kind);
  // The reference is to the heap object, so moving the unique_ptr into the view does not disturb
  // it.
  ViewField& added = *field;
  report.GetDataView().AddViewField(std::move(field));
  return added;
}

ViewField& AddCounter(Report& report, const char* name, const char* counted, int type, int clearOn) {
  // Every counter is a numeric of size 12 without a table, whatever the type of the field it
  // counts.
  ViewField& field = AddField(report, kViewFieldCounter, name, MakeFieldDef("", name, kFieldNumeric, 12));
  field.expression = string(counted);
  field.sourceField = string(counted);
  field.counterMode = type;
  field.event = clearOn;
  return field;
}

namespace {

// The customer table's fields the fixtures print.
void AddCustomerFields(Report& report) {
  for (const auto& [id, type, size] :
       std::initializer_list<std::tuple<const char*, int, int>>{{"CUSTNO", kFieldLong, 10},
                                                                {"NAME", kFieldCharacter, 30},
                                                                {"CONTACT", kFieldCharacter, 30},
                                                                {"ADDRESS", kFieldCharacter, 30},
                                                                {"CITY", kFieldCharacter, 20},
                                                                {"STATE", kFieldCharacter, 2},
                                                                {"ZIP", kFieldCharacter, 10},
                                                                {"CREDIT", kFieldNumeric, 12}})
    AddField(report, kViewFieldDatabase, id, MakeFieldDef("CUSTOMER", id, type, size));
}

ViewSpec CustomerView(const char* sort) {
  ViewSpec spec;
  spec.SetSpecId("CUSTVIEW");
  spec.SetTableId("CUSTOMER");
  spec.SetSortList(sort);
  return spec;
}

int BreakEventId(const Report& report, int type) {
  const ReportDataView& view = report.GetDataView();
  // Answers the first match only, which is enough for a report with one break; kEventNone means
  // that no such event exists.
  for (int i = 0; i < view.GetEventCount(); ++i)
    if (view.GetEvent(i)->type == type) return view.GetEvent(i)->id;
  return kEventNone;
}

}  // namespace

std::unique_ptr<Report> CustomerList(Database* database) {
  auto report = std::make_unique<Report>(kReportStandard, database);
  report->settings.SetId("CUSTLIST");
  report->settings.SetName("Customers by State");
  // Sorting by STATE before NAME keeps the records of a state together, so the break on STATE sees
  // each state as one group.
  report->GetDataView().SetFromSpec(CustomerView("STATE,NAME"));
  AddCustomerFields(*report);
  report->GetDataView().SetBreakList(string("STATE"));
  // The break events come into being here, so their ids can be looked up only after this call.
  report->GetDataView().SyncBreakEvents();
  const int stateHeader = BreakEventId(*report, kEventBreakHeader);
  const int stateFooter = BreakEventId(*report, kEventBreakFooter);
  // The two state counters are cleared by the state header and start again with each group.
  // TOTALCRD is cleared by the report header instead, so it runs on across the states.
  AddCounter(*report, "STATECNT", "CUSTNO", 11, stateHeader);
  AddCounter(*report, "STATECRD", "CREDIT", 0, stateHeader);
  AddCounter(*report, "TOTALCRD", "CREDIT", 0, kEventReportHeader);
  ViewField& title =
      AddField(*report, kViewFieldComputed, "TITLE", MakeFieldDef("", "TITLE", kFieldCharacter, 40));
  title.expression = string("Profile(Report,Title)");
  ViewField& minimum =
      AddField(*report, kViewFieldValue, "MINCRED", MakeFieldDef("", "MINCRED", kFieldNumeric, 12));
  minimum.expression = string("0");

  // Used by the elements that set the common tabs flag, here the title and the state totals; the
  // detail line brings its own stops.
  report->CommonTabs() = {{3000, kTabLeft}, {5500, kTabRight}};
  const int header = report->RegionAt(0)->def.Id();
  const int body = report->RegionAt(1)->def.Id();
  const int footer = report->RegionAt(2)->def.Id();
  AddElement(*report, "Title", header, kEventPageHeader, {"{TITLE}", "Name\tCity\tCredit"})
      ->def.SetCommonTabs(1);
  AddElement(*report, "State", body, stateHeader, {"State {STATE}"});
  ReportElement* detail = AddElement(*report, "Detail", body, kEventNextRecord, {"{NAME}\t{CITY}\t{CREDIT}"});
  detail->OwnTabStops() = {{3000, kTabLeft}, {6500, kTabDecimal}};
  ReportElement* large =
      AddElement(*report, "Large Credit", body, kEventNextRecord, {"  over the limit: {CONTACT}"});
  FilterDef filter;
  filter.SetId("CUSTOMER");
  FilterRule rule;
  rule.SetFieldName("CREDIT");
  rule.op = kFilterGt;
  // The rule keeps its value as a range of the filter's blob: offset 0 and length 6 cover the five
  // digits of 20000 and the closing zero.
  rule.valueOffset = 0;
  rule.valueLength = 6;
  rule.flags = kRuleTextValue;
  filter.rules.push_back(rule);
  filter.blob = {'2', '0', '0', '0', '0', 0};
  // The filter belongs to this element alone, so the detail line still prints for customers it
  // leaves out.
  large->SetFilter(filter);
  ReportElement* totals =
      AddElement(*report, "State Totals", body, stateFooter, {"{STATECNT} customers\t\t{STATECRD}"});
  totals->def.SetCommonTabs(1);
  totals->AttachRegion();
  AddElement(*report, "Grand Total", body, kEventReportFooter, {"Total credit {TOTALCRD}"});
  ReportElement* page =
      AddElement(*report, "Page", footer, kEventPageFooter, {"Page {.Page}", "{.Date} {.Time}"});
  // Starting from a copy of the element's own definition keeps its id, name, region and trigger
  // when the whole is set back.
  ElementDef def = page->def;
  def.SetFlags(kElementNoBlankLines | kElementWordWrap);
  def.SetDateFormat(9);
  page->SetDefinition(def);
  return report;
}

std::unique_ptr<Report> AddressLabels(Database* database) {
  auto report = std::make_unique<Report>(kReportLabels, database);
  report->settings.SetId("CUSTLBL");
  report->settings.SetName("Customer Labels");
  report->GetDataView().SetFromSpec(CustomerView("ZIP"));
  AddCustomerFields(*report);
  // The element is found, not added: a label report already has one of this name.
  ReportElement* label = report->FindElement("Label");
  SetElementLines(*label, {"{NAME}", "{ADDRESS}", "{CITY}, {STATE} {ZIP}"});
  LabelStyle style;
  // Sizes are in thousandths of an inch, so 8500 by 11000 is a sheet of 8.5 by 11 inches.
  style.SetSheet(8500, 11000, 188, 500);
  style.SetLabels(3, 10, 2750, 1000, 2625, 1000);
  report->SetLabelStyle(&style);
  return report;
}

std::unique_ptr<Report> Envelopes(Database* database) {
  auto report = std::make_unique<Report>(kReportEnvelopes, database);
  report->settings.SetId("CUSTENV");
  report->settings.SetName("Customer Envelopes");
  report->GetDataView().SetFromSpec(CustomerView("ZIP"));
  AddCustomerFields(*report);
  // A business envelope with every mark on.
  EnvelopeStyle style;
  style.SetPaper(20, 9500, 4125);
  for (int kind = kEnvelopeMessage; kind <= kEnvelopeFim; ++kind) {
    // Each item is read, switched on and written back, so its other settings stay as the style had
    // them. The loop needs the kinds from message to FIM to be consecutive.
    EnvelopeItem item = style.Item(kind);
    item.enabled = 1;
    style.SetItem(kind, item);
  }
  report->SetEnvelopeStyle(&style);
  SetElementLines(*report->FindElement("Delivery Address"), {"{NAME}", "{ADDRESS}", "{CITY} {ZIP}"});
  SetElementLines(*report->FindElement("Message"), {"Open at once"});
  SetElementLines(*report->FindElement("POSTNET"), {"{ZIP}"});
  return report;
}

std::unique_ptr<Report> WithStartupDialog(int designSize, Database* database) {
  auto report = std::make_unique<Report>(kReportStandard, database);
  report->settings.SetId("ASKSTATE");
  report->settings.SetName("Customers of One State");
  report->GetDataView().SetFromSpec(CustomerView("NAME"));
  AddCustomerFields(*report);
  report->settings.SetHasStartupDialog(1);
  // A reference to the report's own bytes, so resizing and filling it changes the report directly.
  std::vector<uint8_t>& design = report->StartupDesign();
  design.resize(static_cast<size_t>(designSize));
  const char header[] = "FORM";
  // The first five bytes are FORM and its closing zero, cut short if the design is smaller. The
  // rest follow from their index, kept to 8 bits: byte 5 is 35, and byte 37 is 259 - 256 = 3.
  for (size_t i = 0; i < design.size(); ++i)
    design[i] = i < sizeof header ? static_cast<uint8_t>(header[i]) : static_cast<uint8_t>(i * 7);
  AddElement(*report, "Detail", report->RegionAt(1)->def.Id(), kEventNextRecord, {"{NAME}  {STATE}"});
  return report;
}

}  // namespace report_fixtures
