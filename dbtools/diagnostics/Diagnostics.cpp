/*
 * Builds the text of a diagnostics report piece by piece and checks a stored view against the data
 * dictionary. A finding passes from AddMessage through Text and AddLine to AppendLine, which
 * writes it to body_ and has NoteLevel count it. Run comes first, because it resets the highest
 * level and writes the heading; the checks follow, and Finish closes the report. Finish then
 * either adds the results to the parent run or, when the highest level reaches the threshold,
 * passes a DiagResult to the host.
 */
#include "dbtools/diagnostics/Diagnostics.h"

#include <algorithm>
#include <ctime>
#include <vector>

#include "base/Date.h"
#include "db/dictionary/DataDictionary.h"
#include "db/Database.h"
#include "db/views/DatabaseView.h"
#include "db/filters/Filter.h"
#include "db/views/ViewSpec.h"
#include "dbtools/views/NameList.h"
#include "resources/ResourceIds.h"
#include "services/messages/MsgMgr.h"

namespace {

// Both tables are indexed by level, so their order must follow levels 0 to 4; entry 0 is empty
// because a plain line has no prefix.
constexpr const char* kLevelName[kDiagLevelCount] = {"", "Comment", "Warning", "Error", "Fatal Error"};
constexpr const char* kLevelPrefix[kDiagLevelCount] = {"", "(C) ", "(W) ", "(E) ", "(F) "};
constexpr const char* kLineBreak = "\r\n";
// Display format of the header's date: weekday, month name, day and year.
constexpr int kHeaderDateFormat = 9;
// The table a buffer view stands on; the dictionary has no such table.
const char kBufferTableId[] = "BUFFERTL";

}  // namespace

Diagnostics::Diagnostics(DiagHost* host, Database* database, Diagnostics* parent)
    : host_(host),
      database_(database),
      dictionary_(database ? database->GetDictionary() : nullptr),
      parent_(parent) {
  // Line number and indentation are copied at this moment, so the parent must shift its indent
  // beforehand and write nothing until the nested run has merged.
  if (parent_) {
    lineCount_ = parent_->lineCount_;
    indent_ = parent_->indent_;
    startIndent_ = indent_;
    lineLevel_ = parent_->lineLevel_;
  }
}

int Diagnostics::Run(int, bool) {
  if (!database_) {
    highest_ = kDiagNoDatabase;
    return highest_;
  }
  highest_ = 0;
  WriteHeader();
  return 0;
}

// Returns the number, counted from 0, of the line the piece lands on. The first piece with a level
// gives the line its prefix and its count; later pieces add neither. With indent_ 0, "Name" (level
// 3, indent 1, after 0) and then "undefined" (level 3, indent 1, after 1) make one line with a
// single "(E) " and one error counted.
int Diagnostics::AppendLine(std::string& text, const char* piece, int level, int indent, int after,
                            int before) {
  for (int i = 0; i < before; ++i) text += kLineBreak;
  lineCount_ += before > 0 ? before : 0;
  if (before > 0) lineLevel_ = 0;
  const int lineNumber = lineCount_;
  // Tabs go in front of each piece, not just the first, so they also separate the parts of a line;
  // a negative sum gives none.
  text.append(static_cast<size_t>(indent + indent_ > 0 ? indent + indent_ : 0), '\t');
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

// Without a host the text is empty, but the line and its level are still counted.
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
  // The result strings are numbered in level order, so highest_ 3 takes the fourth of them; the
  // range test keeps negative status codes from picking a wrong string.
  AddMessageArgs(IDS_DIAG_RESULT_NONE + highest_, 0, 0, 1, 0, MsgArgs{MsgArg(word)});
}

void Diagnostics::WriteSummary() {
  // A nested run's counts show up only in the outermost summary, once they have been merged.
  if (parent_) return;
  AddMessage(IDS_DIAG_SUMMARY, 0, 1, 1, 0);
  for (int level = 1; level < kDiagLevelCount; ++level) {
    std::string name = kLevelName[level];
    // Zero takes the plural too: "0 Errors", "1 Error", "2 Errors".
    if (counts_[level] != 1) name += "s";
    AddMessageArgs(IDS_DIAG_SUMMARY_LINE, 0, 1, 1, 0, MsgArgs{MsgArg(counts_[level]), MsgArg(name)});
  }
}

// The summary must be written before the merge, which takes body_ as it stands. With threshold 3,
// a run whose worst finding is a warning returns 2 and shows no window.
int Diagnostics::Finish(int threshold, bool modal) {
  if (!parent_) AddLine(nullptr, 0, 1, 1, 0);
  WriteSummary();
  if (parent_) return MergeIntoParent();
  if (highest_ < threshold) return highest_;
  DiagResult result;
  result.modal = modal;
  DescribeResult(result);
  const int answer = ShowResult(result);
  if (modal && answer == kDiagWindowCancelled) highest_ = kDiagCancelled;
  return highest_;
}

void Diagnostics::DescribeResult(DiagResult&) {}

int Diagnostics::MergeIntoParent() {
  parent_->body_ += body_;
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

int Diagnostics::CheckViewOpen(DatabaseView* view) {
  if (view) return 0;
  AddMessage(IDS_DIAG_VIEW_NOT_OPENED, 4, 0, 1, 0);
  return 4;
}

int Diagnostics::CheckRootTable(const std::string& root) {
  TableDef table;
  if (dictionary_->FindTable(root.c_str(), table) >= 0) return 0;
  // A buffer table is no table of the dictionary; its views are not checked.
  if (SameName(root, kBufferTableId)) return kBufferView;
  if (root.empty())
    AddMessage(IDS_DIAG_VIEW_NO_ROOT, 4, 0, 1, 0);
  else
    AddMessageWith(IDS_DIAG_VIEW_BAD_ROOT, 4, 0, 1, 0, root);
  return 4;
}

void Diagnostics::BadViewField(const std::string& name, bool* headed) {
  if (!*headed) AddMessage(IDS_DIAG_VIEW_BAD_FIELDS, 0, 0, 1, 0);
  *headed = true;
  AddLine(name.c_str(), 3, 1, 0, 0);
  const bool path = name.find('.') != std::string::npos;
  AddMessage(path ? IDS_DIAG_VIEW_FIELD_OR_LINK_UNDEFINED : IDS_DIAG_VIEW_FIELD_UNDEFINED, 3, 1, 1, 0);
}

int Diagnostics::CheckSortFields(const std::string& sortList, const std::vector<std::string>& names,
                                 const std::string& root) {
  int found = 0;
  bool headed = false;
  for (std::string entry : SplitNames(sortList)) {
    const size_t dash = entry.rfind('-');
    // "Name-1" becomes "Name" and "A-B-1" becomes "A-B"; an entry without a dash is compared
    // whole.
    if (dash != std::string::npos) entry.erase(dash);
    bool listed = false;
    for (const std::string& name : names) listed = listed || SameName(name, entry);
    if (listed) continue;
    if (!headed) AddMessage(IDS_DIAG_VIEW_BAD_SORT, 0, 0, 1, 0);
    headed = true;
    AddLine(entry.c_str(), 3, 1, 0, 0);
    FieldDef field;
    // Separates a field that exists but is not in the view's field list from one that does not
    // resolve; both are errors.
    const bool resolves = dictionary_->FindFieldPath(entry.c_str(), root.c_str(), field) != 0;
    AddMessage(resolves ? IDS_DIAG_VIEW_SORT_NOT_IN_VIEW : IDS_DIAG_VIEW_FIELD_UNDEFINED, 3, 1, 1, 0);
    found = 3;
  }
  return found;
}

// A bad root does not end the check: fields, sort list and, with a view, the filter are still
// examined, and the worst level is returned.
int Diagnostics::CheckView(const ViewSpec& spec, DatabaseView* view) {
  if (!dictionary_) return 0;
  const std::string root = spec.TableId();
  int found = CheckRootTable(root);
  if (found == kBufferView) return 0;
  const std::vector<std::string> names = SplitNames(spec.FieldList());
  bool headed = false;
  for (const std::string& name : names) {
    FieldDef field;
    if (dictionary_->FindFieldPath(name.c_str(), root.c_str(), field)) continue;
    BadViewField(name, &headed);
    found = std::max(found, 3);
  }
  if (names.empty()) {
    AddMessage(IDS_DIAG_VIEW_NO_FIELDS, 4, 0, 1, 0);
    found = 4;
  }
  found = std::max(found, CheckSortFields(spec.SortList(), names, root));
  if (view) found = std::max(found, CheckFilter(spec.Filter(), root, view));
  return found;
}

int Diagnostics::CheckFilter(const FilterDef& filter, const std::string& tableId, DatabaseView* view) {
  if (!dictionary_ || filter.RuleCount() == 0) return 0;
  const Filter* compiled = view ? view->GetFilter() : nullptr;
  const int compiledCount = compiled ? compiled->GetRuleCount() : 0;
  int found = 0;
  bool headed = false;
  for (int i = 0; i < filter.RuleCount(); ++i) {
    const std::string name = filter.Rule(i).FieldName();
    FieldDef field;
    const bool resolves = dictionary_->FindFieldPath(name.c_str(), tableId.c_str(), field) != 0;
    bool unbound = false;
    // Compiled rules are matched to stored ones by position; without a view, or past the last
    // compiled rule, only the name is checked.
    if (resolves && i < compiledCount) {
      const CompiledRule& rule = *compiled->GetRules().At(i);
      unbound = (rule.flags & kRuleFieldValue) && rule.value == nullptr;
    }
    if (resolves && !unbound) continue;
    if (!headed) AddMessage(IDS_DIAG_VIEW_BAD_FILTER, 0, 0, 1, 0);
    headed = true;
    if (!resolves) {
      AddLine(name.c_str(), 3, 1, 0, 0);
      AddMessage(IDS_DIAG_VIEW_FIELD_UNDEFINED, 3, 0, 1, 0);
    } else {
      AddMessageWith(IDS_DIAG_VIEW_FILTER_BAD_FIELD, 3, 1, 1, 0, name);
    }
    found = 3;
  }
  return found;
}
