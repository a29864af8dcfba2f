// The layout dialog of a label report: "Label Report " in design mode (the
// report's name, ID and start-up dialog with the printer choices), "Print
// Labels" before printing. Both choose the label style (sheet or pin feed,
// from _STYLES or the report's own), the inner margins of the "Label"
// element and the print direction, show a preview, and change the fonts;
// in design mode the style can be edited. OK applies the style, margins
// and direction to the report, in print mode for the run about to start.
#pragma once

#include "reports/model/ReportStyle.h"
#include "reports/windows/PrintLayoutDialog.h"

class NumericEdit;
class RegionPlacement;
class ReportElement;
class ReportManager;
class StyleComboBox;
class TvLabelWin;

class LabelReportDialog : public PrintLayoutDialog {
 public:
  // REQUIRES: a label report, with its "Label Sheet" region and "Label"
  // element (LabelReportDialog::Fits).
  LabelReportDialog(owl::Window* parent, Report& report, bool printMode, int* fontsChanged,
                    ReportManager* reports);
  ~LabelReportDialog() override;

  // Whether the report has what the dialog edits.
  static bool Fits(const Report& report);

  static const owl::MessageMap& ClassMap();
  const owl::MessageMap& GetMessageMap() const override { return ClassMap(); }

  void SetupWindow() override;
  void Ok(owl::Message& msg) override;
  bool Validate() override;
  void SaveLayout(Report& report) override;
  void FontsEdited() override;
  void BeforeDestroy() override;

  const LabelStyle& Style() const { return style_; }
  TvLabelWin* Preview() const { return preview_; }

 private:
  // The margins and direction read and checked, the page and paper taken
  // from the style: false (with the message shown) for a refused margin.
  bool ReadLayout();
  int CheckedType() const;
  int CheckedDirection() const;
  void SelectStyleInList();
  void ShowDescription();
  void ShowFont();

  void TypeClicked(owl::Message& msg);
  void DirectionClicked(owl::Message& msg);
  void ListChanged(owl::Message& msg);
  void PreviewClicked(owl::Message& msg);
  void EditStyleClicked(owl::Message& msg);

  ReportManager* reports_;
  LabelStyle style_;
  RegionPlacement* sheet_;
  ReportElement* label_;
  StyleComboBox* list_;
  NumericEdit* left_;
  NumericEdit* top_;
  int leftMargin_ = 0;
  int topMargin_ = 0;
  int direction_;
  TvLabelWin* preview_ = nullptr;
};

// The layout dialog before a label report prints: the start-up dialog's
// Layout button. True on OK.
bool RunPrintLabelsDialog(owl::Window* parent, Report& report, ReportManager* reports);
