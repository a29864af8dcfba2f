/*
 * Runs a report into a text file and turns the outcome into an end reason. SendReportToFile owns
 * the stream: it is set in the options before the run and cleared after closing, and
 * WriteReportLine refuses to write without it. Each line passes through FormatReportLine, with the
 * tab width clamped on the way. Loading and storing the options clamp the width too.
 */
#include "reports/output/ReportTextFile.h"

#include "reports/model/Report.h"
#include "services/process/ProcessCore.h"
#include "services/settings/SettingsStore.h"

int ClampTabWidth(long width) {
  if (width < 0) return 0;
  return width > kMaxTabWidth ? kMaxTabWidth : static_cast<int>(width);
}

std::string FormatReportLine(const std::string& line, int fillTabs, int tabWidth) {
  const bool fill = fillTabs && tabWidth > 0;
  std::string out;
  out.reserve(line.size() + 2);
  int column = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(line[i]);
    if (c == '\r' || c == '\n') {
      // CR, LF and CR LF inside a value are all one line end.
      if (c == '\r' && i + 1 < line.size() && line[i + 1] == '\n') ++i;
      out += "\r\n";
      column = 0;
    } else if (c == '\t' && fill) {
      // With a width of 8, a tab at column 3 gives 5 spaces and one at column 8 gives a full 8, so
      // a tab is at least one space.
      const int spaces = tabWidth - column % tabWidth;
      out.append(static_cast<size_t>(spaces), ' ');
      column += spaces;
    } else {
      out += static_cast<char>(c);
      // Control characters are written but take no column, so they do not shift the tab stops
      // after them.
      if (c >= 0x20 && c != 0x7F) ++column;
    }
  }
  out += "\r\n";
  return out;
}

bool WriteReportLine(ReportFileOptions& options, const std::string& line) {
  if (!options.stream) return false;
  const std::string text = FormatReportLine(line, options.fillTabs, ClampTabWidth(options.tabWidth));
  if (std::fwrite(text.data(), 1, text.size(), options.stream) != text.size()) return false;
  return std::ferror(options.stream) == 0;
}

int EndReasonOfRun(int runResult, int reasonInForce) {
  switch (runResult) {
    case kRunCompleted:
      return kEndCompleted;
    case kRunStopped:
      // A stopped run whose reason still says completed was given no other reason, so it counts as
      // stopped by the user.
      return reasonInForce == kEndCompleted ? kEndByUser : reasonInForce;
    case kRunNotPrepared:
      return kEndByUser;
    case kRunNoCursor:
    case kRunReadError:
      return kEndDatabaseError;
    case kRunWriteError:
      return kEndDiskError;
    default:
      return kEndCantInitialize;
  }
}

int SendReportToFile(Report& report, owl::Window* parent, ReportOutput& output, ReportFileOptions& options,
                     int reasonInForce) {
  // Binary, so that the line ends are the CR LF written here on every system.
  options.stream = std::fopen(options.fileName.c_str(), "wb");
  if (!options.stream) return kEndCantOpenFile;
  report.Run(parent, &output, &options);
  // Closing writes out what is still buffered, so a full disk may show only here. It changes the
  // reason only of a run that otherwise completed; an earlier failure is kept.
  const bool closed = std::fclose(options.stream) == 0;
  options.stream = nullptr;
  const int reason = EndReasonOfRun(report.RunResult(), reasonInForce);
  return reason == kEndCompleted && !closed ? kEndDiskError : reason;
}

void LoadFileOptions(SettingsStore& settings, ReportFileOptions& options) {
  options.fileName = settings.GetString(kReportFile);
  options.fillTabs = settings.GetInt(kReportFillTab) ? 1 : 0;
  options.tabWidth = ClampTabWidth(settings.GetInt(kReportTabs));
}

void StoreFileOptions(SettingsStore& settings, const ReportFileOptions& options) {
  settings.SetInt(kReportFillTab, options.fillTabs);
  settings.SetInt(kReportTabs, ClampTabWidth(options.tabWidth));
  settings.SetString(kReportFile, options.fileName.c_str());
}
