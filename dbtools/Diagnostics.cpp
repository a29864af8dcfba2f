/*
 * Collects a diagnostic report as text, with line numbers, level prefixes and a count of findings
 * per level. Run resets the result and writes the header, a derived check adds its lines, and
 * Finish closes the report. A report with a parent is merged into it instead of being shown, so
 * one window can present several checks. The add methods come down to AppendLine, which keeps
 * lineCount_ and lineLevel_ true to the text.
 */
#include "dbtools/Diagnostics.h"

#include <ctime>

#include "base/Date.h"
#include "db/Database.h"
#include "resources/ResourceIds.h"
#include "services/MsgMgr.h"

namespace {

constexpr const char* kLevelName[kDiagLevelCount] = {"", "Comment", "Warning", "Error", "Fatal Error"};
constexpr const char* kLevelPrefix[kDiagLevelCount] = {"", "(C) ", "(W) ", "(E) ", "(F) "};
constexpr const char* kLineBreak = "\r\n";
// Display format of the header's date: weekday, month name, day and year.
constexpr int kHeaderDateFormat = 9;

}  // namespace

Diagnostics::Diagnostics(DiagHost* host, Database* database, Diagnostics* parent)
    : host_(host),
      database_(database),
      dictionary_(database ? database->GetDictionary() : nullptr),
      parent_(parent) {
  // A child goes on from the parent's line number and indent, because its body is later appended
  // to the parent's.
  if (parent_) {
    lineCount_ = parent_->lineCount_;
    indent_ = parent_->indent_;
    startIndent_ = indent_;
    lineLevel_ = parent_->lineLevel_;
  }
}

// Answers 0 when the checks may go on. Without a database the negative result is also kept in
// highest_, and no header is written.
int Diagnostics::Run(int, bool) {
  if (!database_) {
    highest_ = kDiagNoDatabase;
    return highest_;
  }
  highest_ = 0;
  WriteHeader();
  return 0;
}

int Diagnostics::AppendLine(std::string& text, const char* piece, int level, int indent, int after,
                            int before) {
  for (int i = 0; i < before; ++i) text += kLineBreak;
  lineCount_ += before > 0 ? before : 0;
  if (before > 0) lineLevel_ = 0;
  const int lineNumber = lineCount_;
  text.append(static_cast<size_t>(indent + indent_ > 0 ? indent + indent_ : 0), '\t');
  // A line gets one prefix and counts as one finding, even when it is put together from several
  // pieces; lineLevel_ remembers this until the next break.
  if (lineLevel_ == 0 && level >= 1 && level < kDiagLevelCount) {
    text += kLevelPrefix[level];
    lineLevel_ = level;
    NoteLevel(level);
  }
  if (piece) text += piece;
  for (int i = 0; i < after; ++i) text += kLineBreak;
  if (after > 0) {
    lineCount_ += after;
    lineLevel_ = 0;
  }
  return lineNumber;
}

int Diagnostics::AddLine(const char* text, int level, int indent, int after, int before) {
  return AppendLine(body_, text, level, indent, after, before);
}

int Diagnostics::AddMessage(int number, int level, int indent, int after, int before) {
  return AddMessageArgs(number, level, indent, after, before, MsgArgs{});
}

int Diagnostics::AddMessageArgs(int number, int level, int indent, int after, int before,
                                const MsgArgs& args) {
  const std::string text = Text(number, args);
  return AddLine(text.c_str(), level, indent, after, before);
}

std::string Diagnostics::Text(int number, const MsgArgs& args) const {
  return host_ ? host_->Messages().GetStringArgs(number, args) : std::string();
}

void Diagnostics::WriteHeader() {
  Date today;
  today.SetToday();
  char date[64];
  today.Format(kHeaderDateFormat, sizeof date, date);
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  title_ += Text(IDS_DIAG_RUN_ON, MsgArgs{MsgArg(date), MsgArg(local.tm_hour), MsgArg(local.tm_min)});
}

void Diagnostics::WriteResultSentence(const char* word) {
  if (highest_ < 0 || highest_ >= kDiagLevelCount) return;
  // The result messages must have consecutive ids in level order: a highest level of 3 takes the
  // id three past IDS_DIAG_RESULT_NONE.
  AddMessageArgs(IDS_DIAG_RESULT_NONE + highest_, 0, 0, 1, 0, MsgArgs{MsgArg(word)});
}

void Diagnostics::WriteSummary() {
  if (parent_) return;
  AddMessage(IDS_DIAG_SUMMARY, 0, 1, 1, 0);
  for (int level = 1; level < kDiagLevelCount; ++level) {
    std::string name = kLevelName[level];
    // The plural is used for zero too: "0 Errors", "1 Error", "2 Errors".
    if (counts_[level] != 1) name += "s";
    AddMessageArgs(IDS_DIAG_SUMMARY_LINE, 0, 1, 1, 0, MsgArgs{MsgArg(counts_[level]), MsgArg(name)});
  }
}

int Diagnostics::Finish(int threshold, bool modal) {
  if (!parent_) AddLine(nullptr, 0, 1, 1, 0);
  WriteSummary();
  if (parent_) return MergeIntoParent();
  // Results below the threshold are not shown: with threshold 3, a run that found just warnings
  // (2) ends here.
  if (highest_ < threshold) return highest_;
  DiagResult result;
  result.modal = modal;
  DescribeResult(result);
  const int answer = ShowResult(result);
  // Cancelling a modal window replaces the level found, so the caller can tell it from a finished
  // run.
  if (modal && answer == kDiagWindowCancelled) highest_ = kDiagCancelled;
  return highest_;
}

void Diagnostics::DescribeResult(DiagResult&) {}

int Diagnostics::MergeIntoParent() {
  parent_->body_ += body_;
  // Assigned, not added, since the child began at the parent's count; the level counts were not
  // taken over and so are added.
  parent_->lineCount_ = lineCount_;
  for (int level = 0; level < kDiagLevelCount; ++level) parent_->counts_[level] += counts_[level];
  if (highest_ > parent_->highest_) parent_->highest_ = highest_;
  return highest_;
}

void Diagnostics::NoteLevel(int level) {
  if (level < 0 || level >= kDiagLevelCount) return;
  ++counts_[level];
  if (level > highest_) highest_ = level;
}

int Diagnostics::ShowResult(const DiagResult& result) { return host_ ? host_->ShowResult(result) : 0; }
