// The window-free part of exporting a form's records to a text file laid
// out by its data exchange template: the line of one record, and the run
// over the records that the export process window drives one step at a
// time.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "forms/exchange/DxImportLine.h"
#include "designs/DxTemplate.h"

class Field;

// The line of one record without its line end. Fixed fields: each text at
// its position, cut to its width or padded with spaces, as long as the last
// field's end. Delimited and comma-separated alike: every text between
// double quotes (quotes inside kept as they are), separated by commas.
// Upper case when the template asks for it. A null field writes nothing.
std::string DxExportLine(const DxTemplate& tmpl, const std::vector<DxLayoutField>& layout,
                         const std::vector<Field*>& fields);

// The records to export: the form's view in its order, filter in force.
class DxExportSource {
 public:
  virtual ~DxExportSource() = default;
  // Database statuses: 0 read, 9 or 64 no further record, 84 or 85 locked.
  virtual int First() = 0;
  virtual int Next() = 0;
};

class DxExportRun {
 public:
  // What a step did.
  enum Outcome { kWritten, kLocked, kDone, kReadError, kWriteError };

  // `fields` has one entry per layout field, in template order. Date fields
  // take the template's date format for the run and give it back after.
  DxExportRun(const DxTemplate& tmpl, std::vector<DxLayoutField> layout, std::vector<Field*> fields);
  ~DxExportRun();
  DxExportRun(const DxExportRun&) = delete;
  DxExportRun& operator=(const DxExportRun&) = delete;

  // Opens the output, emptied when `overwrite`, else appended to (made
  // when missing). False when it cannot be opened.
  bool Open(const std::string& path, bool overwrite);
  // Reads the first record: its status (0 to go on).
  int Begin(DxExportSource& source);
  // Writes the current record (unless the last step waited on a lock),
  // then reads the next.
  Outcome Step(DxExportSource& source);
  // Closes the output; false when the last writes could not be flushed.
  bool Close();

  long Written() const { return written_; }

 private:
  void RestoreDateFormats();

  DxTemplate tmpl_;
  std::vector<DxLayoutField> layout_;
  std::vector<Field*> fields_;
  std::FILE* out_ = nullptr;
  bool pending_ = false;  // the current record is not yet written
  long written_ = 0;
};
