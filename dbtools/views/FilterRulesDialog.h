// The Filter Rules dialog (2012): the rules of a filter, one a row with its
// and/or connector, to add, edit, delete, reorder by dragging and clear.
// It works on entries of its own and rebuilds the filter only on OK.
// While it is open the view's named values are its computed fields, the
// candidates for a value that names a field; the view gets its own named
// values back when the dialog goes.
#pragma once

#include <string>
#include <vector>

#include "controls/fieldlists/DragListBox.h"
#include <windows.h>

#include "db/views/DataView.h"
#include "dbtools/views/FilterRules.h"
#include "services/dialogs/AppDialog.h"

class Database;

class FilterRulesDialog : public AppDialog {
 public:
  // Gadget columns of the rule list.
  static constexpr int kConnectorColumn = 0;
  static constexpr int kNullColumn = 1;
  static constexpr int kCaseColumn = 2;

  // Edits `filter`, or the view's own filter when it is null; with a
  // caption name the caption is "Filter for " and the name.
  FilterRulesDialog(owl::Window* parent, Database* database, DataView* view, FilterDef* filter, int options,
                    const char* captionName);
  ~FilterRulesDialog() override;

  void SetupWindow() override;
  void Ok(owl::Message& msg) override;
  void DefChildProc(owl::Message& msg) override;
  void DefWndProc(owl::Message& msg) override;

  const std::vector<FilterRuleEntry>& Entries() const { return entries_; }
  DragListBox* RuleList() const { return list_; }

 private:
  void Refill(int select);
  void RunEditRule(int index);
  std::string TableId() const;

  // Posted after a drag: the list is refilled once its own move is done.
  static constexpr UINT kMsgRefill = WM_APP + 36;

  Database* database_;
  DataView* view_;
  FilterDef* filter_;
  int options_;
  std::string captionName_;
  std::vector<FilterRuleEntry> entries_;
  std::vector<NamedValue> ownNamedValues_;
  DragListBox* list_;
};

// Runs the dialog on `filter`; true when OK changed its stored bytes.
bool EditFilterRules(owl::Window* parent, Database* database, DataView* view, FilterDef& filter, int options,
                     const char* captionName);
