// Text widths as a device context measures them in its mapping and with
// the font selected into it; the context stays the caller's.
#pragma once

#include <windows.h>

#include "reportdesign/texteditor/TabLayout.h"

class DcTextMeasure : public TextMeasure {
 public:
  explicit DcTextMeasure(HDC dc) : dc_(dc) {}
  int Width(const char* text, int n) const override {
    SIZE size{0, 0};
    if (n > 0) GetTextExtentPoint32A(dc_, text, n, &size);
    return size.cx;
  }

 private:
  HDC dc_;
};
