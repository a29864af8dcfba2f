/*
 * Doubles the buffer until the name fits; a length equal to the buffer size means it was cut.
 */
#include "services/files/ModuleName.h"

std::string ModuleFileName(HINSTANCE instance) {
  std::string name(MAX_PATH, '\0');
  for (;;) {
    DWORD n = GetModuleFileNameA(instance, &name[0], static_cast<DWORD>(name.size()));
    if (n == 0) return std::string();
    if (n < name.size()) return name.substr(0, n);
    name.resize(name.size() * 2);
  }
}
