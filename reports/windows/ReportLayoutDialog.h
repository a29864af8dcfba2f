// The "Report Layout" dialog of a standard report: page size by paper or by
// width and height, orientation and the four margins, with the checks of
// the layout on OK.
#pragma once

#include "controls/numeric/NumericValue.h"
#include "reports/windows/PrintLayoutDialog.h"

// The layout dialogs' lengths: inches with three decimals, stepped by 1/8,
// 0 to 30 inches.
NumericEditSpec LayoutInchesSpec();

class NumericEdit;
class PrinterOptionComboBox;

class ReportLayoutDialog : public PrintLayoutDialog {
 public:
  ReportLayoutDialog(owl::Window* parent, Report& report, int* fontsChanged);

  static const owl::MessageMap& ClassMap();
  const owl::MessageMap& GetMessageMap() const override { return ClassMap(); }

  void SetupWindow() override;
  void Ok(owl::Message& msg) override;
  bool PrinterOptions() override;

  // Selects the paper of the edited size (Custom Size when none).
  virtual void FindPaper();
  // After a paper choice (orientationChanged false) or an orientation change.
  virtual void SetPaperSize(bool orientationChanged);
  // The picture of the checked orientation.
  virtual void ShowOrientation();

  int SelectedPaper() const;

 private:
  bool Landscape() const;
  void SetEditValue(NumericEdit* edit, int value);
  void EditChanged(owl::Message& msg);
  void PaperChanged(owl::Message& msg);
  void OrientationClicked(owl::Message& msg);
  void AvailableClicked(owl::Message& msg);

  PrinterOptionComboBox* paper_;
  NumericEdit* width_;
  NumericEdit* height_;
  NumericEdit* left_;
  NumericEdit* top_;
  NumericEdit* right_;
  NumericEdit* bottom_;
};
