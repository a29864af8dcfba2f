// The arithmetic of a process window's gauge: how far the bar reaches and
// which strip must be redrawn when it grows. The bar never moves back.
#pragma once

enum GaugeMode : int { kGaugeBar = 1, kGaugeText = 2, kGaugeBarAndText = 3 };

// A strip of the gauge to redraw, from left up to (not including) right.
struct GaugeStrip {
  bool redraw = false;
  int left = 0;
  int right = 0;
};

class ProcGaugeModel {
 public:
  // The gauge's inner width; resizing keeps the percent and the bar end.
  void SetWidth(int width) { width_ = width; }
  void SetCapWidth(int capWidth) { capWidth_ = capWidth; }
  // 1 bar only, 2 text only, 3 bar and text.
  void SetMode(int mode) { mode_ = mode; }

  // A percent that is not above the current one changes nothing; others are
  // clamped to 0..100. Answers the strip to redraw (only in the bar modes).
  GaugeStrip SetPercent(int percent);

  int Mode() const { return mode_; }
  int Percent() const { return percent_; }
  int BarRight() const { return barRight_; }
  int LastDrawn() const { return lastDrawn_; }
  bool DrawsBar() const { return mode_ == kGaugeBar || mode_ == kGaugeBarAndText; }
  bool DrawsText() const { return mode_ == kGaugeText || mode_ == kGaugeBarAndText; }
  // Where the background starts right of the bar: all of it at 0 percent.
  int EraseFrom() const { return percent_ == 0 ? 0 : barRight_; }

 private:
  int mode_ = kGaugeText;
  int percent_ = 0;
  int barRight_ = 0;
  int lastDrawn_ = 0;
  int width_ = 0;
  int capWidth_ = 0;
};
