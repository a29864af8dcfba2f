// Stand-in for the application's printer output of the report engine, which
// is not built yet: it keeps no printer settings and shows no dialog.
#pragma once

namespace owl {
class Window;
}

struct PrinterSettings;
struct PageSpec;

class ReportOutput {
 public:
  explicit ReportOutput(owl::Window* mainWindow);

  // With flags 83 and no page specification: the printer setup dialog, its
  // settings kept; answers them, or null.
  PrinterSettings* PrinterSetup(int flags, const PageSpec* page);
  // Drops the settings kept by PrinterSetup.
  void FreePrinterSettings();
};
