/*
 * Writes records to a text file in steps that the caller drives: Open, then Begin for the first
 * record, then Step until the run ends or fails. Each line is built from the fields while they
 * hold the current record, and pending_ tells Step whether that record still has to be written.
 * The run does not own the Field objects, and they must outlive it because its destructor resets
 * their date format.
 */
#include "forms/exchange/DxExport.h"

#include <algorithm>
#include <utility>

#include "base/AnsiCase.h"
#include "db/dictionary/DictRecords.h"
#include "db/fields/Field.h"
#include "db/EngineStatus.h"
#include "platform/btrieve/BtrCall.h"

namespace {

constexpr int kFieldTextLimit = 1000;

std::string TextOf(const Field* field, bool upperCase) {
  if (!field) return "";
  std::vector<char> buffer(kFieldTextLimit + 1, '\0');
  field->GetText(buffer.data(), static_cast<int>(buffer.size()));
  std::string text(buffer.data());
  return upperCase ? ToUpperAnsi(text) : text;
}

bool IsEnd(int status) { return status == btr::kStatusEndOfFile || status == kDbFiltered; }
bool IsLocked(int status) { return status == btr::kStatusRecordInUse || status == btr::kStatusFileInUse; }

}  // namespace

std::string DxExportLine(const DxTemplate& tmpl, const std::vector<DxLayoutField>& layout,
                         const std::vector<Field*>& fields) {
  const bool upper = tmpl.upperCase != 0;
  std::string line;
  if (tmpl.recordFormat == 0) {
    if (layout.empty()) return line;
    // The last field's end is the line's length: position 15 and width 8 make 23 spaces, which the
    // texts then overwrite.
    line.assign(layout.back().position + layout.back().width, ' ');
    for (size_t i = 0; i < layout.size(); ++i) {
      const std::string text = TextOf(i < fields.size() ? fields[i] : nullptr, upper);
      const size_t count = std::min(text.size(), static_cast<size_t>(std::max(layout[i].width, 0)));
      // Replacing count characters by count characters keeps the line's length, so later positions
      // stay right. "Smith" in a width of 3 becomes "Smi".
      line.replace(layout[i].position, count, text, 0, count);
    }
    return line;
  }
  for (size_t i = 0; i < layout.size(); ++i) {
    if (i > 0) line += ',';
    line += '"';
    line += TextOf(i < fields.size() ? fields[i] : nullptr, upper);
    line += '"';
  }
  return line;
}

DxExportRun::DxExportRun(const DxTemplate& tmpl, std::vector<DxLayoutField> layout,
                         std::vector<Field*> fields)
    : tmpl_(tmpl), layout_(std::move(layout)), fields_(std::move(fields)) {
  for (Field* field : fields_) {
    if (field && field->GetType() == kFieldDate) field->SetDateFormat(tmpl_.dateFormat);
  }
}

DxExportRun::~DxExportRun() {
  Close();
  RestoreDateFormats();
}

void DxExportRun::RestoreDateFormats() {
  for (Field* field : fields_) {
    if (field && field->GetType() == kFieldDate) field->SetDateFormat(0);
  }
}

bool DxExportRun::Open(const std::string& path, bool overwrite) {
  Close();
  // Binary, with CR LF written by hand: the same bytes on every system.
  out_ = std::fopen(path.c_str(), overwrite ? "wb" : "ab");
  return out_ != nullptr;
}

int DxExportRun::Begin(DxExportSource& source) {
  const int status = source.First();
  pending_ = status == 0;
  return status;
}

DxExportRun::Outcome DxExportRun::Step(DxExportSource& source) {
  if (pending_) {
    const std::string line = DxExportLine(tmpl_, layout_, fields_) + "\r\n";
    if (!out_ || std::fwrite(line.data(), 1, line.size(), out_) != line.size()) return kWriteError;
    ++written_;
    // Cleared before the next read: if that read meets a lock, the following step only calls Next
    // again and does not write this record twice.
    pending_ = false;
  }
  const int status = source.Next();
  if (status == 0) {
    pending_ = true;
    return kWritten;
  }
  // Closing here lets a failed flush of buffered lines turn the end of the run into a write error.
  if (IsEnd(status)) return Close() ? kDone : kWriteError;
  if (IsLocked(status)) return kLocked;
  return kReadError;
}

bool DxExportRun::Close() {
  if (!out_) return true;
  const bool flushed = std::fflush(out_) == 0;
  // Runs even when the flush failed, and out_ is cleared either way, so a second Close, as from
  // the destructor, does nothing.
  const bool closed = std::fclose(out_) == 0;
  out_ = nullptr;
  return flushed && closed;
}
