// PrinterSpec names a printer (device, driver, port) and carries the page a
// report asks of it; PaperTable holds the built-in paper sizes and bin
// names that stand in when a driver does not describe itself, the unit
// conversions and the nearest-paper lookup. Nothing here talks to a driver.
#pragma once

#include <string>
#include <vector>

constexpr int kPortrait = 1;
constexpr int kLandscape = 2;
// A paper code for a size of the user's own.
constexpr int kUserPaper = 256;
constexpr int kManualFeedBin = 4;

// Mapping-mode numbers that choose the unit of a size.
constexpr int kUnitTenthsMm = 2;
constexpr int kUnitHundredthsMm = 3;
constexpr int kUnitHundredthsInch = 4;
constexpr int kUnitThousandthsInch = 5;

// FindPaper flags.
constexpr int kFindDriverPapers = 0x100;
constexpr int kFindEnvelopesOnly = 0x200;

struct PrinterSpec {
  // Device, driver and port from a text "device,driver,port" or
  // "device=driver,port"; missing parts are empty.
  void ParseDevice(const std::string& text);
  void CopyLayout(const PrinterSpec& other);
  void ClearLayout();

  std::string device;
  std::string driver;
  std::string port;
  int orientation = 0;  // 1 portrait, 2 landscape, 0 not set
  int bin = 0;          // 0 the driver's default
  int paper = 0;        // 0 none chosen, 256 a size of the user's own
  int width = 0;        // thousandths of an inch
  int height = 0;
};

struct PaperEntry {
  int code;
  int width;  // tenths of a millimetre, as drivers give them
  int height;
};

// What a device mode is given for a page setup: the paper code (0 when the
// setup names neither a paper nor a size), the orientation, and for a size
// of the user's own its width and length in tenths of a millimetre.
struct PaperChoice {
  int code = 0;
  int orientation = 0;
  int userWidth = 0;
  int userLength = 0;
};

struct PaperTable {
  static int PaperCount() { return 41; }
  static int BinCount() { return 8; }
  // Codes outside the table give the names of code 0.
  static const char* PaperName(int code);
  static const char* BinName(int code);
  // The size of codes 1-41 in the unit; (0, 0) otherwise.
  static void PaperSize(int code, int unit, int* width, int* height);
  static bool IsEnvelope(int code);
  // The first paper within 100 units of the size (of the driver's list
  // within 25 with kFindDriverPapers); 256 when none.
  static int FindPaper(const std::vector<PaperEntry>& driverPapers, int width, int height, int unit,
                       int flags);
  // The driver's paper for a size in thousandths of an inch as it stands,
  // or else turned a quarter round (then *turned, when given, is true);
  // 256 when it fits neither way.
  static int FindDriverPaper(const std::vector<PaperEntry>& driverPapers, int width, int height,
                             bool* turned);
  // The paper a page setup asks of a driver listing `driverPapers`: its own
  // paper code when the driver lists it, else the paper of its page size.
  // Drivers list papers upright, so a page set up standing that fits its
  // paper only turned (an envelope laid out lying) is printed landscape.
  static PaperChoice ChoosePaper(const std::vector<PaperEntry>& driverPapers, const PrinterSpec& spec);
};

int ThousandthsToUnits(int value, int unit);
int TenthsMmToUnits(int value, int unit);
// value * numerator / denominator rounded half away from zero, in 64 bits.
int ScaleRounded(int value, int numerator, int denominator);
