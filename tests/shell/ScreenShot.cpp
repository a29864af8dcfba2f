/*
 * Flushes the thread's batched GDI calls first, so the capture holds the latest drawing; a failed
 * capture writes nothing.
 */
#include "tests/shell/ScreenShot.h"

#include <windows.h>

#include "tests/services/ScreenImage.h"

void KeepScreen(const std::string& name) {
  GdiFlush();
#ifdef TAVRIN_SCREENSHOT_DIR
  ScreenImage image;
  if (image.Capture()) image.WritePng(std::string(TAVRIN_SCREENSHOT_DIR) + "/" + name);
#else
  (void)name;
#endif
}
