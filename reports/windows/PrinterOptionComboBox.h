// A drop-down list of one printer option (paper source, paper or envelope
// size, orientation, position in the tray) with the option codes of its
// entries: the built-in names, or the names the printer's driver gives.
#pragma once

#include <memory>
#include <vector>

#include "platform/owl/ComboBox.h"
#include "reports/output/PrinterOptionList.h"

struct PrinterSettings;

class PrinterOptionComboBox : public owl::ComboBox {
 public:
  // `settings` null: the box makes its own for the shared default printer.
  PrinterOptionComboBox(owl::Window* parent, int resourceId, int kind, int mode, PrinterSettings* settings);
  ~PrinterOptionComboBox() override;

  void SetupWindow() override;
  // Rebuilds the list; mode 0 keeps the mode, null settings keep them.
  // Answers the entry count.
  virtual int Fill(PrinterSettings* settings, int mode);
  virtual void SelectCode(int code);
  virtual int GetSelectedCode() const;
  virtual PrinterSettings* GetPrinterSettings() const { return settings_; }
  const std::vector<PrinterOption>& Entries() const { return entries_; }

 private:
  void Adopt(PrinterSettings* settings);

  int kind_;
  int mode_;
  PrinterSettings* settings_ = nullptr;
  std::unique_ptr<PrinterSettings> owned_;
  std::vector<PrinterOption> entries_;
};
