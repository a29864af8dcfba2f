// The dictionary's Table Link dialog (2014, shared with the view editor's
// link dialog) and its Link Options (1514): a link of the table being
// edited joins another table by matching that table's primary key with
// fields here; the options set what deleting a linked record does to the
// records of this table. The caller's link changes only on OK.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "db/dictionary/DictRecords.h"
#include "services/dialogs/AppDialog.h"

class DataDictionary;

class TableLinkDialog : public AppDialog {
 public:
  // Key rows the dialog shows.
  static constexpr int kKeyRows = 4;

  TableLinkDialog(owl::Window* parent, DataDictionary* dictionary, LinkDef* link,
                  const std::string& ownTableId, const std::vector<FieldDef>& fields,
                  const std::vector<LinkDef>& links, bool isNew, int16_t* changed,
                  const std::vector<IndexDef>& indexes);

  void SetupWindow() override;
  void DefChildProc(owl::Message& msg) override;
  void Ok(owl::Message& msg) override;
  virtual void FillKeyFields();

 private:
  std::string ChosenTable() const;
  void StoreInto(LinkDef& link) const;

  DataDictionary* dictionary_;
  int16_t* changed_;
  bool isNew_;
  LinkDef* link_;
  std::string ownTableId_;
  const std::vector<FieldDef>& fields_;
  const std::vector<LinkDef>& links_;
  const std::vector<IndexDef>& indexes_;
  LinkDef work_;
  int segmentCount_ = 0;
};

class LinkOptionsDialog : public AppDialog {
 public:
  LinkOptionsDialog(owl::Window* parent, LinkDef* link, const std::vector<IndexDef>& indexes,
                    const std::vector<FieldDef>& fields);

  void SetupWindow() override;
  void DefChildProc(owl::Message& msg) override;
  void Ok(owl::Message& msg) override;

 private:
  void UpdatePrompt();

  LinkDef* link_;
  int matchingIndex_;
  bool keyRequired_;
};
