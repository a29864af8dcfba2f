// The program's entry: the 3-D control library for the instance, the one
// application object, and its run.
#include <windows.h>

#include "shell/TavrinApp.h"
#include "platform/ctl3d/Ctl3d.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE prevInstance, LPSTR cmdLine, int cmdShow) {
  Ctl3dRegister(instance);
  Ctl3dAutoSubclass(instance);
  TavrinApp app(TavrinApp::kAppName, instance, prevInstance, cmdLine, cmdShow);
  int status = app.Run();
  Ctl3dUnregister(instance);
  return status;
}
