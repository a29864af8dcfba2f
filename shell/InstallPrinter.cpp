// INSTPRN.EXE: gives a Wine prefix a printer whose jobs go to a command,
// for ./run.sh (scripts/file-printer.sh). Usage: INSTPRN.EXE PPD COMMAND,
// the PPD as a Unix path; every job is piped into COMMAND. Status 0 when
// the printer is installed and the default printer.
#include <cstdio>
#include <string>

#include "reports/output/FilePrinter.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: INSTPRN.EXE PPD COMMAND\n");
    return 2;
  }
  FilePrinter printer;
  printer.name = "Tavrin File Printer";
  printer.driver = "Tavrin File Printer PostScript";
  printer.ppd = std::string("Z:") + argv[1];
  for (char& c : printer.ppd)
    if (c == '/') c = '\\';
  printer.port = "LPT1:";
  printer.target = std::string("|") + argv[2];
  if (!InstallFilePrinter(printer)) {
    std::fprintf(stderr, "INSTPRN.EXE: the spooler refused the printer\n");
    return 1;
  }
  return 0;
}
