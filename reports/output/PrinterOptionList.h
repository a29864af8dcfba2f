// The entries of a printer option list (a paper source, a paper or envelope
// size, an orientation or a position in the tray) with their option codes,
// from the built-in tables or from what a driver lists, and the moves
// between list positions and codes. The combo box that shows them is thin.
#pragma once

#include <string>
#include <vector>

#include "reports/output/PrinterSpec.h"

// Kinds.
constexpr int kOptionOrientation = 0;
constexpr int kOptionFeedOrientation = 1;
constexpr int kOptionPaperSource = 2;
constexpr int kOptionPaperSize = 3;
constexpr int kOptionEnvelopeSize = 4;
constexpr int kOptionTrayPosition = 5;

// Modes.
constexpr int kOptionsBuiltIn = 1;
constexpr int kOptionsFromDriver = 2;

struct PrinterOption {
  std::string name;
  int code;
};

// What a driver lists; paper sizes in tenths of a millimetre.
struct DriverOptions {
  std::vector<int> binCodes;
  std::vector<std::string> binNames;
  std::vector<PaperEntry> papers;
  std::vector<std::string> paperNames;
};

// The entries of the kind in list order, the extra entry included; from
// the driver's lists when `driver` is given.
std::vector<PrinterOption> PrinterOptionEntries(int kind, const DriverOptions* driver);
// The code answered when nothing is selected, and whether an unknown code
// selects the first entry (else the last).
int PrinterOptionExtraCode(int kind);
bool PrinterOptionExtraFirst(int kind);
const char* PrinterOptionKindName(int kind);
// The device-mode field bit of the kind, 0 for none.
unsigned PrinterOptionKindField(int kind);
// The entry to select for the code: its first entry, else the extra one
// (the last for kinds whose extra goes last); -1 on an empty list.
int PrinterOptionIndex(const std::vector<PrinterOption>& entries, int kind, int code);
// The code of the entry (256 answers 0), or the extra code for -1.
int PrinterOptionCode(const std::vector<PrinterOption>& entries, int kind, int index);
