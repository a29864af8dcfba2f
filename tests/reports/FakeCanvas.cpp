/*
 * Turns drawing calls into strings that tests can compare, and stands in for a printer whose page
 * size the test chooses. The output numbers the canvas's pages, and the canvas puts that number
 * before each piece it records.
 */
#include "tests/reports/FakeCanvas.h"

void FakeCanvas::DrawClippedText(int x, int y, const Rect&, const char* text, int length) {
  drawn.push_back("p" + std::to_string(page) + " " + std::to_string(x) + "," + std::to_string(y) + " " +
                  std::string(text, static_cast<size_t>(length)));
}

void FakeCanvas::DrawLine(int style, int x1, int y1, int x2, int y2) {
  drawn.push_back("p" + std::to_string(page) + " line" + std::to_string(style) + " " + std::to_string(x1) +
                  "," + std::to_string(y1) + "-" + std::to_string(x2) + "," + std::to_string(y2));
}

// The native tests have no printer: a run to this output only needs the
// setup to answer some settings.
struct PrinterSettings {};

PrinterSettings* CanvasOutput::PrinterSetup(int, const PrinterSpec*) {
  static PrinterSettings settings;
  return &settings;
}

CanvasOutput::CanvasOutput(int paperWidth, int paperHeight, int rotation)
    : RecordingOutput(kOutputPrinter), rotation_(rotation) {
  physicalPage_ = {paperWidth, paperHeight};
  pageSize_ = physicalPage_;
}

int CanvasOutput::StartPage() {
  const int started = ReportOutput::StartPage();
  // The page being printed is one past those finished; a page that failed to start leaves the
  // number alone.
  if (started) canvas.page = pagesDone_ + 1;
  return started;
}

int CanvasOutput::EndPage() {
  // Fails before the base class ends the page.
  if (failEndOfPage && pagesDone_ + 1 == failEndOfPage) return 0;
  return ReportOutput::EndPage();
}
