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

class Report;
class ReportOutput;
class SettingsStore;

namespace owl {
class Window;
}

// The options from settings 36 (ReportFile), 38 (ReportFillTab) and 37
// (ReportTabs, limited to 0 to 255), and back.
void LoadFileOptions(SettingsStore& settings, ReportFileOptions& options);
void StoreFileOptions(SettingsStore& settings, const ReportFileOptions& options);

// The end reason of a send-to-file process whose run ended so; `reasonInForce`
// is kept for a run stopped from the process (a cancel).
int EndReasonOfRun(int runResult, int reasonInForce);

// Creates or truncates the options' file, runs the report into it through
// `output` and closes the file: the process's end reason ("Canceled - unable
// to open file" when it cannot be made, "Canceled - disk error" when a line
// or the closing fails).
int SendReportToFile(Report& report, owl::Window* parent, ReportOutput& output, ReportFileOptions& options,
                     int reasonInForce);
