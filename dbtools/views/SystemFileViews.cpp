/*
 * Reads on/off settings from the program's INI file at each call; a missing key counts as off.
 */
#include "dbtools/views/SystemFileViews.h"

#include <windows.h>

#include <string>

#include "services/files/ModuleName.h"

bool SystemIniFlag(const char* key) {
  std::string path = ModuleFileName(GetModuleHandleA(nullptr));
  const size_t dot = path.rfind('.');
  const size_t slash = path.find_last_of("\\/");
  // A dot before the last slash belongs to a folder and stays.
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) path.erase(dot);
  path += ".INI";
  return GetPrivateProfileIntA("System", key, 0, path.c_str()) != 0;
}

bool SystemFileViews() { return SystemIniFlag("SystemFileViews"); }
