/*
 * Translates file names between their Windows and host forms by asking Wine, which works on wide
 * characters, so names are converted from or to the ANSI code page on the way. A name that Wine
 * cannot translate gives an empty string. UseWinePathMapping hands both directions to the core
 * through one PathMapping object.
 */
#include "services/files/HostPath.h"

#include <windows.h>

#include <unistd.h>

#include <vector>

#include "base/PathMapping.h"

std::string HostPath(const char* windowsPath) {
  if (!windowsPath || !*windowsPath) return std::string();
  DWORD size = GetFullPathNameA(windowsPath, 0, nullptr, nullptr);
  if (size == 0) return std::string();
  std::vector<char> full(size + 1);
  if (GetFullPathNameA(windowsPath, size + 1, full.data(), nullptr) == 0) return std::string();
  // The length -1 makes the count include the zero byte, so the converted text is terminated.
  int wide = MultiByteToWideChar(CP_ACP, 0, full.data(), -1, nullptr, 0);
  if (wide <= 0) return std::string();
  std::vector<WCHAR> text(static_cast<size_t>(wide));
  MultiByteToWideChar(CP_ACP, 0, full.data(), -1, text.data(), wide);
  char* host = wine_get_unix_file_name(text.data());
  if (!host) return std::string();
  std::string result = host;
  // Wine allocates the name on the process heap and leaves freeing it to the caller, so it is
  // copied first.
  HeapFree(GetProcessHeap(), 0, host);
  return result;
}

std::string WindowsPath(const std::string& hostPath) {
  if (hostPath.empty()) return std::string();
  WCHAR* dos = wine_get_dos_file_name(hostPath.c_str());
  if (!dos) return std::string();
  int size = WideCharToMultiByte(CP_ACP, 0, dos, -1, nullptr, 0, nullptr, nullptr);
  std::string result;
  if (size > 0) {
    std::vector<char> text(static_cast<size_t>(size));
    WideCharToMultiByte(CP_ACP, 0, dos, -1, text.data(), size, nullptr, nullptr);
    result = text.data();
  }
  HeapFree(GetProcessHeap(), 0, dos);
  return result;
}

void SyncCurrentDirectory() {
  std::vector<char> buffer(4096);
  // When the directory cannot be read or does not fit, the Windows one stays as it was.
  if (!getcwd(buffer.data(), buffer.size())) return;
  std::string windows = WindowsPath(buffer.data());
  if (!windows.empty()) SetCurrentDirectoryA(windows.c_str());
}

namespace {

class WinePathMapping : public PathMapping {
 public:
  std::string HostPathOf(const std::string& drivePath) const override { return HostPath(drivePath.c_str()); }
  std::string ShownPathOf(const std::string& hostPath) const override { return WindowsPath(hostPath); }
};

}  // namespace

void UseWinePathMapping() {
  // Static, because SetPathMapping is given its address.
  static const WinePathMapping mapping;
  SetPathMapping(&mapping);
}
