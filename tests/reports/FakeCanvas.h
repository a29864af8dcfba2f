// A canvas where every character is 100 units wide and a line 200 high, and
// an output that draws into it: what a run lays out shows as text with its
// page and position, with no window.
#pragma once

#include <string>
#include <vector>

#include "reports/output/ReportCanvas.h"
#include "tests/reports/RecordingOutput.h"

class FakeCanvas : public ReportCanvas {
 public:
  static constexpr int kCharWidth = 100;
  static constexpr int kLineHeight = 200;

  int TextWidth(const char*, int length) override { return length * kCharWidth; }
  void SelectFont(const FontSpec&) override {}
  int LineHeight() override { return kLineHeight; }
  void DrawClippedText(int x, int y, const Rect&, const char* text, int length) override;
  void DrawLine(int style, int x1, int y1, int x2, int y2) override;
  void FillBlack(const Rect& rect) override { bars.push_back(rect); }

  int page = 1;
  // "p<page> <x>,<y> <text>" for each piece, "p<page> line ..." for borders.
  std::vector<std::string> drawn;
  // The filled rectangles, in the order drawn.
  std::vector<Rect> bars;
};

class CanvasOutput : public RecordingOutput {
 public:
  // A printer job on a page of that size.
  CanvasOutput(int paperWidth, int paperHeight, int rotation = 0);

  ReportCanvas* GetCanvas() override { return &canvas; }
  int LandscapeRotation() override { return rotation_; }
  PrinterSettings* PrinterSetup(int flags, const PrinterSpec* spec) override;
  int StartPage() override;
  int EndPage() override;

  FakeCanvas canvas;
  // EndPage fails on that page (0: never).
  int failEndOfPage = 0;

 private:
  int rotation_;
};
