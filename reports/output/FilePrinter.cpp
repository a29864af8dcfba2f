/*
 * Registers a PostScript printer with the spooler in dependent steps: the port's target goes into
 * the registry, the PPD is copied, then come the driver entry, the printer that names it and the
 * default-printer setting. The first step that fails ends the installation with false, and what
 * earlier steps did stays in place. Driver and printer entries that already exist count as
 * success, which lets an installation be repeated.
 */
#include "reports/output/FilePrinter.h"

#include <windows.h>
#include <winspool.h>

namespace {

bool SetSpoolTarget(const std::string& port, const std::string& target) {
  HKEY key;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Wine\\Printing\\Spooler", 0, nullptr, 0, KEY_WRITE,
                      nullptr, &key, nullptr) != ERROR_SUCCESS)
    return false;
  // The length given for a REG_SZ value includes the terminating NUL, hence size() + 1.
  const LONG status =
      RegSetValueExA(key, port.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(target.c_str()),
                     static_cast<DWORD>(target.size() + 1));
  RegCloseKey(key);
  return status == ERROR_SUCCESS;
}

// The spooler keeps a driver's files in its driver directory.
bool CopyToDriverDirectory(const std::string& ppd, std::string& copy) {
  char directory[MAX_PATH] = "";
  DWORD size = 0;
  if (!GetPrinterDriverDirectoryA(nullptr, nullptr, 1, reinterpret_cast<BYTE*>(directory), sizeof directory,
                                  &size))
    return false;
  const size_t slash = ppd.find_last_of("\\/");
  copy = std::string(directory) + "\\" + (slash == std::string::npos ? ppd : ppd.substr(slash + 1));
  // FALSE lets the copy replace a PPD of the same name left by an earlier installation.
  return CopyFileA(ppd.c_str(), copy.c_str(), FALSE) != 0;
}

}  // namespace

bool InstallFilePrinter(const FilePrinter& printer) {
  if (!SetSpoolTarget(printer.port, printer.target)) return false;
  std::string ppd;
  if (!CopyToDriverDirectory(printer.ppd, ppd)) return false;
  DRIVER_INFO_3A driver = {};
  driver.cVersion = 3;
  driver.pName = const_cast<char*>(printer.driver.c_str());
  driver.pDriverPath = const_cast<char*>("wineps.drv");
  // The structure only borrows its strings, so ppd must live until AddPrinterDriverExA returns.
  driver.pDataFile = const_cast<char*>(ppd.c_str());
  driver.pConfigFile = const_cast<char*>("wineps.drv");
  if (!AddPrinterDriverExA(nullptr, 3, reinterpret_cast<BYTE*>(&driver), APD_COPY_NEW_FILES) &&
      GetLastError() != ERROR_PRINTER_DRIVER_ALREADY_INSTALLED)
    return false;
  PRINTER_INFO_2A info = {};
  info.pPrinterName = const_cast<char*>(printer.name.c_str());
  info.pPortName = const_cast<char*>(printer.port.c_str());
  info.pDriverName = const_cast<char*>(printer.driver.c_str());
  info.pPrintProcessor = const_cast<char*>("winprint");
  info.pDatatype = const_cast<char*>("RAW");
  info.Attributes = PRINTER_ATTRIBUTE_LOCAL;
  HANDLE handle = AddPrinterA(nullptr, 2, reinterpret_cast<BYTE*>(&info));
  if (!handle && GetLastError() != ERROR_PRINTER_ALREADY_EXISTS) return false;
  if (handle) ClosePrinter(handle);
  return SetDefaultPrinterA(printer.name.c_str()) != 0;
}

bool RemovePrinter(const std::string& name) {
  HANDLE handle = nullptr;
  // DeletePrinter needs a handle opened with full access, which OpenPrinterA does not give by
  // default.
  PRINTER_DEFAULTSA access = {nullptr, nullptr, PRINTER_ALL_ACCESS};
  if (!OpenPrinterA(const_cast<char*>(name.c_str()), &handle, &access)) return false;
  const bool removed = DeletePrinter(handle) != 0;
  ClosePrinter(handle);
  return removed;
}
