// The List Column Fields dialog: which fields of the view a list shows as
// columns, in which order, under which headings (of several lines, aligned
// to the bottom) and at which tab stops. It works on its own copies of the
// headings and stops and stores them into the list options on OK.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "controls/fieldlists/PickerDialog.h"
#include "designs/ListOptions.h"

class DataView;

class ListColumnFieldsDialog : public PickerDialog {
 public:
  // `view` is the list's view; the Data View button may replace it (the
  // caller then owns the new one, told by `viewChanged`). `viewOptions`
  // are the Data View dialog's.
  // REQUIRES: `list`, `view` and `viewChanged` outlive the dialog.
  ListColumnFieldsDialog(owl::Window* parent, Database* database, ListOptions* list,
                         std::unique_ptr<DataView>* view, uint16_t viewOptions, bool* viewChanged);
  ~ListColumnFieldsDialog() override;

  void SetupWindow() override;
  void Ok(owl::Message& msg) override;
  bool AcceptsAvailableField(const FieldDef& def) override;
  void DefChildProc(owl::Message& msg) override;
  void DefWndProc(owl::Message& msg) override;
  // The lists are read by Ok itself.
  void SaveLists() override {}

  const std::vector<std::string>& Headings() const { return headings_; }
  const std::vector<ListTabStop>& TabStops() const { return tabStops_; }

 private:
  void ShowSelectedHeading();
  void TakeEditedHeading();
  void ListChanged(int code, int index, int from);
  void ChangeDataView();
  int ColumnWidthAt(int index) const;
  // The description of the selected list's entry, its name without one.
  std::string DescriptionAt(int index) const;

  ListOptions* list_;
  std::unique_ptr<DataView>* view_;
  uint16_t viewOptions_;
  bool* viewChanged_;
  string available_;
  string selected_;
  std::vector<std::string> headings_;
  std::vector<ListTabStop> tabStops_;
  bool showHeadings_;
  // List notices while the lists fill or the dialog closes are not edits.
  bool settled_ = false;
};
