// The whole screen as the X server holds it, for window tests that check
// what reaches the screen rather than what a window's own device context
// holds. It is read with one GetImage of the root window. Tools that put
// the root window's picture together window by window (xwd -root,
// ImageMagick's import -window root) show a Wine window that lies wholly
// inside another one as a black rectangle, because Wine gives its windows a
// colormap of their own; the screen itself shows it painted.
//
// Coordinates are the root window's, which are Wine's screen coordinates
// here: Xvfb has no window manager and Wine's desktop window sits at 0, 0.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class ScreenImage {
 public:
  // Reads the screen of the display named by DISPLAY; false without one.
  bool Capture();

  int Width() const { return width_; }
  int Height() const { return height_; }
  // 0xRRGGBB; black outside the picture.
  uint32_t At(int x, int y) const;
  // How many pixels of each colour the rectangle holds (right and bottom
  // edges excluded; clipped to the picture).
  std::map<uint32_t, int> Colours(int left, int top, int right, int bottom) const;
  // An 8-bit RGB PNG of the whole picture, for a person to look at.
  bool WritePng(const std::string& path) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint32_t> pixels_;
};
