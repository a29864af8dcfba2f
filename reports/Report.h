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

#include "reports/ElementDef.h"
#include "reports/ReportDataView.h"
#include "reports/ReportElement.h"
#include "reports/ReportRegion.h"
#include "reports/ReportSettings.h"
#include "reports/ReportStyle.h"

class Database;
class PStream;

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
  const ReportDataView& GetDataView() const { return *dataView_; }
  std::vector<TabStop>& CommonTabs() { return commonTabs_; }
  const std::vector<TabStop>& CommonTabs() const { return commonTabs_; }
  LabelStyle* GetLabelStyle() const { return labelStyle_.get(); }
  EnvelopeStyle* GetEnvelopeStyle() const { return envelopeStyle_.get(); }
  std::vector<uint8_t>& StartupDesign() { return startupDesign_; }
  const std::vector<uint8_t>& StartupDesign() const { return startupDesign_; }
  Database* GetDatabase() const { return database_; }
  int StreamVersion() const { return streamVersion_; }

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

  Database* database_;
  std::unique_ptr<LabelStyle> labelStyle_;
  std::unique_ptr<EnvelopeStyle> envelopeStyle_;
  std::unique_ptr<ReportDataView> dataView_;
  std::vector<TabStop> commonTabs_;
  std::vector<std::unique_ptr<RegionPlacement>> regions_;
  std::vector<std::unique_ptr<ReportElement>> elements_;
  std::vector<uint8_t> startupDesign_;
  int streamVersion_ = kCurrentReportVersion;
};
