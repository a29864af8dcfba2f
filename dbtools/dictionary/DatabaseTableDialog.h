// The Database Table dialog (1501): edits one table definition of the data
// dictionary in working copies (the table, its fields, indexes and links,
// each item through its own dialog), shows the record layout, checks the
// whole definition on OK and hands it back in the request as a table
// definition block. It never writes the dictionary; the Tables Window
// imports the block.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "db/dictionary/DictRecords.h"
#include "db/dictionary/TableBlock.h"
#include "dbtools/dictionary/TableLayout.h"
#include "services/dialogs/AppDialog.h"
#include "services/fonts/AppFont.h"

class DataDictionary;
struct DefCheck;

class DatabaseTableDialog : public AppDialog {
 public:
  // The request's code array, when given, receives the table's validation
  // records; the request gets the block and its flags on OK.
  DatabaseTableDialog(owl::Window* parent, int resourceId, DataDictionary* dictionary,
                      TableEditRequest* request);

  void SetupWindow() override;
  void DefChildProc(owl::Message& msg) override;
  void Ok(owl::Message& msg) override;
  // Draws the details with tab stops wide enough for their labels.
  void DrawItem(DRAWITEMSTRUCT& item) override;

  virtual void UpdateStats(bool onOk = false);
  virtual void ShowFields();
  virtual void ShowIndexes();
  virtual void ShowLinks();
  // `position` -1 adds at the end.
  virtual void AddItem(int position);
  virtual void EditItem();
  virtual void DeleteItem();
  virtual int RunFieldDialog(FieldDef& field, bool isNew);
  virtual int RunIndexDialog(IndexDef& index, bool isNew);
  virtual int RunLinkDialog(LinkDef& link, bool isNew);
  virtual void RunTableOptions();
  virtual void ShowDetails();
  virtual void DropFieldCodes(const std::string& fieldId);

  const TableDef& Table() const { return table_; }
  const std::vector<FieldDef>& Fields() const { return fields_; }
  const std::vector<IndexDef>& Indexes() const { return indexes_; }
  const std::vector<LinkDef>& Links() const { return links_; }

 private:
  void ShowList(int display);
  void MarkDisplay(int previous, int display);
  void Refuse(const DefCheck& check);
  bool PathAccepted(const std::string& newPath);
  std::string EditText(int id, int limit) const;
  TableBlock Edited() const;

  DataDictionary* dictionary_;
  TableEditRequest* request_;
  std::unique_ptr<AppFont> markFont_;
  int display_ = 110;
  bool layoutError_ = false;
  TableDef table_;
  std::vector<FieldDef> fields_;
  std::vector<IndexDef> indexes_;
  std::vector<LinkDef> links_;
  // The definition as the dictionary holds it, for the rebuild decision.
  bool stored_ = false;
  TableBlock storedBlock_;
};
