// The Data View dialog (2010): the primary table of a data view, the
// database fields taken from it and from the tables its links reach, the
// report fields, and through its buttons the sort, the filter and the
// view's own table links. It edits the view it is given directly; callers
// hand it a copy and keep the copy only on OK. The option flags say which
// features are offered.
#pragma once

#include <string>

#include "controls/fieldlists/CheckFieldListBox.h"
#include "controls/fieldlists/PickerDialog.h"
#include "controls/fieldlists/TableTreeItem.h"
#include "controls/fieldlists/ValueCombo.h"

class DataView;
class MenuButton;

// Option flags.
constexpr uint16_t kViewTableFixed = 0x0001;
constexpr uint16_t kViewTableLocked = 0x0002;
constexpr uint16_t kViewNoReportFields = 0x0004;
constexpr uint16_t kViewNoSort = 0x0008;
constexpr uint16_t kViewNoFilter = 0x0010;
constexpr uint16_t kViewNoLinks = 0x0020;
constexpr uint16_t kViewNoFieldEdits = 0x0040;
constexpr uint16_t kViewSelectedOnly = 0x0100;
constexpr uint16_t kViewInsertField = 0x0200;
constexpr uint16_t kViewKeepFields = 0x1000;

class DataViewDialog : public PickerDialog {
 public:
  // `fieldName` (may be null) names the field to select at set-up and, with
  // kViewInsertField, receives the field Insert Field chose.
  DataViewDialog(owl::Window* parent, Database* database, DataView* view, uint16_t flags,
                 std::string* fieldName);

  void SetupWindow() override;
  void Ok(owl::Message& msg) override;
  void DefChildProc(owl::Message& msg) override;
  void DefCommandProc(owl::Message& msg) override;
  void DefWndProc(owl::Message& msg) override;

  DragListBox* Tree() const { return tree_; }
  CheckFieldListBox* Fields() const { return fields_; }
  TableTreeItem* CurrentItem() const { return current_; }

 private:
  void ExpandTree(bool force);
  void FillFields();
  void SetIncluded(int row, int state);
  void ChangePrimaryTable();
  void SetSelectedOnly(bool on);
  void EditReportField(int kind, bool isNew);
  void DeleteReportField();
  void RefreshMarks();
  // Shows a failed check of the view and the offending field.
  void ShowRefusal(int status, int bad);
  void EditLink(int command);
  void UpdateButtons() override;
  void SetFieldOrder(int order);
  int CurrentLevel() const;
  std::string LinkPath() const;

  DataView* view_;
  uint16_t viewFlags_;
  bool tableChoosable_, tableChangeable_, sortShown_, filterShown_, reportFields_, linksAllowed_,
      fieldsEditable_, insertOffered_;
  std::string* fieldName_;
  ValueCombo* combo_ = nullptr;
  MenuButton* newField_ = nullptr;
  MenuButton* links_ = nullptr;
  MenuButton* order_ = nullptr;
  int fieldOrder_ = 1;  // 0 order in table, 1 by ID, 2 by name
  DragListBox* tree_;
  CheckFieldListBox* fields_;
  TableTreeItem* current_ = nullptr;
  bool selectedOnly_ = false;
  // The field list's place outside selected-only mode, and the top edge it
  // is stretched to in that mode (dialog client coordinates).
  RECT savedFieldRect_ = {};
  int enlargedTop_ = 0;
};

// Runs the dialog on a copy of the view; on OK the copy replaces the view
// and the answer is true.
bool EditDataView(owl::Window* parent, Database* database, DataView& view, uint16_t flags);
