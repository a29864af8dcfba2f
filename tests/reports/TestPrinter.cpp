/*
 * Installs a file-backed printer for the print tests and reads back what was printed to it.
 * Install describes the printer to the spooler with the job file as its target, and LastJob and
 * JobText then read that same file, as bytes or as text through Ghostscript. The result of the
 * first Install is kept for the process until Remove clears it. A test that must not see an
 * earlier job calls ClearJob before printing.
 */
#include "tests/reports/TestPrinter.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "reports/output/FilePrinter.h"
#include "tests/reports/JobText.h"

namespace {

constexpr char kDriver[] = "Tavrin Test PostScript";
constexpr char kPort[] = "LPT1:";

// Wine maps drive Z: to the Unix root, so "/a/b.ppd" becomes "Z:\a\b.ppd".
std::string DosPath(const std::string& unixPath) {
  std::string path = "Z:" + unixPath;
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

}  // namespace

std::string TestPrinter::JobFile() {
  const char* prefix = std::getenv("WINEPREFIX");
  return std::string(prefix ? prefix : "/tmp") + "/tavrin-job.ps";
}

namespace {

// -1 not tried yet, 0 refused, 1 installed.
int installed = -1;

}  // namespace

bool TestPrinter::Install() {
  // A refusal is remembered as well, so later calls return false without asking the spooler again.
  if (installed >= 0) return installed == 1;
  FilePrinter printer;
  printer.name = kName;
  printer.driver = kDriver;
  printer.ppd = DosPath(TAVRIN_SOURCE_DIR "/tests/reports/TestPrinter.ppd");
  printer.port = kPort;
  printer.target = JobFile();
  installed = InstallFilePrinter(printer) ? 1 : 0;
  return installed == 1;
}

bool TestPrinter::Remove() {
  // Reset before the removal and whatever its result, so the next Install goes to the spooler
  // again.
  installed = -1;
  return RemovePrinter(kName);
}

std::string TestPrinter::LastJob() {
  // A missing file leaves the stream unopened, nothing is copied, and the result is the empty
  // string.
  std::ifstream in(JobFile(), std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void TestPrinter::ClearJob() { std::remove(JobFile().c_str()); }

std::string TestPrinter::JobText() {
  return RunCommand("gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=txtwrite -sOutputFile=-" +
                    LaidOutOptions(JobFile()) + " '" + JobFile() + "' 2>/dev/null");
}
