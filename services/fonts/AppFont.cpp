/*
 * Turns a face, a point size and style flags into a GDI font scaled for one device. The
 * constructors clear the LOGFONT, then measure the device, then call Set, which needs both: it
 * keeps the old face when none is given and computes the height from the stored metrics. Every
 * later change of face, size or style goes through Set again, which replaces the owned handle.
 * Colour is kept beside the font and never rebuilds it.
 */
#include "services/fonts/AppFont.h"

#include <cstring>

void AppFont::Clear() {
  std::memset(&logFont_, 0, sizeof logFont_);
  logFont_.lfWeight = FW_NORMAL;
  logFont_.lfClipPrecision = CLIP_STROKE_PRECIS;
  logFont_.lfQuality = PROOF_QUALITY;
  logFont_.lfPitchAndFamily = VARIABLE_PITCH;
  std::strcpy(logFont_.lfFaceName, FontSpec::kDefaultFace);
}

AppFont::AppFont() {
  Clear();
  SetDeviceMetrics(nullptr);
  Set(nullptr, 8, 0, nullptr);
}

AppFont::AppFont(const FontSpec& spec, HDC dc) {
  Clear();
  SetDeviceMetrics(dc);
  SetSpec(spec, nullptr);
  // Replaces what SetSpec decided: here only the flag counts, not a colour that differs from the
  // window text.
  colorSet_ = (spec.flags & kFontColorSet) != 0;
}

AppFont::AppFont(const char* face, int points, unsigned flags, HDC dc, COLORREF color) {
  Clear();
  SetDeviceMetrics(dc);
  Set(face, points, flags, nullptr);
  color_ = color;
  colorSet_ = color != DefaultTextColor() || (flags & kFontColorSet);
}

AppFont::~AppFont() {
  if (font_) DeleteObject(font_);
}

void AppFont::SetDeviceMetrics(HDC dc) {
  // The screen's device context is borrowed only when none is given, and only that one is released
  // below.
  HDC screen = dc ? nullptr : GetDC(nullptr);
  HDC device = dc ? dc : screen;
  pixelsPerInch_ = GetDeviceCaps(device, LOGPIXELSY);
  SIZE extent;
  windowExtent_ = GetWindowExtEx(device, &extent) ? extent.cy : 1;
  viewportExtent_ = GetViewportExtEx(device, &extent) ? extent.cy : 1;
  if (screen) ReleaseDC(nullptr, screen);
}

void AppFont::Set(const char* face, int points, unsigned flags, HDC dc) {
  if (face) {
    std::strncpy(logFont_.lfFaceName, face, LF_FACESIZE - 1);
    // strncpy writes no NUL when the name fills its 31 characters.
    logFont_.lfFaceName[LF_FACESIZE - 1] = '\0';
  }
  if (!logFont_.lfFaceName[0]) std::strcpy(logFont_.lfFaceName, FontSpec::kDefaultFace);
  points_ = points > 0 ? points : 8;
  if (dc) SetDeviceMetrics(dc);
  // A device without a vertical viewport extent is measured as one to one.
  int viewport = viewportExtent_ ? viewportExtent_ : 1;
  int window = viewportExtent_ ? windowExtent_ : 1;
  // A negative height asks for character height, not cell height. 8 points at 96 pixels per inch
  // round to 11, giving -11 at one to one, or -22 when the window extent is twice the viewport's.
  logFont_.lfHeight = -MulDiv(MulDiv(points_, pixelsPerInch_, 72), window, viewport);
  logFont_.lfWidth = 0;
  logFont_.lfWeight = (flags & kFontBold) ? FW_BOLD : FW_NORMAL;
  logFont_.lfItalic = (flags & kFontItalic) ? TRUE : FALSE;
  logFont_.lfUnderline = (flags & kFontUnderline) ? TRUE : FALSE;
  logFont_.lfStrikeOut = (flags & kFontStrikeout) ? TRUE : FALSE;
  // Handles fetched earlier through Handle() die here, so a caller must fetch the handle again
  // after each Set and not keep the old one selected.
  if (font_) DeleteObject(font_);
  font_ = CreateFontIndirectA(&logFont_);
}

void AppFont::SetSpec(const FontSpec& spec, HDC dc) {
  Set(spec.face.c_str(), spec.points, spec.flags, dc);
  color_ = spec.color;
  colorSet_ = spec.color != DefaultTextColor() || (spec.flags & kFontColorSet);
}

void AppFont::SetColor(COLORREF color, bool set) {
  color_ = color;
  colorSet_ = set;
}

unsigned AppFont::GetFlags() const {
  unsigned flags = 0;
  if (logFont_.lfWeight >= FW_BOLD) flags |= kFontBold;
  if (logFont_.lfItalic) flags |= kFontItalic;
  if (logFont_.lfUnderline) flags |= kFontUnderline;
  if (logFont_.lfStrikeOut) flags |= kFontStrikeout;
  return flags;
}

void AppFont::GetSpec(FontSpec& spec) const {
  spec.face = logFont_.lfFaceName;
  spec.points = static_cast<int16_t>(points_);
  spec.flags = static_cast<uint16_t>(GetFlags());
  spec.color = GetColor();
}

COLORREF AppFont::DefaultTextColor() { return GetSysColor(COLOR_WINDOWTEXT); }
