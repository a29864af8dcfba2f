// The common part of a report's layout dialogs: a working copy of the
// report's settings, the printer spec the report asks of its printer, the
// print adjustments switch and, in design mode, the report's ID, name and
// start-up dialog choice. OK writes everything back; Cancel changes nothing.
#pragma once

#include <windows.h>

#include <memory>

#include "reports/output/PrinterSettings.h"
#include "reports/model/ReportSettings.h"
#include "services/dialogs/AppDialog.h"

class Report;

class PrintLayoutDialog : public AppDialog {
 public:
  PrintLayoutDialog(owl::Window* parent, int resourceId, Report& report, bool printMode, int* fontsChanged);
  ~PrintLayoutDialog() override;

  static const owl::MessageMap& ClassMap();
  const owl::MessageMap& GetMessageMap() const override { return ClassMap(); }

  void SetupWindow() override;
  void Ok(owl::Message& msg) override;

  virtual bool Validate() { return true; }
  virtual void SaveLayout(Report&) {}
  // The Printer Options dialog on the working page setup; true on OK.
  virtual bool PrinterOptions();
  // The Print Image Offsets dialog on the working adjustments.
  virtual void Adjustments();
  // The edit's text as thousandths of an inch in *value; with a value in
  // 0-30000 true, otherwise the message, the focus on the edit, false.
  virtual bool CheckField(int* value, int control, int message);
  // After the Fonts dialog changed the report's fonts.
  virtual void FontsEdited() {}

  const ReportSettings& Working() const { return work_; }
  const PrinterSpec& Spec() const { return spec_; }

 protected:
  // Shows the message and moves the focus to the control, its text selected.
  void Refuse(int message, int control);

  Report& report_;
  bool printMode_;
  int* fontsChanged_;
  ReportSettings work_;
  PrinterSpec spec_;
  std::unique_ptr<PrinterSettings> settings_;
  bool busy_ = false;

 private:
  void CmPrinterOptions(owl::Message& msg);
  void CmAdjustments(owl::Message& msg);
  void CmApplyPrint(owl::Message& msg);
  void CmFonts(owl::Message& msg);
};
