// Where form controls lie in pixels, for the base units of the fonts forms
// use, and what a move stores back into the descriptor.
#include "forms/controls/ControlGeometry.h"

#include <gtest/gtest.h>

namespace {

ControlDesc Desc(int16_t type, uint32_t flags, int16_t l, int16_t t, int16_t r, int16_t b,
                 const char* title = "") {
  ControlDesc d;
  d.Clear(type);
  d.flags = flags;
  d.left = l;
  d.top = t;
  d.right = r;
  d.bottom = b;
  d.title = title;
  return d;
}

// Base units of the forms' fonts as Wine's raster and TrueType faces
// measure them: MS Sans Serif 8 and 10, Arial 10 bold, Courier 10.
const BaseUnits kSans8{6, 13};
const BaseUnits kSans10{7, 16};
const BaseUnits kArialBold10{8, 16};
const BaseUnits kCourier10{8, 13};

TEST(ControlGeometryTest, DialogUnitsBecomePixelsAndMovesStoreThemBack) {
  struct Case {
    BaseUnits units;
    int scrollX, scrollY;
    int x, y, w, h;  // expected pixels
  } cases[] = {
      {kSans8, 0, 0, 60, 39, 90, 26},
      {kSans10, 0, 0, 70, 48, 105, 32},
      {kArialBold10, 0, 0, 80, 48, 120, 32},
      {kCourier10, 0, 0, 80, 39, 120, 26},
      // A scrolled form places the control by the scroll origin.
      {kSans10, 35, 16, 35, 32, 105, 32},
  };
  for (const Case& c : cases) {
    // 40 x 24 dialog units from (40, 24).
    ControlDesc d = Desc(kControlText, 0, 40, 24, 100, 40);
    int x = 0, y = 0, w = 0, h = 0;
    ControlOrigin(d, c.units, c.scrollX, c.scrollY, &x, &y);
    ControlPixelSize(d, c.units, EditMetrics{}, &w, &h);
    EXPECT_EQ(x, c.x) << c.units.charWidth;
    EXPECT_EQ(y, c.y) << c.units.charHeight;
    EXPECT_EQ(w, c.w);
    EXPECT_EQ(h, c.h);
    // Storing the pixel rectangle adds the scroll origin back.
    ControlDesc stored = Desc(kControlText, 0, 0, 0, 0, 0);
    StorePixelBox({x, y, x + w, y + h}, c.scrollX, c.scrollY, c.units, &stored);
    EXPECT_EQ(stored.left, 40);
    EXPECT_EQ(stored.top, 24);
    EXPECT_EQ(stored.right, 100);
    EXPECT_EQ(stored.bottom, 40);
  }
}

TEST(ControlGeometryTest, DefaultSizesOfTheKinds) {
  struct Case {
    const char* what;
    ControlDesc desc;
    EditMetrics edit;
    int w, h;
  } cases[] = {
      {"text box", Desc(kControlText, 0, 8, 8, 0, 0), {}, 105, 32},
      {"scroll region", Desc(kControlScrollRegion, 0, 8, 8, 0, 0), {}, 210, 120},
      {"unbound edit box", Desc(kControlEdit, 0, 8, 8, 0, 0), {}, 105, 16},
      {"edit box over a 20-character field", Desc(kControlEdit, 0, 8, 8, 0, 0), {true, 20, 6}, 120, 16},
      {"edit box over a field of size 0", Desc(kControlEdit, 0, 8, 8, 0, 0), {true, 0, 6}, 60, 16},
      {"edit box over a 1-character field", Desc(kControlEdit, 0, 8, 8, 0, 0), {true, 1, 6}, 18, 16},
      {"bordered edit box: 1.5 heights", Desc(kControlEdit, 0x0020, 8, 8, 0, 99), {true, 20, 6}, 120, 24},
      {"edit box of a given width", Desc(kControlEdit, 0, 8, 8, 48, 99), {true, 20, 6}, 70, 16},
      {"new frame", Desc(kControlFrame, 0, 8, 8, 0, 0), {}, 100, 60},
      {"horizontal line", Desc(kControlFrame, 0x0800, 8, 8, 0, 0), {}, 100, 2},
      {"vertical line", Desc(kControlFrame, 0x1000, 8, 8, 0, 0), {}, 2, 60},
      {"frame of a given size", Desc(kControlFrame, 0, 8, 8, 48, 24), {}, 70, 32},
      // Check boxes: the box is two thirds of the thumb, beside the caption.
      {"check box", Desc(kControlCheck, 0, 8, 8, 0, 0), {true, 1, 6, 13, 10, 16}, 77, 13},
      {"check box with a wide thumb", Desc(kControlCheck, 0, 8, 8, 0, 0), {true, 1, 6, 13, 10, 24}, 83, 16},
      {"check box of a given width", Desc(kControlCheck, 0, 8, 8, 48, 99), {true, 1, 6, 13, 10, 16}, 70, 13},
      // Buttons: always 1.5 font heights, at least 70 pixels wide.
      {"button with a short title", Desc(kControlButton, 0, 8, 8, 0, 99), {false, 0, 6, 13, 4}, 70, 19},
      {"button with a long title", Desc(kControlButton, 0, 8, 8, 0, 0), {false, 0, 6, 13, 15}, 97, 19},
      {"button of a given width", Desc(kControlButton, 0, 8, 8, 48, 0), {false, 0, 6, 13, 4}, 70, 19},
      // Combo boxes: the field's width, the scroll bar and 10 pixels; five
      // lines high for the dropped-down list.
      {"unbound combo box", Desc(kControlCombo, 0, 8, 8, 0, 0), {false, 0, 6, 13, 0, 0, 17}, 87, 80},
      {"combo box over a 6-character field",
       Desc(kControlCombo, 0, 8, 8, 0, 0),
       {true, 6, 6, 13, 0, 0, 17},
       69,
       80},
      {"combo box of a given size", Desc(kControlCombo, 0, 8, 8, 48, 40), {true, 6, 6, 13, 0, 0, 17}, 70, 64},
  };
  for (const Case& c : cases) {
    int w = 0, h = 0;
    ControlPixelSize(c.desc, kSans10, c.edit, &w, &h);
    EXPECT_EQ(w, c.w) << c.what;
    EXPECT_EQ(h, c.h) << c.what;
  }
}

TEST(ControlGeometryTest, TitlesWidenTheRectangleOnTheirSide) {
  const PixelRect window{100, 100, 140, 120};
  struct Case {
    const char* what;
    ControlDesc desc;
    PixelRect rect;
  } cases[] = {
      {"no position", Desc(kControlEdit, 0, 0, 0, 0, 0, "Name"), window},
      {"left", Desc(kControlEdit, 0x0001, 0, 0, 0, 0, "Name"), {47, 100, 140, 120}},
      {"right", Desc(kControlEdit, 0x0002, 0, 0, 0, 0, "Name"), {100, 100, 193, 120}},
      // Above and below: a title wider than the box widens the rectangle.
      {"above", Desc(kControlEdit, 0x0004, 0, 0, 0, 0, "Name"), {100, 80, 150, 120}},
      {"below", Desc(kControlEdit, 0x0008, 0, 0, 0, 0, "Name"), {100, 100, 150, 140}},
      {"empty title", Desc(kControlEdit, 0x0001, 0, 0, 0, 0, ""), window},
      {"underlined edit box", Desc(kControlEdit, 0x0010, 0, 0, 0, 0, ""), {100, 100, 140, 124}},
      {"frame: the title is inside", Desc(kControlFrame, 0x0004, 0, 0, 0, 0, "Name"), window},
  };
  for (const Case& c : cases) {
    PixelRect r = TitleRect(c.desc, window, 50, 16, kSans10);
    EXPECT_EQ(r.left, c.rect.left) << c.what;
    EXPECT_EQ(r.top, c.rect.top) << c.what;
    EXPECT_EQ(r.right, c.rect.right) << c.what;
    EXPECT_EQ(r.bottom, c.rect.bottom) << c.what;
  }
}

// A title font taller than the box used to leave the rectangle at the
// box's height, so the top of a title beside the box lay outside it (and
// outside what was repainted, scrolled and hit-tested).
TEST(ControlGeometryTest, ATitleBesideTheBoxTallerThanItRaisesTheRectanglesTop) {
  const PixelRect window{100, 100, 140, 120};
  struct Case {
    const char* what;
    uint32_t flags;
    int titleHeight;
    int top;
  } cases[] = {
      {"left, as high as the box", 0x0001, 20, 100},
      {"left, taller", 0x0001, 33, 87},
      {"right, taller", 0x0002, 33, 87},
      // Raised by a quarter line in a border, so it reaches 4 pixels higher.
      {"left of a bordered box, taller", 0x0021, 33, 83},
      {"above: its own height over the box", 0x0004, 33, 63},
  };
  for (const Case& c : cases) {
    const ControlDesc desc = Desc(kControlEdit, c.flags, 0, 0, 0, 0, "Name");
    PixelRect r = TitleRect(desc, window, 50, c.titleHeight, kSans10);
    EXPECT_EQ(r.top, c.top) << c.what;
    EXPECT_EQ(r.bottom, 120) << c.what;
    // The drawn text stands on the anchor and fits the rectangle.
    TitleAnchor a = ControlTitleAnchor(desc, window, kSans10);
    if (a.alignBottom) {
      EXPECT_GE(a.y - c.titleHeight, r.top) << c.what;
    }
  }
}

TEST(ControlGeometryTest, TitleAnchors) {
  const PixelRect window{100, 100, 140, 124};
  struct Case {
    const char* what;
    uint32_t flags;
    TitleAnchor anchor;
  } cases[] = {
      {"none", 0, {}},
      {"left", 0x0001, {true, 97, 124, true, true, false}},
      {"left of a bordered box is raised", 0x0021, {true, 97, 120, true, true, false}},
      {"right", 0x0002, {true, 143, 124, false, true, false}},
      {"above", 0x0004, {true, 100, 96, false, true, false}},
      {"below", 0x0008, {true, 100, 128, false, false, false}},
  };
  for (const Case& c : cases) {
    TitleAnchor a = ControlTitleAnchor(Desc(kControlEdit, c.flags, 0, 0, 0, 0, "Name"), window, kSans10);
    EXPECT_EQ(a.drawn, c.anchor.drawn) << c.what;
    if (!a.drawn) continue;
    EXPECT_EQ(a.x, c.anchor.x) << c.what;
    EXPECT_EQ(a.y, c.anchor.y) << c.what;
    EXPECT_EQ(a.alignRight, c.anchor.alignRight) << c.what;
    EXPECT_EQ(a.alignBottom, c.anchor.alignBottom) << c.what;
  }
}

TEST(ControlGeometryTest, FrameTitlesAndTheStripOutside) {
  const PixelRect client{0, 0, 200, 100};
  struct Case {
    const char* what;
    uint32_t flags;
    PixelRect border;
    int x, y;
    bool right, centre, bottom;
  } cases[] = {
      {"top inside, left", 0x0005, client, 3, 4, false, false, false},
      {"top outside, centred", 0x2014, {0, 20, 200, 100}, 100, 16, false, true, true},
      // The border ends above a strip that holds the title exactly.
      {"bottom outside, right", 0x200A, {0, 0, 200, 80}, 197, 84, true, false, false},
      {"bottom inside, right", 0x000A, client, 197, 96, true, false, true},
      {"no position: as at the bottom", 0x0001, client, 3, 96, false, false, true},
  };
  for (const Case& c : cases) {
    ControlDesc d = Desc(kControlFrame, c.flags, 0, 0, 0, 0, "Totals");
    PixelRect r = FrameBorderRect(d, client, 16, kSans10);
    EXPECT_EQ(r.top, c.border.top) << c.what;
    EXPECT_EQ(r.bottom, c.border.bottom) << c.what;
    TitleAnchor a = FrameTitleAnchor(d, r, kSans10);
    ASSERT_TRUE(a.drawn) << c.what;
    EXPECT_EQ(a.x, c.x) << c.what;
    EXPECT_EQ(a.y, c.y) << c.what;
    EXPECT_EQ(a.alignRight, c.right) << c.what;
    EXPECT_EQ(a.alignCentre, c.centre) << c.what;
    EXPECT_EQ(a.alignBottom, c.bottom) << c.what;
  }
  // An untitled frame leaves no strip and draws no title.
  ControlDesc plain = Desc(kControlFrame, 0x2004, 0, 0, 0, 0, "");
  EXPECT_EQ(FrameBorderRect(plain, client, 0, kSans10).top, 0);
  EXPECT_FALSE(FrameTitleAnchor(plain, client, kSans10).drawn);
}

TEST(ControlGeometryTest, BaseUnitsPacked) {
  EXPECT_EQ(PackBaseUnits(kSans8), 0x000D0006L);
  BaseUnits back = UnpackBaseUnits(PackBaseUnits(kArialBold10));
  EXPECT_EQ(back.charWidth, 8);
  EXPECT_EQ(back.charHeight, 16);
}

}  // namespace
