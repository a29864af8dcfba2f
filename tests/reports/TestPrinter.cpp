#include "tests/reports/TestPrinter.h"

#include <windows.h>
#include <winspool.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/reports/JobText.h"

namespace {

constexpr char kDriver[] = "Tavrin Test PostScript";
constexpr char kPort[] = "LPT1:";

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

bool TestPrinter::Install() {
  static int installed = -1;
  if (installed >= 0) return installed == 1;
  installed = 0;
  // The spooler writes the jobs of the port to the file.
  HKEY key;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Wine\\Printing\\Spooler", 0, nullptr, 0, KEY_WRITE, nullptr,
                      &key, nullptr) != ERROR_SUCCESS)
    return false;
  const std::string file = JobFile();
  RegSetValueExA(key, kPort, 0, REG_SZ, reinterpret_cast<const BYTE*>(file.c_str()),
                 static_cast<DWORD>(file.size() + 1));
  RegCloseKey(key);
  // The spooler keeps a driver's files in its driver directory.
  char directory[MAX_PATH] = "";
  DWORD size = 0;
  if (!GetPrinterDriverDirectoryA(nullptr, nullptr, 1, reinterpret_cast<BYTE*>(directory), sizeof directory, &size))
    return false;
  const std::string ppd = std::string(directory) + "\\TestPrinter.ppd";
  if (!CopyFileA(DosPath(TAVRIN_SOURCE_DIR "/tests/reports/TestPrinter.ppd").c_str(), ppd.c_str(), FALSE))
    return false;
  DRIVER_INFO_3A driver = {};
  driver.cVersion = 3;
  driver.pName = const_cast<char*>(kDriver);
  driver.pDriverPath = const_cast<char*>("wineps.drv");
  driver.pDataFile = const_cast<char*>(ppd.c_str());
  driver.pConfigFile = const_cast<char*>("wineps.drv");
  if (!AddPrinterDriverExA(nullptr, 3, reinterpret_cast<BYTE*>(&driver), APD_COPY_NEW_FILES) &&
      GetLastError() != ERROR_PRINTER_DRIVER_ALREADY_INSTALLED)
    return false;
  PRINTER_INFO_2A printer = {};
  printer.pPrinterName = const_cast<char*>(kName);
  printer.pPortName = const_cast<char*>(kPort);
  printer.pDriverName = const_cast<char*>(kDriver);
  printer.pPrintProcessor = const_cast<char*>("winprint");
  printer.pDatatype = const_cast<char*>("RAW");
  printer.Attributes = PRINTER_ATTRIBUTE_LOCAL;
  HANDLE handle = AddPrinterA(nullptr, 2, reinterpret_cast<BYTE*>(&printer));
  if (!handle && GetLastError() != ERROR_PRINTER_ALREADY_EXISTS) return false;
  if (handle) ClosePrinter(handle);
  if (!SetDefaultPrinterA(kName)) return false;
  installed = 1;
  return true;
}

std::string TestPrinter::LastJob() {
  std::ifstream in(JobFile(), std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void TestPrinter::ClearJob() { std::remove(JobFile().c_str()); }

std::string TestPrinter::JobText() {
  return RunCommand("gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=txtwrite -sOutputFile=- '" + JobFile() +
                    "' 2>/dev/null");
}
