// What the element and region dialogs ask of the report editor: new ids and
// the insertion and deletion of elements and regions, then a new layout of
// the page. The editor implements it over its windows; ReportModelEditor
// does the report's share of each operation, for the editor to build on and
// for windows that have no editor.
#pragma once

#include "reports/model/Report.h"

// DeleteRegion's answers.
constexpr int kRegionDeleted = 0;
constexpr int kRegionInUse = 1;
constexpr int kRegionNotDeleted = 2;

class ReportItemEditor {
 public:
  virtual Report& EditedReport() = 0;
  virtual int NewElementId() = 0;
  virtual int NewRegionId() = 0;
  // The element's index in the list, or -1 when it was refused.
  virtual int InsertElement(int index, const ElementDef& def) = 0;
  // 0 when deleted, else refused.
  virtual int DeleteElement(int index) = 0;
  // The region's index, or -1 when it was refused; index -1 appends.
  virtual int InsertRegion(int index, const ReportRegion& def) = 0;
  // kRegionDeleted, kRegionInUse or kRegionNotDeleted.
  virtual int DeleteRegion(int index) = 0;
  virtual void LayoutPage(int flags) = 0;

 protected:
  ~ReportItemEditor() = default;
};

class ReportModelEditor : public ReportItemEditor {
 public:
  explicit ReportModelEditor(Report& report) : report_(report) {}
  virtual ~ReportModelEditor() = default;

  Report& EditedReport() override { return report_; }
  int NewElementId() override { return report_.NewId(); }
  int NewRegionId() override { return report_.NewId(); }
  // Label and envelope reports keep the elements their style drives: both
  // element operations refuse them.
  int InsertElement(int index, const ElementDef& def) override;
  int DeleteElement(int index) override;
  int InsertRegion(int index, const ReportRegion& def) override;
  int DeleteRegion(int index) override;
  void LayoutPage(int) override {}

 private:
  Report& report_;
};

// Whether the report's kind is a label or an envelope report.
bool IsStyledReport(const Report& report);
