// Installing a printer whose jobs the spooler hands to a file or a command:
// Wine's PostScript driver with a PPD, on a port that the spooler's
// registry key (HKCU\Software\Wine\Printing\Spooler) maps to a Unix file
// path or, starting with "|", a shell command that reads the job. Used by
// the print tests and by the tool that gives ./run.sh's prefix a printer;
// the program itself only prints on the printers it finds.
#pragma once

#include <string>

struct FilePrinter {
  std::string name;    // the printer's name
  std::string driver;  // the name of its driver entry
  std::string ppd;     // the PPD, a Windows path
  std::string port;    // for example "LPT1:"; never "FILE:", which asks a name
  std::string target;  // Unix file path, or "|command"
};

// Installs the printer (again, when it exists: the target is renewed) and
// makes it the default printer; false when the spooler refused.
bool InstallFilePrinter(const FilePrinter& printer);
// Removes the printer; false when there was none or the spooler refused.
bool RemovePrinter(const std::string& name);
