// Report: one report design: its settings, data view, common tab stops,
// regions in page order, elements in print order, the label or envelope
// style of a label or envelope report and the stored start-up dialog
// design. One id counter (settings' nextId, 25 for a new report) numbers
// new regions and elements. The stream form is in ReportStream.h; running
// a report over its view belongs to the run engine.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "reports/model/ElementDef.h"
#include "reports/model/ReportDataView.h"
#include "reports/model/ReportElement.h"
#include "reports/model/ReportRegion.h"
#include "reports/model/ReportSettings.h"
#include "reports/model/ReportStyle.h"

class Database;
class Field;
class FieldList;
class IniFile;
class PStream;
class ReportOutput;
class ReportRecordSource;
class ReportView;
class ReportEventTable;
class TotalsList;
struct PrinterSpec;
struct ReportEventEntry;
struct ReportFileOptions;
struct StartupRequest;

namespace owl {
class Window;
}

// Default region flags.
constexpr int kDefaultPageHeader = 1;
constexpr int kDefaultBody = 2;
constexpr int kDefaultPageFooter = 4;

// At most this many regions and elements.
constexpr int kMaxReportRegions = 256;
constexpr int kMaxReportElements = 256;
// The largest stored start-up dialog design.
constexpr int kMaxStartupDesign = 15000;

// Where a loaded label or envelope report finds the current version of its
// style by name; the report manager answers from the style table.
class StyleLoader {
 public:
  virtual ~StyleLoader() = default;
  // The stored style of that name and category, or null.
  virtual std::unique_ptr<ReportStyle> LoadStyle(const std::string& name, int category) = 0;
};

// Why the last run of a report ended.
constexpr int kRunCompleted = 0;
constexpr int kRunNoOutput = 1;      // no output, or no database and no source
constexpr int kRunDiagnostics = 2;   // fatal findings, or nothing to examine
constexpr int kRunNotPrepared = 3;   // start-up values cancelled, no printer
constexpr int kRunNoCursor = 4;      // the cursor could not be made or opened
constexpr int kRunOutputFailed = 5;  // the job or its first page did not start
constexpr int kRunStopped = 6;       // stopped from the output
constexpr int kRunReadError = 7;     // a database status stopped the run
constexpr int kRunWriteError = 8;    // the text file refused a line

// The report checks, which sit above the report engine; the program installs
// them. Answers the highest level found (4 fatal), negative when there was
// nothing to examine.
class ReportChecker {
 public:
  virtual int Diagnose(Report& report, owl::Window* parent, int threshold) = 0;

 protected:
  ~ReportChecker() = default;
};
void SetReportChecker(ReportChecker* checker);

// The start-up dialog, a window above the report engine; the program
// installs it. Answers 1 when the dialog ended with OK.
class StartupDialogRunner {
 public:
  virtual int Run(owl::Window* parent, StartupRequest& request) = 0;

 protected:
  ~StartupDialogRunner() = default;
};
void SetStartupDialogRunner(StartupDialogRunner* runner);

// The Select First Label window, above the report engine; the program
// installs it. Before a label report on sheets prints, it answers how many
// labels of the first sheet are already used (0 or more), negative when the
// user cancelled; it may change the "Label Sheet" region's direction.
class FirstLabelChooser {
 public:
  virtual int Choose(owl::Window* parent, Report& report) = 0;

 protected:
  ~FirstLabelChooser() = default;
};
void SetFirstLabelChooser(FirstLabelChooser* chooser);

// Makes the record source of a run; null when it cannot be made.
using RecordSourceMaker = std::unique_ptr<ReportRecordSource> (*)(Report& report, void* context);

class Report {
 public:
  // A new report of the kind, with its default regions and elements and, for
  // labels and envelopes, the default style applied.
  Report(int kind, Database* database);
  virtual ~Report();
  Report(const Report&) = delete;
  Report& operator=(const Report&) = delete;

  // Reads a report body of the version (the stream stands after the
  // header), then refreshes its style through `styles` (null: the stored
  // style stays). Null when the body is damaged or cut short; `*status` is
  // then a stream status.
  static std::unique_ptr<Report> ReadBody(PStream& stream, int version, Database* database,
                                          StyleLoader* styles, int* status);
  // Writes the body as the current version: the bytes written, or -1 when
  // the stream refused them.
  virtual int Write(PStream& stream);

  virtual int GetElementCount() const { return static_cast<int>(elements_.size()); }
  virtual int GetRegionCount() const { return static_cast<int>(regions_.size()); }
  // By id, or null.
  virtual RegionPlacement* GetRegion(int id) const;
  virtual ReportElement* GetElement(int id) const;
  // By name without regard to case: the first match, or null.
  virtual RegionPlacement* FindRegion(const std::string& name) const;
  virtual ReportElement* FindElement(const std::string& name) const;
  // Answers nextId and counts it on.
  virtual int NewId();
  virtual void DropStartupDialog();

  // Appends a region or inserts an element at `position` (appended when
  // out of range); answers the position, -1 when the report is full.
  int AddRegion(std::unique_ptr<RegionPlacement> region);
  int InsertElement(std::unique_ptr<ReportElement> element, int position);
  // A region at `position` (appended when out of range); the position, -1
  // when the report is full.
  int InsertRegion(std::unique_ptr<RegionPlacement> region, int position);
  // Takes the element or region out of its list; null when out of range.
  // REQUIRES for a region: no element is assigned to it.
  std::unique_ptr<ReportElement> RemoveElementAt(int index);
  std::unique_ptr<RegionPlacement> RemoveRegionAt(int index);
  RegionPlacement* RegionAt(int index) const;
  ReportElement* ElementAt(int index) const;

  // The default layout of the report's kind (flags kDefault...).
  virtual void CreateDefaultRegions(int flags);
  virtual void AddEnvelopeRegion(int kind);
  // 0, or -1 when the element cannot be built.
  virtual int AddEnvelopeElement(int kind);
  // Copy in the style (null: keep the own one, made when missing) and lay
  // page, regions and elements out by it: 1, or 0 for another kind of
  // report or when an element or region the style drives is missing.
  virtual int SetLabelStyle(const LabelStyle* style);
  virtual int SetEnvelopeStyle(const EnvelopeStyle* style);
  // After loading: takes the stored style of the same name when it is
  // still of the same category and type; makes the default one when the
  // report has none.
  virtual void RefreshStyle(StyleLoader* styles);

  // Names of reports stored before version 202: "PAGE", "DATE", "TIME"
  // become ".Page", ".Date", ".Time"; "@..." becomes the name of the view
  // field whose text it is; others stay.
  virtual std::string MapSystemFieldName(const std::string& name) const;

  ReportDataView& GetDataView() { return *dataView_; }
  // Takes the view in place of the report's own (REQUIRES: not null).
  void ReplaceDataView(std::unique_ptr<ReportDataView> view) { dataView_ = std::move(view); }
  const ReportDataView& GetDataView() const { return *dataView_; }
  std::vector<TabStop>& CommonTabs() { return commonTabs_; }
  const std::vector<TabStop>& CommonTabs() const { return commonTabs_; }
  LabelStyle* GetLabelStyle() const { return labelStyle_.get(); }
  EnvelopeStyle* GetEnvelopeStyle() const { return envelopeStyle_.get(); }
  std::vector<uint8_t>& StartupDesign() { return startupDesign_; }
  const std::vector<uint8_t>& StartupDesign() const { return startupDesign_; }
  Database* GetDatabase() const { return database_; }
  int StreamVersion() const { return streamVersion_; }

  // Runs the whole report to the output (text-file options for a run to a
  // file, else null). RunResult tells how it ended.
  virtual void Run(owl::Window* parent, ReportOutput* output, ReportFileOptions* options);
  int RunResult() const { return runResult_; }
  // The database status that stopped the run (kRunReadError).
  int RunStatus() const { return runStatus_; }
  // Record by record: a form prints its records one at a time. OpenView
  // starts the output and begins the first page (1), or ends in state idle
  // (0); OutputRecord prints the record at a position of the view's root
  // table through Next Record (1 printed); CloseView ends the output when
  // `endOutput` is set and closes the view (0 when none was open).
  virtual int OpenView(owl::Window* parent, ReportOutput* output, int units);
  virtual int OutputRecord(int32_t position);
  virtual int CloseView(int endOutput);
  int IsViewOpen() const { return viewOpen_; }
  // The start-up dialog before a run: 0 without one, else the dialog's
  // result (1 OK). `spec` carries the print choices (null when the output is
  // no printer); `design` takes the design written in design mode (null at
  // run time).
  virtual int RunStartupDialog(owl::Window* parent, PrinterSpec* spec, std::vector<uint8_t>* design);
  ReportOutput* Output() const { return output_; }

  // Runs the installed report checks with the ReportDiagLevel threshold
  // (interactive) or 0; the highest level, 0 without checks installed.
  virtual int Diagnose(owl::Window* parent, int interactive);
  // Where a run takes its records instead of the database (tests, outside
  // sources); null goes back to the database.
  void SetRecordSource(RecordSourceMaker maker, void* context) {
    sourceMaker_ = maker;
    sourceContext_ = context;
  }
  // The program's settings file that Profile(section,key) defaults read.
  void SetProfileFile(IniFile* file) { profileFile_ = file; }
  IniFile* ProfileFile() const { return profileFile_; }

  // The run's field list, the cursor's copies and the counters.
  FieldList& RunFields() { return *runFields_; }
  TotalsList& Totals() { return *totals_; }
  virtual void BuildFieldList();
  virtual void ApplyProfileDefaults();
  // Sets the field's start value from a default text: a plain text, or
  // Profile(section,key) from the settings file (null when empty).
  virtual void ReadProfileDefault(Field& field, const std::string& text);
  virtual void AddDatabaseFieldsAndTotals();
  // [Fonts] `key` into `font`: 1 when read, 0 (font unchanged) without a
  // face there.
  virtual int ReadIniFont(const char* key, FontSpec& font) const;
  // The run's settings-file overrides for a report of that kind: envelope
  // offsets ([Envelopes] "Left Offset", "Top Offset") as the print offsets,
  // and the envelope elements' and the label font from [Fonts].
  virtual void ReadIniOverrides(int kind);
  // 1 when it began the first page: page 1, borders, Page Header.
  virtual int BeginFirstPage();
  // Ends the output's page and starts the next; 0 (and stopped) on failure.
  virtual int NewPage();
  // A break asked by an element with that trigger; `restart` sets the page
  // number to 1; without `forced` no break leaves page 1.
  virtual void PageBreak(int trigger, int restart, int forced);
  // 1 unless a derived report suppresses that line of the element.
  virtual int AllowLine(const std::string&, int) { return 1; }
  virtual void ComputePrintOffsets();
  virtual void PlaceElements();
  virtual void ResetRegionFlow();
  virtual void DrawRegionBorders();
  // The run's page geometry and the shift of the page origin.
  const PageGeometry& Geometry() const { return geometry_; }
  int PrintOffsetX() const { return printOffsetX_; }
  int PrintOffsetY() const { return printOffsetY_; }
  virtual int EnableRecordEvents() { return recordEvents_ = 1; }
  virtual int BeforeEvent(const ReportEventEntry&) { return 1; }
  virtual void AfterEvent(const ReportEventEntry&) {}
  // Prints an element for the event; 4 when its filter rejected the record.
  virtual int PrintElement(ReportElement& element, int eventId, int previousEvent);
  // Leaves the used labels of the first sheet blank: every Next Record
  // element gives up one place of its full size for each.
  virtual void SkipUsedLabels();
  int LabelsToSkip() const { return labelsToSkip_; }
  int PageNumber() const { return pageNumber_; }
  int RecordCount() const { return recordCount_; }

  ReportSettings settings;
  int modified = 1;
  int isNew = 1;
  int editorCreated = 0;

 private:
  // An empty report about to be read from a stream of the version.
  Report(Database* database, int version);

  int Read(PStream& stream);
  int ReadView(PStream& stream);
  int ReadFields(PStream& stream);
  int ReadEvents(PStream& stream);
  int ReadStartupDialog(PStream& stream);
  int ReadStyle(PStream& stream);
  bool WriteView(PStream& stream) const;
  bool WriteFields(PStream& stream) const;
  bool WriteEvents(PStream& stream) const;

  void MakeRunObjects();
  int BeginRun(ReportOutput* output, int units);
  int OpenCursor();
  int BeginOutput(int flags);
  void EndOutput();
  void EndRun();
  // Lets the elements go of the run's fields and empties the run lists.
  void ReleaseRunFields();
  // Stops the run for a failed write of the text file.
  void FileWriteFailed();
  void SetPageNumber(int number);

  Database* database_;
  std::unique_ptr<FieldList> runFields_;
  std::unique_ptr<TotalsList> totals_;
  std::unique_ptr<ReportEventTable> events_;
  std::unique_ptr<ReportView> cursor_;
  ReportOutput* output_ = nullptr;
  ReportFileOptions* fileOptions_ = nullptr;
  owl::Window* parentWindow_ = nullptr;
  IniFile* profileFile_ = nullptr;
  RecordSourceMaker sourceMaker_ = nullptr;
  void* sourceContext_ = nullptr;
  // Values of the built-in fields during a run.
  Field* pageField_ = nullptr;
  int unitsPerInch_ = 1000;
  PageGeometry geometry_;
  int printOffsetX_ = 0;
  int printOffsetY_ = 0;
  int state_ = 2;
  int pageNumber_ = 0;
  int recordCount_ = 0;
  int recordEvents_ = 0;
  int noRecordYet_ = 1;
  // The first sheet of a label run has not yet skipped its used labels.
  int newSheet_ = 0;
  int labelsToSkip_ = 0;
  int stopped_ = 0;
  int viewOpen_ = 0;
  // The run prints records at positions (OpenView) rather than in order.
  int recordRun_ = 0;
  int diagLevel_ = 0;
  int runResult_ = kRunCompleted;
  int runStatus_ = 0;
  std::unique_ptr<LabelStyle> labelStyle_;
  std::unique_ptr<EnvelopeStyle> envelopeStyle_;
  std::unique_ptr<ReportDataView> dataView_;
  std::vector<TabStop> commonTabs_;
  std::vector<std::unique_ptr<RegionPlacement>> regions_;
  std::vector<std::unique_ptr<ReportElement>> elements_;
  std::vector<uint8_t> startupDesign_;
  int streamVersion_ = kCurrentReportVersion;
};
