// The printer of the print tests: Wine's PostScript driver with a small PPD,
// installed in the test's own prefix on port LPT1:, which the spooler
// writes to a file, and made the default printer. Every job lands in that
// file, replaced by the next one.
#pragma once

#include <string>

class TestPrinter {
 public:
  static constexpr const char* kName = "Tavrin Test Printer";

  // Installs the printer (once per process); false when the spooler refused.
  static bool Install();
  // Removes it again (Install adds it anew); false when it was not there.
  static bool Remove();
  // The Unix path of the job file.
  static std::string JobFile();
  // The last job's bytes; empty when there is none.
  static std::string LastJob();
  // Ghostscript's text of every page of the last job.
  static std::string JobText();
  // Forgets the last job.
  static void ClearJob();
};
