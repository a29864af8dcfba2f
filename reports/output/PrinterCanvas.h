// The canvas of a printer page: draws and measures in a device context
// mapped to the report's units, with fonts made once a run and kept by
// their description. A page recorded as a metafile is drawn into the
// metafile and measured in a screen DC mapped the same way, since a
// metafile cannot measure.
#pragma once

#include <windows.h>

#include <map>
#include <string>

#include "reports/output/ReportCanvas.h"

class PrinterCanvas : public ReportCanvas {
 public:
  PrinterCanvas() = default;
  ~PrinterCanvas();
  PrinterCanvas(const PrinterCanvas&) = delete;
  PrinterCanvas& operator=(const PrinterCanvas&) = delete;

  // The DC to draw into, in `unitsPerInch` logical units; null ends its use
  // and deletes the fonts and pens.
  void Attach(HDC dc, int unitsPerInch);
  // Measures in `measure` and draws into the DC that SetDrawDC gives;
  // null ends its use as Attach(nullptr) does.
  void AttachMeasuring(HDC measure, int unitsPerInch);
  // The next page's DC (null between pages); it gets the font last
  // selected, its colour and transparent text.
  void SetDrawDC(HDC dc);

  int TextWidth(const char* text, int length) override;
  void SelectFont(const FontSpec& font) override;
  int LineHeight() override;
  void DrawClippedText(int x, int y, const Rect& clip, const char* text, int length) override;
  void DrawLine(int style, int x1, int y1, int x2, int y2) override;
  void FillBlack(const Rect& rect) override;

 private:
  void Release();

  HDC dc_ = nullptr;
  HDC measure_ = nullptr;
  HFONT font_ = nullptr;
  COLORREF color_ = RGB(0, 0, 0);
  int unitsPerInch_ = 1000;
  std::map<std::string, HFONT> fonts_;
  std::map<int, HPEN> pens_;
};
