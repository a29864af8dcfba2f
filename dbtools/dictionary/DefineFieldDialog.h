// The Define Field dialog (1502): one field of the table being edited, its
// type, length, case control, whether it is required, and the kind and
// values of its validation, kept in a code list of its own until OK moves
// the chosen kind's entries into the request.
#pragma once

#include <memory>
#include <vector>

#include "db/dictionary/CodeArray.h"
#include "db/dictionary/DictRecords.h"
#include "services/dialogs/AppDialog.h"

class DataDictionary;
class NumericEdit;
struct TableEditRequest;

class DefineFieldDialog : public AppDialog {
 public:
  DefineFieldDialog(owl::Window* parent, int resourceId, DataDictionary* dictionary, FieldDef* field,
                    const TableDef& table, const std::vector<FieldDef>& fields, bool isNew,
                    TableEditRequest* request);

  void SetupWindow() override;
  void DefChildProc(owl::Message& msg) override;
  void Ok(owl::Message& msg) override;

  virtual void TypeChanged();
  virtual void EditValues();

  const CodeArray& Codes() const { return *codes_; }

 private:
  int SelectedType() const;
  // The field as the controls show it, for the value dialogs.
  FieldDef Working() const;

  DataDictionary* dictionary_;
  TableEditRequest* request_;
  bool isNew_;
  NumericEdit* length_;
  NumericEdit* decimals_;
  int16_t ownCodesChanged_ = 0;
  FieldDef* field_;
  const TableDef& table_;
  const std::vector<FieldDef>& fields_;
  int validation_ = 0;
  std::unique_ptr<CodeArray> codes_;
};
