// The Windows font built from a font description for a device: the height
// follows the device's pixels per inch and its vertical window and viewport
// extents. The font handle is owned.
#pragma once

#include <windows.h>

#include "services/fonts/FontSpec.h"

class AppFont {
 public:
  // 8 points, "MS Sans Serif", no colour, measured for the screen.
  AppFont();
  // Measured for the device (the screen when dc is 0).
  AppFont(const FontSpec& spec, HDC dc);
  // The colour counts as set when it differs from the window-text colour or
  // the flags hold kFontColorSet.
  AppFont(const char* face, int points, unsigned flags, HDC dc, COLORREF color);
  AppFont(const AppFont&) = delete;
  AppFont& operator=(const AppFont&) = delete;
  ~AppFont();

  // Rebuilds the font: a given face replaces the face (an empty one becomes
  // "MS Sans Serif"), points of 0 or less become 8; a device context is
  // measured anew.
  void Set(const char* face, int points, unsigned flags, HDC dc);
  // Set from the font description, with its colour.
  void SetSpec(const FontSpec& spec, HDC dc);

  void SetColor(COLORREF color, bool set);
  // The colour when set, else 0.
  COLORREF GetColor() const { return colorSet_ ? color_ : 0; }
  bool IsColorSet() const { return colorSet_; }
  // kFontBold for a weight of 700 or more, kFontItalic, kFontUnderline,
  // kFontStrikeout.
  unsigned GetFlags() const;
  // Face, points, GetFlags() and GetColor().
  void GetSpec(FontSpec& spec) const;
  static COLORREF DefaultTextColor();

  HFONT Handle() const { return font_; }
  int Points() const { return points_; }
  const LOGFONTA& LogFont() const { return logFont_; }

 private:
  void Clear();
  void SetDeviceMetrics(HDC dc);

  HFONT font_ = nullptr;
  int points_ = 8;
  int pixelsPerInch_ = 96;
  int windowExtent_ = 1;
  int viewportExtent_ = 1;
  LOGFONTA logFont_;
  COLORREF color_ = 0;
  bool colorSet_ = false;
};
