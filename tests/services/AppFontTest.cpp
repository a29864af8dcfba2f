/*
 * Checks how a font built from a face, a point size, flags and a colour fills its LOGFONT, and
 * what it gives back when asked. The expected heights are computed from the resolution of the
 * device in use, so the tests do not depend on the display's scaling. A null device context means
 * the screen; the last test passes a scaled one to show that heights are in logical units.
 */
#include "services/fonts/AppFont.h"

#include <gtest/gtest.h>

namespace {

int ScreenPixelsPerInch() {
  HDC screen = GetDC(nullptr);
  int ppi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return ppi;
}

TEST(AppFontTest, DefaultIsEightPointsOnTheScreen) {
  AppFont font;
  EXPECT_NE(font.Handle(), nullptr);
  EXPECT_STREQ(font.LogFont().lfFaceName, "MS Sans Serif");
  // A negative height asks for the size of the characters without internal leading. At 96 pixels
  // per inch, 8 points are 10.67 pixels, rounded to -11.
  EXPECT_EQ(font.LogFont().lfHeight, -MulDiv(8, ScreenPixelsPerInch(), 72));
  EXPECT_EQ(font.LogFont().lfWeight, FW_NORMAL);
  EXPECT_EQ(font.LogFont().lfQuality, PROOF_QUALITY);
  EXPECT_EQ(font.GetColor(), 0u);
  EXPECT_FALSE(font.IsColorSet());
}

TEST(AppFontTest, SpecGivesFaceSizeStyleAndColour) {
  FontSpec spec;
  spec.face = "Arial";
  spec.points = 10;
  spec.flags = kFontBold | kFontItalic | kFontUnderline | kFontColorSet;
  spec.color = RGB(128, 0, 0);
  AppFont font(spec, nullptr);
  EXPECT_STREQ(font.LogFont().lfFaceName, "Arial");
  EXPECT_EQ(font.LogFont().lfHeight, -MulDiv(10, ScreenPixelsPerInch(), 72));
  EXPECT_EQ(font.LogFont().lfWeight, FW_BOLD);
  EXPECT_TRUE(font.LogFont().lfItalic);
  EXPECT_TRUE(font.LogFont().lfUnderline);
  EXPECT_FALSE(font.LogFont().lfStrikeOut);
  // The colour flag is not among the flags given back, here or in the spec below; IsColorSet
  // answers for it.
  EXPECT_EQ(font.GetFlags(), static_cast<unsigned>(kFontBold | kFontItalic | kFontUnderline));
  EXPECT_EQ(font.GetColor(), RGB(128, 0, 0));
  FontSpec back;
  font.GetSpec(back);
  EXPECT_EQ(back.face, "Arial");
  EXPECT_EQ(back.points, 10);
  EXPECT_EQ(back.flags, kFontBold | kFontItalic | kFontUnderline);
  EXPECT_EQ(back.color, RGB(128, 0, 0));

  spec.flags = 0;
  AppFont plain(spec, nullptr);
  EXPECT_FALSE(plain.IsColorSet());
  // The spec still holds the red, but without its flag the colour is ignored.
  EXPECT_EQ(plain.GetColor(), 0u);
}

TEST(AppFontTest, ColourCountsAsSetWhenItDiffersFromTheWindowText) {
  AppFont same("Arial", 9, 0, nullptr, AppFont::DefaultTextColor());
  EXPECT_FALSE(same.IsColorSet());
  AppFont flagged("Arial", 9, kFontColorSet, nullptr, AppFont::DefaultTextColor());
  EXPECT_TRUE(flagged.IsColorSet());
  // Flipping the low byte gives a colour that differs from the window text whatever the system's
  // colours are.
  AppFont other("Arial", 9, 0, nullptr, AppFont::DefaultTextColor() ^ 0xFF);
  EXPECT_TRUE(other.IsColorSet());
  other.SetColor(RGB(1, 2, 3), false);
  EXPECT_EQ(other.GetColor(), 0u);
}

TEST(AppFontTest, SetKeepsTheFaceWithoutOneAndMendsBadSizes) {
  AppFont font("Courier", 12, 0, nullptr, 0);
  // A null face keeps the current one, while the empty face further down brings back the default.
  // A size of 0 becomes 8 points.
  font.Set(nullptr, 0, kFontStrikeout, nullptr);
  EXPECT_STREQ(font.LogFont().lfFaceName, "Courier");
  EXPECT_EQ(font.Points(), 8);
  EXPECT_TRUE(font.LogFont().lfStrikeOut);
  font.Set("", -3, 0, nullptr);
  EXPECT_STREQ(font.LogFont().lfFaceName, "MS Sans Serif");
  font.Set("A face name that is far longer than a LOGFONT can hold", 8, 0, nullptr);
  // LF_FACESIZE counts the terminating zero, so one character fewer fits.
  EXPECT_EQ(std::string(font.LogFont().lfFaceName).size(), static_cast<size_t>(LF_FACESIZE - 1));
}

TEST(AppFontTest, HeightFollowsTheDevicesMapping) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  ReleaseDC(nullptr, screen);
  SetMapMode(dc, MM_ANISOTROPIC);
  // Two logical units now make one pixel. At 96 pixels per inch, 12 points are 16 pixels and the
  // height becomes -32.
  SetWindowExtEx(dc, 2, 2, nullptr);
  SetViewportExtEx(dc, 1, 1, nullptr);
  AppFont font("Arial", 12, 0, dc, 0);
  int ppi = GetDeviceCaps(dc, LOGPIXELSY);
  EXPECT_EQ(font.LogFont().lfHeight, -MulDiv(MulDiv(12, ppi, 72), 2, 1));
  DeleteDC(dc);
}

}  // namespace
