// The text file a report is sent to: its options, and the writer that puts
// an element's expanded lines into it. Lines end with CR LF; a value that
// holds a line break of its own is written with the same CR LF (never
// CR CR LF). With fill tabs on and a tab width above 0, a tab becomes
// spaces up to the next multiple of the width, counted from the start of
// the line.
#pragma once

#include <cstdio>
#include <string>

constexpr int kMaxTabWidth = 255;
constexpr int kReportFileUnits = 1000;

// The tab width as a setting or the dialog may hold it: 0 to 255.
int ClampTabWidth(long width);

struct ReportFileOptions {
  std::string fileName;
  std::FILE* stream = nullptr;
  int fillTabs = 0;
  int tabWidth = 8;
  int lineBreakAfterElement = 1;
  int units = kReportFileUnits;
};

// Writes one line and its end: true, or false once the stream has failed.
bool WriteReportLine(ReportFileOptions& options, const std::string& line);
// The line as it is written, line end included.
std::string FormatReportLine(const std::string& line, int fillTabs, int tabWidth);
