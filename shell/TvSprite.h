// The splash window shown while the program starts: bitmap 1001 in a raised
// frame with the version text and the legal notice under it, centred on the
// screen. The application shows it only when the bitmap could be loaded; the
// main frame closes it, and it deletes itself when it goes.
#pragma once

#include <windows.h>

#include <string>

#include "services/fonts/AppFont.h"
#include "platform/owl/Window.h"

class TvSprite : public owl::Window {
 public:
  TvSprite();
  ~TvSprite() override;

  const char* GetClassName() const override { return "TvSprite"; }
  void GetWindowClass(WNDCLASSA& wc) override;
  void Paint(HDC dc, bool erase, PAINTSTRUCT& ps) override;

  bool HasBitmap() const { return bitmap_ != nullptr; }

  // The version text and the legal notice of the program's version block;
  // both empty when it cannot be read.
  static void GetVersionTexts(std::string& notice, std::string& version);

 private:
  HBITMAP bitmap_ = nullptr;
  int bitmapWidth_ = 0;
  int bitmapHeight_ = 0;
  AppFont font_;
  std::string notice_;
  std::string version_;
};
