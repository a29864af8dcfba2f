// The Btrieve Table Options dialog (1505): sets the record length and page
// size of a table by hand, or gives them back to the automatic layout. The
// caller's table changes only on OK and only with a layout that holds.
#pragma once

#include <vector>

#include "db/dictionary/DictRecords.h"
#include "services/dialogs/AppDialog.h"

class TableOptionsDialog : public AppDialog {
 public:
  TableOptionsDialog(owl::Window* parent, int resourceId, TableDef* table,
                     const std::vector<FieldDef>& fields, const std::vector<IndexDef>& indexes);

  void SetupWindow() override;
  void DefChildProc(owl::Message& msg) override;
  void Ok(owl::Message& msg) override;

 private:
  void ShowLayout();
  void EnableOverride(bool on);

  TableDef* table_;
  TableDef work_;
  const std::vector<FieldDef>& fields_;
  const std::vector<IndexDef>& indexes_;
};
