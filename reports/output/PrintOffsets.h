// PrintOffsets: the print adjustments of a report as its dialogs exchange
// them (its settings' rotation, alignment, offsetX and offsetY), and the
// default adjustments kept in the [Printer] section of the program's
// initialisation file: keys Landscape, TrayAlign, X and Y; writing 0
// removes the key.
//
// Record (16 bytes, little-endian):
//   0  2  mode (the caller's print mode; unused by the dialog)
//   2  6  zero
//   8  2  landscape compensation (0 by the printer, 90 right side first,
//         270 left side first)
//  10  2  tray alignment (0 by the printer, 1 left, 2 centred, 3 right)
//  12  2  X offset, thousandths of an inch to the right
//  14  2  Y offset, thousandths of an inch down
#pragma once

class IniFile;
struct ReportSettings;

// Switches "apply print adjustments" in the settings; switched off, the
// adjustments themselves are cleared.
void SetApplyPrintAdjustments(ReportSettings& settings, bool apply);

struct PrintOffsets {
  int mode = 0;
  int landscape = 0;
  int alignment = 0;
  int x = 0;
  int y = 0;

  void FromSettings(const ReportSettings& settings);
  void ToSettings(ReportSettings& settings) const;
  void LoadDefaults(const IniFile& file);
  // False when the file refused a value.
  bool SaveDefaults(IniFile& file) const;
};
