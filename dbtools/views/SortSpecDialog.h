// The Sort Specification dialog (2011): the sort fields of a data view,
// each ascending or descending and, in a report view, the leading ones
// marked as break fields; beside them the primary table's indexes, the one
// that delivers the order selected and a warning icon when none does.
// The caller's view changes only on OK: its sort list and, for a report
// view, its break list and break events.
#pragma once

#include <vector>

#include "controls/fieldlists/PickerDialog.h"
#include "dbtools/views/SortSpec.h"

class DataView;

class SortSpecDialog : public PickerDialog {
 public:
  // Gadget columns of the sort list.
  static constexpr int kDescendingColumn = 0;
  static constexpr int kBreakColumn = 1;

  SortSpecDialog(owl::Window* parent, Database* database, DataView* view);

  void SetupWindow() override;
  void DefChildProc(owl::Message& msg) override;
  void DefWndProc(owl::Message& msg) override;
  bool AcceptsAvailableField(const FieldDef& def) override;
  void TextToList(FieldListBox* list, const string& text) override;
  void ListToText(FieldListBox* list, string& text) override;
  void SaveLists() override;
  void DeleteAll() override;
  void EndDividerDrag(POINT point) override;
  // The divider stops 2 pixels right of the Insert button.
  void LimitDivider(bool sideBySide, RECT& range, FieldListBox* first, FieldListBox* second) override;

  // The sort list's rows as they stand.
  std::vector<SortRow> Rows() const;
  bool WarningShown() const;
  int SelectedIndexRow() const;

 private:
  void MatchIndex(bool atSetup);
  void ApplyIndex(int row);
  void ShowRows(const std::vector<SortRow>& rows);
  void AlignDescendingLabel();

  DataView* view_;
  bool reportView_;
  bool busy_ = true;
  string availableText_;
  string sortText_;
  std::vector<IndexDef> indexes_;
};

// Runs the dialog on the view; true when OK changed its sort.
bool EditSortSpec(owl::Window* parent, Database* database, DataView& view);
