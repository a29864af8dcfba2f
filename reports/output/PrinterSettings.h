// PrinterSettings: the program's handle on one printer, reached through the
// spooler only: its device, driver and port names, its device mode (the
// DEVMODE with the driver's private part, sized as the driver answers), and
// the paper sizes and bins the driver lists. Also the process-wide shared
// default printer that the Printer Setup choice replaces.
//
// States: 0 not yet updated; 1 no such printer (device "no printer
// defined"); 2 the driver gives no device mode; 5 ready.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "reports/output/PrinterSpec.h"

// Update flags.
constexpr int kPrinterUseDefault = 0x02;
constexpr int kPrinterRereadDefault = 0x04;
constexpr int kPrinterLoadLists = 0x08;
constexpr int kPrinterMakeDefault = 0x10;
constexpr int kPrinterStoreDefaults = 0x20;
constexpr int kPrinterPrompt = 0x40;
constexpr int kPrinterFromSpec = 0x80;

constexpr int kPrinterNotUpdated = 0;
constexpr int kPrinterMissing = 1;
constexpr int kPrinterInvalid = 2;
constexpr int kPrinterReady = 5;

struct PrinterSettings {
 public:
  // The shared default printer, updated with the flags.
  explicit PrinterSettings(int flags);
  // The printer the page setup names (the default one when it names none).
  PrinterSettings(const PrinterSpec* spec, HWND window, int flags);
  PrinterSettings(const PrinterSettings& other);
  PrinterSettings& operator=(const PrinterSettings&) = delete;
  ~PrinterSettings() = default;

  void Assign(const PrinterSettings& other);
  // The device-mode exchange with the driver; the device mode, or null.
  DEVMODEA* Update(const PrinterSpec* spec, HWND window, int flags);
  DEVMODEA* Apply(const PrinterSpec& spec) { return Update(&spec, nullptr, kPrinterFromSpec); }
  // Another printer: its names from the page setup; lists and device mode
  // dropped.
  void SetPrinter(const PrinterSpec& spec);
  void LoadCapabilities(bool load);
  bool HasPaper(int code);
  bool HasBin(int code);
  int PaperIndex(int code);
  int BinIndex(int code);
  // 90 or 270; 0 when the printer has no landscape.
  int LandscapeRotation();
  int FindPaperSize(int width, int height, int unit, int flags);
  // A device context (an information context with `information`) for the
  // printer and its device mode; null on failure.
  HDC CreateDC(int information) const;
  // Takes the shared default printer's names; false without one.
  bool UseDefaultPrinter();
  // With kPrinterMakeDefault and a device mode, this printer becomes the
  // shared default printer.
  bool MakeDefault(int flags);
  static void ForgetDefaultPrinter();

  // Writes the page setup's layout into the device mode (no driver call).
  void WriteDevMode(const PrinterSpec& spec);
  // The layout of a device mode into the page setup.
  static void ReadDevMode(PrinterSpec& spec, const DEVMODEA* mode);

  DEVMODEA* DevMode() { return devMode_.empty() ? nullptr : reinterpret_cast<DEVMODEA*>(devMode_.data()); }
  const DEVMODEA* DevMode() const {
    return devMode_.empty() ? nullptr : reinterpret_cast<const DEVMODEA*>(devMode_.data());
  }
  int State() const { return state_; }
  const std::vector<int>& BinCodes() { return EnsureLists().binCodes_; }
  const std::vector<std::string>& BinNames() { return EnsureLists().binNames_; }
  const std::vector<PaperEntry>& Papers() { return EnsureLists().papers_; }
  const std::vector<std::string>& PaperNames() { return EnsureLists().paperNames_; }

  // The built-in tables.
  static int PaperCount() { return PaperTable::PaperCount(); }
  static int BinCount() { return PaperTable::BinCount(); }
  static const char* PaperName(int code) { return PaperTable::PaperName(code); }
  static const char* BinName(int code) { return PaperTable::BinName(code); }
  static bool IsEnvelope(int code) { return PaperTable::IsEnvelope(code); }

  std::string device;
  std::string driver;
  std::string port;

 private:
  PrinterSettings& EnsureLists();
  // The driver's current settings for the printer, sized as it answers;
  // empty when it answers nothing.
  std::vector<uint8_t> DriverDevMode(HANDLE printer, const DEVMODEA* input, DWORD mode, HWND window) const;

  std::vector<uint8_t> devMode_;
  int state_ = kPrinterNotUpdated;
  bool listsLoaded_ = false;
  std::vector<int> binCodes_;
  std::vector<std::string> binNames_;
  std::vector<PaperEntry> papers_;
  std::vector<std::string> paperNames_;
  int rotation_ = 0;
  DWORD fields_ = 0;
};

// A device context for the shared default printer; null without one.
HDC CreateDefaultPrinterDC(int information);
// The shared default printer's names (read from the settings file's
// [windows] device while it has no device mode); false when none is named.
bool GetSharedDefaultPrinter(std::string* device, std::string* driver, std::string* port);
// Every installed printer with its driver and port, however many there are.
std::vector<PrinterSpec> InstalledPrinters();
