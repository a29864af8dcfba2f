/*
 * Gathers findings on a report definition as text lines with a level, which end up in the result
 * window. Run lets the base class start, walks the checks in a fixed order and leaves the result
 * to Finish. The lookups build on each other: IsViewField and IsSorted feed CheckBreakField, which
 * feeds CheckEvent, so one unsorted break field can show up under the break fields, the events,
 * the totals and the elements. Checks that group their findings write a header line only with the
 * first one, so a sound region or element adds no text.
 */
#include "dbtools/diagnostics/ReportDiagnostics.h"

#include <vector>

#include "db/views/ReportViewEvent.h"
#include "db/views/ViewField.h"
#include "dbtools/views/NameList.h"
#include "reports/model/ReportRegion.h"
#include "resources/ResourceIds.h"

ReportDiagnostics::ReportDiagnostics(DiagHost* host, Database* database, Report* report, Diagnostics* parent)
    : Diagnostics(host, database, parent), report_(report) {}

// The mode is stored first because DescribeResult chooses the heading by it. A nonzero answer of
// the base run ends the run before any check.
int ReportDiagnostics::Run(int threshold, bool modal) {
  modal_ = modal;
  if (Diagnostics::Run(threshold, modal) != 0) return highest_;
  // The checks below use report_ without a test, so a null report has to leave here. The header
  // and the result text can still be made, as they test it themselves.
  if (!report_) return highest_ = kDiagNothingToCheck;
  // A finding of level 4 does not stop the later checks, so the user sees all findings of one run
  // together.
  CheckNotEmpty();
  CheckReportView();
  CheckBreakFields();
  CheckPageLayout();
  CheckReportFields();
  CheckEvents();
  CheckRegions();
  CheckElements();
  return Finish(threshold, modal);
}

void ReportDiagnostics::WriteHeader() {
  title_ += Text(IDS_DIAG_TITLE_REPORT, MsgArgs{MsgArg(report_ ? report_->settings.Id() : std::string()),
                                                MsgArg(report_ ? report_->settings.Name() : std::string())});
  title_ += "\r\n";
  Diagnostics::WriteHeader();
}

void ReportDiagnostics::WriteSummary() {
  WriteResultSentence("Report");
  Diagnostics::WriteSummary();
}

// A modeless window gets the title as its heading. A modal one gets a sentence for level 4 (cannot
// run) or level 3 (asks whether to go on); at lower levels the heading stays as it came in.
void ReportDiagnostics::DescribeResult(DiagResult& result) {
  result.kind = kDiagKindReport;
  result.caption = "Report Diagnostics: ";
  if (report_) result.caption += report_->settings.Name();
  result.body = body_;
  if (!modal_)
    result.heading = title_;
  else if (highest_ == 4)
    result.heading = Text(IDS_DIAG_REPORT_CANT_RUN, MsgArgs{});
  else if (highest_ == 3)
    result.heading = Text(IDS_DIAG_REPORT_ERRORS_ASK, MsgArgs{});
}

// Fields of every kind count, so a total can itself serve as the source of a total or be shown by
// an element.
bool ReportDiagnostics::IsViewField(const std::string& name) const {
  const ReportDataView& view = report_->GetDataView();
  for (int i = 0; i < view.GetFieldCount(); ++i)
    if (SameName(view.GetViewField(i)->name.CStr(), name)) return true;
  return false;
}

bool ReportDiagnostics::IsSorted(const std::string& name) const {
  // Each entry is copied because its ending is cut off: "CITY-D" is compared as "CITY". Only the
  // last dash counts, so "A-B-D" gives "A-B".
  for (std::string entry : SplitNames(report_->GetDataView().GetSortList().CStr())) {
    const size_t dash = entry.rfind('-');
    if (dash != std::string::npos) entry.erase(dash);
    if (SameName(entry, name)) return true;
  }
  return false;
}

void ReportDiagnostics::CheckNotEmpty() {
  const bool noRegions = report_->GetRegionCount() == 0;
  const bool noElements = report_->GetElementCount() == 0;
  if (noRegions) AddMessage(IDS_DIAG_REPORT_NO_REGIONS, 4, 0, 1, 0);
  if (noElements) AddMessage(IDS_DIAG_REPORT_NO_ELEMENTS, 4, 0, 1, 0);
  if (noRegions || noElements) AddLine("", 0, 0, 1, 0);
}

void ReportDiagnostics::CheckReportView() {
  if (!dictionary_) return;
  const ReportDataView& view = report_->GetDataView();
  const std::string root = view.GetPrimaryTable().CStr();
  // For this kind of view neither the fields nor the sort list are examined.
  if (CheckRootTable(root) == kBufferView) return;
  std::vector<std::string> names;
  bool headed = false;
  for (int i = 0; i < view.GetFieldCount(); ++i) {
    const ViewField* field = view.GetViewField(i);
    // The name is kept whatever the field's kind and whether or not its lookup works, so a bad
    // field is not reported a second time as missing from the view by the sort check.
    names.push_back(field->name.CStr());
    FieldDef def;
    if (field->kind == kViewFieldDatabase && !view.LookupFieldDef(field->name, def))
      BadViewField(field->name.CStr(), &headed);
  }
  if (names.empty()) AddMessage(IDS_DIAG_VIEW_NO_FIELDS, 4, 0, 1, 0);
  CheckSortFields(view.GetSortList().CStr(), names, root);
}

void ReportDiagnostics::CheckRegions() {
  // Carried from one region to the next, so the rule is about neighbours: of three floating
  // regions in a row the second and the third get the finding, while a region of another kind
  // between two of them prevents it.
  bool previousFloats = false;
  for (int i = 0; i < report_->GetRegionCount(); ++i) {
    const ReportRegion& region = report_->RegionAt(i)->def;
    bool header = false;
    auto finding = [&](int message, int level) {
      if (!header) AddMessageWith(IDS_DIAG_REGION_HEADER, 0, 0, 1, 0, region.Name());
      header = true;
      AddMessage(message, level, 1, 1, 0);
    };
    bool used = false;
    for (int e = 0; e < report_->GetElementCount() && !used; ++e)
      used = report_->ElementAt(e)->def.RegionId() == region.Id();
    if (!used) {
      // A region that takes its height from its elements has nothing to take it from when empty,
      // hence level 3; with any other height mode an empty region is only level 2.
      if (region.HeightMode() == kRegionFitElements)
        finding(IDS_DIAG_REGION_SIZED_EMPTY, 3);
      else
        finding(IDS_DIAG_REGION_NO_ELEMENTS, 2);
    }
    const bool floats = region.HeightMode() == kRegionFloat;
    if (floats && previousFloats) finding(IDS_DIAG_REGION_FLOATING_TWICE, 3);
    previousFloats = floats;
  }
}

// Gives one reason at most, and a field missing from the view is reported as that without a look
// at the sort list.
int ReportDiagnostics::CheckBreakField(const std::string& name) const {
  if (!IsViewField(name)) return IDS_DIAG_REPORT_BREAK_NOT_IN_VIEW;
  if (!IsSorted(name)) return IDS_DIAG_REPORT_BREAK_NOT_SORTED;
  return 0;
}

void ReportDiagnostics::CheckBreakFields() {
  for (const std::string& name : SplitNames(report_->GetDataView().GetBreakList().CStr()))
    if (const int message = CheckBreakField(name)) AddMessageWith(message, 3, 0, 1, 0, name);
}

void ReportDiagnostics::CheckPageLayout() {
  const ReportSettings& s = report_->settings;
  bool header = false;
  auto finding = [&](int message) {
    if (!header) AddMessage(IDS_DIAG_LAYOUT_HEADER, 0, 0, 1, 0);
    header = true;
    AddMessage(message, 3, 1, 1, 0);
  };
  // The tests are independent, so one wrong value can give two findings: a page width of 0 with
  // margins of 0 fails here and again below, as 0 + 0 >= 0. Margins that add up to exactly the
  // page size also fail, since they leave no room to print.
  if (s.PageWidth() <= 0) finding(IDS_DIAG_LAYOUT_PAGE_WIDTH);
  if (s.PageHeight() <= 0) finding(IDS_DIAG_LAYOUT_PAGE_HEIGHT);
  if (s.LeftMargin() + s.RightMargin() >= s.PageWidth()) finding(IDS_DIAG_LAYOUT_MARGINS_WIDTH);
  if (s.TopMargin() + s.BottomMargin() >= s.PageHeight()) finding(IDS_DIAG_LAYOUT_MARGINS_HEIGHT);
}

// Events other than break headers and footers are sound once found. A break event must name a
// field of the break list, and that field must then pass CheckBreakField.
int ReportDiagnostics::CheckEvent(int eventId) const {
  const ReportDataView& view = report_->GetDataView();
  const int index = view.FindEventById(eventId);
  const ReportViewEvent* event = index >= 0 ? view.GetEvent(index) : nullptr;
  if (!event) return IDS_DIAG_REPORT_EVENT_UNKNOWN;
  if (event->type != kEventBreakHeader && event->type != kEventBreakFooter) return 0;
  bool isBreak = false;
  for (const std::string& name : SplitNames(view.GetBreakList().CStr()))
    isBreak = isBreak || SameName(name, event->breakField.CStr());
  if (!isBreak) return IDS_DIAG_REPORT_BAD_BREAK;
  return CheckBreakField(event->breakField.CStr());
}

void ReportDiagnostics::CheckReportFields() {
  const ReportDataView& view = report_->GetDataView();
  bool header = false;
  for (int i = 0; i < view.GetFieldCount(); ++i) {
    const ViewField* field = view.GetViewField(i);
    if (field->kind != kViewFieldCounter) continue;
    int reason = 0;
    // The source field is tested before the event, and only the first reason is given. What
    // CheckEvent found is replaced by one general message here.
    if (!IsViewField(field->sourceField.CStr()))
      reason = IDS_DIAG_REPORT_TOTAL_BAD_FIELD;
    else if (CheckEvent(field->event))
      reason = IDS_DIAG_REPORT_TOTAL_BAD_EVENT;
    if (!reason) continue;
    if (!header) AddMessage(IDS_DIAG_REPORT_BAD_FIELDS, 0, 0, 1, 0);
    header = true;
    AddMessageWith(IDS_DIAG_REPORT_TOTAL_FIELD, 3, 1, 0, 0, std::string(field->name.CStr()));
    AddMessage(reason, 3, 0, 1, 0);
  }
}

void ReportDiagnostics::CheckEvents() {
  const ReportDataView& view = report_->GetDataView();
  bool header = false;
  // The first five events are not examined, so a view with five or fewer gives no finding here.
  // Totals and elements that refer to one of them still test it by its id.
  for (int i = 5; i < view.GetEventCount(); ++i) {
    const ReportViewEvent* event = view.GetEvent(i);
    const int reason = CheckEvent(event->id);
    if (!reason) continue;
    if (!header) AddMessage(IDS_DIAG_REPORT_BAD_EVENTS, 0, 0, 1, 0);
    header = true;
    AddLine(event->GetName().CStr(), 3, 1, 0, 0);
    AddLine(":  ", 3, 0, 0, 0);
    // The event's name already carried level 3, so the reason goes out at level 0 as the rest of
    // the same line.
    AddMessageWith(reason, 0, 0, 1, 0, std::string(event->breakField.CStr()));
  }
}

void ReportDiagnostics::CheckElements() {
  const ReportSettings& s = report_->settings;
  const ReportDataView& view = report_->GetDataView();
  for (int i = 0; i < report_->GetElementCount(); ++i) {
    const ReportElement* element = report_->ElementAt(i);
    const ElementDef& def = element->def;
    bool header = false;
    auto finding = [&](int message, const std::string* name) {
      if (!header) AddMessageWith(IDS_DIAG_ELEMENT_HEADER, 0, 0, 1, 0, def.Name());
      header = true;
      if (name)
        AddMessageWith(message, 3, 1, 1, 0, *name);
      else
        AddMessage(message, 3, 1, 1, 0);
    };
    if (!report_->GetRegion(def.RegionId())) finding(IDS_DIAG_ELEMENT_NO_REGION, nullptr);
    if (view.FindEventById(def.Trigger()) < 0 || CheckEvent(def.Trigger()))
      finding(IDS_DIAG_ELEMENT_BAD_TRIGGER, nullptr);
    // The name is mapped before the lookup, but the message quotes it as the element has it, so
    // the user can find it there. A bad name used twice is reported twice.
    for (const FieldRef& ref : element->FieldRefs())
      if (ref.kind == kFieldRefKind && !IsViewField(report_->MapSystemFieldName(ref.name)))
        finding(IDS_DIAG_ELEMENT_BAD_FIELD, &ref.name);
    // A fixed element must fit on the page and have room inside its own margins: a width of 2000
    // with margins of 1200 and 800 fails. Without a fixed size the stored width and height are
    // ignored, and the margins are held against the whole page.
    if (def.Flags() & kElementFixedSize) {
      if (def.Width() <= 0) finding(IDS_DIAG_ELEMENT_WIDTH, nullptr);
      if (def.Width() > s.PageWidth()) finding(IDS_DIAG_ELEMENT_WIDER_THAN_PAGE, nullptr);
      if (def.Height() > s.PageHeight()) finding(IDS_DIAG_ELEMENT_TALLER_THAN_PAGE, nullptr);
      if (def.Height() <= 0) finding(IDS_DIAG_ELEMENT_HEIGHT, nullptr);
      if (def.LeftMargin() + def.RightMargin() >= def.Width())
        finding(IDS_DIAG_ELEMENT_MARGINS_WIDTH, nullptr);
      if (def.TopMargin() + def.BottomMargin() >= def.Height())
        finding(IDS_DIAG_ELEMENT_MARGINS_HEIGHT, nullptr);
    } else {
      if (def.LeftMargin() + def.RightMargin() >= s.PageWidth())
        finding(IDS_DIAG_ELEMENT_MARGINS_PAGE_WIDTH, nullptr);
      if (def.TopMargin() + def.BottomMargin() >= s.PageHeight())
        finding(IDS_DIAG_ELEMENT_MARGINS_PAGE_HEIGHT, nullptr);
    }
    if (def.RightMargin() == 1303 && def.BottomMargin() > 10000)
      finding(IDS_DIAG_ELEMENT_OLD_MARGINS, nullptr);
  }
}

// Each call uses a fresh object, as title and findings add up within one. The run is modal, so the
// answer of the user can decide about the report.
int ReportDiagChecker::Diagnose(Report& report, owl::Window*, int threshold) {
  ReportDiagnostics diagnostics(host_, report.GetDatabase(), &report, nullptr);
  return diagnostics.Run(threshold, true);
}
