// The "Printer Options" dialog: one of the installed printers on one of its
// ports, its paper source and the orientation, and the driver's own setup
// dialog; it edits a PrinterSpec, which the caller gets back on OK.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "reports/output/PrinterSettings.h"
#include "services/dialogs/AppDialog.h"

class PrinterOptionComboBox;

// Option flags.
constexpr int kOptionsSkipNullPort = 0x01;
constexpr int kOptionsMakeDefault = 0x10;
constexpr int kOptionsStoreDefaults = 0x20;
constexpr int kOptionsShowSetup = 0x40;
constexpr int kOptionsAlways = 0x80;
constexpr int kOptionsHideUnlisted = 0x100;

class PrinterOptionsDialog : public AppDialog {
 public:
  // `callerSpec` null: the dialog starts on the shared default printer.
  PrinterOptionsDialog(owl::Window* parent, PrinterSpec* callerSpec, int flags);
  ~PrinterOptionsDialog() override;

  static const owl::MessageMap& ClassMap();
  const owl::MessageMap& GetMessageMap() const override { return ClassMap(); }

  void SetupWindow() override;
  void Ok(owl::Message& msg) override;

  virtual void ShowSettings();
  virtual void GetSettings(PrinterSpec& spec);
  virtual void FillPrinters();
  virtual void SelectCurrentPrinter();
  virtual void ChangePrinter(int flags);
  virtual void ReportPrinterError(int state);
  virtual void FillPaperSources();

  const PrinterSpec& Spec() const { return spec_; }
  // The "%s=%s,%s" texts of the list entries, by position.
  const std::vector<std::string>& PrinterTexts() const { return printerTexts_; }

 private:
  void PrinterListChanged(owl::Message& msg);
  void CmSetup(owl::Message& msg);
  void CmOnlyAvailable(owl::Message& msg);
  void OrientationClicked(owl::Message& msg);
  void ShowOrientation();
  bool OnlyAvailable() const;

  int flags_;
  PrinterSpec* callerSpec_;
  PrinterSpec spec_;
  std::unique_ptr<PrinterSettings> settings_;
  PrinterOptionComboBox* sources_;
  std::vector<std::string> printerTexts_;
};
