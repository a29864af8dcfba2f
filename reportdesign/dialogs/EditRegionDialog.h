// The Edit Report Region dialog (5103): one region definition's name, width
// and height modes and sizes, position, repeat and border. OK checks the
// entries in a fixed order (ItemChecks.h): a floating region is compared
// with both the region above and the region below its place in the list.
// Then the definition is rewritten in place and the report marked modified.
//
// Running it on region i: ReportRegion def = report.RegionAt(i)->def;
// EditRegionDialog dialog(parent, def, report, i, false); on IDOK from
// Execute(), report.RegionAt(i)->def = def.
#pragma once

#include <windows.h>

#include "reports/model/ReportRegion.h"
#include "services/dialogs/AppDialog.h"

class NumericEdit;
class Report;

class EditRegionDialog : public AppDialog {
 public:
  // `index`: the region's place in the report's list; for a new region the
  // place it will be inserted at, -1 to append.
  EditRegionDialog(owl::Window* parent, ReportRegion& def, Report& report, int index, bool isNew);

  static const owl::MessageMap& ClassMap();
  const owl::MessageMap& GetMessageMap() const override { return ClassMap(); }
  void SetupWindow() override;
  void Ok(owl::Message& msg) override;

  void UpdateFields();

 private:
  void ModeChanged(owl::Message& msg);
  void AllClicked(owl::Message& msg);
  void SideClicked(owl::Message& msg);

  ReportRegion& def_;
  Report& report_;
  int index_;
  bool isNew_;
  NumericEdit* width_;
  NumericEdit* height_;
  NumericEdit* horizontal_;
  NumericEdit* vertical_;
};
