// The Edit Element dialog (5101): one element definition's name, trigger
// event, region, page break, size, line spacing, margins, date format and
// text flags, and its filter. OK checks the entries in a fixed order
// (ItemChecks.h), then rewrites the definition in place, copies the working
// filter to the caller's and marks the report modified. Label and envelope
// reports offer only what their style leaves to the user.
//
// Running it on an element: ElementDef def = element->def; FilterDef f;
// element->GetFilterDef(f); EditElementDialog dialog(parent, def, &f,
// report, false); on IDOK from Execute(), SetDefinition(def), SetFilter(f).
#pragma once

#include <windows.h>

#include "db/filters/FilterDef.h"
#include "reports/model/ElementDef.h"
#include "services/dialogs/AppDialog.h"

class NumericEdit;
class Report;

class EditElementDialog : public AppDialog {
 public:
  // `filter` may be null (no Filter button).
  EditElementDialog(owl::Window* parent, ElementDef& def, FilterDef* filter, Report& report, bool isNew);

  static const owl::MessageMap& ClassMap();
  const owl::MessageMap& GetMessageMap() const override { return ClassMap(); }
  void SetupWindow() override;
  void Ok(owl::Message& msg) override;

  void UpdateSizeFields();
  void UpdateSpacingField(bool focus);
  void UpdatePageBreak();
  void EditFilter();

 private:
  void TriggerOrBreakChanged(owl::Message& msg);
  void FixedSizeClicked(owl::Message& msg);
  void SpacingClicked(owl::Message& msg);
  void FilterClicked(owl::Message& msg);
  void ShowFilterMark();

  ElementDef& def_;
  FilterDef* callerFilter_;
  FilterDef filter_;
  Report& report_;
  bool isNew_;
  int kind_;
  NumericEdit* width_;
  NumericEdit* height_;
  NumericEdit* points_;
  NumericEdit* left_;
  NumericEdit* top_;
  NumericEdit* right_;
  NumericEdit* bottom_;
};
