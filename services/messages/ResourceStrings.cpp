#include "services/messages/ResourceStrings.h"

bool ResourceStrings::Load(int id, std::string& text) const {
  if (id < 0 || id > 0xFFFF) return false;
  // Entries hold at most 4095 characters; every one of the program's fits.
  char buffer[4096];
  int n = LoadStringA(instance_, static_cast<UINT>(id), buffer, sizeof buffer);
  if (n <= 0) return false;
  text.assign(buffer, n);
  return true;
}
