// The gauge's bar: it only grows, is clamped to 100 percent, and asks for the
// strip between its last drawn end (less the end cap) and its new end.
#include "services/process/ProcGaugeModel.h"

#include <gtest/gtest.h>

namespace {

TEST(ProcGaugeModelTest, GrowsOnlyAndRedrawsTheNewStripInBarModes) {
  ProcGaugeModel gauge;
  gauge.SetWidth(200);
  gauge.SetCapWidth(4);
  gauge.SetMode(1);
  EXPECT_EQ(gauge.EraseFrom(), 0);
  GaugeStrip strip = gauge.SetPercent(25);
  EXPECT_TRUE(strip.redraw);
  EXPECT_EQ(strip.left, -5);
  EXPECT_EQ(strip.right, 50);
  EXPECT_EQ(gauge.BarRight(), 50);
  EXPECT_EQ(gauge.EraseFrom(), 50);
  strip = gauge.SetPercent(40);
  EXPECT_EQ(strip.left, 45);
  EXPECT_EQ(strip.right, 80);
  // A percent counter that goes down does not move the gauge back.
  strip = gauge.SetPercent(10);
  EXPECT_FALSE(strip.redraw);
  EXPECT_EQ(gauge.Percent(), 40);
  EXPECT_EQ(gauge.BarRight(), 80);
  strip = gauge.SetPercent(250);
  EXPECT_EQ(gauge.Percent(), 100);
  EXPECT_EQ(gauge.BarRight(), 200);
  EXPECT_EQ(gauge.LastDrawn(), 200);
}

TEST(ProcGaugeModelTest, TextModeRecordsWithoutRedrawAndResizeKeepsTheBar) {
  ProcGaugeModel gauge;
  gauge.SetWidth(100);
  EXPECT_TRUE(gauge.DrawsText());
  EXPECT_FALSE(gauge.DrawsBar());
  GaugeStrip strip = gauge.SetPercent(30);
  EXPECT_FALSE(strip.redraw);
  EXPECT_EQ(gauge.LastDrawn(), 30);
  gauge.SetWidth(300);
  EXPECT_EQ(gauge.BarRight(), 30);
  EXPECT_EQ(gauge.Percent(), 30);
  gauge.SetMode(3);
  strip = gauge.SetPercent(50);
  EXPECT_TRUE(strip.redraw);
  EXPECT_EQ(gauge.BarRight(), 150);
  EXPECT_FALSE(gauge.SetPercent(-3).redraw);
}

}  // namespace
