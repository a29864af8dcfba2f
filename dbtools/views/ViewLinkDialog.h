// The view's Table Link dialog (2014): joins another table to a data view
// by matching the fields of that table's primary key with fields of the
// view. The caller's link changes only on OK; the caller adds a new link
// to the view itself.
#pragma once

#include <string>
#include <vector>

#include "db/views/ViewLink.h"
#include "services/dialogs/AppDialog.h"

class Database;
class DataView;

class ViewLinkDialog : public AppDialog {
 public:
  // `index` is the link's place among the view's links, -1 for a new one.
  ViewLinkDialog(owl::Window* parent, Database* database, DataView* view, int index, ViewLink* link);

  void SetupWindow() override;
  void Ok(owl::Message& msg) override;
  void DefChildProc(owl::Message& msg) override;

 private:
  void TableChosen();
  std::string ChosenTable() const;

  Database* database_;
  DataView* view_;
  int index_;
  ViewLink* link_;
  int keyRows_ = 0;
};
