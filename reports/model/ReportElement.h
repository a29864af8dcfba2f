// ReportElement: a block of text on a report page. Its definition says where
// and when it prints; its text lives in a token buffer whose field tokens
// (1, 32, 32 + n, 2) index its field references; it lays its lines out by
// its own tab stops or by the report's common ones; a filter may restrict
// the records it prints for. This unit holds the element as designed and
// stored; laying out and drawing belong to the run.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/TokenBuffer.h"
#include "db/filters/FilterDef.h"
#include "reports/model/ElementDef.h"
#include "reports/output/ReportCanvas.h"

class FieldList;
class Filter;
class PStream;
class RegionPlacement;
class Report;

// The text of a token whose field is not bound, or out of the references.
constexpr const char* kUnboundFieldText = "???";

class ReportElement {
 public:
  // A new, enabled element with an empty text.
  ReportElement(Report* report, const ElementDef& def);
  virtual ~ReportElement();
  ReportElement(const ReportElement&) = delete;
  ReportElement& operator=(const ReportElement&) = delete;

  // Reads the element record written by Write; 0, or a stream status
  // (kStreamBadData for a length or count no writer makes). Sets
  // `*downgraded` when a definition newer than this program's was read.
  virtual int Read(PStream& stream, bool* downgraded);
  // Reads an element record into a new element of the class its definition
  // names; as Read, with the element in `*out` on success.
  static int ReadNew(Report* report, PStream& stream, bool* downgraded, std::unique_ptr<ReportElement>* out);
  // Writes the record as element version 120; false when the stream
  // refused it or a text or list is too long for its length word.
  virtual bool Write(PStream& stream);

  // Copies the definition and attaches the region and the tab stops.
  virtual void SetDefinition(const ElementDef& def);
  // Finds the region by regionId; shares the report's tab stops with
  // commonTabs set, else keeps an own list (a copy of the common ones when
  // it shared them until now).
  virtual void AttachRegion();
  virtual const std::vector<TabStop>& GetTabStops() const;
  // The own tab stops (REQUIRES: commonTabs is 0 for them to matter).
  std::vector<TabStop>& OwnTabStops() { return ownTabs_; }

  // The filter's definition; a definition without rules removes it.
  virtual void SetFilter(const FilterDef& filter);
  // 1 with the filter's definition in `out`, 0 without a filter.
  virtual int GetFilterDef(FilterDef& out) const;
  // For a run: compiles the filter over the run fields, where its rules
  // find their fields and field values by name; Unbind drops it.
  virtual void BindFilter(FieldList* runFields);
  virtual void UnbindFilter();
  // Whether the current record passes the bound filter (1 without one).
  virtual int PassesFilter();
  virtual int IsEnabled() const { return enabled_; }
  // For a run: binds each field reference to the run field of its name;
  // Unbind forgets every binding.
  virtual void BindFields(FieldList& runFields);
  virtual void UnbindFields();
  void SetEnabled(int enabled) { enabled_ = enabled; }

  // Sets the text: characters, CRs between lines and field tokens.
  // False when the buffer cannot hold it.
  bool SetText(const char* bytes, size_t length);
  std::string GetText() const;
  TokenBuffer& Text() { return *text_; }
  // Line `line` with every field token replaced by its bound field's value
  // (blanks trimmed), kUnboundFieldText for an unbound or unknown reference,
  // and other tokens dropped.
  std::string ExpandLine(int line) const;

  std::vector<FieldRef>& FieldRefs() { return fieldRefs_; }
  const std::vector<FieldRef>& FieldRefs() const { return fieldRefs_; }
  // The reference a token id names, or null when it is out of range.
  const FieldRef* RefForToken(unsigned char id) const;

  RegionPlacement* GetPlacement() const { return placement_; }

  // Laying out and drawing during a run to a canvas (ElementLayout.cpp).
  // Prepares for a run: the font, the line height, the fixed extent.
  virtual void BeginOutput(ReportCanvas* canvas, int unitsPerInch, int offsetX, int offsetY);
  // lines >= 0: that many lines; < 0: the fixed extent, or the region's width
  // and the lines that will print (every line with the bottom margin).
  virtual ReportExtent GetExtent(int lines, bool withBottomMargin);
  // Lays the element out in its region and draws it for the event: 1, or 4
  // when its filter rejected the record.
  virtual int Print(int eventId, int previousEvent);
  int IsPrinted() const { return printed_; }
  // For the event that triggers the element: leaves `count` blank places
  // of its full extent in its region (labels already used on a sheet).
  // 0 when the region filled, else 1.
  virtual int SkipRecords(int count, int eventId);
  // Whether printing for that event lets the counters take the pending
  // record: only a Next Record element printed for Next Record does. A page
  // footer or header printed by the break that this record's line causes
  // must not count it: the record prints, and counts, on the next page.
  bool TakesRecord(int eventId) const;
  int LineHeight() const { return lineHeight_; }
  // Whether the expanded line prints: blank lines go when suppressed.
  bool LinePrints(int line, const std::string& expanded) const;

  ElementDef def;

 protected:
  Report* GetReport() const { return report_; }
  ReportCanvas* Canvas() const { return canvas_; }
  // The shift of the page origin on the output (the print offsets).
  int OffsetX() const { return originX_; }
  int OffsetY() const { return originY_; }

 private:
  int ReadAfterDefinition(const uint8_t* bytes, PStream& stream, bool* downgraded);

  Report* report_;
  RegionPlacement* placement_ = nullptr;
  std::unique_ptr<FilterDef> filter_;
  std::unique_ptr<Filter> runFilter_;
  int enabled_ = 1;
  std::unique_ptr<TokenBuffer> text_;
  std::vector<FieldRef> fieldRefs_;
  std::vector<TabStop> ownTabs_;
  bool sharedTabs_ = false;

  bool FitsAfterBreak(int width, int height, bool dropOnBreak);
  // 0 when a wrapped line found no room even after a page break.
  int PrintTextLine(const std::string& text);
  void DrawPiece(const std::string& text, int begin, int end);

  // Run state.
  ReportCanvas* canvas_ = nullptr;
  FontSpec font_;
  int busy_ = 0;
  int printed_ = 0;
  int firstPrint_ = 0;
  int lineHeight_ = 0;
  ReportExtent extent_;
  ReportExtent inner_;
  Rect clip_;
  int originX_ = 0;
  int originY_ = 0;
  int allocX_ = 0;
  int allocY_ = 0;
  int posX_ = 0;
  int posY_ = 0;
};

// A new element of the class the definition names (a bar code, or text).
std::unique_ptr<ReportElement> MakeReportElement(Report* report, const ElementDef& def);

// Writes and reads tab stop lists: a 16-bit count, then 4 bytes a stop.
bool WriteTabStops(PStream& stream, const std::vector<TabStop>& tabs);
// 0, or a stream status.
int ReadTabStops(PStream& stream, std::vector<TabStop>& tabs);
