// Entry of the element editors' window tests under Xvfb: an application
// whose main window is the editors' host, with the report editor's
// editing keys as its accelerators.
#include <gtest/gtest.h>
#include <windows.h>

#include "platform/owl/Application.h"
#include "tests/reportdesign/EditHost.h"

namespace {
EditHost* host = nullptr;
}

EditHost& Host() { return *host; }

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  owl::Application app("Tavrin", GetModuleHandleA(nullptr), nullptr, "", SW_SHOW);
  auto window = std::make_unique<EditHost>();
  host = window.get();
  app.SetMainWindow(std::move(window));
  if (!host->Create()) return 2;
  host->Show(SW_SHOW);
  app.SetAccelerators(LoadAcceleratorsA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(100)));
  return RUN_ALL_TESTS();
}
