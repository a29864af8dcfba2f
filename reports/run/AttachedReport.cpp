/*
 * Holds at most one report between calls. PrintRecord loads it if none is held, opens its view,
 * prints, then closes and drops it unless the job keeps it open. The printing flag is set around
 * the calls that open, print or close, and PrintRecord and NewPage turn back while it is set.
 */
#include "reports/run/AttachedReport.h"

#include "base/AnsiCase.h"
#include "reports/model/Report.h"

namespace {

constexpr int kUnitsPerInch = 1000;

// Set while a call prints, so that the window refuses a second one.
class PrintingScope {
 public:
  explicit PrintingScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~PrintingScope() { flag_ = false; }

 private:
  bool& flag_;
};

}  // namespace

AttachedReport::AttachedReport() = default;

AttachedReport::~AttachedReport() { Close(); }

bool AttachedReport::IsOpen() const { return report_ && report_->IsViewOpen(); }

int AttachedReport::PrintRecord(const Loader& load, const Job& job) {
  if (printing_) return kAttachedBusy;
  // A report already held is used as it is: the job's report id counts only when loading.
  if (!report_) {
    report_ = load(job.reportId);
    if (!report_) return kAttachedNotLoaded;
  }
  if (!AnsiEqualNoCase(report_->GetDataView().GetPrimaryTable().CStr(), job.rootTableId)) {
    report_.reset();
    return kAttachedOtherTable;
  }
  PrintingScope scope(printing_);
  if (!report_->IsViewOpen() && !report_->OpenView(job.parent, job.output, kUnitsPerInch)) {
    report_->CloseView(1);
    report_.reset();
    return kAttachedNotOpened;
  }
  const int printed = report_->OutputRecord(job.position);
  if (!(job.options & kAttachedKeepOpen)) {
    report_->CloseView(1);
    report_.reset();
  }
  return printed ? 0 : kAttachedNotPrinted;
}

int AttachedReport::NewPage() {
  if (printing_ || !IsOpen()) return 0;
  PrintingScope scope(printing_);
  // Forced, so that the page breaks even on page 1.
  report_->PageBreak(2, 0, 1);
  return 1;
}

void AttachedReport::Close() {
  if (!report_) return;
  {
    PrintingScope scope(printing_);
    report_->CloseView(1);
  }
  report_.reset();
}
