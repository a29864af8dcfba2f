/*
 * Turns the editor's stored option digits and zoom list into fields within range, and back into
 * text. Reading and writing use the same digit places and the same view order, so values already
 * in range survive the round trip.
 */
#include "reportdesign/editor/RepEditOptions.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

int ClampZoom(long percent) { return static_cast<int>(std::clamp<long>(percent, kZoomLowest, kZoomHighest)); }

void RepEditOptions::ReadOptions(long value) {
  if (value < 0) value = 0;
  // 1059 gives showTabs 1 (9 clamped), displayMode 3 (5 clamped), showMargins 0 and showBorders 1,
  // which OptionsValue writes back as 1031.
  showTabs = static_cast<int>(std::min<long>(value % 10, 1));
  displayMode = static_cast<int>(std::min<long>(value / 10 % 10, kLastDisplayMode));
  showMargins = static_cast<int>(std::min<long>(value / 100 % 10, 1));
  showBorders = static_cast<int>(std::min<long>(value / 1000 % 10, 1));
}

long RepEditOptions::OptionsValue() const {
  return showTabs + 10L * displayMode + 100L * showMargins + 1000L * showBorders;
}

void RepEditOptions::ReadScale(const std::string& text) {
  size_t start = 0;
  for (int view = 0; view < kViewCount && start <= text.size(); ++view) {
    size_t end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    const std::string item = text.substr(start, end - start);
    const char* begin = item.c_str();
    while (std::isspace(static_cast<unsigned char>(*begin))) ++begin;
    char* stop = nullptr;
    const long value = std::strtol(begin, &stop, 10);
    if (stop != begin) {
      while (std::isspace(static_cast<unsigned char>(*stop))) ++stop;
      // Text after the number rejects the item: "80,9x,500" sets 80, leaves the page view's zoom
      // and sets 200.
      if (*stop == '\0') viewZoom[view] = ClampZoom(value);
    }
    start = end + 1;
  }
}

std::string RepEditOptions::ScaleText() const {
  char text[48];
  std::snprintf(text, sizeof text, "%d,%d,%d", viewZoom[0], viewZoom[1], viewZoom[2]);
  return text;
}
