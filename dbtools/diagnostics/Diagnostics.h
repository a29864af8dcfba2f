// The base of every diagnostics run: a plain-text report of findings, each
// at one of four levels, with a heading, a summary, and nesting of one run
// inside another. When the worst finding reaches the caller's threshold
// the report goes to a result window through the host.
//
// Levels: 0 a plain line (never counted), 1 Comment "(C) ", 2 Warning
// "(W) ", 3 Error "(E) ", 4 Fatal Error "(F) ". A level is noted once per
// line, however many pieces the line is built from.
//
// Run answers the highest level noted, or -1 without a database, -2 with
// nothing to check, -3 when the user cancelled a modal result window.
#pragma once

#include <string>
#include <vector>

#include "base/MsgFormat.h"
#include "dbtools/diagnostics/DiagResult.h"

class DataDictionary;
class Database;
class DatabaseView;
class ViewSpec;
struct FilterDef;

constexpr int kDiagNoDatabase = -1;
constexpr int kDiagNothingToCheck = -2;
constexpr int kDiagCancelled = -3;
constexpr int kDiagLevelCount = 5;
// What a modal result window answers when the user cancels it (IDCANCEL).
constexpr int kDiagWindowCancelled = 2;

class Diagnostics {
 public:
  // A nested run (parent given) continues the parent's lines at the
  // parent's indentation (the parent adds one while it runs); its findings
  // merge into the parent's report.
  Diagnostics(DiagHost* host, Database* database, Diagnostics* parent);
  virtual ~Diagnostics() = default;

  // The base part: the header when there is a database (0), else -1. Each
  // kind calls it first and stops on non-zero.
  virtual int Run(int threshold, bool modal);
  // The shared checks of a form's or list's stored view: its root table,
  // field list, sort list and, with the opened view, its filter rules.
  // Each answers the highest level it found.
  virtual int CheckView(const ViewSpec& spec, DatabaseView* view);
  // A fatal finding when the view could not be opened (null).
  virtual int CheckViewOpen(DatabaseView* view);
  virtual int CheckFilter(const FilterDef& filter, const std::string& tableId, DatabaseView* view);

  virtual int AppendLine(std::string& text, const char* piece, int level, int indent, int after, int before);
  virtual int AddLine(const char* text, int level, int indent, int after, int before);
  virtual int AddMessage(int number, int level, int indent, int after, int before);
  virtual int AddMessageArgs(int number, int level, int indent, int after, int before, const MsgArgs& args);
  template <typename... A>
  int AddMessageWith(int number, int level, int indent, int after, int before, const A&... args) {
    return AddMessageArgs(number, level, indent, after, before, MsgArgs{MsgArg(args)...});
  }
  virtual void WriteHeader();
  virtual void WriteSummary();
  virtual int Finish(int threshold, bool modal);
  virtual void DescribeResult(DiagResult& result);
  virtual int MergeIntoParent();
  virtual void NoteLevel(int level);
  virtual int ShowResult(const DiagResult& result);

  int Highest() const { return highest_; }
  int Count(int level) const { return counts_[level]; }
  const std::string& Body() const { return body_; }
  const std::string& Title() const { return title_; }
  bool IsNested() const { return parent_ != nullptr; }

 protected:
  // The kind's result sentence (1300 + highest) with its object's word.
  void WriteResultSentence(const char* word);
  std::string Text(int number, const MsgArgs& args) const;
  // Parts of the view checks. CheckRootTable answers kBufferView for a
  // buffer table (its view is not checked), else the level it found.
  static constexpr int kBufferView = -1;
  int CheckRootTable(const std::string& root);
  // A field of the view that does not resolve, under the group's header.
  void BadViewField(const std::string& name, bool* headed);
  // The sort entries (cut at their last "-") that are not among `names`.
  int CheckSortFields(const std::string& sortList, const std::vector<std::string>& names,
                      const std::string& root);
  // Nested runs indent their lines one deeper while they run.
  void ShiftIndent(int delta) { indent_ += delta; }

  DiagHost* host_;
  Database* database_;
  DataDictionary* dictionary_;
  std::string body_;
  std::string title_;
  int highest_ = 0;

 private:
  int counts_[kDiagLevelCount] = {};
  int lineCount_ = 0;
  int indent_ = 0;
  int startIndent_ = 0;
  Diagnostics* parent_;
  int lineLevel_ = 0;
};
