// A report output without a device, and a record source over rows given in
// code, so that a run shows as text: every line an element prints, with the
// event it printed for, and the job's start and end.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "db/fields/Field.h"
#include "reports/output/ReportOutput.h"
#include "reports/run/ReportView.h"

class Report;

class RecordingOutput : public ReportOutput {
 public:
  // `stopAfter` > 0: Pump answers stopped once that many records were shown.
  explicit RecordingOutput(int kind = kOutputWindow, int stopAfter = 0)
      : kind_(kind), stopAfter_(stopAfter) {}

  int GetKind() const override { return kind_; }
  void SetKind(int kind) { kind_ = kind; }
  int StartJob(const char* name, int unitsPerInch, int flags) override;
  int Pump() override;
  void ShowRecordCount(int32_t count) override { shown_ = count; }
  int EndJob(int endPage, int abort) override;
  void PrintLine(int eventId, const ReportElement& element, const std::string& text) override;

  // "start <name>", "<element>: <text>" for each line, "end" or "abandon".
  std::vector<std::string> trace;
  // Only the lines that elements printed.
  std::vector<std::string> lines;

 private:
  int kind_;
  int stopAfter_;
  int32_t shown_ = 0;
};

struct SourceColumn {
  const char* name;
  int type;  // kFieldCharacter, kFieldLong, kFieldNumeric...
  int size;
};

// Rows of texts (null: a null value), read first to last; after the last row
// the read answers `endStatus` (9 end of file, 64 rejected, or an error).
// `failAt` >= 0: the read of that row answers `endStatus` instead.
class TableSource : public ReportRecordSource {
 public:
  TableSource(std::vector<SourceColumn> columns, std::vector<std::vector<const char*>> rows,
              int endStatus = 9, int failAt = -1);

  int Open() override { return openStatus; }
  int Read(int op) override;
  // Positions are row numbers from 1.
  int ReadAt(int32_t position) override;
  Field* FindField(const std::string& name) const override;
  void Close() override {}

  int openStatus = 0;

 private:
  std::vector<std::unique_ptr<Field>> fields_;
  std::vector<std::vector<const char*>> rows_;
  int endStatus_;
  int failAt_;
  int next_ = 0;

  void Load(size_t row);
};

// Runs of `report` take their records from `source` (which must outlive
// them); each run reads it from its first row.
void UseSource(Report& report, TableSource* source);
