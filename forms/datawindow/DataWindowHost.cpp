/*
 * Keeps one host pointer in a function static, null until SetFormsHost runs.
 */
#include "forms/datawindow/DataWindowHost.h"

namespace {

DataWindowHost*& Installed() {
  static DataWindowHost* host = nullptr;
  return host;
}

}  // namespace

DataWindowHost* FormsHost() { return Installed(); }

void SetFormsHost(DataWindowHost* host) { Installed() = host; }
