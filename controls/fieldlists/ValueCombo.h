// An owner-drawn drop-down list of a dialog whose items are a field's name
// and description with a tab between them, drawn in columns; it shows the
// name, the description or both, and answers either of the selected item.
#pragma once

#include <windows.h>

#include <vector>

#include "services/fonts/AppFont.h"
#include "base/RtString.h"
#include "platform/owl/ComboBox.h"

class ValueCombo : public owl::ComboBox {
 public:
  // The dialog's combo box `controlId` (owner-drawn with fixed item
  // height and strings); modes as field lists have them.
  ValueCombo(owl::Window* parent, int controlId, int displayMode);

  void SetupWindow() override;
  bool MeasureItem(MEASUREITEMSTRUCT& item) override;
  void DrawItem(DRAWITEMSTRUCT& item) override;

  // The item composed for the display mode; its index.
  int AddItem(const string& name, const string& description);
  // Part 1 is the selected text up to its first tab, part 2 after it; a
  // text without a tab is both. Empty when nothing is selected.
  string GetSelectedPart(int part) const;
  string GetSelectedName() const;
  string GetSelectedDescription() const;
  // For items added afterwards.
  void SetDisplayMode(int mode) { displayMode_ = mode; }
  // Selects the item of that name and answers its index; an empty name, a
  // name no item has, and mode 1 clear the selection and answer -1.
  int SelectByName(const string& name);

  int ItemHeight() const { return itemHeight_; }
  int MaxCharWidth() const { return maxCharWidth_; }
  const std::vector<int>& Columns() const { return columns_; }

 private:
  std::string SelectedText() const;

  AppFont font_;
  std::vector<int> columns_;
  int innerWidth_ = 0;
  int itemHeight_ = 0;
  int displayMode_;
  int maxCharWidth_ = 0;
};
