// The Edit Filter Rule dialog (2013): one rule of a filter: its field, its
// operator, its value (typed text, or the name of a computed field of the
// view), and the case, month-and-day and ignore-if-null options. Its AND
// and OR buttons store the rule and start the next one joined by that
// connector. It writes into its caller's entries directly; entries stored
// by the AND and OR buttons stay there when it is then cancelled.
#pragma once

#include <string>
#include <vector>

#include "controls/fieldlists/FieldListBox.h"
#include "dbtools/views/FilterRules.h"
#include "services/dialogs/AppDialog.h"

class Database;
class DataView;

class EditFilterRuleDialog : public AppDialog {
 public:
  // `index` is the entry edited, -1 for a new one; `insertAt` (may be null)
  // is where a new entry goes and, after OK, the index after the last one
  // stored. `tableId` is the filter's table.
  EditFilterRuleDialog(owl::Window* parent, Database* database, DataView* view, int options, int index,
                       std::vector<FilterRuleEntry>& entries, int* insertAt, const std::string& tableId);

  void SetupWindow() override;
  void Ok(owl::Message& msg) override;
  void DefChildProc(owl::Message& msg) override;
  void DefWndProc(owl::Message& msg) override;

  FieldListBox* FieldList() const { return fieldList_; }

 private:
  void FieldChanged(bool byUser);
  void OperatorChanged();
  void ValueFieldChosen();
  // Stores the rule; false after showing why it cannot be stored.
  bool Store();
  void StartNewRule(int connector);
  int SelectedOperator() const;
  std::string ValueFieldName() const;
  void SetValueText(const std::string& text);

  Database* database_;
  DataView* view_;
  int options_;
  int index_;
  std::vector<FilterRuleEntry>& entries_;
  int ownInsertAt_ = -1;
  int* insertAt_;
  std::string tableId_;
  FilterRuleEntry entry_;
  int nextConnector_ = -1;
  bool hasNamedValues_ = false;
  bool writing_ = false;
  FieldListBox* fieldList_;
};
