// AttachedReport: the report a data window prints its records through. It
// loads the report by id when first asked, checks that it reads the form's
// root table, starts it for the output (start-up dialog, printer, first
// page), prints the record at a position and closes it again, or keeps it
// open between records when the form asks for that. Its answers are the
// message numbers the window shows; it shows nothing itself.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class Report;
class ReportOutput;

namespace owl {
class Window;
}

// Keep the report (and the printer) open between records.
constexpr int kAttachedKeepOpen = 8;

// Answers of PrintRecord besides 0 (printed).
constexpr int kAttachedBusy = 4046;
constexpr int kAttachedNotLoaded = 4052;
constexpr int kAttachedOtherTable = 4053;
constexpr int kAttachedNotOpened = 4054;
constexpr int kAttachedNotPrinted = 4015;

class AttachedReport {
 public:
  // The report of that id, or null (after the loader's own message).
  using Loader = std::function<std::unique_ptr<Report>(const std::string& reportId)>;

  AttachedReport();
  ~AttachedReport();
  AttachedReport(const AttachedReport&) = delete;
  AttachedReport& operator=(const AttachedReport&) = delete;

  struct Job {
    std::string reportId;
    int options = 0;
    // The form's root table: the report must read the same one.
    std::string rootTableId;
    int32_t position = -1;
    owl::Window* parent = nullptr;
    ReportOutput* output = nullptr;
  };
  // 0 when the record was printed, else the message to show.
  int PrintRecord(const Loader& load, const Job& job);
  // Ends the page and starts a new one when the report is open: 1, else 0.
  int NewPage();
  // Ends the output and lets the report go.
  void Close();

  Report* Get() const { return report_.get(); }
  bool IsOpen() const;
  bool IsPrinting() const { return printing_; }

 private:
  std::unique_ptr<Report> report_;
  bool printing_ = false;
};
