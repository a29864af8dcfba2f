/*
 * Keeps a drop-down list and entries_ in step, so that a list index can be turned into an option
 * code and back. Fill rebuilds both from the built-in names or from the driver data in the printer
 * settings. Those settings are either borrowed from the caller, who must keep them alive, or made
 * and owned by the box.
 */
#include "reports/windows/PrinterOptionComboBox.h"

#include "reports/output/PrinterSettings.h"

PrinterOptionComboBox::PrinterOptionComboBox(owl::Window* parent, int resourceId, int kind, int mode,
                                             PrinterSettings* settings)
    : owl::ComboBox(parent, resourceId), kind_(kind), mode_(mode) {
  Adopt(settings);
}

PrinterOptionComboBox::~PrinterOptionComboBox() = default;

void PrinterOptionComboBox::Adopt(PrinterSettings* settings) {
  if (settings) {
    // Being handed its own settings must not free them, or settings_ would dangle; only a
    // different object releases the owned one.
    if (settings != owned_.get()) owned_.reset();
    settings_ = settings;
  } else if (!settings_) {
    owned_ = std::make_unique<PrinterSettings>(kPrinterLoadLists);
    settings_ = owned_.get();
  }
}

void PrinterOptionComboBox::SetupWindow() {
  owl::ComboBox::SetupWindow();
  Fill(nullptr, 0);
}

int PrinterOptionComboBox::Fill(PrinterSettings* settings, int mode) {
  // Clearing drops the selection, so a caller that wants to keep it has to save the code first and
  // select it again.
  ClearList();
  if (mode) mode_ = mode;
  Adopt(settings);
  DriverOptions driver;
  const bool fromDriver = mode_ == kOptionsFromDriver && settings_;
  if (fromDriver) {
    driver.binCodes = settings_->BinCodes();
    driver.binNames = settings_->BinNames();
    driver.papers = settings_->Papers();
    driver.paperNames = settings_->PaperNames();
  }
  entries_ = PrinterOptionEntries(kind_, fromDriver ? &driver : nullptr);
  for (const PrinterOption& entry : entries_) AddString(entry.name.c_str());
  return GetCount();
}

void PrinterOptionComboBox::SelectCode(int code) {
  const int index = PrinterOptionIndex(entries_, kind_, code);
  // A code that is not in the list leaves the selection unchanged.
  if (index >= 0) SetSelIndex(index);
}

int PrinterOptionComboBox::GetSelectedCode() const {
  return PrinterOptionCode(entries_, kind_, GetSelIndex());
}
