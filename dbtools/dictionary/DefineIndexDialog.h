// The Define Index dialog (1513): the fields of one index, chosen from the
// table's fields, each with a descending and a case-sensitive mark, and the
// index's name and flags. The index changes only on OK.
#pragma once

#include <cstdint>
#include <vector>

#include "controls/fieldlists/PickerDialog.h"
#include "db/dictionary/DictRecords.h"

class DefineIndexDialog : public PickerDialog {
 public:
  // Check mark columns of the selected list.
  static constexpr int kDescendingMark = 0;
  static constexpr int kCaseSensitiveMark = 1;

  DefineIndexDialog(owl::Window* parent, IndexDef* index, const std::vector<FieldDef>& fields,
                    int16_t* changed);

  void SetupWindow() override;
  void DefWndProc(owl::Message& msg) override;
  void Ok(owl::Message& msg) override;
  void FillLists() override;
  void AddSelected() override;
  void InsertSelected() override;

 private:
  bool Full() const;

  int16_t* changed_;
  IndexDef* index_;
  const std::vector<FieldDef>& fields_;
};
