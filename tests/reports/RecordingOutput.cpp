/*
 * Turns a report run into text a test can compare, and feeds such a run from rows held in memory.
 * StartJob, PrintLine and EndJob append to the trace, while the count of records shown lets Pump
 * end a job early. TableSource copies one row at a time into a fixed set of fields, so a field
 * found once shows new contents after each successful read.
 */
#include "tests/reports/RecordingOutput.h"

#include "base/AnsiCase.h"
#include "db/fields/MakeField.h"
#include "reports/model/Report.h"
#include "tests/reports/ReportFixtures.h"

int RecordingOutput::StartJob(const char* name, int unitsPerInch, int flags) {
  const int result = ReportOutput::StartJob(name, unitsPerInch, flags);
  // A job that the base class refuses leaves no trace entry.
  if (result == 0) trace.push_back(std::string("start ") + documentName_);
  shown_ = 0;
  return result;
}

int RecordingOutput::Pump() {
  // Only a printing job is stopped; any other state is passed through. With stopAfter_ 2, the
  // first Pump after a count of 2 makes the change.
  if (stopAfter_ > 0 && shown_ >= stopAfter_ && state_ == kJobPrinting) state_ = kJobStopped;
  return state_;
}

int RecordingOutput::EndJob(int endPage, int abort) {
  trace.push_back(abort ? "abandon" : "end");
  return ReportOutput::EndJob(endPage, abort);
}

void RecordingOutput::PrintLine(int, const ReportElement& element, const std::string& text) {
  std::string line = element.def.Name() + ": " + text;
  trace.push_back(line);
  lines.push_back(line);
}

TableSource::TableSource(std::vector<SourceColumn> columns, std::vector<std::vector<const char*>> rows,
                         int endStatus, int failAt)
    : rows_(std::move(rows)), endStatus_(endStatus), failAt_(failAt) {
  for (const SourceColumn& column : columns)
    fields_.push_back(
        MakeField(report_fixtures::MakeFieldDef("T", column.name, column.type, column.size), column.name, 1));
}

int TableSource::Read(int op) {
  if (op == kReportReadFirst) next_ = 0;
  // next_ stays put here, so repeated reads give the same status until a read-first. With failAt_
  // 1, row 0 loads and the next read answers endStatus_.
  if (next_ == failAt_) return endStatus_;
  if (next_ >= static_cast<int>(rows_.size())) return endStatus_;
  Load(static_cast<size_t>(next_++));
  return 0;
}

int TableSource::ReadAt(int32_t position) {
  // Direct reads leave next_ alone, so sequential reading resumes where it was.
  if (position < 1 || position > static_cast<int32_t>(rows_.size())) return kReportNoPosition;
  Load(static_cast<size_t>(position - 1));
  return 0;
}

void TableSource::Load(size_t index) {
  const std::vector<const char*>& row = rows_[index];
  for (size_t i = 0; i < fields_.size(); ++i) {
    // A row shorter than the column list gets nulls for the rest.
    if (i < row.size() && row[i])
      fields_[i]->SetText(row[i]);
    else
      fields_[i]->SetNull();
  }
}

Field* TableSource::FindField(const std::string& name) const {
  for (const auto& field : fields_)
    if (AnsiEqualNoCase(field->GetName(), name)) return field.get();
  return nullptr;
}

namespace {

// The run keeps the source it is handed; this one only forwards to the
// test's table, which outlives the run.
class BorrowedSource : public ReportRecordSource {
 public:
  explicit BorrowedSource(TableSource* table) : table_(table) {}
  int Open() override { return table_->Open(); }
  int Read(int op) override { return table_->Read(op); }
  int ReadAt(int32_t position) override { return table_->ReadAt(position); }
  Field* FindField(const std::string& name) const override { return table_->FindField(name); }
  void Close() override {}

 private:
  TableSource* table_;
};

std::unique_ptr<ReportRecordSource> MakeBorrowed(Report&, void* context) {
  // The cast relies on UseSource having passed a TableSource pointer as the context.
  return std::make_unique<BorrowedSource>(static_cast<TableSource*>(context));
}

}  // namespace

void UseSource(Report& report, TableSource* source) { report.SetRecordSource(&MakeBorrowed, source); }
