// The Edit Link dialog: the field pairs of one link between a parent data
// window (the master) and a child (the dependent). The link's filter
// changes only on OK.
#pragma once

#include <string>

#include "db/filters/FilterDef.h"
#include "db/views/ViewSpec.h"
#include "forms/links/LinkPairs.h"
#include "services/dialogs/AppDialog.h"

class DataDictionary;

class EditLinkDialog : public AppDialog {
 public:
  // Null names stand for "master view" and "dependent view".
  EditLinkDialog(owl::Window* parent, DataDictionary& dictionary, const char* masterName,
                 const char* dependentName, const ViewSpec& master, const ViewSpec& dependent,
                 FilterDef& link, bool editable);
  void SetupWindow() override;
  void Ok(owl::Message& msg) override;
  void DefChildProc(owl::Message& msg) override;

 private:
  void ChildSelected();
  void MasterSelected();
  void ShowSummary();
  std::string SelectedText(int id) const;

  DataDictionary& dictionary_;
  std::string masterName_, dependentName_;
  ViewSpec master_, dependent_;
  FilterDef& link_;
  LinkPairs pairs_;
  bool editable_;
};
