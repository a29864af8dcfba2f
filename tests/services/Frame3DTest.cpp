/*
 * Draws frames and shadow boxes on a white memory bitmap and reads single pixels back to see where
 * each colour landed. Light is red and shadow is blue, so swapped edges show at once, and white
 * means untouched. Rectangles leave out their right and bottom coordinates, as usual in GDI.
 */
#include "services/windows/Frame3D.h"

#include <gtest/gtest.h>

namespace {

// A 40 by 40 white bitmap to draw on.
class Frame3DTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HDC screen = GetDC(nullptr);
    dc_ = CreateCompatibleDC(screen);
    // Made to match the screen, because a new memory DC starts out monochrome and a bitmap
    // matching that would lose the colours.
    bitmap_ = CreateCompatibleBitmap(screen, 40, 40);
    ReleaseDC(nullptr, screen);
    old_ = SelectObject(dc_, bitmap_);
    RECT all{0, 0, 40, 40};
    FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  }
  void TearDown() override {
    // GDI does not delete a bitmap that is still selected, so the old one goes back first.
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  COLORREF At(int x, int y) { return GetPixel(dc_, x, y); }

  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
  const COLORREF kLight = RGB(255, 0, 0), kShadow = RGB(0, 0, 255);
};

TEST_F(Frame3DTest, RaisedFrameIsLightLeftAndTopAndShadowRightAndBottom) {
  RECT r{5, 5, 25, 25};
  DrawFrame3D(dc_, r, kFrameRaised, 1, kLight, kShadow);
  EXPECT_EQ(At(5, 15), kLight);
  EXPECT_EQ(At(15, 5), kLight);
  // A right side of 25 puts the last column at 24; 25 is already outside.
  EXPECT_EQ(At(24, 15), kShadow);
  EXPECT_EQ(At(15, 24), kShadow);
  EXPECT_EQ(At(15, 15), RGB(255, 255, 255));
  EXPECT_EQ(At(25, 15), RGB(255, 255, 255));
  EXPECT_EQ(At(6, 15), RGB(255, 255, 255));
}

TEST_F(Frame3DTest, SunkenAndPlainFrames) {
  RECT r{2, 2, 12, 12};
  DrawFrame3D(dc_, r, kFrameSunken, 2, kLight, kShadow);
  // Two pixels wide, the left edge fills columns 2 and 3 and the right edge 10 and 11, so 4 is the
  // first untouched column.
  EXPECT_EQ(At(3, 7), kShadow);
  EXPECT_EQ(At(10, 7), kLight);
  EXPECT_EQ(At(4, 7), RGB(255, 255, 255));
  RECT p{20, 20, 30, 30};
  DrawFrame3D(dc_, p, kFramePlain, 1, kLight, kShadow);
  EXPECT_EQ(At(29, 25), kLight);
  EXPECT_EQ(At(25, 29), kLight);
}

TEST_F(Frame3DTest, RidgeDrawsASunkenFrameInsideARaisedOne) {
  RECT r{0, 0, 30, 30};
  DrawFrame3D(dc_, r, kFrameRidge, 1, kLight, kShadow);
  EXPECT_EQ(At(0, 15), kLight);
  // The inner frame lies 4 pixels in from each side, at columns 4 and 25, with its colours the
  // other way round.
  EXPECT_EQ(At(4, 15), kShadow);
  EXPECT_EQ(At(25, 15), kLight);
  EXPECT_EQ(At(29, 15), kShadow);
  EXPECT_EQ(At(2, 15), RGB(255, 255, 255));
}

TEST_F(Frame3DTest, ShadowBoxCastsItsShadowBelowAndRight) {
  RECT r{5, 5, 20, 20};
  const COLORREF frame = RGB(0, 0, 0), shade = RGB(128, 128, 128);
  DrawShadowBox(dc_, r, 2, frame, shade);
  EXPECT_EQ(At(5, 10), frame);
  EXPECT_EQ(At(19, 10), frame);
  // The shadow begins between rows 8 and 10, below the box's top at 5. With a size of 2 it reaches
  // pixel 23, four beyond the box's last pixel at 19.
  EXPECT_EQ(At(21, 10), shade);
  EXPECT_EQ(At(21, 8), RGB(255, 255, 255));
  EXPECT_EQ(At(10, 22), shade);
  EXPECT_EQ(At(8, 22), RGB(255, 255, 255));
  EXPECT_EQ(At(24, 24), RGB(255, 255, 255));
  EXPECT_EQ(At(23, 23), shade);
}

}  // namespace
