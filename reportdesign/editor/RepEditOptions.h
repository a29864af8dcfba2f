// The report editor's window options as the settings file keeps them in
// [Report Design]: "Options", one integer whose decimal digits are
// showTabs, displayMode, showMargins and showBorders (units first), and
// "VPScale", the magnifications of the edit view, the page view and the
// preview as "%d,%d,%d". Values out of range are clamped, so a hand-edited
// file never gives the editor a mode or a zoom it cannot show.
#pragma once

#include <string>

constexpr int kEditView = 0;
constexpr int kPageView = 1;
constexpr int kPreviewView = 2;
constexpr int kViewCount = 3;

constexpr int kZoomLowest = 10;
constexpr int kZoomHighest = 200;
constexpr int kZoomDefault = 100;

// Display modes of field tokens: 0 extended id up to 3 sample data.
constexpr int kLastDisplayMode = 3;

struct RepEditOptions {
  int showTabs = 0;
  int displayMode = 0;
  int showMargins = 0;
  int showBorders = 0;
  int viewZoom[kViewCount] = {kZoomDefault, kZoomDefault, kZoomDefault};

  // "Options" as read (a missing key reads as 0): each digit clamped to
  // its range, a negative value read as 0.
  void ReadOptions(long value);
  long OptionsValue() const;
  // "VPScale": the first three comma-separated numbers in order; a missing
  // or unreadable number leaves that view's zoom as it is.
  void ReadScale(const std::string& text);
  std::string ScaleText() const;
};

int ClampZoom(long percent);
