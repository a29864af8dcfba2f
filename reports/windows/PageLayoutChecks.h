// The checks of a report's page layout as the Report Layout dialog takes it:
// sizes and margins in thousandths of an inch, each within 0 to 30 inches,
// and margins that leave a page between them across and down.
#pragma once

// Which value a check refused.
constexpr int kLayoutWidth = 0;
constexpr int kLayoutHeight = 1;
constexpr int kLayoutLeft = 2;
constexpr int kLayoutTop = 3;
constexpr int kLayoutRight = 4;
constexpr int kLayoutBottom = 5;

struct PageLayoutValues {
  int width;
  int height;
  int left;
  int top;
  int right;
  int bottom;
};

struct LayoutRefusal {
  int message;  // string number, 0 when the layout passes
  int value;    // kLayout..., the value to correct
};

// Width and height first (5018), then the margins (5017), then the left
// and right margins against the width (5019, 5020) and the top and bottom
// margins against the height (5025, 5026).
LayoutRefusal CheckPageLayout(const PageLayoutValues& values);
