// The run of a report: its field list, cursor, events, counters and output.
#include <cstdio>
#include <ctime>

#include "base/Date.h"
#include "db/fields/FieldList.h"
#include "db/fields/MakeField.h"
#include "reports/model/Report.h"
#include "reports/run/ReportEvents.h"
#include "reports/output/ReportOutput.h"
#include "reports/output/ReportTextFile.h"
#include "reports/run/ReportTotals.h"
#include "reports/run/ReportView.h"
#include "services/AppServices.h"
#include "services/settings/IniFile.h"
#include "services/settings/SettingsStore.h"
#include "db/EngineStatus.h"
#include "platform/btrieve/BtrCall.h"

namespace {

constexpr int kRunFieldTag = 0x5246;
constexpr int kStateIdle = 2;
constexpr int kStateOpen = 3;
constexpr int kStateOpening = 5;
constexpr int kStateReading = 6;
constexpr int kDiagFatal = 4;
constexpr int kDefaultDiagThreshold = 3;
// Longer values read through Profile(section,key) are cut to this many characters.
constexpr size_t kMaxProfileValue = 79;
// The printer settings a run asks for: the shared default printer, with the
// report's page applied.
constexpr int kPrepareJobSetup = 0x82;

// Both are borrowed and may be null: without a checker the diagnosis level is 0, and without a
// chooser no labels are skipped.
ReportChecker* installedChecker = nullptr;
FirstLabelChooser* installedChooser = nullptr;

// The end of the records: the file ends, or no further record passes the filter.
bool EndsRecords(int status) { return status == btr::kStatusEndOfFile || status == kDbFiltered; }

// Any status outside this set is reported as a read error by Run.
bool EndsRunNormally(int status) { return status == btr::kStatusOk || EndsRecords(status); }

// A part of Profile(section,key) that would name another file.
bool NamesAPath(const std::string& part) { return part.find_first_of("\\/:") != std::string::npos; }

}  // namespace

void SetReportChecker(ReportChecker* checker) { installedChecker = checker; }

void SetFirstLabelChooser(FirstLabelChooser* chooser) { installedChooser = chooser; }

// These three objects are emptied between runs, not made anew; the event table keeps a pointer to
// this report.
void Report::MakeRunObjects() {
  runFields_ = std::make_unique<FieldList>(20, 5);
  totals_ = std::make_unique<TotalsList>();
  events_ = std::make_unique<ReportEventTable>(this);
}

// The level is both returned and kept in diagLevel_, and the callers test both. A call that is not
// interactive passes threshold 0 instead of the user's setting.
int Report::Diagnose(owl::Window* parent, int interactive) {
  if (!installedChecker) return diagLevel_ = 0;
  int threshold = 0;
  if (interactive) {
    threshold = kDefaultDiagThreshold;
    if (Services() && Services()->Settings()) threshold = Services()->Settings()->GetInt(kReportDiagLevel);
  }
  return diagLevel_ = installedChecker->Diagnose(*this, parent, threshold);
}

// Nothing is returned: the outcome is left in runResult_, and the status of a read error in
// runStatus_. Once BeginRun has succeeded, every way out goes through EndOutput and then EndRun.
void Report::Run(owl::Window* parent, ReportOutput* output, ReportFileOptions* options) {
  runResult_ = kRunCompleted;
  runStatus_ = 0;
  fileOptions_ = options;
  // Without file options the run works in 1000 units per inch.
  const int units = options ? options->units : 1000;
  if (!output || (!database_ && !sourceMaker_)) {
    runResult_ = kRunNoOutput;
    return;
  }
  if (Diagnose(parent, 1) < 0 || diagLevel_ >= kDiagFatal) {
    runResult_ = kRunDiagnostics;
    return;
  }
  parentWindow_ = parent;
  if (!BeginRun(output, units)) {
    parentWindow_ = nullptr;
    return;
  }
  if (!BeginOutput(kJobShowProgress)) {
    // With stopped_ set, EndOutput prints no footers and ends the job as aborted.
    stopped_ = 1;
    if (runResult_ == kRunCompleted) runResult_ = kRunOutputFailed;
    EndOutput();
    EndRun();
    return;
  }
  state_ = kStateReading;
  cursor_->ClearRecord();
  int status = cursor_->Read(kReportReadFirst);
  // A report whose first read finds nothing keeps this at 1, so no first page is begun, no footers
  // print and EndOutput ends the job as aborted.
  noRecordYet_ = status != 0 || !recordEvents_ ? 1 : 0;
  while (status == 0 && !stopped_) {
    ++recordCount_;
    output_->ShowRecordCount(recordCount_);
    // Messages are let through here at records 10, 20, 30 and so on. A cancel made after record 11
    // is thus noticed here at record 20, before that record prints.
    if (recordCount_ % 10 == 0 && output_->Pump() != kJobPrinting) {
      stopped_ = 1;
      runResult_ = kRunStopped;
      break;
    }
    if (!noRecordYet_ && pageNumber_ == 0) BeginFirstPage();
    if (newSheet_ && labelsToSkip_) SkipUsedLabels();
    newSheet_ = 0;
    if (recordEvents_) {
      noRecordYet_ = 0;
      // The record is first only marked as waiting to be counted. An element that takes the record
      // during Fire counts it before printing, so its text includes this record; the call after
      // Fire counts it if no element did. Either way it is counted once.
      totals_->OnRecord(kEventNextRecord, kTotalsMarkPending | kTotalsOnlyMark);
      events_->Fire(kEventNextRecord, 0);
      totals_->OnRecord(kEventNextRecord, 0);
    }
    status = cursor_->Read(kReportReadNext);
  }
  // A read error cuts the report short: it must not end as if it were whole.
  if (!stopped_ && !EndsRunNormally(status)) {
    stopped_ = 1;
    runResult_ = kRunReadError;
    runStatus_ = status;
  }
  // The last groups are closed only when the records truly ran out. This must come before
  // EndOutput, which clears the event table the footers need.
  if (EndsRecords(status) && !noRecordYet_ && !stopped_) cursor_->FireFinalBreakFooters();
  EndOutput();
  EndRun();
}

// Prepares a run in a fixed order: fields and their defaults first, since the start-up dialog
// works on them, then printer, overrides, dialog, labels and cursor. Counters, bindings and the
// event table come last because they need the cursor's fields. On failure it returns 0 with the
// fields cleared and output_ null, so the caller must not call EndOutput.
int Report::BeginRun(ReportOutput* output, int units) {
  output_ = output;
  unitsPerInch_ = units;
  BuildFieldList();
  ApplyProfileDefaults();
  bool ok = true;
  const bool printer = output->GetKind() == kOutputPrinter;
  PrinterSpec page;
  if (printer) {
    if (output->PrinterSetup(kPrepareJobSetup, nullptr)) {
      settings.ToPrinterSpec(page);
      output->ApplyLayout(page);
    } else {
      ok = false;
    }
  }
  if (ok) ReadIniOverrides(settings.Kind());
  // The values typed into the start-up dialog are the run fields' own.
  if (ok && settings.HasStartupDialog()) {
    if (RunStartupDialog(parentWindow_, printer ? &page : nullptr, nullptr) != 1)
      ok = false;
    else if (printer)
      output->ApplyLayout(page);
  }
  labelsToSkip_ = 0;
  if (ok && settings.Kind() == kReportLabels && labelStyle_ && labelStyle_->Type() == kLabelSheet &&
      installedChooser) {
    labelsToSkip_ = installedChooser->Choose(parentWindow_, *this);
    // A negative answer gives up the run; 0 starts on the first label.
    if (labelsToSkip_ < 0) ok = false;
  }
  if (ok && !OpenCursor()) {
    runResult_ = kRunNoCursor;
    ok = false;
  } else if (!ok) {
    runResult_ = kRunNotPrepared;
  }
  if (!ok) {
    runFields_->Clear();
    output->FreePrinterSettings();
    output_ = nullptr;
    return 0;
  }
  AddDatabaseFieldsAndTotals();
  pageNumber_ = 0;
  // Date and time are set once here, so they stay the same through the run. Each is filled only if
  // the view has that field.
  if (Field* date = runFields_->FindByName(string(".Date"))) {
    Date today;
    today.SetToday();
    date->SetDate(today);
  }
  if (Field* time = runFields_->FindByName(string(".Time"))) {
    const std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    char text[16];
    // The hour has no leading zero: five past nine gives "9:05".
    std::snprintf(text, sizeof text, "%d:%02d", local ? local->tm_hour : 0, local ? local->tm_min : 0);
    time->SetText(text);
  }
  pageField_ = runFields_->FindByName(string(".Page"));
  if (pageField_) pageField_->SetLong(0);
  // Binding waits until the list holds the database fields and counters as well, so that elements
  // can find them.
  for (auto& element : elements_) {
    element->BindFields(*runFields_);
    element->BindFilter(runFields_.get());
  }
  events_->Build(*cursor_, *totals_);
  return 1;
}

// Returns 1 at once if a cursor is already there. On failure the cursor is gone, the run fields
// are cleared and the state is idle again.
int Report::OpenCursor() {
  if (cursor_) return 1;
  state_ = kStateOpening;
  std::unique_ptr<ReportRecordSource> source =
      sourceMaker_ ? sourceMaker_(*this, sourceContext_)
                   : MakeDatabaseSource(database_, dataView_.get(), runFields_.get(), recordRun_ != 0);
  std::vector<std::string> names;
  for (int i = 0; i < dataView_->GetFieldCount(); ++i) {
    const ViewField* field = dataView_->GetViewField(i);
    // Only database fields are asked of the cursor; the other kinds are made by the report itself.
    if (field->kind == kViewFieldDatabase) names.push_back(field->name.CStr());
  }
  if (source) {
    cursor_ = std::make_unique<ReportView>(std::move(source), names, dataView_->GetBreakList().CStr(), this,
                                           events_.get());
    recordEvents_ = 1;
    if (cursor_->OpenView() == 0) {
      state_ = kStateOpen;
      return 1;
    }
    cursor_->Close();
    cursor_.reset();
  }
  runFields_->Clear();
  state_ = kStateIdle;
  return 0;
}

int Report::BeginOutput(int flags) {
  // Set ahead of the job, so that a failed StartJob leaves the run marked as stopped.
  stopped_ = 1;
  if (output_->StartJob(settings.Name().c_str(), unitsPerInch_, flags) != 0) return 0;
  noRecordYet_ = 1;
  // Makes Run skip the used labels before the first record prints.
  newSheet_ = 1;
  stopped_ = 0;
  if (!output_->StartPage()) {
    stopped_ = 1;
    return 0;
  }
  if (flags & kJobShowProgress) output_->ShowRecordCount(0);
  recordCount_ = 0;
  // The print offsets start from the settings file's (BeginRun).
  ComputePrintOffsets();
  PlaceElements();
  if (stopped_) return 0;
  events_->Fire(kEventReportHeader, 0);
  return stopped_ ? 0 : 1;
}

void Report::EndOutput() {
  // Footers need at least one record and a run that was not stopped. The report footer comes
  // first, so it lands above the last page footer.
  if (!noRecordYet_ && !stopped_) {
    events_->Fire(kEventReportFooter, 0);
    events_->Fire(kEventPageFooter, 0);
  }
  output_->EndJob(1, noRecordYet_ || stopped_);
  ReleaseRunFields();
  parentWindow_ = nullptr;
}

// The order matters: elements and counters point to fields of the list, so they let go before the
// list is cleared.
void Report::ReleaseRunFields() {
  events_->Clear();
  for (auto& element : elements_) {
    element->UnbindFields();
    element->UnbindFilter();
  }
  totals_->Clear();
  runFields_->Clear();
  pageField_ = nullptr;
}

// Call this after ReleaseRunFields, since the field list also holds fields that belong to the
// cursor.
void Report::EndRun() {
  if (cursor_) cursor_->Close();
  cursor_.reset();
  state_ = kStateIdle;
  output_ = nullptr;
  fileOptions_ = nullptr;
}

// Makes the fields that need no cursor. Database fields and counters are added by
// AddDatabaseFieldsAndTotals once it is open. A field that cannot be made is left out, which is
// why later lookups by name test for null.
void Report::BuildFieldList() {
  runFields_->Clear();
  for (int i = 0; i < dataView_->GetFieldCount(); ++i) {
    const ViewField* view = dataView_->GetViewField(i);
    if (view->kind != kViewFieldBuiltIn && view->kind != kViewFieldValue && view->kind != kViewFieldComputed)
      continue;
    std::unique_ptr<Field> field = MakeField(view->def, view->name.CStr(), kRunFieldTag);
    if (!field || !field->IsValid()) continue;
    field->SetNull();
    runFields_->Add(field.release(), 1, this);
  }
}

void Report::ApplyProfileDefaults() {
  for (int i = 0; i < dataView_->GetFieldCount(); ++i) {
    const ViewField* view = dataView_->GetViewField(i);
    if (view->kind != kViewFieldValue && view->kind != kViewFieldComputed) continue;
    if (Field* field = runFields_->FindByName(view->name))
      ReadProfileDefault(*field, view->expression.CStr());
  }
}

// Text without "Profile(" is taken as the value itself. For "Profile(Sales,Region)" the section
// starts at 8 and ends at the comma at 13, and the key is the 6 characters from 14 to the bracket
// at 20. Spaces are not trimmed, and a missing closing bracket lets the key run to the end of the
// text.
void Report::ReadProfileDefault(Field& field, const std::string& text) {
  if (text.empty()) return;
  static const std::string kProfile = "Profile(";
  const size_t at = text.find(kProfile);
  if (at == std::string::npos) {
    field.SetText(text.c_str());
    return;
  }
  const size_t sectionStart = at + kProfile.size();
  const size_t sectionEnd = text.find_first_of(",)", sectionStart);
  if (sectionEnd == std::string::npos) return;
  const std::string section = text.substr(sectionStart, sectionEnd - sectionStart);
  const size_t keyEnd = text.find_first_of(",)", sectionEnd + 1);
  const std::string key =
      text.substr(sectionEnd + 1, keyEnd == std::string::npos ? std::string::npos : keyEnd - sectionEnd - 1);
  // "Profile(Sales)" ends here with an empty key, and the field keeps the null it was made with.
  if (section.empty() || key.empty()) return;
  std::string value;
  // A section or key with a slash, backslash or colon is not looked up, and the field becomes
  // null.
  if (profileFile_ && !NamesAPath(section) && !NamesAPath(key))
    value = profileFile_->Read(section, key).substr(0, kMaxProfileValue);
  if (value.empty())
    field.SetNull();
  else
    field.SetText(value.c_str());
}

// Two passes, because a counter looks up its source field by name and that may be a database
// field.
void Report::AddDatabaseFieldsAndTotals() {
  for (int i = 0; i < dataView_->GetFieldCount(); ++i) {
    const ViewField* view = dataView_->GetViewField(i);
    if (view->kind != kViewFieldDatabase) continue;
    // Added with 0 because the cursor keeps owning this field; the counters' results below are
    // handed over to the list with 1.
    if (Field* field = cursor_->FindField(view->name.CStr())) runFields_->Add(field, 0, this);
  }
  for (int i = 0; i < dataView_->GetFieldCount(); ++i) {
    const ViewField* view = dataView_->GetViewField(i);
    if (view->kind != kViewFieldCounter) continue;
    std::unique_ptr<Field> result =
        totals_->CreateAccumulator(*view, runFields_->FindByName(view->sourceField));
    if (result) runFields_->Add(result.release(), 1, this);
  }
}

// Returns 4 when the element's filter rejects it, else 1 on the text path. With a canvas and no
// file options the element draws itself and its own result is returned.
int Report::PrintElement(ReportElement& element, int eventId, int previousEvent) {
  if (!element.PassesFilter()) return 4;
  if (!fileOptions_ && output_->GetCanvas()) return element.Print(eventId, previousEvent);
  // Bars have no text form: a text file or a canvas-less output gets none.
  if (element.def.ElementClass() == kElementBarCode) return 1;
  // Counted before the lines are expanded, so a running total printed here includes the current
  // record.
  if (element.TakesRecord(eventId)) totals_->OnRecord(kEventNextRecord, 0);
  const bool pageEvent = eventId == kEventPageHeader || eventId == kEventPageFooter;
  for (int line = 0; line < element.Text().NumLines(); ++line) {
    const std::string text = element.ExpandLine(line);
    if (!element.LinePrints(line, text)) continue;
    if (fileOptions_) {
      // Page headers and footers are left out of a text file.
      if (pageEvent) continue;
      if (!WriteReportLine(*fileOptions_, text)) {
        FileWriteFailed();
        return 1;
      }
    } else {
      output_->PrintLine(eventId, element, text);
    }
  }
  return 1;
}

void Report::FileWriteFailed() {
  // An earlier reason for stopping is kept; only the first one is reported.
  if (!stopped_) runResult_ = kRunWriteError;
  stopped_ = 1;
}

void Report::SkipUsedLabels() {
  // With 3 used labels, each element triggered by the next record is moved on three times, one
  // record at a time.
  for (int label = 0; label < labelsToSkip_; ++label)
    for (auto& element : elements_)
      if (element->def.Trigger() == kEventNextRecord) element->SkipRecords(1, kEventNextRecord);
}
