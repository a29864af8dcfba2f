// The dialog that lists the stored forms, lists and desktops of _FORMS for
// opening or deleting (dialog 4001): the records of the checked kinds in a
// record list, by description. On OK the chosen record is the table's
// current record.
#pragma once

#include "controls/scrollwindow/ListSource.h"
#include "services/dialogs/AppDialog.h"

class KeyedTable;

constexpr int kOpenFormsOpen = 0;
constexpr int kOpenFormsDelete = 1;

class OpenFormsDialog : public AppDialog, public ListSource {
 public:
  // REQUIRES: `forms` outlives the dialog.
  OpenFormsDialog(owl::Window* parent, int resourceId, KeyedTable* forms, int mode);
  ~OpenFormsDialog() override;

  void SetupWindow() override;
  void Ok(owl::Message& msg) override;
  void BeforeDestroy() override;
  void DefWndProc(owl::Message& msg) override;
  void DefChildProc(owl::Message& msg) override;
  int FormatRow(ScrollRow* row) override;

  HWND List() const { return list_; }
  // The filter group on the table; -1 when none.
  int Group() const { return group_; }

 private:
  // Keeps the records of the checked kinds and reloads the list.
  void ApplyTypeFilter();
  void RemoveTypeFilter();

  KeyedTable* forms_;
  int mode_;
  HWND list_ = nullptr;
  int group_ = -1;
};
